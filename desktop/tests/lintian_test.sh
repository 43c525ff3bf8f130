#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Debian's lintian on the package, with every tag it knows shown (pedantic, informational and
# experimental ones too) and the overridden ones listed: the package passes when lintian names
# nothing but tags that desktop/lintian-overrides keeps, each with its reason, and when every
# override is used (an unused one is an informational tag of its own). The tags overridden are
# those written below. Copies of the package, each with one fault made in it, fail the check by
# its exit code, and lintian names the tags expected of that fault, no more.
# Usage: lintian_test.sh PACKAGE_FOLDER
set -euo pipefail
source "$(dirname "$0")/../../testsupport/shell/check.sh"
source "$(dirname "$0")/rebuilt_package.sh"
debs=("$1"/tessaline_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "not one package in $1: ${debs[*]}"
deb=${debs[0]}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# lintian_passes DEB: lintian on the package, its tags in $work/tags; fails (run it in a subshell)
# when lintian fails or names a tag that is not overridden, listing those tags in
# $work/not-overridden.
lintian_passes() {
  local code=0
  lintian --display-info --pedantic --display-experimental --show-overrides --fail-on none \
    "$1" >"$work/tags" 2>"$work/errors" || code=$?
  # As root lintian warns about it on standard error; anything else there is a fault.
  grep -v '^running with root privileges is not recommended!$' "$work/errors" >&2 && code=1
  # Overridden tags are O:, the reasons of their overrides N:; anything else (E, W, I, P, X) fails.
  sed -n 's/^[^ON]: tessaline[^:]*: \([^ ]*\).*/\1/p' "$work/tags" | sort -u >"$work/not-overridden"
  [ "$code" -eq 0 ] || fail "lintian failed with exit code $code"
  [ ! -s "$work/not-overridden" ] ||
    fail "lintian names tags that are not overridden: $(tr '\n' ' ' <"$work/not-overridden")"
}

# The tags that the package keeps, each once; a tag on a file with the file.
overridden=(
  "bogus-mail-host-in-debian-changelog"
  "malformed-contact"
  "package-contains-documentation-outside-usr-share-doc [usr/share/tessaline/Scores.txt]"
  "package-contains-documentation-outside-usr-share-doc [usr/share/tessaline/help.txt]"
)
names_only_overridden_tags() {
  (lintian_passes "$deb") || { cat "$work/tags"; fail "the package fails lintian"; }
  local kept
  kept=$(sed -n 's/^O: tessaline: \([^ ]*\).* \(\[[^]:]*\]\)$/\1 \2/p; t;
    s/^O: tessaline: \([^ ]*\).*/\1/p' "$work/tags" | sort -u)
  [ "$kept" = "$(printf '%s\n' "${overridden[@]}" | sort -u)" ] ||
    fail "the overridden tags are not those expected: $kept"
}
check "lintian names only the overridden tags" names_only_overridden_tags

# rebuilt COMMANDS: a copy of the package changed by COMMANDS, as $work/rebuilt.deb.
rebuilt() { rebuilt_package "$deb" "$work" "$1"; }

# Unpacked and packed again unchanged, the package still passes: what the faults below show comes
# from the fault.
rebuilt_unchanged_passes() {
  rebuilt true
  (lintian_passes "$work/rebuilt.deb") || { cat "$work/tags"; fail "the rebuilt package fails"; }
}
check "the package rebuilt unchanged passes" rebuilt_unchanged_passes

# Each row: the fault | how it is made in the package's root | the tags lintian must name.
faults=(
  "the overrides left out|rm -r usr/share/lintian|bogus-mail-host-in-debian-changelog malformed-contact package-contains-documentation-outside-usr-share-doc"
  "an override that nothing uses|echo 'tessaline: no-copyright-file' >>usr/share/lintian/overrides/tessaline|unused-override"
  "no copyright file|rm usr/share/doc/tessaline/copyright|no-copyright-file"
  "a data file closed to other users|chmod 0640 usr/share/tessaline/help.txt|non-standard-file-perm"
)
fails_naming() {
  local make=$1 want=$2
  rebuilt "$make"
  ! (lintian_passes "$work/rebuilt.deb") >"$work/out" || fail "the check passed"
  [ "$(tr '\n' ' ' <"$work/not-overridden")" = "$want " ] || {
    cat "$work/tags"
    fail "lintian names [$(tr '\n' ' ' <"$work/not-overridden")], expected [$want]"
  }
  echo "  $(cat "$work/out")"
}
for row in "${faults[@]}"; do
  IFS='|' read -r name make want <<<"$row"
  check "fails on $name" fails_naming "$make" "$want"
done
report_checks
