#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs measure.sh on the build and checks what the player sees in each case: every hostile file
# is refused with its reason and the game goes on, nothing blocks or runs without end. The times
# and memory figures are printed, not checked.
# Usage: measure_test.sh BUILD_FOLDER [MADE_PICTURES]   (the hostile pictures the build made)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../testsupport/shell/check.sh"
# The hostile pictures are the decoder's tests; making them here would take too long.
table=$("$here/measure.sh" --no-pictures ${2:+--made-pictures "$2"} "$1")
echo "$table"

# Each row: the start of a case's name | what its "seen" column must hold.
expected=(
  "help.txt is a FIFO|\"help.txt\": not a regular file. → dealt grid"
  "Scores.txt is a FIFO|box \"tessaline\": not a regular file."
  "Scores.txt links to /dev/zero|box \"tessaline\": not a regular file."
  "help.txt links to /dev/zero|\"help.txt\": not a regular file. → dealt grid"
  "help.txt links to /dev/urandom|\"help.txt\": not a regular file. → dealt grid"
  "dices/dice1.jpg links to /dev/zero|/dices/dice1.jpg\": not a regular file."
  "dices/dice1.jpg links to /dev/urandom|/dices/dice1.jpg\": not a regular file."
  "a 200 MB help.txt|\"help.txt\": larger than 4 MiB. → dealt grid"
  "the working directory deleted|\"dices/dice"
  "the working directory deleted|.jpg\": the working directory no longer exists."
  "the data folder as it comes|dealt grid → [Game > New] → dealt grid |"
  "a 4 MiB help.txt of one line of letters|| dealt grid |"
  "a 4 MiB help.txt of line feeds only|| dealt grid |"
  "a 4 MiB help.txt of one letter and 2 million combining accents|| dealt grid |"
)
# shows NAME WANT: the row of the case that starts with NAME shows WANT.
shows() {
  local line
  line=$(grep -F "| $1" <<<"$table" | head -n 1) || true
  [ -n "$line" ] || fail "no row for \"$1\""
  grep -qF -- "$2" <<<"$line" || fail "the row does not show: $2"
}
for row in "${expected[@]}"; do
  check "\"${row%%|*}\" shows ${row#*|}" shows "${row%%|*}" "${row#*|}"
done
every_case_answered() {
  ! grep -q "no answer within" <<<"$table" || fail "a case did not answer"
}
check "every case answered" every_case_answered
report_checks
