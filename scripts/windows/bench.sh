#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The figures of the Windows release, printed as a table (the tests never run this):
#   - the start-up to the first dealt grid painted, under Wine in its own Xvfb at 120 DPI, against
#     a bare Qt window of 80 labels built the same way and run under the same Wine (bench/'s
#     game_start and bare_window, cross-built in build/windows/bench); each start is timed from
#     just before Wine is started to the program's end, which it reaches at its first paint;
#   - the sizes of the installer and of the installed tree.
# Needs the release that scripts/windows.sh writes in build/windows.
# Usage: scripts/windows/bench.sh [STARTS]   (default 15 starts of each, alternating)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
starts=${1:-15}
out="$root/build/windows"
version=$(cat "$out/build/version.txt")
setup="$out/tessaline-$version-win64-setup.exe"
zip="$out/tessaline-$version-win64.zip"
[ -f "$setup" ] && [ -f "$zip" ] || { echo "no release in $out: run scripts/windows.sh" >&2; exit 1; }

"$root/scripts/install-deps.sh" play test windows
prefix=$("$root/scripts/windows/toolkit.sh" | tail -n 1)
export TESSALINE_WINDOWS_PREFIX="$prefix"
build="$out/bench"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DCMAKE_PREFIX_PATH="$prefix" \
    -DTESSALINE_TESTS=OFF -DTESSALINE_BENCH=ON >&2
fi
cmake --build "$build" --parallel "$(nproc)" --target game_start bare_window >&2

source "$root/testsupport/shell/x_session.sh"
source "$root/testsupport/wine/wine_prefix.sh"
start_wine_session "$work"
make_wine_prefix "$WINEPREFIX"
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 120 /f >/dev/null 2>&1
end_wine
# One server for every start, as on a desktop where Wine is already running.
wineserver -p

# Both programs in a copy of the shipped tree, beside its DLLs and plugins, with the data.
run="$work/run"
mkdir -p "$work/unpacked"
unzip -q "$zip" -d "$work/unpacked"
mv "$work/unpacked/tessaline-$version-win64" "$run"
cp "$build/bench/game_start.exe" "$build/bench/bare_window.exe" "$run/"
x86_64-w64-mingw32-strip --strip-all "$run/game_start.exe" "$run/bare_window.exe"

# Milliseconds of one start, from before Wine to the program's end at its first paint.
start_ms() {
  local begin code=0
  begin=$(date +%s%N)
  (cd "$run" && timeout 60 wine "$1" >"$work/$1.out" 2>&1) || code=$?
  grep -q FIRST-PAINT "$work/$1.out" || { echo "$1 reported no first paint (exit $code)" >&2; exit 1; }
  echo $((($(date +%s%N) - begin) / 1000000))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# A first start of each fills the caches, and is not counted.
start_ms game_start.exe >/dev/null
start_ms bare_window.exe >/dev/null
game=()
bare=()
for _ in $(seq "$starts"); do
  game+=("$(start_ms game_start.exe)")
  bare+=("$(start_ms bare_window.exe)")
done
game_median=$(printf '%s\n' "${game[@]}" | median)
bare_median=$(printf '%s\n' "${bare[@]}" | median)

installer_kib=$(du -k "$setup" | cut -f1)
zip_kib=$(du -k "$zip" | cut -f1)
# The installed tree is the zip's: the sum of its files' sizes.
installed_bytes=$(unzip -Zt "$zip" | sed -n 's/^[0-9]* files, \([0-9]*\) bytes uncompressed.*/\1/p')
echo "Windows release $version under $(wine --version), $starts starts of each, medians:"
echo
echo "| Figure | Measured | Against | Goal |"
echo "|---|---|---|---|"
printf '| start-up to the first dealt grid, Wine, 120 DPI | %s ms | bare Qt window %s ms: %.2f× | ≤ 1.2× |\n' \
  "$game_median" "$bare_median" "$(echo "$game_median / $bare_median" | bc -l)"
printf '| installer (%s) | %.1f MB | | ≤ 15 MB |\n' "$(basename "$setup")" "$(echo "$installer_kib * 1024 / 1000000" | bc -l)"
printf '| portable zip | %.1f MB | | |\n' "$(echo "$zip_kib * 1024 / 1000000" | bc -l)"
printf '| installed tree (files, without uninstall.exe) | %.1f MB | | ≤ 45 MB |\n' \
  "$(echo "$installed_bytes / 1000000" | bc -l)"
