#!/usr/bin/env bash
# The game program itself in a real X server (Xvfb with the openbox window manager): it opens
# its window at the designed size for the screen's density, and every way out ends with exit
# code 0. At 120 DPI it saves a screenshot of the window with its dealt grid.
# Usage: real_window_test.sh PROGRAM DATA_FOLDER SCREEN_GRAB SCREENSHOT_PNG
set -euo pipefail
program=$1
data=$2
screen_grab=$3
screenshot=$4

source "$(dirname "$0")/x_session.sh"
start_x_session 1600x1000

# A fresh copy of the data folder for the next game.
prepare_game() {
  rm -rf "$work/game"
  cp -r "$data" "$work/game"
}

# The window at 120 and 96 pixels per inch, closed with its close box (Alt+F4 in openbox).
# Given a file name, the dealt grid's screenshot is saved there first.
opens_at_design_size_and_closes() {
  local dpi=$1 width=$2 shot=${3:-}
  set_dpi "$dpi"
  local begin
  prepare_game
  begin=$(date +%s%N)
  start_game "$work/game" "$program"
  local window
  window=$(window_named Tessaline) || fail "no main window at $dpi DPI"
  echo "  window shown after $((($(date +%s%N) - begin) / 1000000)) ms"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  [ "$WIDTH" -eq "$width" ] || fail "window $WIDTH wide at $dpi DPI, expected $width"
  if [ -n "$shot" ]; then
    rm -f "$shot"
    "$screen_grab" --dealt "$window" "$shot" || fail "no screenshot of a dealt grid"
  fi
  close_box "$window"
  expect_exit_zero "close box at $dpi DPI"
}

# A score table with seven categories: the "File error" box, then the end.
file_error_ends_the_program() {
  set_dpi 120
  prepare_game
  head -n 7 "$data/Scores.txt" >"$work/game/Scores.txt"
  start_game "$work/game" "$program"
  local box
  box=$(window_named "File error") || fail "no File error box"
  xdotool windowactivate --sync "$box" key Return
  expect_exit_zero "after the File error box"
}

# Qt's own options on the command line change nothing: the caption and the size stay as designed.
qt_options_are_ignored() {
  set_dpi 120
  prepare_game
  start_game "$work/game" "$program" -qwindowtitle Changed -qwindowgeometry 300x200+5+5 -reverse
  local window
  window=$(window_named Tessaline) || fail "no main window captioned Tessaline"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  echo "  window at $X,$Y, $WIDTH x $HEIGHT"
  [ "$WIDTH" -eq 566 ] || fail "window $WIDTH wide, expected 566"
  [ "$HEIGHT" -gt 532 ] || fail "window $HEIGHT high, expected the client area 532 and a menu bar"
  ! xdotool search --name '^Changed$' >/dev/null 2>&1 || fail "a window is captioned Changed"
  close_box "$window"
  expect_exit_zero "close box after Qt's options"
}

# A double-click is one click: two quick double-clicks on neighbouring dice pick both, and "Done"
# takes them off the grid (scored, or thrown away as no combination) without a box. Were each
# double-click two clicks, nothing would be picked and "Done" would open "User error" at once. A
# second "Done", with nothing picked, does open it.
double_click_picks_once() {
  set_dpi 120
  prepare_game
  start_game "$work/game" "$program"
  local window
  window=$(window_named Tessaline) || fail "no main window"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  # Client coordinates of the designed window lie below the menu bar.
  local menu=$((HEIGHT - 532))
  xdotool windowactivate --sync "$window"
  "$screen_grab" --dealt "$window" "$work/dealt.png" || fail "no dealt grid"
  # Cells (0, 0) and (0, 1), then "Done"; apart by more than Qt's double-click time.
  xdotool mousemove --window "$window" 49 $((menu + 89)) click --repeat 2 --delay 50 1 sleep 0.6 \
    mousemove --window "$window" 101 $((menu + 89)) click --repeat 2 --delay 50 1 sleep 0.6 \
    mousemove --window "$window" 508 $((menu + 510)) click 1
  sleep 2
  ! xdotool search --onlyvisible --name '^User error$' >/dev/null 2>&1 ||
    fail "\"Done\" after two double-clicks found fewer than two dice picked"
  xdotool mousemove --window "$window" 508 $((menu + 510)) click 1
  local box
  box=$(window_named "User error") || fail "no User error box for a \"Done\" with nothing picked"
  xdotool windowactivate --sync "$box" key Return
  sleep 0.5
  close_box "$window"
  expect_exit_zero "close box after the double-clicks"
}

# At 192 DPI the designed place (475, 200) would put the bottom of the main window's frame, title
# bar included, below this 1000 px high screen: the window keeps its designed left edge and moves
# up just enough for its frame to end on the screen's bottom edge. The frame is openbox's, which
# the program learns only after the window is mapped.
stays_inside_the_screen_at_192_dpi() {
  set_dpi 192
  prepare_game
  start_game "$work/game" "$program"
  local window left right top bottom x y width height
  window=$(window_named Tessaline) || fail "no main window at 192 DPI"
  # The client area's place on the screen (xwininfo: xdotool counts the frame's offset twice) and
  # the frame's extents around it, once openbox has set them and the program has moved.
  for _ in $(seq 100); do
    IFS=', ' read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS |
      sed -n 's/.* = //p')
    read -r x y width height < <(xwininfo -id "$window" |
      sed -n 's/.*Absolute upper-left [XY]: *//p; s/.*Width: *//p; s/.*Height: *//p' | xargs)
    [ -n "$bottom" ] && [ $((y + height + bottom)) -eq 1000 ] && break
    sleep 0.05
  done
  echo "  frame at $((x - left)),$((y - top)), $((width + left + right)) x $((height + top + bottom))"
  [ $((x - left)) -eq 475 ] || fail "frame's left edge at $((x - left)), designed 475"
  [ $((y + height + bottom)) -eq 1000 ] || fail "frame's bottom edge at $((y + height + bottom))"
  close_box "$window"
  expect_exit_zero "close box at 192 DPI"
}

check "window at 120 DPI" opens_at_design_size_and_closes 120 566 "$screenshot"
check "window at 96 DPI" opens_at_design_size_and_closes 96 453
check "window inside the screen at 192 DPI" stays_inside_the_screen_at_192_dpi
check "File error box" file_error_ends_the_program
check "Qt's command-line options ignored" qt_options_are_ignored
check "double-click picks a die once" double_click_picks_once

report_checks
