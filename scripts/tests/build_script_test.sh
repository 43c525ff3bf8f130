#!/usr/bin/env bash
# scripts/build.sh on a small project of its own: the first run configures with the options
# given; a run with the same options only builds; a run with other options, or with one left out,
# configures again from a fresh cache, so that exactly those options hold.
# Usage: build_script_test.sh BUILD_SCRIPT
set -euo pipefail
source "$(dirname "$0")/../../windows/tests/real_x/check.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# build.sh finds the project one folder above its own.
mkdir -p "$work/project/scripts"
cp "$1" "$work/project/scripts/build.sh"
# Each configure appends the option's value and the build type to `configures`; each build
# writes `built`.
cat >"$work/project/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.22)
project(probe NONE)
option(PROBE "an option of the probe" OFF)
file(APPEND ${CMAKE_BINARY_DIR}/configures "${PROBE} ${CMAKE_BUILD_TYPE}\n")
add_custom_target(probe ALL COMMAND ${CMAKE_COMMAND} -E touch built)
CMAKE
build=$work/build

# builds EXPECTED_CONFIGURES LAST_CONFIGURE [OPTION...]: build.sh with those options builds, and
# the folder has been configured that many times in all, the last time as given.
builds() {
  local count=$1 last=$2
  shift 2
  rm -f "$build/built"
  bash "$work/project/scripts/build.sh" "$build" "$@" >"$work/log" 2>&1 ||
    { cat "$work/log"; fail "build.sh failed"; }
  [ -f "$build/built" ] || fail "nothing was built"
  [ "$(wc -l <"$build/configures")" -eq "$count" ] ||
    fail "configured $(wc -l <"$build/configures") times, expected $count: $(cat "$build/configures")"
  [ "$(tail -n 1 "$build/configures")" = "$last" ] ||
    fail "configured as \"$(tail -n 1 "$build/configures")\", expected \"$last\""
}

check "the first run configures with its options" builds 1 "ON RelWithDebInfo" -DPROBE=ON
check "the same options only build" builds 1 "ON RelWithDebInfo" -DPROBE=ON
check "a changed option configures again" builds 2 "OFF RelWithDebInfo" -DPROBE=OFF
check "an option given later takes effect" builds 3 "OFF Release" -DPROBE=OFF -DCMAKE_BUILD_TYPE=Release
check "the same options again only build" builds 3 "OFF Release" -DPROBE=OFF -DCMAKE_BUILD_TYPE=Release
builds 4 "ON RelWithDebInfo" -DPROBE=ON >/dev/null
check "an option left out no longer holds" builds 5 "OFF RelWithDebInfo"
report_checks
