#!/usr/bin/env bash
# Makes the Windows release from the staged program tree: the portable zip and the installer.
#   OUT/tessaline-VERSION-win64/            the tree both ship: the stage, stripped, LICENSE.txt,
#                                           and in licenses/ those of the libraries it ships;
#                                           checked by packaging/windows/check_tree.sh (its
#                                           report in OUT/tree-check.txt)
#   OUT/tessaline-VERSION-win64.zip         that tree in one folder: unzip, run tessaline.exe
#   OUT/tessaline-VERSION-win64-setup.exe   the installer (packaging/windows/tessaline.nsi)
# Usage: package.sh STAGE OUT VERSION ICON.ico SOURCES
#   SOURCES is the folder of Debian's source packages of Qt and libjpeg-turbo (scripts/windows/
#   toolkit.sh), whose licence texts the release carries.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
stage=$1
out=$2
version=$3
icon=$4
sources=$5
packaging="$root/packaging/windows"

name="tessaline-$version-win64"
tree="$out/$name"

rm -rf "$tree"
mkdir -p "$out"
cp -r "$stage" "$tree"
# Windows' own editors want CRLF line ends.
sed 's/$/\r/' "$root/LICENSE" >"$tree/LICENSE.txt"

# The licences of what the release ships besides the game: Qt (LGPL 3, which builds on the GPL 3)
# with the libraries that Qt builds into its DLLs, libjpeg-turbo, and the runtime of GCC and of
# mingw-w64 (libstdc++, libgcc, winpthreads) as Debian's packages of them state it.
licenses="$tree/licenses"
mkdir -p "$licenses"
source "$root/scripts/windows/source_versions.sh"
qt_files=(LICENSES/LGPL-3.0-only.txt LICENSES/GPL-3.0-only.txt
  src/3rdparty/zlib/LICENSE src/3rdparty/pcre2/LICENCE src/3rdparty/harfbuzz-ng/COPYING
  src/3rdparty/freetype/LICENSE.txt src/3rdparty/freetype/docs/FTL.TXT src/3rdparty/libpng/LICENSE
  src/3rdparty/md4c/LICENSE.md src/3rdparty/double-conversion/LICENSE
  src/3rdparty/tinycbor/LICENSE)
licence_work=$(mktemp -d)
trap 'rm -rf "$licence_work"' EXIT
tar -xf "$sources"/qt6-base_"$qt_version".orig.tar.* -C "$licence_work" \
  "${qt_files[@]/#/$qt_folder/}"
tar -xf "$sources"/libjpeg-turbo_"$jpeg_version".orig.tar.* -C "$licence_work" \
  "$jpeg_folder/LICENSE.md" "$jpeg_folder/README.ijg"
for file in "${qt_files[@]}"; do
  base=$(basename "$file")
  case $file in
    LICENSES/*) licence="Qt-${base%.*}" ;;
    *) library=${file#src/3rdparty/} && licence="Qt-${library%%/*}-${base%.*}" ;;
  esac
  sed 's/$/\r/' "$licence_work/$qt_folder/$file" >"$licenses/$licence.txt"
done
for file in LICENSE.md README.ijg; do
  sed 's/$/\r/' "$licence_work/$jpeg_folder/$file" >"$licenses/libjpeg-turbo-${file%.*}.txt"
done
sed 's/$/\r/' /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright \
  >"$licenses/gcc-runtime.txt"
sed 's/$/\r/' /usr/share/doc/mingw-w64-x86-64-dev/copyright >"$licenses/mingw-w64-runtime.txt"
# Stripping writes the time into each binary's header: the one of the last commit, so that the
# same sources give the same files.
epoch=$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 0)
find "$tree" -type f \( -iname '*.exe' -o -iname '*.dll' \) \
  -exec env SOURCE_DATE_EPOCH="$epoch" x86_64-w64-mingw32-strip --strip-all {} +

# Nothing to do when the tree, the icon and the packaging are those of the last release made.
digest=$({ cd "$tree" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum
  cat "$0" "$packaging"/*.nsi "$packaging"/*.sh "$packaging"/*.txt "$icon" | sha256sum
  echo "$version"; } | sha256sum | cut -d' ' -f1)
if [ -f "$out/$name-setup.exe" ] && [ -f "$out/$name.zip" ] &&
  [ "$(cat "$out/release.sha256" 2>/dev/null)" = "$digest" ]; then
  echo "windows package: $out/$name-setup.exe and $name.zip are up to date"
  exit 0
fi
rm -f "$out/release.sha256"

echo "windows package: checking the tree"
if ! "$packaging/check_tree.sh" "$tree" >"$out/tree-check.txt"; then
  cat "$out/tree-check.txt"
  exit 1
fi
tail -n 1 "$out/tree-check.txt"

# The same date on every file, and a sorted list, so that the zip depends on the files alone.
find "$tree" -exec touch -h -d @"$epoch" {} +
rm -f "$out/$name.zip"
(cd "$out" && find "$name" -print | LC_ALL=C sort | zip -qX9 "$name.zip" -@)

# The installer's lists of what it writes and what its uninstaller removes: each file, then
# each folder from the deepest up, so that nothing but what was installed is removed.
lists="$out/nsis"
rm -rf "$lists"
mkdir -p "$lists"
windows_path() { sed 's|/|\\|g' <<<"$1"; }
{
  while IFS= read -r folder; do
    relative=${folder#"$tree"}
    echo "SetOutPath \"\$INSTDIR$(windows_path "$relative")\""
    find "$folder" -maxdepth 1 -type f -printf '%f\n' | LC_ALL=C sort |
      while IFS= read -r file; do echo "File \"$folder/$file\""; done
  done < <(find "$tree" -type d | LC_ALL=C sort)
} >"$lists/files.nsh"
{
  (cd "$tree" && find . -type f | LC_ALL=C sort) | while IFS= read -r file; do
    echo "Delete \"\$INSTDIR\\$(windows_path "${file#./}")\""
  done
  (cd "$tree" && find . -mindepth 1 -type d | LC_ALL=C sort -r) | while IFS= read -r folder; do
    echo "RMDir \"\$INSTDIR\\$(windows_path "${folder#./}")\""
  done
} >"$lists/unfiles.nsh"

IFS=. read -r -a parts <<<"$version.0.0.0"
quad="${parts[0]}.${parts[1]}.${parts[2]}.${parts[3]}"
installed_kb=$(du -sk "$tree" | cut -f1)
defines=(-DVERSION="$version" -DVERSION_QUAD="$quad" -DTREE="$tree"
  -DFILES_NSH="$lists/files.nsh" -DUNFILES_NSH="$lists/unfiles.nsh"
  -DINSTALLED_KB="$installed_kb" -DLICENSE_TXT="$tree/LICENSE.txt"
  -DOUTFILE="$out/$name-setup.exe")
[ -z "$icon" ] || defines+=(-DICON="$icon")
echo "windows package: making the installer"
makensis -V2 -NOCD "${defines[@]}" "$packaging/tessaline.nsi" >"$lists/makensis.log" ||
  { cat "$lists/makensis.log"; exit 1; }

for file in "$out/$name-setup.exe" "$out/$name.zip"; do
  echo "windows package: $file ($(du -k "$file" | cut -f1) KiB)"
done
echo "windows package: installed size $installed_kb KiB"
echo "$digest" >"$out/release.sha256"
