# SPDX-License-Identifier: MIT
# The versions of Debian's source packages that the Windows release is built from (toolkit.sh)
# and whose licence texts it ships (packaging/windows/licences.cmake): Qt's qtbase (qt6-base) and
# libjpeg-turbo, and the folders that their original tarballs unpack to. Sourced by toolkit.sh and
# read by CMake, so plain values only.
qt_version=6.4.2+dfsg
jpeg_version=2.1.5
qt_folder=qtbase-everywhere-src-6.4.2
jpeg_folder=libjpeg-turbo-2.1.5
