# SPDX-License-Identifier: MIT
# Debian's build flags (dpkg-buildflags, from dpkg-dev) for the whole build, so that the packaged
# program is built as Debian builds its own: fortified functions (_FORTIFY_SOURCE), the stack
# protector, format checks, and relocations read-only and bound at start (relro, bindnow). The
# build type still decides optimisation and debug information, so -O and -g are left out.
#
# Reproducible: the source and the build folder are mapped to "." in debug information and
# macros, so two builds of the same sources in different folders give the same program; the
# resources are written without file times (rcc format 1), which differ between two checkouts.
#
# Off for the sanitizer and fuzz builds, whose own instrumentation and optimisation stay as they
# are (their flags are set before the first configure, see scripts/test.sh and scripts/fuzz.sh),
# and for builds of programs for other systems than Linux (Windows), which Debian does not package.
if(TESSALINE_FUZZ OR CMAKE_CXX_FLAGS MATCHES "-fsanitize"
   OR NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(debian_flags_default OFF)
else()
  set(debian_flags_default ON)
endif()
option(TESSALINE_DEBIAN_FLAGS "Build with Debian's hardening flags from dpkg-buildflags"
       ${debian_flags_default})

set(CMAKE_AUTORCC_OPTIONS --format-version 1)

set(TESSALINE_HARDENED OFF)
if(TESSALINE_DEBIAN_FLAGS)
  find_program(TESSALINE_DPKG_BUILDFLAGS dpkg-buildflags)
  if(NOT TESSALINE_DPKG_BUILDFLAGS)
    message(WARNING "dpkg-buildflags (dpkg-dev) is missing: the program is built without Debian's "
                    "hardening flags, and cpack will refuse to package it.")
  else()
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
      # Run in the source folder: its -ffile-prefix-map maps the folder it runs in.
      execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                ${TESSALINE_DPKG_BUILDFLAGS} --get ${kind}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
      separate_arguments(flags UNIX_COMMAND "${flags}")
      list(FILTER flags EXCLUDE REGEX "^-(O.*|g.*)$")
      if(kind STREQUAL "LDFLAGS")
        add_link_options(${flags})
      else()
        add_compile_options(${flags})
      endif()
      message(STATUS "Debian's ${kind}: ${flags}")
    endforeach()
    # Last, so that it wins over the mapping of the source folder for a build folder inside it.
    add_compile_options(-ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
    set(TESSALINE_HARDENED ON)
  endif()
endif()
