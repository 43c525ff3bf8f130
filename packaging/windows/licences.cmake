# SPDX-License-Identifier: MIT
# Gathers the licences that the Windows release ships, with CRLF line ends, which Windows' own
# editors want: the game's as LICENSE.txt, and in licenses/ those of Qt (LGPL 3, which builds on
# the GPL 3) with the libraries that Qt builds into its DLLs, of libjpeg-turbo, and of the runtime
# of GCC and of mingw-w64 (libstdc++, libgcc, winpthreads) as Debian's packages of them state it.
# Run as a script at build time:
#   cmake -DSOURCES=FOLDER -DVERSIONS=source_versions.sh -DLICENSE=LICENSE -DOUT=FOLDER -P licences.cmake
# SOURCES holds Debian's source packages of Qt and libjpeg-turbo (scripts/windows/toolkit.sh);
# VERSIONS names their versions and folders. Writes OUT/LICENSE.txt, OUT/licenses/ and OUT/made.
cmake_minimum_required(VERSION 3.22)

file(STRINGS "${VERSIONS}" assignments REGEX "^[a-z_]+=")
foreach(assignment IN LISTS assignments)
  string(REGEX MATCH "^([a-z_]+)=(.*)$" _ "${assignment}")
  set(${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()

# crlf FROM TO: the text file FROM with CRLF line ends as TO.
function(crlf from to)
  file(READ "${from}" text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE "${to}" "${text}")
endfunction()

set(qt_files LICENSES/LGPL-3.0-only.txt LICENSES/GPL-3.0-only.txt
  src/3rdparty/zlib/LICENSE src/3rdparty/pcre2/LICENCE src/3rdparty/harfbuzz-ng/COPYING
  src/3rdparty/freetype/LICENSE.txt src/3rdparty/freetype/docs/FTL.TXT
  src/3rdparty/libpng/LICENSE src/3rdparty/md4c/LICENSE.md src/3rdparty/double-conversion/LICENSE
  src/3rdparty/tinycbor/LICENSE)
set(jpeg_files LICENSE.md README.ijg)

set(work "${OUT}/unpacked")
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}/licenses")
file(GLOB qt_tarball "${SOURCES}/qt6-base_${qt_version}.orig.tar.*")
file(GLOB jpeg_tarball "${SOURCES}/libjpeg-turbo_${jpeg_version}.orig.tar.*")
if(NOT qt_tarball OR NOT jpeg_tarball)
  message(FATAL_ERROR "No source packages of Qt ${qt_version} and libjpeg-turbo ${jpeg_version} "
                      "in ${SOURCES}: scripts/windows/toolkit.sh fetches them.")
endif()
list(TRANSFORM qt_files PREPEND "${qt_folder}/" OUTPUT_VARIABLE members)
file(ARCHIVE_EXTRACT INPUT "${qt_tarball}" DESTINATION "${work}" PATTERNS ${members})
list(TRANSFORM jpeg_files PREPEND "${jpeg_folder}/" OUTPUT_VARIABLE members)
file(ARCHIVE_EXTRACT INPUT "${jpeg_tarball}" DESTINATION "${work}" PATTERNS ${members})

# Qt's own licences as Qt-NAME.txt, those of its libraries as Qt-LIBRARY-NAME.txt.
foreach(file IN LISTS qt_files)
  cmake_path(GET file STEM LAST_ONLY stem)
  if(file MATCHES "^LICENSES/")
    set(licence "Qt-${stem}")
  else()
    string(REGEX REPLACE "^src/3rdparty/([^/]+)/.*" "\\1" library "${file}")
    set(licence "Qt-${library}-${stem}")
  endif()
  crlf("${work}/${qt_folder}/${file}" "${OUT}/licenses/${licence}.txt")
endforeach()
foreach(file IN LISTS jpeg_files)
  cmake_path(GET file STEM LAST_ONLY stem)
  crlf("${work}/${jpeg_folder}/${file}" "${OUT}/licenses/libjpeg-turbo-${stem}.txt")
endforeach()
crlf(/usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright "${OUT}/licenses/gcc-runtime.txt")
crlf(/usr/share/doc/mingw-w64-x86-64-dev/copyright "${OUT}/licenses/mingw-w64-runtime.txt")
crlf("${LICENSE}" "${OUT}/LICENSE.txt")
file(REMOVE_RECURSE "${work}")
file(TOUCH "${OUT}/made")
