#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game natively on Wayland, in a headless weston (pixman renderer, one 1600 x 1000 output)
# that the test starts with a runtime folder and socket of its own, at output scales 1 and 2:
# Qt's Wayland plugin reports 96 logical DPI, so the density is 96 x the scale. The game deals,
# its client area has the designed size at that density, and weston's own screenshot of the
# output shows every cell's picture one to one and the board's outline whole. The same in
# weston's XWayland at output scale 1, where the game runs on X11 at the Xft.dpi of that X server.
#
# A headless weston has no seat, so no window is ever activated there: the game is started as
# seatless_game, the game's own start-up that gives the shown main window the activation a
# desktop gives it. The screenshots come from weston-screenshooter (weston started with --debug).
# Without Qt's Wayland plugin (qt6-wayland) nothing can run natively on Wayland: the test says so
# and is skipped; without Xwayland (Debian's xwayland) the XWayland cases are left out, saying so.
# Usage: wayland_test.sh SEATLESS_GAME DATA_FOLDER BOARD_CHECK QT_PLUGIN_FOLDER SHOT_FOLDER
set -euo pipefail
program=$1
data=$2
board_check=$3
plugins=$4
shots=$5

source "$(dirname "$0")/../../../testsupport/shell/x_session.sh"

if [ ! -e "$plugins/platforms/libqwayland-generic.so" ]; then
  echo "SKIP: Qt's Wayland plugin is not installed (Debian's qt6-wayland): no native Wayland game"
  exit 77
fi

# start_weston SCALE [WESTON_OPTION...]: a headless weston with one output at that scale; points
# the game at it.
start_weston() {
  local scale=$1 folder
  shift
  folder=$(mktemp -d "$work/weston.XXXX")
  weston_log=$folder/weston.log
  local runtime=$folder/runtime
  mkdir -m 700 "$runtime"
  cat >"$folder/weston.ini" <<EOF
[core]
idle-time=0
[shell]
panel-position=none
background-color=0xff336699
[output]
name=headless
mode=1600x1000
scale=$scale
EOF
  start_in_background env XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so \
    --use-pixman --socket=wayland-test --config="$folder/weston.ini" --debug "$@" \
    >"$weston_log" 2>&1
  # Each case starts its own weston, which ends with the case, as its game does.
  case_groups+=("$started")
  for _ in $(seq 200); do
    [ -S "$runtime/wayland-test" ] && break
    sleep 0.05
  done
  [ -S "$runtime/wayland-test" ] || fail "weston did not start: $(tail -n 5 "$weston_log")"
  export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=wayland-test
  unset DISPLAY QT_QPA_PLATFORM QT_ENABLE_HIGHDPI_SCALING QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
}

# deals_one_to_one SCALE CLIENT_WIDTH CLIENT_HEIGHT: the client area's expected size in device
# pixels is 566 x 532 times the density / 120, in whole logical pixels of the scale.
deals_one_to_one() {
  local scale=$1 width=$2 height=$3 density=$((96 * $1)) platform=wayland
  start_weston "$scale"
  plays_and_shows
}

# through_xwayland XFT_DPI CLIENT_WIDTH CLIENT_HEIGHT: the game on X11 in weston's XWayland at
# output scale 1, with that Xft.dpi.
through_xwayland() {
  local scale=1 width=$2 height=$3 density=$1 platform=xcb
  start_weston 1 --xwayland
  local display=
  for _ in $(seq 200); do
    display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$weston_log")
    [ -n "$display" ] && break
    sleep 0.05
  done
  [ -n "$display" ] || fail "weston started no XWayland"
  echo "Xft.dpi: $1" | DISPLAY=$display xrdb -override || fail "no X server on $display"
  # The case's own environment: the game finds the X server, and no compositor of its own.
  export DISPLAY=$display
  unset WAYLAND_DISPLAY
  plays_and_shows
}

# The game started, its client area's size, and the compositor's screenshots until one shows the
# board one to one (for $scale, $width, $height, $density and $platform).
plays_and_shows() {
  rm -rf "$work/game"
  cp -r "$data" "$work/game"
  start_game "$work/game" "$program"
  local line=
  for _ in $(seq 400); do
    line=$(grep -m 1 '^client ' "$work/game.log" || true)
    [ -n "$line" ] && break
    kill -0 "$game" 2>/dev/null || break
    sleep 0.05
  done
  [ -n "$line" ] || fail "the game dealt no grid at scale $scale"
  echo "  $line"
  [[ $line == *" on $platform" ]] || fail "the game did not run on $platform"
  [[ $line == *": $width x $height device pixels "* ]] ||
    fail "client area not $width x $height device pixels at scale $scale"
  [[ $line == *"at ratio $scale:"* ]] || fail "not drawn at the output's scale $scale"
  # The compositor shows the dealt grid on its next repaints: its screenshots are checked until
  # one shows the board, or for 20 s.
  local folder="$work/shots-$platform-$density" passed=0
  mkdir "$folder"
  for _ in $(seq 40); do
    rm -f "$folder"/*.png
    (cd "$folder" && WAYLAND_DISPLAY=wayland-test timeout 10 weston-screenshooter) \
      >/dev/null 2>&1 || true
    local shot
    shot=$(find "$folder" -name '*.png' -print -quit)
    if [ -n "$shot" ] && "$board_check" "$shot" "$density" "$work/game/dices" >"$work/check.log"; then
      passed=1
      cp "$shot" "$shots/weston-$platform-$density.png"
      break
    fi
    sleep 0.5
  done
  sed 's/^/  /' "$work/check.log"
  [ "$passed" -eq 1 ] || fail "no screenshot at scale $scale shows the board one to one"
}

check "weston headless at output scale 1 (96 DPI)" deals_one_to_one 1 453 426
check "weston headless at output scale 2 (192 DPI)" deals_one_to_one 2 906 852
if command -v Xwayland >/dev/null; then
  check "XWayland in weston at Xft.dpi 120" through_xwayland 120 566 532
  check "XWayland in weston at Xft.dpi 192" through_xwayland 192 906 851
else
  echo "Xwayland is not installed (Debian's xwayland): the XWayland cases are left out"
fi

report_checks
