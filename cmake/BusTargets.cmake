# Helpers that keep the top-level build file short: one library per source tree,
# one test executable per test tree (labelled after its folder), one benchmark
# executable per bench source.

# One module: a static library over the .cpp files directly in its folders (not their subfolders, which
# are modules of their own), an interface library while they hold none.
#   bus_add_module(name FOLDERS dir... [PUBLIC dep...] [PRIVATE dep...] [EXCLUDE file...])
function(bus_add_module name)
  cmake_parse_arguments(M "" "" "FOLDERS;PUBLIC;PRIVATE;EXCLUDE" ${ARGN})
  set(sources "")
  foreach(dir ${M_FOLDERS})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(file ${M_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${file})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${M_PUBLIC} PRIVATE ${M_PRIVATE})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${M_PUBLIC} ${M_PRIVATE})
  endif()
  if(sources)
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  else()
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
  endif()
endfunction()

# Several modules seen as one, for the programs and tests that stand on all of them.
function(bus_add_bundle name)
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE ${ARGN})
endfunction()

function(bus_add_tests label dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target tests_${label})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${target} PRIVATE BUS_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES LABELS ${label}
    DISCOVERY_TIMEOUT 60)
endfunction()

function(bus_add_benchmarks dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  foreach(source ${sources})
    get_filename_component(stem ${source} NAME_WE)
    add_executable(bench_${stem} ${source})
    target_link_libraries(bench_${stem} PRIVATE ${ARGN} benchmark::benchmark benchmark::benchmark_main)
  endforeach()
endfunction()

# One ctest per .script file in `dir`, run through the real busgame binary by run_script.cmake in that
# folder. The script's leading comments say what the run should end with (see run_script.cmake).
function(bus_add_script_tests label dir)
  file(GLOB scripts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.script)
  foreach(script ${scripts})
    get_filename_component(stem ${script} NAME_WE)
    add_test(NAME ${label}.${stem}
      COMMAND ${CMAKE_COMMAND}
        -DBUSGAME=$<TARGET_FILE:busgame>
        -DSCRIPT=${script}
        -DDATA_DIR=${CMAKE_BINARY_DIR}/script-data/${label}/${stem}
        -P ${CMAKE_SOURCE_DIR}/${dir}/run_script.cmake)
    set_tests_properties(${label}.${stem} PROPERTIES LABELS ${label} TIMEOUT 120)
  endforeach()
endfunction()
