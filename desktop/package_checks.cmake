# SPDX-License-Identifier: MIT
# Read by cpack before it builds the package. Without dpkg-shlibdeps cpack would only warn and
# make a package that declares no dependencies; refuse that instead.
find_program(TESSALINE_SHLIBDEPS dpkg-shlibdeps)
if(NOT TESSALINE_SHLIBDEPS)
  message(FATAL_ERROR "The package's dependencies are read by dpkg-shlibdeps: install dpkg-dev "
                      "(sudo apt install dpkg-dev).")
endif()

# Qt's X11 platform plugin comes from the package that holds it here; a package the program links
# already (libqt6gui6 on Debian 12) is declared by dpkg-shlibdeps, with its version.
function(tessaline_owner file result)
  execute_process(COMMAND dpkg-query -S "${file}" OUTPUT_VARIABLE owner
                  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT owner MATCHES "^([^:, ]+)[^ ]*: ")
    message(FATAL_ERROR "No installed package holds ${file}: install the package of Qt's X11 "
                        "platform plugin (on Debian 12 libqt6gui6).")
  endif()
  set(${result} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()
tessaline_owner("${CPACK_TESSALINE_XCB_PLUGIN}" plugin_package)
tessaline_owner("${CPACK_TESSALINE_QT_GUI}" gui_package)
if(NOT plugin_package STREQUAL gui_package)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${plugin_package}")
endif()

# The package's program must be built with Debian's hardening flags (desktop/debian_build_flags.cmake).
if(NOT CPACK_TESSALINE_HARDENED)
  message(FATAL_ERROR "This build folder was configured without Debian's build flags: install "
                      "dpkg-dev and configure a new build folder for the package.")
endif()

# The same sources give the same package: every time in it is that of the last commit (or, out
# of a git checkout, of the newest changelog entry) unless SOURCE_DATE_EPOCH is set already. cpack
# then also sorts the files and gives them to root.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  execute_process(COMMAND git -C "${CPACK_TESSALINE_SOURCE_DIR}" log -1 --format=%ct
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT epoch MATCHES "^[0-9]+$")
    execute_process(COMMAND date -d "${CPACK_TESSALINE_RELEASE_DATE}" +%s
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()
