# Small helpers so each area lists its own files and nobody edits a shared list.

set(QUORVI_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)

# quorvi_sources(<file>...): adds files of the current folder to the app library.
function(quorvi_sources)
  foreach(f IN LISTS ARGN)
    target_sources(quorvi_app PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/${f}")
  endforeach()
endfunction()

# quorvi_add_test(<name> SOURCES <file>... [LIBS <lib>...])
# One test executable per area, linked against the app library and the
# test-support library, registered test by test with CTest.
function(quorvi_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE quorvi_app quorvi_test_support
    GTest::gtest GTest::gmock ${T_LIBS})
  target_compile_options(${name} PRIVATE ${QUORVI_WARNINGS})
  target_precompile_headers(${name} REUSE_FROM quorvi_test_support)
  # The test main sets QT_QPA_PLATFORM=offscreen and QUORVI_SOURCE_DIR.
  # Listing the tests waits until CTest runs, so a build never starts every
  # test program.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST)
endfunction()
