#!/usr/bin/env bash
# The check of the shipped tree (packaging/windows/check_tree.sh) on the real release tree: it
# passes, and each fault made in a copy of the tree fails it, named.
# Usage: check_tree_test.sh TREE
set -euo pipefail
tree=$1
check="$(cd "$(dirname "$0")/.." && pwd)/check_tree.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$check" "$tree" >"$work/out" || { cat "$work/out"; echo "FAIL: the release tree fails its check"; exit 1; }
echo "ok: the release tree passes: $(tail -n 1 "$work/out")"

# Each row: the fault | how it is made in the copy | what the check must say.
cases=(
  "a DLL missing|rm libjpeg-62.dll|imports libjpeg-62.dll, which is neither shipped nor part of Windows"
  "a DLL shipped that nothing imports|cp libjpeg-62.dll extra.dll|extra.dll is shipped but nothing imports it"
  "a DLL that only other DLLs import, missing|rm libwinpthread-1.dll|imports libwinpthread-1.dll"
  "an unstripped binary|cp $(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll) libstdc++-6.dll|libstdc++-6.dll is not stripped"
)
failed=0
for row in "${cases[@]}"; do
  IFS='|' read -r name make want <<<"$row"
  rm -rf "$work/tree"
  cp -r "$tree" "$work/tree"
  (cd "$work/tree" && eval "$make")
  if "$check" "$work/tree" >"$work/out"; then
    echo "not ok: $name: the check passed"
    failed=1
  elif ! grep -qF -- "$want" "$work/out"; then
    echo "not ok: $name: the check does not say: $want"
    grep FAULT "$work/out"
    failed=1
  else
    echo "ok: $name: $(grep -F -- "$want" "$work/out" | head -n 1)"
  fi
done
exit "$failed"
