#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game in a real X server (Xvfb with openbox) at the densities and Qt scale factors that
# desktops set: the density in device pixels is Qt's logical DPI times its device pixel ratio.
# Xft.dpi alone; Xft.dpi with QT_SCREEN_SCALE_FACTORS, as Plasma sets them at 125, 150 and 200 %
# (Qt takes the factor out of the logical DPI, so the density stays Xft.dpi's); Xft.dpi with
# QT_SCALE_FACTOR, which multiplies it; and an XSETTINGS daemon's Xft/DPI, which wins over the
# Xft.dpi resource. In each, the game deals, and the X server's own picture of the window (in
# device pixels) shows the client area at its designed size, every cell's picture one to one
# and the board's outline whole (board_check). Each checked picture is saved in SHOT_FOLDER as
# x11-<Xft.dpi>dpi-<density>-<ratio>.png (xsettings-192.png for the XSETTINGS case).
# Usage: densities_test.sh PROGRAM DATA_FOLDER SCREEN_GRAB BOARD_CHECK SHOT_FOLDER
set -euo pipefail
program=$1
data=$2
screen_grab=$3
board_check=$4
shots=$5

source "$(dirname "$0")/../../../testsupport/shell/x_session.sh"
start_x_session 1600x1000

# shows_the_board XFT_DPI DENSITY RATIO [ENVIRONMENT...]: the game started with that Xft.dpi and
# environment, checked at that density and device pixel ratio; the picture is saved as $shot_name, or
# as x11-<Xft.dpi>dpi-<density>-<ratio>.png.
shows_the_board() {
  local dpi=$1 density=$2 ratio=$3
  local saved=${shot_name:-x11-${dpi}dpi-$density-$ratio.png}
  shift 3
  set_dpi "$dpi"
  rm -rf "$work/game"
  cp -r "$data" "$work/game"
  start_game "$work/game" env "$@" "$program"
  local window passed=0
  window=$(window_named Tessaline) || fail "no main window"
  # Polled until the dealt grid shows, or for 20 s.
  for _ in $(seq 100); do
    if "$screen_grab" "$window" "$work/shot.png" 2>/dev/null &&
      "$board_check" "$work/shot.png" "$density" "$work/game/dices" --window "$ratio" \
        >"$work/check.log"; then
      passed=1
      cp "$work/shot.png" "$shots/$saved"
      break
    fi
    sleep 0.2
  done
  sed 's/^/  /' "$work/check.log"
  [ "$passed" -eq 1 ] || fail "the window does not show the board one to one at $density DPI"
  close_box "$window"
  expect_exit_zero "close box"
}

# The XSETTINGS daemon publishes Xft/DPI (in 1024ths of a dot per inch) over an Xft.dpi of 96.
follows_xsettings() {
  echo "Xft/DPI $((192 * 1024))" >"$work/xsettingsd.conf"
  start_in_background xsettingsd -c "$work/xsettingsd.conf" >"$work/xsettingsd.log" 2>&1
  local daemon=$started
  for _ in $(seq 100); do
    grep -q 'Took ownership\|Created window' "$work/xsettingsd.log" 2>/dev/null && break
    sleep 0.05
  done
  local code=0
  (shot_name=xsettings-192.png shows_the_board 96 192 1) || code=$?
  kill -- "-$daemon" 2>/dev/null || true
  return "$code"
}

check "Xft.dpi 96" shows_the_board 96 96 1
check "Xft.dpi 120" shows_the_board 120 120 1
check "Xft.dpi 144" shows_the_board 144 144 1
check "Xft.dpi 192" shows_the_board 192 192 1
check "Xft.dpi 120, QT_SCREEN_SCALE_FACTORS=1.25 (Plasma 125 %)" shows_the_board 120 120 1.25 \
  QT_SCREEN_SCALE_FACTORS=1.25
check "Xft.dpi 120, QT_SCREEN_SCALE_FACTORS=1.5" shows_the_board 120 120 1.5 \
  QT_SCREEN_SCALE_FACTORS=1.5
check "Xft.dpi 144, QT_SCREEN_SCALE_FACTORS=1.5 (Plasma 150 %)" shows_the_board 144 144 1.5 \
  QT_SCREEN_SCALE_FACTORS=1.5
check "Xft.dpi 120, QT_SCREEN_SCALE_FACTORS=2" shows_the_board 120 120 2 \
  QT_SCREEN_SCALE_FACTORS=2
check "Xft.dpi 192, QT_SCREEN_SCALE_FACTORS=screen=2; (Plasma 200 %)" shows_the_board 192 192 2 \
  "QT_SCREEN_SCALE_FACTORS=screen=2;"
check "Xft.dpi 120, QT_SCALE_FACTOR=1.5" shows_the_board 120 180 1.5 QT_SCALE_FACTOR=1.5
check "XSETTINGS Xft/DPI 192 over Xft.dpi 96" follows_xsettings

report_checks
