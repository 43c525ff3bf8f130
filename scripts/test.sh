#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, then builds and tests each configuration of CMakePresets.json in
# turn, as `cmake --workflow --preset NAME` does (configure, build, ctest):
#   test     build/test  the plain build (g++, Debian's flags), every test;
#   fuzz     build/fuzz  the fuzz targets (clang, libFuzzer), each run for 5000 inputs so that
#                        they keep building and working (scripts/fuzz.sh runs one for longer);
#   asan     build/asan  the same tests as the plain build under AddressSanitizer (leaks included)
#                        and UndefinedBehaviorSanitizer, where any report fails the test;
#   windows  build/windows/build  the game and its tests cross-built for 64-bit Windows
#                        (scripts/windows.sh makes the release), the tests run under Wine.
# Each configuration's tests end with the check that they left nothing running (`leftovers`).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

"$root/scripts/install-deps.sh" play package test fuzz windows

workflow() {
  local begin=$SECONDS
  cmake --workflow --preset "$1"
  echo "$1: built and tested in $((SECONDS - begin)) s"
}
workflow test
workflow fuzz
workflow asan

# The Windows release: scripts/windows.sh builds the toolkit once into its cache, then the game
# and its tests, and packs the release with CPack; then every test of the Windows build under
# Wine, the checks of the release (its tree, a second build byte for byte, the installer and the
# game from its Start-menu shortcut in a real X server and a fresh Wine prefix) among them.
windows_begin=$SECONDS
"$root/scripts/windows.sh"
TESSALINE_WINDOWS_PREFIX=$("$root/scripts/windows/toolkit.sh" | tail -n 1)
export TESSALINE_WINDOWS_PREFIX
workflow windows
echo "windows: built, packed and tested in $((SECONDS - windows_begin)) s"
