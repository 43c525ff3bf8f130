# What every test folder uses: GoogleTest, the way a test program reaches the source tree, and the
# one way to register a GoogleTest program with CTest.
#
# Cross-built for Windows, the tests run under Wine through CMAKE_CROSSCOMPILING_EMULATOR
# (scripts/windows/wine_test.sh): GoogleTest is then built here from the sources that
# libgtest-dev ships, and every program is one CTest test, as each start of Wine costs time.

if(CMAKE_CROSSCOMPILING)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  # Its targets come with the names that find_package(GTest) gives (GTest::gtest ...).
  add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# The drive before an absolute path of the build machine that a test program is given: Wine
# shows the host's root folder as drive Z:, and a path without a drive would be taken on the
# drive of the working directory, which the tests change.
if(CMAKE_CROSSCOMPILING AND WIN32)
  set(TESSALINE_TEST_DRIVE "Z:")
else()
  set(TESSALINE_TEST_DRIVE "")
endif()

# tessaline_gtest(TARGET PREFIX <prefix> [TIMEOUT <seconds>]): registers the GoogleTest program
# TARGET. Natively each of its tests becomes a CTest test named <prefix><test>; cross-built the
# program is one CTest test named TARGET.
function(tessaline_gtest target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "PREFIX;TIMEOUT" "")
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 60)
  endif()
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
    tessaline_under_emulator(${target})
  else()
    gtest_discover_tests(${target} TEST_PREFIX "${ARG_PREFIX}" DISCOVERY_TIMEOUT 30
                         PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  endif()
endfunction()

# tessaline_under_emulator(TEST...): a cross-built test needs the Wine prefix that the test run
# makes first and ends last (scripts/windows/wine_test.sh).
function(tessaline_under_emulator)
  if(CMAKE_CROSSCOMPILING)
    set_tests_properties(${ARGN} PROPERTIES FIXTURES_REQUIRED wine_prefix)
  endif()
endfunction()

if(CMAKE_CROSSCOMPILING)
  # Made once per run of the tests, ended with every process in it when they are done.
  add_test(NAME wine_prefix_start COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --start)
  add_test(NAME wine_prefix_end COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --end)
  set_tests_properties(wine_prefix_start PROPERTIES FIXTURES_SETUP wine_prefix TIMEOUT 180)
  set_tests_properties(wine_prefix_end PROPERTIES FIXTURES_CLEANUP wine_prefix TIMEOUT 60)
endif()
