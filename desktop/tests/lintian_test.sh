#!/usr/bin/env bash
# Debian's lintian on the package, with every tag it knows shown (pedantic, informational and
# experimental ones too) and the overridden ones listed: the test passes when lintian names
# nothing but tags that desktop/lintian-overrides keeps, each with its reason, and when every
# override is used (an unused one is an informational tag of its own).
# Usage: lintian_test.sh PACKAGE_FOLDER
set -euo pipefail
debs=("$1"/tessaline_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "not one package in $1: ${debs[*]}"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
code=0
lintian --display-info --pedantic --display-experimental --show-overrides --fail-on none "${debs[0]}" \
  >"$work/tags" 2>"$work/errors" || code=$?
# As root lintian warns about it on standard error; anything else there is a fault.
grep -v '^running with root privileges is not recommended!$' "$work/errors" >&2 && code=1
cat "$work/tags"
[ "$code" -eq 0 ] || { echo "lintian failed with exit code $code"; exit 1; }
# Overridden tags are O:, the reasons of their overrides N:; anything else (E, W, I, P, X) fails.
if grep -q '^[^ON]: ' "$work/tags"; then
  echo "FAIL: lintian names tags that are not overridden"
  exit 1
fi
echo "ok: only overridden tags ($(grep -c '^O: ' "$work/tags" || true))"
