#!/usr/bin/env bash
# Debian's lintian on the package, with every tag it knows shown (pedantic, informational and
# experimental ones too) and the overridden ones listed: the test passes when lintian names
# nothing but tags that desktop/lintian-overrides keeps, each with its reason, and when every
# override is used (an unused one is an informational tag of its own).
# Usage: lintian_test.sh PACKAGE_FOLDER
set -euo pipefail
source "$(dirname "$0")/../../windows/tests/real_x/check.sh"
debs=("$1"/tessaline_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "not one package in $1: ${debs[*]}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
names_only_overridden_tags() {
  local code=0
  lintian --display-info --pedantic --display-experimental --show-overrides --fail-on none \
    "${debs[0]}" >"$work/tags" 2>"$work/errors" || code=$?
  # As root lintian warns about it on standard error; anything else there is a fault.
  grep -v '^running with root privileges is not recommended!$' "$work/errors" >&2 && code=1
  cat "$work/tags"
  [ "$code" -eq 0 ] || fail "lintian failed with exit code $code"
  # Overridden tags are O:, the reasons of their overrides N:; anything else (E, W, I, P, X) fails.
  ! grep -q '^[^ON]: ' "$work/tags" || fail "lintian names tags that are not overridden"
  echo "  $(grep -c '^O: ' "$work/tags" || true) overridden tags"
}
check "lintian names only overridden tags" names_only_overridden_tags
report_checks
