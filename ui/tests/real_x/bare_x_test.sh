#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game program in an X server without a window manager, where nothing but the program itself
# makes its shown main window the active one: the first activation still reads the score table
# and deals (or opens the "File error" box), and the keyboard reaches "Done".
# Usage: bare_x_test.sh PROGRAM DATA_FOLDER SCREEN_GRAB
set -euo pipefail
program=$1
data=$2
screen_grab=$3

source "$(dirname "$0")/../../../testsupport/shell/x_session.sh"
start_x_server 1600x1000
set_dpi 120

# The first activation deals; Return on "Done", which holds the focus, opens "User error" for a
# pick of no dice; Game > Exit ends the program with exit code 0.
deals_and_takes_keys() {
  prepare_game
  start_game "$work/game" "$program"
  local window box
  window=$(window_named Tessaline) || fail "no main window"
  "$screen_grab" --dealt "$window" "$work/dealt.png" || fail "no dealt grid: never activated"
  xdotool key Return
  box=$(window_named "User error") || fail "Return on \"Done\" opened no User error box"
  xdotool key Return
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name '^User error$' >/dev/null 2>&1 || break
    sleep 0.02
  done
  ! xdotool search --onlyvisible --name '^User error$' >/dev/null 2>&1 ||
    fail "Return did not close the User error box"
  choose_game_exit "$window"
  expect_exit_zero "Game > Exit"
}

# A score table with seven categories: the "File error" box, then the end.
file_error_ends_the_program() {
  prepare_game
  head -n 7 "$data/Scores.txt" >"$work/game/Scores.txt"
  start_game "$work/game" "$program"
  window_named "File error" >/dev/null || fail "no File error box: never activated"
  xdotool key Return
  expect_exit_zero "after the File error box"
}

check "deals and takes keys without a window manager" deals_and_takes_keys
check "File error box without a window manager" file_error_ends_the_program

report_checks
