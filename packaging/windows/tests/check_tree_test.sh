#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The check of the shipped tree (packaging/windows/check_tree.sh) on the real release tree: it
# passes, also with DLL names in another case; and each fault made in a copy of the tree fails it,
# by its exit code, with exactly the faults expected named.
# Usage: check_tree_test.sh TREE
set -euo pipefail
tree=$1
here="$(cd "$(dirname "$0")" && pwd)"
tree_check="$here/../check_tree.sh"
source "$here/../../../testsupport/shell/check.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# copy MAKE: a copy of the tree in $work/tree, changed by the commands MAKE run in it.
copy() {
  rm -rf "$work/tree"
  cp -r "$tree" "$work/tree"
  (cd "$work/tree" && eval "$1")
}

# passes_it MAKE: the check passes the copy changed by MAKE.
passes_it() {
  copy "$1"
  "$tree_check" "$work/tree" >"$work/out" || { cat "$work/out"; fail "the check fails"; }
  echo "  $(tail -n 1 "$work/out")"
}
check "the release tree passes" passes_it true
# Windows finds DLLs whatever the case of their names.
check "DLL names in another case pass" passes_it \
  "mv libjpeg-62.dll LIBJPEG-62.DLL && mv Qt6Core.dll qt6core.dll"

# The compiler's own libstdc++, which comes with its symbols.
unstripped=$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)
# A section of debugging data added to a stripped DLL, whose symbols are still stripped.
head -c 64 /dev/zero >"$work/debug"
with_debug_section="x86_64-w64-mingw32-objcopy --add-section .debug_info=$work/debug \
  libjpeg-62.dll with-debug.dll 2>/dev/null && mv with-debug.dll libjpeg-62.dll"
pthread_missing="imports libwinpthread-1.dll, which is neither shipped nor part of Windows"

# Each row: the fault | how it is made in the copy | every fault the check must name, ';' between
# them ("$work/tree" stands for the copy's folder).
cases=(
  "a DLL missing|rm libjpeg-62.dll|tessaline.exe imports libjpeg-62.dll, which is neither shipped nor part of Windows"
  "a DLL that only other DLLs import, missing|rm libwinpthread-1.dll|Qt6Core.dll $pthread_missing;libgcc_s_seh-1.dll $pthread_missing;libstdc++-6.dll $pthread_missing"
  "a DLL shipped that nothing imports|cp libjpeg-62.dll extra.dll|extra.dll is shipped but nothing imports it"
  "an unstripped DLL|cp $unstripped libstdc++-6.dll|libstdc++-6.dll is not stripped"
  "a plugin unstripped|cp $unstripped platforms/qwindows.dll|platforms/qwindows.dll is not stripped"
  "a stripped DLL with debugging data|$with_debug_section|libjpeg-62.dll is not stripped"
  "a DLL that is no Windows binary|cp /bin/true libjpeg-62.dll|libjpeg-62.dll is not a 64-bit Windows binary;libjpeg-62.dll is not stripped"
  "no tessaline.exe|mv tessaline.exe game.exe|no tessaline.exe in \$work/tree;libjpeg-62.dll is shipped but nothing imports it"
)
# fails_it MAKE WANT: the fault made in a copy of the tree fails the check, which names each fault
# of WANT and no other.
fails_it() {
  local make=$1 want=$2 code=0
  copy "$make"
  "$tree_check" "$work/tree" >"$work/out" || code=$?
  [ "$code" -ne 0 ] || fail "the check passed"
  local named expected
  named=$(sed -n 's/^FAULT: //p' "$work/out" | LC_ALL=C sort)
  expected=$(tr ';' '\n' <<<"${want//\$work\/tree/$work/tree}" | LC_ALL=C sort)
  if [ "$named" != "$expected" ]; then
    grep FAULT "$work/out" || true
    fail "the check does not name exactly: $expected"
  fi
  tail -n 1 "$work/out" | grep -qx "$(wc -l <<<"$expected") fault(s) in $work/tree" ||
    fail "the count of faults is not $(wc -l <<<"$expected"): $(tail -n 1 "$work/out")"
  sed 's/^/  /' <<<"$named"
}
for row in "${cases[@]}"; do
  IFS='|' read -r name make want <<<"$row"
  check "$name" fails_it "$make" "$want"
done
report_checks
