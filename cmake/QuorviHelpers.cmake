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

# CTest slots. The test run offers two per core and one more
# (scripts/test), and a test that keeps a core busy takes two. The main
# roads and their benchmark take one: they spend half their time or more in
# the pauses a person's clicks and typing leave the app, so two of them
# share a core.
set(QUORVI_TEST_SLOTS 2)
set(QUORVI_PAUSING_TEST_SLOTS 1)

# Whether any of the files declares a Qt meta-object, for AUTOMOC: otherwise
# a test program would compile an empty mocs_compilation.cpp with the whole
# precompiled header.
function(quorvi_test_needs_moc out)
  set(needs OFF)
  foreach(f IN LISTS ARGN)
    if(f MATCHES "\\.(cpp|h)$")
      get_filename_component(path "${f}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
      file(STRINGS "${path}" hits REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
      if(hits)
        set(needs ON)
      endif()
    endif()
  endforeach()
  set(${out} ${needs} PARENT_SCOPE)
endfunction()

# Runs moc only for test sources that declare Qt meta-objects.
function(quorvi_test_automoc target)
  quorvi_test_needs_moc(needs ${ARGN})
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

# A test program over the app library and the test support, compiled with
# the shared precompiled header and registered test by test with CTest.
function(quorvi_test_program name)
  add_executable(${name})
  target_link_libraries(${name} PRIVATE quorvi_app quorvi_test_support GTest::gtest GTest::gmock)
  target_compile_options(${name} PRIVATE ${QUORVI_TEST_COMPILE_OPTIONS})
  target_precompile_headers(${name} REUSE_FROM quorvi_test_support)
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  # The test main sets QT_QPA_PLATFORM=offscreen and QUORVI_SOURCE_DIR.
  # Listing the tests waits until CTest runs, so a build never starts every
  # test program.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST PROPERTIES PROCESSORS ${QUORVI_TEST_SLOTS})
endfunction()

# quorvi_add_test(<name> SOURCES <file>... [LIBS <lib>...] [APART])
# Adds test files to the one program of their floor, the first folder under
# tests/ with everything below it (program tests_<floor>, e.g. tests_features
# in build/tests/features). Most of a test file's compile time is the
# headers and templates it shares with its neighbours, so a floor's files
# are compiled together in full unity batches and linked once: one program
# per feature folder left most batches a third full, and the fixed cost of
# a batch was then about half of what the tests cost to build. A suite is
# named for one program, so the names of suites and of file-local helpers
# are unique on the floor.
#
# <name> stays a target: an interface library carrying the files' LIBS and
# whatever is added to it with target_include_directories(<name> INTERFACE ...),
# target_compile_definitions(<name> INTERFACE ...) or add_dependencies.
#
# PROGRAM <program> puts them in another program of the floor instead, for
# files whose suite also has tests of another fixture in the floor's program
# (GoogleTest refuses two fixtures under one suite name in a program); APART
# puts them in a program of their own named <name>, which takes PRIVATE
# settings. A test never needs a program to itself for its process: CTest
# runs each test in a process of its own. Each such program costs a unit
# of its own, which compiles the headers its floor's units already have.
function(quorvi_add_test name)
  cmake_parse_arguments(T "APART" "PROGRAM" "SOURCES;LIBS" ${ARGN})
  set(files)
  foreach(f IN LISTS T_SOURCES)
    get_filename_component(path "${f}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND files "${path}")
  endforeach()
  if(T_APART)
    quorvi_test_program(${name})
    target_sources(${name} PRIVATE ${files})
    target_link_libraries(${name} PRIVATE ${T_LIBS})
    quorvi_test_automoc(${name} ${files})
    return()
  endif()

  file(RELATIVE_PATH floor "${PROJECT_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}")
  if(floor MATCHES "^([^/]+)")
    set(floor "${CMAKE_MATCH_1}")
  endif()
  set(program "tests_${floor}")
  if(T_PROGRAM)
    set(program "${T_PROGRAM}")
  endif()
  if(NOT TARGET ${program})
    quorvi_test_program(${program})
    set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests/${floor}")
  endif()
  target_sources(${program} PRIVATE ${files})
  # Batches of about equal size, none above the project's batch size: 40
  # files make two units of 20, not one of 32 and one of 8.
  if(CMAKE_UNITY_BUILD_BATCH_SIZE GREATER 0)
    get_target_property(all ${program} SOURCES)
    list(FILTER all INCLUDE REGEX "\\.cpp$")
    list(LENGTH all n)
    math(EXPR units "(${n} + ${CMAKE_UNITY_BUILD_BATCH_SIZE} - 1) / ${CMAKE_UNITY_BUILD_BATCH_SIZE}")
    math(EXPR batch "(${n} + ${units} - 1) / ${units}")
    set_target_properties(${program} PROPERTIES UNITY_BUILD_BATCH_SIZE ${batch})
  endif()
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE ${T_LIBS})
  target_link_libraries(${program} PRIVATE ${name})
  quorvi_test_needs_moc(needs ${files})
  if(needs)
    set_target_properties(${program} PROPERTIES AUTOMOC ON)
  endif()
endfunction()

# quorvi_use_own_moc(): every AUTOMOC target of the project runs moc through
# cmake/moc_own_headers.sh (only the project's include folders), which writes
# the same code in a fraction of the time. Called once at the end of the top
# CMakeLists.txt, so targets added later are covered without a list.
option(QUORVI_MOC_OWN_HEADERS "Run moc with only the project's include folders" ON)
function(quorvi_use_own_moc_in dir wrapper)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY" AND NOT type STREQUAL "UTILITY")
      get_target_property(automoc ${t} AUTOMOC)
      get_target_property(own ${t} AUTOMOC_EXECUTABLE)
      if(automoc AND NOT own)
        set_target_properties(${t} PROPERTIES AUTOMOC_EXECUTABLE "${wrapper}")
      endif()
    endif()
  endforeach()
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(d IN LISTS subdirs)
    quorvi_use_own_moc_in("${d}" "${wrapper}")
  endforeach()
endfunction()
function(quorvi_use_own_moc)
  if(NOT QUORVI_MOC_OWN_HEADERS OR NOT TARGET Qt6::moc)
    return()
  endif()
  get_target_property(QUORVI_MOC_EXECUTABLE Qt6::moc LOCATION)
  if(NOT EXISTS "${QUORVI_MOC_EXECUTABLE}")
    return()
  endif()
  set(QUORVI_MOC_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
  set(QUORVI_MOC_BINARY_DIR "${PROJECT_BINARY_DIR}")
  set(wrapper "${PROJECT_BINARY_DIR}/moc_own_headers.sh")
  configure_file("${PROJECT_SOURCE_DIR}/cmake/moc_own_headers.sh.in" "${wrapper}" @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  quorvi_use_own_moc_in("${PROJECT_SOURCE_DIR}" "${wrapper}")
endfunction()

# quorvi_relocatable_unity(): the project writes its unity sources itself.
# CMake's own name each file by absolute path, so a checkout at another path
# (a CI clone) hashes differently and misses every cached unity object; these
# include by paths relative to the unity source, which are the same in every
# checkout. Batches are formed as CMake forms them: in source order, files
# with settings of their own left out. Called once at the end of the top
# CMakeLists.txt, after every target has its sources.
function(quorvi_relocatable_unity_target t)
  get_target_property(unity ${t} UNITY_BUILD)
  get_target_property(type ${t} TYPE)
  if(NOT unity OR type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
    return()
  endif()
  get_target_property(batch ${t} UNITY_BUILD_BATCH_SIZE)
  if(NOT batch GREATER 0)
    # 0 puts every file in one unity source, as it does for CMake.
    set(batch 1000000)
  endif()
  get_target_property(sources ${t} SOURCES)
  get_target_property(source_dir ${t} SOURCE_DIR)
  get_target_property(binary_dir ${t} BINARY_DIR)
  set(files)
  foreach(s IN LISTS sources)
    if(NOT s MATCHES "\\.(cpp|cc|cxx)$" OR s MATCHES "\\$<")
      continue()
    endif()
    get_filename_component(path "${s}" ABSOLUTE BASE_DIR "${source_dir}")
    set(own OFF)
    foreach(p SKIP_UNITY_BUILD_INCLUSION HEADER_FILE_ONLY GENERATED COMPILE_DEFINITIONS COMPILE_OPTIONS
              COMPILE_FLAGS INCLUDE_DIRECTORIES)
      get_source_file_property(v "${path}" TARGET_DIRECTORY ${t} ${p})
      if(v)
        set(own ON)
      endif()
    endforeach()
    if(NOT own)
      list(APPEND files "${path}")
    endif()
  endforeach()
  set(dir "${binary_dir}/${t}_unity")
  set(unity_sources)
  set(content "")
  set(count 0)
  set(index 0)
  list(LENGTH files n)
  foreach(path IN LISTS files)
    file(RELATIVE_PATH rel "${dir}" "${path}")
    string(APPEND content "#include \"${rel}\"\n")
    math(EXPR count "${count} + 1")
    math(EXPR n "${n} - 1")
    if(count EQUAL batch OR n EQUAL 0)
      set(out "${dir}/unity_${index}.cpp")
      set(old "")
      if(EXISTS "${out}")
        file(READ "${out}" old)
      endif()
      # Written only when it changes, so a new configure rebuilds nothing.
      if(NOT old STREQUAL content)
        file(WRITE "${out}" "${content}")
      endif()
      list(APPEND unity_sources "${out}")
      set(content "")
      set(count 0)
      math(EXPR index "${index} + 1")
    endif()
  endforeach()
  if(files)
    set_source_files_properties(${files} TARGET_DIRECTORY ${t} PROPERTIES HEADER_FILE_ONLY ON)
    # First, where CMake puts its own: a static library's members keep that
    # order, and mold picks archive members by it (the test support's main
    # must stay unpulled by programs that have their own).
    set_property(TARGET ${t} PROPERTY SOURCES ${unity_sources} ${sources})
  endif()
  set_target_properties(${t} PROPERTIES UNITY_BUILD OFF)
endfunction()
function(quorvi_relocatable_unity_in dir)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS targets)
    quorvi_relocatable_unity_target(${t})
  endforeach()
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(d IN LISTS subdirs)
    quorvi_relocatable_unity_in("${d}")
  endforeach()
endfunction()
function(quorvi_relocatable_unity)
  quorvi_relocatable_unity_in("${PROJECT_SOURCE_DIR}")
endfunction()
