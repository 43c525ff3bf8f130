#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game's accessible names read from outside, over the AT-SPI bus, while the game runs in a
# real X server: accessible_names.py checks them and plays a pick and a scored turn.
# Usage: accessibility_test.sh PROGRAM DATA_FOLDER
set -euo pipefail
program=$1
data=$2
here="$(cd "$(dirname "$0")" && pwd)"

source "$here/../../../testsupport/shell/x_session.sh"
start_x_session 1600x1000
set_dpi 120

# A session bus of our own; asking it for the accessibility bus starts that bus and its registry,
# which the cleanup ends with the session bus's process group.
start_in_background dbus-daemon --session --nofork --print-address=3 3>"$work/bus" \
  >"$work/dbus.log" 2>&1
wait_for_file "$work/bus" || fail "the session bus did not start"
export DBUS_SESSION_BUS_ADDRESS
unset AT_SPI_BUS_ADDRESS
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
  >/dev/null || fail "no accessibility bus"

# Qt joins the accessibility bus even when no screen reader has asked for it.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

reads_names_picks_and_scores() {
  cp -r "$data" "$work/game"
  # No two clicks are one double-click, however close in time: the test clicks one spot twice to
  # pick a die and unpick it.
  set_double_click_interval 0
  start_game "$work/game" "$program"
  window_named Tessaline >/dev/null || fail "no main window"
  # Debian's python3, where python3-pyatspi lives.
  timeout 120 /usr/bin/python3 "$here/accessible_names.py" "$work/game/help.txt"
  expect_exit_zero "Game > Exit"
}

check "accessible names" reads_names_picks_and_scores
report_checks
