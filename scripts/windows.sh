#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Tessaline for 64-bit Windows on this Debian machine: installs what it needs, builds Qt
# and libjpeg for Windows once into a cache (scripts/windows/toolkit.sh), cross-builds the game and
# its tests in build/windows/build, and writes the release with CPack (packaging/windows/):
#   build/windows/tessaline-VERSION-win64-setup.exe   the installer
#   build/windows/tessaline-VERSION-win64.zip         the portable zip
# The tests run under Wine: ctest --preset windows (scripts/test.sh does it).
# Safe to run again; quick when nothing changed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build/windows"
build="$out/build"

"$root/scripts/install-deps.sh" play package test windows

prefix=$("$root/scripts/windows/toolkit.sh" | tail -n 1)
export TESSALINE_WINDOWS_PREFIX="$prefix"

# The preset windows (CMakePresets.json) configures the build against that toolkit. A build folder
# made against another toolkit (other versions or options) is configured from a fresh cache, as
# its cache still names the other toolkit's files.
cd "$root"
fresh=()
[ "$(cat "$build/toolkit-prefix" 2>/dev/null)" = "$prefix" ] || fresh=(--fresh)
cmake --preset windows "${fresh[@]}"
echo "$prefix" >"$build/toolkit-prefix"
cmake --build --preset windows

# The release: CPack's installer and zip of the install rules' tree, named by the project's
# version.
cmake --build "$build" --target package
