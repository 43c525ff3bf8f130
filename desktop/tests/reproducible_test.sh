#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Two builds of the same sources give the same package, byte for byte: the package of the test
# build against one of another copy of the sources (files that git tracks or would add), in
# another place, built in a folder of its own that builds the game alone, as a packager's would.
# The copy is brought up to date and its build folder kept, so a second run builds what changed.
# Usage: reproducible_test.sh SOURCE_FOLDER REBUILD_FOLDER PACKAGE_FOLDER
set -euo pipefail
source "$(dirname "$0")/../../testsupport/shell/check.sh"
source "$(dirname "$0")/../../testsupport/shell/source_copy.sh"
source=$1
rebuild=$2
packages=$3
copy=$rebuild/source
# At the same depth below its sources as build/test, as relative paths from the build folder to
# the sources (moc's includes) end up in the debug information, and so in the program's build id.
build=$copy/build/package

first=("$packages"/tessaline_*.deb)
[ ${#first[@]} -eq 1 ] && [ -f "${first[0]}" ] || fail "not one package in $packages"

copy_sources "$source" "$copy"
# The copy's own preset package, which builds into $build, never through ccache.
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$copy" --preset package \
    >"$rebuild.configure.log" 2>&1 || { cat "$rebuild.configure.log"; exit 1; }
fi
cmake --build "$build" >"$rebuild.build.log" 2>&1 ||
  { tail -n 40 "$rebuild.build.log"; exit 1; }
rm -rf "$rebuild/package"
# The copy is no git checkout: its package gets the time of the sources' last commit as the
# test build's did (package_checks.cmake), where there is one.
epoch=$(git -C "$source" log -1 --format=%ct 2>/dev/null) || epoch=
env --unset=DESTDIR ${epoch:+SOURCE_DATE_EPOCH=$epoch} \
  cpack --config "$build/CPackConfig.cmake" -B "$rebuild/package" \
  >"$rebuild.cpack.log" 2>&1 || { cat "$rebuild.cpack.log"; exit 1; }
second=("$rebuild/package"/tessaline_*.deb)

# Where they differ: the members' listings, then the contents' sums.
the_same_package() {
  if cmp "${first[0]}" "${second[0]}"; then
    echo "  $(stat -c %s "${first[0]}") bytes, sha256 $(sha256sum <"${first[0]}" | cut -c 1-16)..."
    return 0
  fi
  local work
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  for n in 1 2; do
    deb=${first[0]}
    [ "$n" -eq 2 ] && deb=${second[0]}
    mkdir "$work/$n"
    dpkg-deb -c "$deb" >"$work/$n.list"
    dpkg-deb -I "$deb" >"$work/$n.info"
    dpkg-deb -x "$deb" "$work/$n"
    (cd "$work/$n" && find . -type f -exec sha256sum {} + | sort -k 2) >"$work/$n.sums"
  done
  for part in list info sums; do diff "$work/1.$part" "$work/2.$part" || true; done
  fail "the two packages differ"
}
check "two builds give the same package" the_same_package
report_checks
