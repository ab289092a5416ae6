# The browser build (emcmake cmake -DBUS_WEB_DEPS=...): the same modules as the desktop's, over the
# libraries scripts/web compiled to WebAssembly into BUS_WEB_DEPS. No tests, benchmarks or tools: those
# run natively.
if(NOT BUS_WEB_DEPS)
  message(FATAL_ERROR "BUS_WEB_DEPS names the prefix that scripts/web built the libraries into")
endif()

# Every object shares one memory with the worker threads; C++ exceptions are off unless asked for.
add_compile_options(-pthread -fexceptions)
add_link_options(-pthread -fexceptions)
# The toolchain's libc++ has coroutines under std::experimental only; compat/ names them in std.
# Clang sees more unused names than the desktop's GCC; those are kept, as the desktop build keeps them.
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-unused-private-field -Wno-unused-lambda-capture)
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/src/web/compat)

function(bus_web_library name)
  cmake_parse_arguments(L "" "" "LIBS;INCLUDES;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  list(TRANSFORM L_LIBS PREPEND ${BUS_WEB_DEPS}/lib/)
  set_target_properties(${name} PROPERTIES
    INTERFACE_LINK_LIBRARIES "${L_LIBS}"
    INTERFACE_INCLUDE_DIRECTORIES "${L_INCLUDES}"
    INTERFACE_LINK_OPTIONS "${L_OPTIONS}")
endfunction()

add_library(Threads::Threads INTERFACE IMPORTED)
bus_web_library(SQLite::SQLite3 LIBS libsqlite3.a INCLUDES ${BUS_WEB_DEPS}/include)
bus_web_library(nlohmann_json::nlohmann_json INCLUDES ${BUS_WEB_DEPS}/include)
bus_web_library(TinyGLTF::TinyGLTF LIBS libtinygltf.a INCLUDES ${BUS_WEB_DEPS}/include)
# Built without its image codecs (scripts/lib/web_deps.sh): its users must see the same declarations.
set_property(TARGET TinyGLTF::TinyGLTF PROPERTY INTERFACE_COMPILE_DEFINITIONS
  TINYGLTF_NO_STB_IMAGE TINYGLTF_NO_STB_IMAGE_WRITE)
bus_web_library(PkgConfig::BULLET LIBS libbullet.a INCLUDES ${BUS_WEB_DEPS}/include/bullet)
# Order matters for static libraries: the SDL add-ons before SDL, their codecs after.
bus_web_library(PkgConfig::DESKTOP
  LIBS libSDL2_mixer.a libSDL2_ttf.a libSDL2.a libfreetype.a libpng.a libz.a
  INCLUDES ${BUS_WEB_DEPS}/include/SDL2 ${BUS_WEB_DEPS}/include/libpng16 ${BUS_WEB_DEPS}/include
  OPTIONS -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

include(cmake/BusTargets.cmake)
add_subdirectory(src)
