# SPDX-License-Identifier: MIT
# Read by cpack for each of its generators, before it installs the tree.
# Every time in the release is one (release_time.cmake): the zip's entries, and through strip the
# binaries' headers.
include(${CPACK_TESSALINE_RELEASE_TIME})
tessaline_release_time("${CPACK_TESSALINE_SOURCE_DIR}" "${CPACK_TESSALINE_RELEASE_DATE}" epoch)

if(CPACK_GENERATOR STREQUAL "NSIS64")
  # The installer is the release's name with -setup.
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
else()
  # The zip holds the tree in a folder of the release's name.
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
endif()

# The version in four numbers, as Windows' version resources have it (1.0.1 is 1.0.1.0).
string(REGEX MATCHALL "[0-9]+" numbers "${CPACK_PACKAGE_VERSION}.0.0.0")
list(SUBLIST numbers 0 4 numbers)
list(JOIN numbers "." CPACK_TESSALINE_VERSION_QUAD)
