# Included before any target exists when BUS_FUZZ is on: everything the fuzz target links is built with
# coverage for libFuzzer and with the sanitizers, so a fault anywhere in the loader stops the run.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "BUS_FUZZ needs clang (libFuzzer): configure with CXX=clang++-14")
endif()
if(BUS_SANITIZE)
  message(FATAL_ERROR "BUS_FUZZ brings its own sanitizers; leave BUS_SANITIZE off")
endif()
add_compile_options(-O1 -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
