# Our own targets build with all warnings on; libraries' headers are included as
# system headers so their warnings stay theirs. Warnings are errors where we build
# (the presets, CI), never in a packager's or player's plain build: another compiler
# or optimisation level finds new, sometimes false, warnings.
option(TIPTOE_WERROR "Treat warnings on our own targets as errors" OFF)
function(tiptoe_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  if(TIPTOE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# engine_module(<name> SOURCES ... DEPS ...): one target per engine folder.
function(engine_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(engine_${name} STATIC ${ARG_SOURCES})
  target_include_directories(engine_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(engine_${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  tiptoe_warnings(engine_${name})
endfunction()

# tiptoe_test(<name> SOURCES ... DEPS ...): one GoogleTest executable, registered with CTest.
function(tiptoe_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;ENV" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} tiptoe_test_support GTest::gmock GTest::gtest)
  tiptoe_warnings(${name})
  # Environment variables the tests need (SDL drivers, sanitizer options) are set by
  # the test main itself before anything runs: CTest's ENVIRONMENT property loses all
  # but the first through gtest_discover_tests.
  # The game's cache (sounds, navigation meshes) lives in the build tree, never in the
  # home folder of whoever runs the tests; a test that needs its own passes one.
  list(PREPEND ARG_ENV "XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/test-cache")
  string(REPLACE ";" "|" env "${ARG_ENV}")
  target_compile_definitions(${name} PRIVATE "TIPTOE_TEST_ENV=\"${env}\"")
  foreach(item IN LISTS ARG_ENV)
    if(item MATCHES "^ASAN_OPTIONS=(.*)$")
      target_compile_definitions(${name} PRIVATE "TIPTOE_ASAN_OPTIONS=\"${CMAKE_MATCH_1}\"")
    endif()
  endforeach()
  target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/test_env.cpp)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

function(tiptoe_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  tiptoe_warnings(${name})
endfunction()
