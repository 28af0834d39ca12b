# Small helpers so each area lists its own files and nobody edits a shared list.

set(QUORVI_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)

# quorvi_sources(<file>...): adds files of the current folder to the app library.
function(quorvi_sources)
  foreach(f IN LISTS ARGN)
    target_sources(quorvi_app PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/${f}")
  endforeach()
endfunction()

# Test programs compile their own code without optimisation: it is most of
# their compile time (GoogleTest bodies, one instantiation per assertion) and
# none of what they measure. The library under test keeps the build type's
# optimisation. Every test target takes the same options, so all of them can
# reuse the one precompiled header of quorvi_test_support.
set(QUORVI_TEST_COMPILE_OPTIONS ${QUORVI_WARNINGS} -O0)

# Runs moc only for test sources that declare Qt meta-objects; otherwise a
# test program would compile an empty mocs_compilation.cpp with the whole
# precompiled header.
function(quorvi_test_automoc target)
  set(needs OFF)
  foreach(f IN LISTS ARGN)
    if(f MATCHES "\\.(cpp|h)$")
      if(IS_ABSOLUTE "${f}")
        set(path "${f}")
      else()
        set(path "${CMAKE_CURRENT_SOURCE_DIR}/${f}")
      endif()
      file(STRINGS "${path}" hits REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
      if(hits)
        set(needs ON)
      endif()
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES AUTOMOC ${needs} AUTOUIC OFF AUTORCC OFF)
endfunction()

# quorvi_add_test_library(<name> <file>...): helpers shared by several test
# programs, compiled once.
function(quorvi_add_test_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC quorvi_app quorvi_test_support GTest::gtest GTest::gmock)
  target_compile_options(${name} PRIVATE ${QUORVI_TEST_COMPILE_OPTIONS})
  target_precompile_headers(${name} REUSE_FROM quorvi_test_support)
  quorvi_test_automoc(${name} ${ARGN})
endfunction()

# quorvi_add_test(<name> SOURCES <file>... [LIBS <lib>...])
# One test executable per area, linked against the app library and the
# test-support library, registered test by test with CTest.
function(quorvi_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE quorvi_app quorvi_test_support
    GTest::gtest GTest::gmock ${T_LIBS})
  target_compile_options(${name} PRIVATE ${QUORVI_TEST_COMPILE_OPTIONS})
  target_precompile_headers(${name} REUSE_FROM quorvi_test_support)
  quorvi_test_automoc(${name} ${T_SOURCES})
  # The test main sets QT_QPA_PLATFORM=offscreen and QUORVI_SOURCE_DIR.
  # Listing the tests waits until CTest runs, so a build never starts every
  # test program.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST)
endfunction()
