#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the program tree that the installer and the zip ship, and prints what it found:
#   - every DLL that tessaline.exe and the Qt plugins (the DLLs in subfolders, which Qt loads at
#     run time) import, followed recursively, is either shipped beside tessaline.exe or one of
#     Windows' own (system_dlls.txt): nothing is missing;
#   - every DLL shipped beside tessaline.exe is reached that way: nothing extra is shipped;
#   - every program and DLL is 64-bit and stripped.
# Fails, naming each fault, when one of these does not hold.
# Usage: check_tree.sh TREE
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
tree=$1
objdump=x86_64-w64-mingw32-objdump

# Windows resolves DLL names without regard to case.
lower() { tr '[:upper:]' '[:lower:]'; }
mapfile -t system < <(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$here/system_dlls.txt" | lower)
is_system() {
  local name=$1 known
  # api-ms-win-* are the API sets of Windows 7 and later, which the loader maps itself.
  [[ $name == api-ms-win-* ]] && return 0
  for known in "${system[@]}"; do
    [ "$name" = "$known" ] && return 0
  done
  return 1
}

# The shipped DLLs beside the program, by lower-case name (".DLL" as well).
declare -A shipped=()
shopt -s nocaseglob
for file in "$tree"/*.dll; do
  [ -e "$file" ] || continue
  name=$(basename "$file")
  shipped[$(lower <<<"$name")]=$name
done

faults=0
fault() {
  echo "FAULT: $*"
  faults=$((faults + 1))
}

# Each binary: its format, whether it is stripped, and what it imports.
declare -A reached=()
queue=("tessaline.exe")
while IFS= read -r plugin; do queue+=("${plugin#"$tree"/}"); done < <(
  find "$tree" -mindepth 2 -iname '*.dll' | sort)
[ -f "$tree/tessaline.exe" ] || fault "no tessaline.exe in $tree"
declare -A seen=()
while [ ${#queue[@]} -gt 0 ]; do
  binary=${queue[0]}
  queue=("${queue[@]:1}")
  [ -z "${seen[$binary]:-}" ] || continue
  seen[$binary]=1
  [ -f "$tree/$binary" ] || continue
  dump=$("$objdump" -p "$tree/$binary")
  grep -q 'file format pei-x86-64' <<<"$dump" || fault "$binary is not a 64-bit Windows binary"
  if ! grep -q 'symbols stripped' <<<"$dump" ||
    "$objdump" -h "$tree/$binary" | grep -q '\.debug_'; then
    fault "$binary is not stripped"
  fi
  imports=()
  while read -r name; do
    key=$(lower <<<"$name")
    if [ -n "${shipped[$key]:-}" ]; then
      imports+=("$name (shipped)")
      reached[$key]=1
      queue+=("${shipped[$key]}")
    elif is_system "$key"; then
      imports+=("$name (Windows)")
    else
      imports+=("$name (MISSING)")
      fault "$binary imports $name, which is neither shipped nor part of Windows"
    fi
  done < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$dump")
  printf '%s %s\n' "$binary" "$(du -k "$tree/$binary" | cut -f1) KiB"
  printf '    %s\n' "${imports[@]}"
done

for key in "${!shipped[@]}"; do
  [ -n "${reached[$key]:-}" ] || fault "${shipped[$key]} is shipped but nothing imports it"
done

if [ "$faults" -gt 0 ]; then
  echo "$faults fault(s) in $tree"
  exit 1
fi
echo "tree checked: ${#shipped[@]} DLLs shipped beside tessaline.exe, each imported, none missing"
