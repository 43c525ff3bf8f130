#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Two builds of the same sources give the same Windows release, byte for byte: the installer and
# the zip of the Windows test build against those of another copy of the sources (files that git
# tracks or would add), in another place, built in a folder of its own that builds the game alone.
# The copy is brought up to date and its build folder kept, so a second run builds what changed.
# Usage: reproducible_test.sh SOURCE_FOLDER REBUILD_FOLDER RELEASE_FOLDER RELEASE_NAME TOOLKIT
set -euo pipefail
source "$(dirname "$0")/../../../testsupport/shell/check.sh"
source "$(dirname "$0")/../../../testsupport/shell/source_copy.sh"
source=$1
rebuild=$2
releases=$3
name=$4
toolkit=$5
copy=$rebuild/source
# At the same depth below its sources as the test build (build/windows/build).
build=$copy/build/windows/build
second=$rebuild/release

for file in "$name-setup.exe" "$name.zip"; do
  [ -f "$releases/$file" ] || fail "no $file in $releases"
done

copy_sources "$source" "$copy"
if [ ! -f "$build/build.ninja" ]; then
  TESSALINE_WINDOWS_PREFIX=$toolkit cmake -S "$copy" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DTESSALINE_TESTS=OFF \
    -DCMAKE_TOOLCHAIN_FILE="$copy/cmake/mingw-w64-x86_64.cmake" -DCMAKE_PREFIX_PATH="$toolkit" \
    -DTESSALINE_WINDOWS_RELEASE_DIR="$second" >"$rebuild.configure.log" 2>&1 ||
    { cat "$rebuild.configure.log"; exit 1; }
fi
cmake --build "$build" --parallel 4 >"$rebuild.build.log" 2>&1 ||
  { tail -n 40 "$rebuild.build.log"; exit 1; }
rm -rf "$second"
# The copy is no git checkout: its release gets the time of the sources' last commit as the test
# build's did (release_time.cmake), where there is one.
epoch=$(git -C "$source" log -1 --format=%ct 2>/dev/null) || epoch=
env --unset=DESTDIR ${epoch:+SOURCE_DATE_EPOCH=$epoch} \
  cpack --config "$build/CPackConfig.cmake" -B "$build/cpack" >"$rebuild.cpack.log" 2>&1 ||
  { cat "$rebuild.cpack.log"; exit 1; }

# the_same FILE: the file of both builds is the same; where the zips differ, their listings and
# the sums of their members say how.
the_same() {
  local first=$releases/$1 other=$second/$1
  [ -f "$other" ] || fail "the second build wrote no $1"
  if cmp "$first" "$other"; then
    echo "  $1: $(stat -c %s "$first") bytes, sha256 $(sha256sum <"$first" | cut -d' ' -f1)"
    return 0
  fi
  if [[ $1 == *.zip ]]; then
    diff <(unzip -Zv "$first" | grep -v '^Archive:') <(unzip -Zv "$other" | grep -v '^Archive:') |
      head -n 40 || true
  fi
  fail "the two builds give different $1"
}
check "two builds give the same installer" the_same "$name-setup.exe"
check "two builds give the same zip" the_same "$name.zip"
report_checks
