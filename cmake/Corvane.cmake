# Project-wide compile settings and the helpers every subsystem folder uses
# to declare its tests, fuzz targets and benchmarks.

add_compile_options(-Wall -Wextra)
if(CORVANE_WERROR)
  add_compile_options(-Werror)
endif()

if(CORVANE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(CORVANE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "CORVANE_FUZZ needs clang (CC=clang CXX=clang++)")
  endif()
  # Every library is instrumented for coverage; only the fuzz executables
  # link the libFuzzer driver.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  add_custom_target(fuzzers)
endif()

# Folder holding PNG snapshots that tests write for people to look at.
set(CORVANE_SNAPSHOT_DIR "${CMAKE_BINARY_DIR}/snapshots")
file(MAKE_DIRECTORY "${CORVANE_SNAPSHOT_DIR}")

# corvane_test(<target> <label> <sources...> [LIBS <libs...>])
# A GoogleTest executable whose cases are registered with CTest under <label>
# (the subsystem folder's name), so `ctest -L <label>` runs exactly that subsystem.
function(corvane_test target label)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  if(CORVANE_FUZZ)
    return()
  endif()
  add_executable(${target} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE
    CORVANE_SNAPSHOT_DIR="${CORVANE_SNAPSHOT_DIR}"
    CORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    CORVANE_BINARY_DIR="${CMAKE_BINARY_DIR}")
  set(props LABELS ${label})
  if(label STREQUAL "e2e")
    # End-to-end tests share one X display (pointer, keyboard focus, stacking):
    # they run one at a time even under ctest -j.
    # A window that a window manager never maps leaves SDL waiting for it
    # for good: such a test fails after two minutes instead of holding CI.
    list(APPEND props RESOURCE_LOCK x-display TIMEOUT 120)
  endif()
  gtest_discover_tests(${target}
    PROPERTIES ${props}
    DISCOVERY_TIMEOUT 120)
endfunction()

# corvane_fuzz(<target> <sources...> [LIBS <libs...>])
# A libFuzzer target; built only with CORVANE_FUZZ=ON and collected in `fuzzers`.
function(corvane_fuzz target)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  if(NOT CORVANE_FUZZ)
    return()
  endif()
  add_executable(${target} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS})
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzzers ${target})
  set_property(GLOBAL APPEND PROPERTY CORVANE_FUZZ_TARGETS ${target})
endfunction()

# corvane_test_support(<target> <folder> [LIBS <libs...>])
# Helpers shared by a layer's tests (fixtures, scratch folders, GoogleTest
# glue), made of the .cpp files in <folder>. Only test executables link it, so
# GoogleTest never reaches a production library. Its headers are included by
# their bare names: <folder> is on the include path.
function(corvane_test_support target folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  if(CORVANE_FUZZ)
    return()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} ${folder} ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} ${scope} ${ARG_LIBS} GTest::gtest)
  target_compile_definitions(${target} ${scope}
    CORVANE_SNAPSHOT_DIR="${CORVANE_SNAPSHOT_DIR}"
    CORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    CORVANE_BINARY_DIR="${CMAKE_BINARY_DIR}")
endfunction()

# corvane_folder_library(<name> <label> [LIBS <public libs...>] [TEST_LIBS <libs...>]
#                        [SUPPORT_LIBS <libs...>] [E2E_LIBS <libs...>])
# A library made of every .cpp in the current folder and its subfolders, except
# tests (*_test.cpp), fuzz targets (*_fuzz.cpp) and the testing/ subfolder. The
# tests form one test executable <name>_test under <label>; end-to-end tests
# (*_e2e_test.cpp) form <name>_e2e_test under e2e, linked with E2E_LIBS (and
# left out without them); each *_fuzz.cpp becomes its own fuzz target. A
# testing/ subfolder becomes the test-support target <name>_testing (see
# corvane_test_support), linked with SUPPORT_LIBS; the folder's tests link it.
# Several people can add files to a folder without touching its CMakeLists.txt.
function(corvane_folder_library name label)
  cmake_parse_arguments(ARG "" "" "LIBS;TEST_LIBS;SUPPORT_LIBS;E2E_LIBS" ${ARGN})
  file(GLOB_RECURSE all CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(lib_sources)
  set(test_sources)
  set(e2e_sources)
  set(fuzz_sources)
  foreach(f ${all})
    file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR} ${f})
    if(rel MATCHES "^testing/")
      # Built by corvane_test_support below, never into the library.
    elseif(f MATCHES "_e2e_test\\.cpp$")
      list(APPEND e2e_sources ${f})
    elseif(f MATCHES "_test\\.cpp$")
      list(APPEND test_sources ${f})
    elseif(f MATCHES "_fuzz\\.cpp$")
      list(APPEND fuzz_sources ${f})
    else()
      list(APPEND lib_sources ${f})
    endif()
  endforeach()
  add_library(${name} STATIC ${lib_sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  set(support)
  if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/testing AND NOT CORVANE_FUZZ)
    corvane_test_support(${name}_testing ${CMAKE_CURRENT_SOURCE_DIR}/testing LIBS ${name} ${ARG_SUPPORT_LIBS})
    set(support ${name}_testing)
  endif()
  if(test_sources)
    corvane_test(${name}_test ${label} ${test_sources} LIBS ${name} ${support} ${ARG_TEST_LIBS})
  endif()
  # End-to-end tests (*_e2e_test.cpp) run under the shared display with the
  # libraries they drive it with; without those libraries they are not built.
  if(e2e_sources AND ARG_E2E_LIBS)
    corvane_test(${name}_e2e_test e2e ${e2e_sources} LIBS ${name} ${support} ${ARG_TEST_LIBS} ${ARG_E2E_LIBS})
  endif()
  foreach(f ${fuzz_sources})
    get_filename_component(stem ${f} NAME_WE)
    corvane_fuzz(${stem} ${f} LIBS ${name})
  endforeach()
endfunction()
