#!/usr/bin/env bash
# Stages the Windows program tree as it ships: the program, every DLL it imports that is not the
# system's (followed recursively through the DLLs and plugins, so nothing is missing and nothing
# is extra), Qt's windows platform plugin and style, and the data the game reads from its
# working directory. Binaries are stripped. The stage is made beside its place and then moved
# there, so it is always whole.
# Usage: stage.sh PROGRAM.exe TOOLKIT_PREFIX DATA_FOLDER STAGE_FOLDER
set -euo pipefail
program=$1
prefix=$2
data=$3
stage=$4
triple=x86_64-w64-mingw32

# Where the DLLs that are not Windows' own come from: the cross-built Qt and libjpeg, and the
# compiler's runtime (libstdc++, libgcc, winpthread).
search=("$prefix/bin"
        "$(dirname "$("$triple-g++-posix" -print-file-name=libstdc++-6.dll)")"
        "/usr/$triple/lib")

new="$stage.new.$$"
trap 'rm -rf "$new"' EXIT
rm -rf "$new"
mkdir -p "$new/platforms" "$new/dices"
cp "$program" "$new/"
cp "$prefix/plugins/platforms/qwindows.dll" "$new/platforms/"
# The style that makes the widgets look as Windows' own do, when Qt was built with it.
if [ -d "$prefix/plugins/styles" ]; then
  mkdir -p "$new/styles"
  cp "$prefix"/plugins/styles/*.dll "$new/styles/"
fi

# The DLL of that name (any case) in the search folders, or nothing for a DLL of the system.
find_dll() {
  local dir
  for dir in "${search[@]}"; do
    find "$dir" -maxdepth 1 -iname "$1" -print -quit 2>/dev/null
  done | head -n 1
}

queue=("$new"/*.exe "$new"/platforms/*.dll)
[ -d "$new/styles" ] && queue+=("$new"/styles/*.dll)
while [ ${#queue[@]} -gt 0 ]; do
  file=${queue[0]}
  queue=("${queue[@]:1}")
  while read -r name; do
    [ -e "$new/$name" ] && continue
    found=$(find_dll "$name")
    [ -n "$found" ] || continue
    cp "$found" "$new/$name"
    queue+=("$new/$name")
  done < <("$triple-objdump" -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p')
done
find "$new" -iname '*.exe' -o -iname '*.dll' | xargs "$triple-strip" --strip-unneeded

cp "$data/Scores.txt" "$data/help.txt" "$new/"
cp "$data"/dices/*.jpg "$new/dices/"

rm -rf "$stage"
mv "$new" "$stage"
