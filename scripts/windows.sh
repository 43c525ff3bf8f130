#!/usr/bin/env bash
# Builds Tessaline for 64-bit Windows on this Debian machine: installs what it needs, builds Qt
# and libjpeg for Windows once into a cache (scripts/windows/toolkit.sh), cross-builds the game and
# its tests in build/windows/build, and writes the release with CPack (packaging/windows/):
#   build/windows/tessaline-VERSION-win64-setup.exe   the installer
#   build/windows/tessaline-VERSION-win64.zip         the portable zip
# The tests run under Wine: ctest --test-dir build/windows/build (scripts/test.sh does it).
# Safe to run again; quick when nothing changed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build/windows"
build="$out/build"

# wine64 runs the tests, wine gives the commands wine, wineboot and wineserver; fonts-wine gives
# Wine the fonts that Windows has (Tahoma); googletest's sources (libgtest-dev) are built for
# Windows with the tests; qt6-base-dev brings the host tools (moc, rcc) that the cross-built Qt
# uses; dpkg-dev and xz-utils fetch and unpack Qt's and libjpeg's sources; nsis makes the
# installer.
"$root/scripts/install-deps.sh" cmake ninja-build g++-mingw-w64-x86-64-posix \
  binutils-mingw-w64-x86-64 wine wine64 fonts-wine fonts-dejavu-core libgtest-dev libgmock-dev \
  qt6-base-dev dpkg-dev xz-utils nsis

prefix=$("$root/scripts/windows/toolkit.sh" | tail -n 1)
export TESSALINE_WINDOWS_PREFIX="$prefix"

# A build folder made against another toolkit (other versions or options) starts anew; a configure
# that failed half-way leaves a cache but no build.ninja: configure again then.
if [ "$(cat "$build/toolkit-prefix" 2>/dev/null)" != "$prefix" ]; then
  rm -rf "$build"
fi
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$root/scripts/windows/wine_test.sh;$build/wine;$prefix" \
    -DTESSALINE_WINDOWS_RELEASE_DIR="$out"
fi
echo "$prefix" >"$build/toolkit-prefix"
cmake --build "$build" --parallel "$(nproc)"

# The release: CPack's installer and zip of the install rules' tree, named by the project's
# version.
cmake --build "$build" --target package
