#!/usr/bin/env bash
# The check that scripts/test.sh runs last: it finds a process left by the run, by the mark in
# its environment even in a session of its own, or by its program's folder when the environment
# was cleared; it fails, names it and ends it, and passes when nothing is left.
# Usage: check_leftovers_test.sh CHECK_SCRIPT
set -euo pipefail
check=$1

source "$(dirname "$0")/../../windows/tests/real_x/check.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The processes a case started, ended with the case whatever the check did with them.
started=()
check_case_end() {
  for pid in "${started[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
}

# Whether the process runs: not gone, and not a zombie that waits to be reaped.
running() {
  local state
  state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) || return 1
  [ -n "$state" ] && [ "$state" != Z ]
}

# A mark of this test alone, so that processes of a run going on beside it never match.
mark="check-leftovers-test.$$.$(date +%s%N)"

# Nothing carries the mark: the check passes at once.
passes_when_nothing_is_left() {
  "$check" "$mark" "$work" 2>"$work/err" || fail "a clean run fails: $(cat "$work/err")"
}

# A leftover in a session and process group of its own, as Xvfb is started.
ends_a_marked_leftover() {
  setsid env TESSALINE_TEST_RUN="$mark" sleep 301 &
  local leftover=$! code=0
  started+=("$leftover")
  "$check" "$mark" 2>"$work/err" || code=$?
  [ "$code" -eq 1 ] || fail "a marked leftover gives exit code $code, expected 1"
  grep -q "^  $leftover: sleep 301" "$work/err" || fail "the leftover is not named: $(cat "$work/err")"
  sleep 0.2
  ! running "$leftover" || fail "the marked leftover still runs"
}

# A program of the given folder started with a cleared environment.
ends_a_leftover_of_the_folder() {
  mkdir "$work/build"
  cp "$(command -v sleep)" "$work/build/game"
  env -i "$work/build/game" 302 &
  local leftover=$! code=0
  started+=("$leftover")
  "$check" "other-$mark" "$work/build" 2>"$work/err" || code=$?
  [ "$code" -eq 1 ] || fail "a leftover of the folder gives exit code $code, expected 1"
  grep -q "^  $leftover: $work/build/game 302" "$work/err" ||
    fail "the folder's leftover is not named: $(cat "$work/err")"
  sleep 0.2
  ! running "$leftover" || fail "the folder's leftover still runs"
}

check "passes when nothing is left" passes_when_nothing_is_left
check "ends a marked leftover" ends_a_marked_leftover
check "ends a leftover of the folder" ends_a_leftover_of_the_folder
report_checks
