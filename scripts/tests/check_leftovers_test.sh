#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The check that scripts/test.sh runs last: it finds a process left by the run, by the mark in
# its environment even in a session of its own, or by its program's folder when the environment
# was cleared; it fails, names it and ends it, and passes when nothing is left.
# Usage: check_leftovers_test.sh CHECK_SCRIPT
set -euo pipefail
check=$1

source "$(dirname "$0")/../../testsupport/shell/check.sh"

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

# until_true WHAT COMMAND...: polls the command until it succeeds, for up to 20 s, or fails the
# case naming what it waited for.
until_true() {
  local what=$1
  shift
  for _ in $(seq 200); do
    "$@" && return 0
    sleep 0.1
  done
  fail "after 20 s: $what"
}
# Whether the process has made itself the program with the arguments given (after the exec of
# setsid and env), and, when a mark is given, carries it in its environment.
runs_as() {
  local pid=$1 command=$2 mark=${3:-}
  [ "$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)" = "$command " ] || return 1
  [ -z "$mark" ] || grep -qzx "TESSALINE_TEST_RUN=$mark" "/proc/$pid/environ"
}
gone() { ! running "$1"; }

# A mark of this test alone, so that processes of a run going on beside it never match.
mark="check-leftovers-test.$$.$(date +%s%N)"

# Nothing carries the mark: the check passes at once.
passes_when_nothing_is_left() {
  "$check" "$mark" "$work" 2>"$work/err" || fail "a clean run fails: $(cat "$work/err")"
}

# Two leftovers, one in a session and process group of its own, as Xvfb is started: both named,
# both ended.
ends_the_marked_leftovers() {
  setsid env TESSALINE_TEST_RUN="$mark" sleep 301 &
  local own_session=$! code=0
  started+=("$own_session")
  env TESSALINE_TEST_RUN="$mark" sleep 306 &
  local in_group=$!
  started+=("$in_group")
  until_true "the leftover runs sleep 301 with the mark" runs_as "$own_session" "sleep 301" "$mark"
  until_true "the leftover runs sleep 306 with the mark" runs_as "$in_group" "sleep 306" "$mark"
  "$check" "$mark" 2>"$work/err" || code=$?
  [ "$code" -eq 1 ] || fail "marked leftovers give exit code $code, expected 1"
  # In any order.
  [ "$(head -n 1 "$work/err")" = "FAIL: the tests left these processes running:" ] &&
    [ "$(tail -n +2 "$work/err" | sort)" = "$(printf '  %s\n' "$own_session: sleep 301 " \
      "$in_group: sleep 306 " | sort)" ] ||
    fail "the leftovers are not named, each once: $(cat "$work/err")"
  until_true "the marked leftover in its own session ends" gone "$own_session"
  until_true "the marked leftover in the group ends" gone "$in_group"
}

# A program of the given folder started with a cleared environment.
ends_a_leftover_of_the_folder() {
  mkdir "$work/build"
  cp "$(command -v sleep)" "$work/build/game"
  env -i "$work/build/game" 302 &
  local leftover=$! code=0
  started+=("$leftover")
  until_true "the leftover runs the game of the folder" runs_as "$leftover" "$work/build/game 302"
  "$check" "other-$mark" "$work/build" 2>"$work/err" || code=$?
  [ "$code" -eq 1 ] || fail "a leftover of the folder gives exit code $code, expected 1"
  [ "$(cat "$work/err")" = "FAIL: the tests left these processes running:
  $leftover: $work/build/game 302 " ] || fail "the folder's leftover is not named alone: $(cat "$work/err")"
  until_true "the folder's leftover ends" gone "$leftover"
}

# Processes of another run, whose mark only begins or ends like this one, and a program of a
# folder whose name only begins like the build folder's: none is a leftover of this run, and
# each goes on running.
passes_over_other_runs() {
  mkdir -p "$work/build" "$work/build-other"
  cp "$(command -v sleep)" "$work/build-other/game"
  setsid env TESSALINE_TEST_RUN="$mark.other" sleep 303 &
  started+=("$!")
  setsid env TESSALINE_TEST_RUN="x$mark" sleep 304 &
  started+=("$!")
  env -i "$work/build-other/game" 305 &
  started+=("$!")
  until_true "the other run's process carries its mark" runs_as "${started[0]}" "sleep 303" "$mark.other"
  until_true "the other run's process carries its mark" runs_as "${started[1]}" "sleep 304" "x$mark"
  until_true "the other folder's game runs" runs_as "${started[2]}" "$work/build-other/game 305"
  "$check" "$mark" "$work/build" 2>"$work/err" || fail "other runs fail the check: $(cat "$work/err")"
  local pid
  for pid in "${started[@]}"; do running "$pid" || fail "process $pid of another run was ended"; done
}

check "passes when nothing is left" passes_when_nothing_is_left
check "ends the marked leftovers" ends_the_marked_leftovers
check "ends a leftover of the folder" ends_a_leftover_of_the_folder
check "passes over other runs" passes_over_other_runs
report_checks
