#!/usr/bin/env bash
# Builds Tessaline for 64-bit Windows on this Debian machine: installs what it needs, builds Qt
# and libjpeg for Windows once into a cache (scripts/windows/toolkit.sh), cross-builds the game and
# its tests in build/windows/build, and stages the program as it ships in build/windows/stage:
#   tessaline.exe, the DLLs it imports (found recursively, no more), platforms/qwindows.dll,
#   styles/, Scores.txt, help.txt and dices/.
# From the stage it writes the release (scripts/windows/package.sh):
#   build/windows/tessaline-VERSION-win64-setup.exe   the installer
#   build/windows/tessaline-VERSION-win64.zip         the portable zip
# The tests run under Wine: ctest --preset windows (scripts/test.sh does it).
# Safe to run again; quick when nothing changed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build/windows"
build="$out/build"
stage="$out/stage"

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

# The stage: the program, what it imports, the plugins Qt loads at start, and the data.
"$root/scripts/windows/stage.sh" "$build/windows/tessaline.exe" "$prefix" "$root/data" "$stage"
echo "windows: the program is staged in $stage"

# The release: the portable zip and the installer of the staged tree (scripts/windows/package.sh),
# named by the project's version.
version=$(cat "$build/version.txt")
"$root/scripts/windows/package.sh" "$stage" "$out" "$version" "$root/windows/platform/resources/tessaline.ico" \
  "$(dirname "$prefix")/sources"
