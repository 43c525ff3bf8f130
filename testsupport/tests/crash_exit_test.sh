#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A test program that crashes fails its test: under Wine too, it ends with a non-zero status and
# names the exception and the frames where it happened.
# Usage: crash_exit_test.sh PROGRAM [EMULATOR...]
set -euo pipefail
source "$(dirname "$0")/../shell/check.sh"
program=$1
shift
emulator=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

crash_fails() {
  local status=0
  "${emulator[@]}" "$program" "$1" >"$work/$1.out" 2>&1 </dev/null || status=$?
  sed 's/^/  /' "$work/$1.out"
  [ "$status" -ne 0 ] || fail "the crash ended with status 0"
  # 0xC0000005, an access violation: the host sees its low 8 bits.
  [ "$status" -eq 5 ] || fail "status $status for an access violation"
  grep -q '^unhandled exception 0xC0000005 in thread [0-9]*, frames:$' "$work/$1.out" ||
    fail "no report of the exception"
  grep -q '^  #[0-9]* 0x[0-9a-f]* .*crash_on_purpose\.exe+0x[0-9a-f]*$' "$work/$1.out" ||
    fail "no frame in the program"
}
check "a crash in the main thread fails the test" crash_fails main
check "a crash in a thread pool's callback fails the test" crash_fails pool
report_checks
