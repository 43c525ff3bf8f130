#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Qt's qtbase and libjpeg-turbo for 64-bit Windows from Debian's own source packages, once,
# into a cache folder outside the work tree, and prints that folder's path on its last line.
# The folder is named by the two versions and a digest of the build options and the toolchain,
# and it is only ever made whole: it is built under a temporary name and renamed when done, so a
# build broken off half-way is never taken for a finished one.
# Usage: toolkit.sh   (TESSALINE_CACHE sets the cache's root; default ~/.cache/tessaline)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cache_root="${TESSALINE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tessaline}"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
jobs="$(nproc)"

say() { echo "windows toolkit: $*" >&2; }

# The cross compilers, the build tools, and what apt-get source and the unpacking need.
"$root/scripts/install-deps.sh" play package windows >&2

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)

source "$root/scripts/windows/source_versions.sh"
qt_options=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_TESTS=OFF -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=ON
  -DFEATURE_tabletevent=OFF -DFEATURE_opengl_dynamic=ON
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
  -DFEATURE_jpeg=OFF -DFEATURE_sql_sqlite=OFF
)
# Debian's fixes of security faults in the parts of qtbase that are built (the rest of Debian's
# patches adapt Qt to Debian's own Linux build).
qt_patches=(cve-2023-24607.patch cve-2023-32762.diff cve-2023-32763.diff cve-2023-33285.diff)
jpeg_options=(-DCMAKE_BUILD_TYPE=Release -DWITH_SIMD=OFF -DENABLE_STATIC=OFF -DWITH_TURBOJPEG=OFF)
key=$({ echo "$qt_version $jpeg_version"; printf '%s\n' "${qt_options[@]}" "${qt_patches[@]}" "${jpeg_options[@]}";
        cat "$toolchain"; } | sha256sum | cut -c1-12)
prefix="$cache_root/windows-qt-${qt_version%%+*}-jpeg-$jpeg_version-$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
# One build at a time: a second run waits for the first and then finds its result.
mkdir -p "$cache_root"
exec 9>"$cache_root/.lock"
if ! flock -n 9; then
  say "waiting for another build of the toolkit to finish"
  flock 9
fi
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

# Debian's source packages, fetched through a deb-src copy of the machine's own Debian sources
# (deb822 or one-line form), into a temporary folder first so that a broken-off download is
# never taken for a whole one.
sources="$cache_root/sources"
if ! ls "$sources"/qt6-base_*.dsc "$sources"/libjpeg-turbo_*.dsc >/dev/null 2>&1; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    list=/etc/apt/sources.list.d/tessaline-deb-src.sources
    [ -f "$list" ] || sed -e 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      "${sudo[@]}" tee "$list" >/dev/null
  else
    list=/etc/apt/sources.list.d/tessaline-deb-src.list
    [ -f "$list" ] || sed -n -e 's/^deb /deb-src /p' /etc/apt/sources.list |
      "${sudo[@]}" tee "$list" >/dev/null
  fi
  say "fetching the source packages qt6-base and libjpeg-turbo (deb-src entry: $list)"
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
  rm -rf "$sources".partial.*
  mkdir -p "$sources.partial.$$"
  (cd "$sources.partial.$$" && apt-get source --download-only qt6-base libjpeg-turbo >&2)
  rm -rf "$sources"
  mv "$sources.partial.$$" "$sources"
fi

# What a broken-off build left behind is thrown away; the lock says that no build is running.
rm -rf "$cache_root"/work-"$key".* "$prefix".partial.*
work="$cache_root/work-$key.$$"
partial="$prefix.partial.$$"
trap 'rm -rf "$work" "$partial"' EXIT
mkdir -p "$work" "$partial"
export TESSALINE_WINDOWS_PREFIX="$partial"

# Runs a Ninja build and shows how far it is, one line every ten percent.
ninja_with_progress() {
  local what=$1 folder=$2
  NINJA_STATUS="[%f/%t] " ninja -C "$folder" -j "$jobs" "${@:3}" |
    awk -v what="$what" '/^\[[0-9]+\/[0-9]+\]/ {
        split(substr($1, 2), n, "/"); step = int(10 * n[1] / n[2]);
        if (step > shown) { shown = step; printf "windows toolkit: %s %d%% (%d of %d)\n", what, 10 * step, n[1], n[2] > "/dev/stderr" }
      }
      /FAILED:| error: / { print > "/dev/stderr" }'
  return "${PIPESTATUS[0]}"
}

say "unpacking libjpeg-turbo $jpeg_version"
tar -xf "$sources"/libjpeg-turbo_"$jpeg_version"*.orig.tar.* -C "$work"
say "configuring libjpeg-turbo"
cmake -S "$work/$jpeg_folder" -B "$work/jpeg-build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$partial" "${jpeg_options[@]}" \
  >"$work/jpeg-configure.log" 2>&1 || { tail -n 40 "$work/jpeg-configure.log" >&2; exit 1; }
ninja_with_progress "building libjpeg-turbo" "$work/jpeg-build"
ninja -C "$work/jpeg-build" install >/dev/null

say "unpacking qtbase ${qt_version%%+*}"
tar -xf "$sources"/qt6-base_"$qt_version"*.orig.tar.* -C "$work"
qt_source="$work/$qt_folder"
mkdir "$work/qt-debian"
tar -xf "$sources"/qt6-base_"$qt_version"-*.debian.tar.* -C "$work/qt-debian"
for name in "${qt_patches[@]}"; do
  say "applying Debian's $name"
  patch -d "$qt_source" -p1 --quiet --forward <"$work/qt-debian/debian/patches/$name"
done
say "configuring qtbase (a minute or two)"
cmake -S "$qt_source" -B "$work/qt-build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_INSTALL_PREFIX="$partial" "${qt_options[@]}" \
  >"$work/qt-configure.log" 2>&1 || { tail -n 60 "$work/qt-configure.log" >&2; exit 1; }
ninja_with_progress "building qtbase" "$work/qt-build"
say "installing qtbase"
ninja -C "$work/qt-build" install >/dev/null

touch "$partial/.complete"
rm -rf "$prefix"
mv "$partial" "$prefix"
say "ready in $prefix"
echo "$prefix"
