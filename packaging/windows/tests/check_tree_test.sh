#!/usr/bin/env bash
# The check of the shipped tree (packaging/windows/check_tree.sh) on the real release tree: it
# passes, and each fault made in a copy of the tree fails it, named.
# Usage: check_tree_test.sh TREE
set -euo pipefail
tree=$1
here="$(cd "$(dirname "$0")" && pwd)"
tree_check="$here/../check_tree.sh"
source "$here/../../../windows/tests/real_x/check.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

release_tree_passes() {
  "$tree_check" "$tree" >"$work/out" || { cat "$work/out"; fail "the release tree fails its check"; }
  echo "  $(tail -n 1 "$work/out")"
}
check "the release tree passes" release_tree_passes

# Each row: the fault | how it is made in the copy | what the check must say.
cases=(
  "a DLL missing|rm libjpeg-62.dll|imports libjpeg-62.dll, which is neither shipped nor part of Windows"
  "a DLL shipped that nothing imports|cp libjpeg-62.dll extra.dll|extra.dll is shipped but nothing imports it"
  "a DLL that only other DLLs import, missing|rm libwinpthread-1.dll|imports libwinpthread-1.dll"
  "an unstripped binary|cp $(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll) libstdc++-6.dll|libstdc++-6.dll is not stripped"
)
# fails_it MAKE WANT: the fault made in a copy of the tree fails the check, which names it.
fails_it() {
  local make=$1 want=$2
  rm -rf "$work/tree"
  cp -r "$tree" "$work/tree"
  (cd "$work/tree" && eval "$make")
  ! "$tree_check" "$work/tree" >"$work/out" || fail "the check passed"
  if ! grep -qF -- "$want" "$work/out"; then
    grep FAULT "$work/out"
    fail "the check does not say: $want"
  fi
  echo "  $(grep -F -- "$want" "$work/out" | head -n 1)"
}
for row in "${cases[@]}"; do
  IFS='|' read -r name make want <<<"$row"
  check "$name" fails_it "$make" "$want"
done
report_checks
