# SPDX-License-Identifier: MIT
# Checks that every C++ file of the source tree is formatted as .clang-format says: runs
# `clang-format --dry-run -Werror` over the files that git knows (or, outside a git work tree,
# every *.cpp and *.h but those of build/), which names each file that differs and ends non-zero.
# Run by CTest as `format` (cmake -DCLANG_FORMAT=<program> -DROOT=<source tree> -P format_check.cmake).
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DCLANG_FORMAT=<program> -DROOT=<source tree> -P format_check.cmake")
endif()
if(NOT CLANG_FORMAT)
  message(FATAL_ERROR "clang-format was not found when the build was configured: "
                      "scripts/install-deps.sh test installs it (scripts/packages/test.txt)")
endif()

set(sources "")
find_program(GIT git)
if(GIT)
  execute_process(COMMAND ${GIT} -C ${ROOT} ls-files -- "*.cpp" "*.h"
                  OUTPUT_VARIABLE listed RESULT_VARIABLE git_result ERROR_QUIET)
  if(git_result EQUAL 0)
    string(REGEX REPLACE "\n$" "" listed "${listed}")
    string(REPLACE "\n" ";" sources "${listed}")
  endif()
endif()
if(NOT sources)
  file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/*.cpp ${ROOT}/*.h)
  list(FILTER sources EXCLUDE REGEX "^build/")
endif()
if(NOT sources)
  message(FATAL_ERROR "no C++ files found in ${ROOT}")
endif()

execute_process(COMMAND ${CLANG_FORMAT} --dry-run -Werror ${sources}
                WORKING_DIRECTORY ${ROOT} RESULT_VARIABLE result ERROR_VARIABLE report)
list(LENGTH sources count)
if(NOT result EQUAL 0)
  string(REGEX MATCHALL "[^\n]+: error: code should be clang-formatted" lines "${report}")
  set(files "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE ":[0-9]+:[0-9]+: error: .*" "" file "${line}")
    list(APPEND files ${file})
  endforeach()
  list(REMOVE_DUPLICATES files)
  list(LENGTH files differing)
  string(REPLACE ";" "\n  " files "${files}")
  # clang-format's own report, which shows each line that differs, cut where it runs long.
  string(LENGTH "${report}" length)
  if(length GREATER 6000)
    string(SUBSTRING "${report}" 0 6000 report)
    string(APPEND report "\n...")
  endif()
  message(FATAL_ERROR "${report}\n${differing} of ${count} C++ files differ from .clang-format "
                      "(clang-format -i FILE formats one):\n  ${files}")
endif()
message(STATUS "${count} C++ files are formatted as .clang-format says")
