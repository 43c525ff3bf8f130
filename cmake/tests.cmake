# SPDX-License-Identifier: MIT
# What every test folder uses: GoogleTest, the way a test program reaches the source tree, and the
# one way to build and register a GoogleTest program with CTest.
#
# Cross-built for Windows, the tests run under Wine through CMAKE_CROSSCOMPILING_EMULATOR
# (testsupport/wine/wine_test.sh): GoogleTest is then built here from the sources that
# libgtest-dev ships.

if(CMAKE_CROSSCOMPILING)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  # Its targets come with the names that find_package(GTest) gives (GTest::gtest ...).
  add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
else()
  find_package(GTest REQUIRED)
endif()

# The drive before an absolute path of the build machine that a test program is given: Wine
# shows the host's root folder as drive Z:, and a path without a drive would be taken on the
# drive of the working directory, which the tests change.
if(CMAKE_CROSSCOMPILING AND WIN32)
  set(TESSALINE_TEST_DRIVE "Z:")
else()
  set(TESSALINE_TEST_DRIVE "")
endif()

# Qt splits the platform's arguments at colons, so the screen's file is named without a drive
# under Wine too, where the tests' folders are all on drive Z: (testsupport/wine/wine_test.sh).
set(TESSALINE_SCREENS ${PROJECT_SOURCE_DIR}/testsupport/qt/screens)
set(TESSALINE_XDG_RUNTIME ${PROJECT_BINARY_DIR}/testsupport/xdg)
file(MAKE_DIRECTORY ${TESSALINE_XDG_RUNTIME})
file(CHMOD ${TESSALINE_XDG_RUNTIME} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# tessaline_gtest(NAME SOURCES <file>... [LIBRARIES <target>...] [FIXTURES <folder>]
#                 [SCREENS <screen>...] [OWN_MAIN] [TIMEOUT <seconds>])
# Builds a GoogleTest program and registers it with CTest. It links the test support (testsupport/)
# and GoogleTest's main(), unless OWN_MAIN: the sources bring main(); on Windows also the report of
# a crash (testsupport/crash_exit_win.cpp). FIXTURES is the folder that FixturePath() reads, the
# folder's own fixtures/ unless given. The program is one CTest test named NAME, natively as under
# Wine: its cases share what is costly to make once (the decoder's pictures, a QApplication), and
# each start of Wine costs time; a failure shows GoogleTest's own report of the case. With SCREENS
# the program tests Qt windows: it gets one QApplication (testsupport/qt) and runs once per screen
# (testsupport/qt/screens/dpi<screen>.json, such as 120 or 96), as NAME_<screen> when there are
# several.
function(tessaline_gtest name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "OWN_MAIN" "FIXTURES;TIMEOUT" "SOURCES;LIBRARIES;SCREENS")
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_SCREENS)
    target_link_libraries(${name} PRIVATE test_support_qt)
    set(main qt_test_main)
  else()
    target_link_libraries(${name} PRIVATE test_support)
    set(main GTest::gtest_main)
  endif()
  if(NOT ARG_OWN_MAIN)
    target_link_libraries(${name} PRIVATE ${main})
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES})
  if(WIN32)
    target_link_libraries(${name} PRIVATE crash_exit)
  endif()
  if(NOT ARG_FIXTURES)
    set(ARG_FIXTURES ${CMAKE_CURRENT_SOURCE_DIR}/fixtures)
  endif()
  target_compile_definitions(${name}
    PRIVATE TESSALINE_FIXTURES="${TESSALINE_TEST_DRIVE}${ARG_FIXTURES}")
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 60)
    if(ARG_SCREENS)
      set(ARG_TIMEOUT 120)
    endif()
  endif()

  # A program without screens runs once, as NAME, without a screen of its own.
  set(screens ${ARG_SCREENS})
  if(NOT screens)
    set(screens none)
  endif()
  list(LENGTH screens runs)
  foreach(screen IN LISTS screens)
    set(test ${name})
    if(runs GREATER 1)
      set(test ${name}_${screen})
    endif()
    add_test(NAME ${test} COMMAND ${name})
    set_tests_properties(${test} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
    if(ARG_SCREENS)
      string(REGEX MATCH "^[0-9]+" dpi ${screen})
      set_tests_properties(${test} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${TESSALINE_SCREENS}/dpi${screen}.json;QT_ENABLE_HIGHDPI_SCALING=0;TESSALINE_SCREEN_DPI=${dpi};XDG_RUNTIME_DIR=${TESSALINE_XDG_RUNTIME}")
    endif()
    tessaline_under_emulator(${test})
  endforeach()
endfunction()

# tessaline_under_emulator(TEST...): a cross-built test needs the Wine prefix that the test run
# makes first and ends last (testsupport/wine/wine_test.sh).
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
