# SPDX-License-Identifier: MIT
# The harness of the shell tests. Source it from a bash script running with
# `set -euo pipefail`; run each case with `check`, end the script with `report_checks`:
#
#   reads_the_file() {
#     [ -f "$file" ] || fail "no file $file"
#   }
#   check "reads the file" reads_the_file
#   report_checks
#
# Each case prints "ok: NAME" or "not ok: NAME", after its own output; the test passes only
# when every case passed. Inside a case bash ignores `set -e` (the case runs as the condition of
# an `if`), so a step that may fail says so (`|| fail ...`); the case's status is its last
# command's.

passed=0
failed=0

# fail MESSAGE: ends the case that runs as failed, with the message; outside a case, ends the
# whole test so (a step that every case needs, such as starting the X server).
fail() {
  echo "FAIL: $*"
  exit 1
}

# check NAME FUNCTION [ARGUMENT...]: runs one case in a subshell of its own, where `fail` ends it,
# and counts it. A script that sources this may define the hooks check_case_end, run as each
# case's subshell ends however it ends, and check_case_failed, run after a case failed (to show a
# log).
check() {
  local name=$1
  shift
  if (
    if declare -F check_case_end >/dev/null; then trap check_case_end EXIT; fi
    "$@"
  ); then
    echo "ok: $name"
    passed=$((passed + 1))
  else
    echo "not ok: $name"
    if declare -F check_case_failed >/dev/null; then check_case_failed; fi
    failed=$((failed + 1))
  fi
}

# Ends the test: the counts, and success only when every case passed.
report_checks() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}
