#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game program itself in a real X server (Xvfb with the openbox window manager): it opens
# its window at the designed size for the screen's density, and every way out ends with exit
# code 0. At 120 DPI it saves a screenshot of the window with its dealt grid.
# Usage: real_window_test.sh PROGRAM DATA_FOLDER SCREEN_GRAB SCREENSHOT_PNG
set -euo pipefail
program=$1
data=$2
screen_grab=$3
screenshot=$4

source "$(dirname "$0")/../../../testsupport/shell/x_session.sh"
start_x_session 1600x1000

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

# A double-click is one click: double-clicks on two neighbouring dice pick both, and "Done" takes
# them off the grid (scored, or thrown away as no combination) without a box. Were each
# double-click two clicks, nothing would be picked and "Done" would open "User error". A second
# "Done", with nothing picked, does open it.
double_click_picks_once() {
  set_dpi 120
  # A minute: each double-click's two clicks are surely one, however the machine is loaded.
  set_double_click_interval 60000
  prepare_game
  start_game "$work/game" "$program"
  local window before
  window=$(window_named Tessaline) || fail "no main window"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  # Client coordinates of the designed window lie below the menu bar.
  local menu=$((HEIGHT - 532))
  xdotool windowactivate --sync "$window"
  "$screen_grab" --dealt "$window" "$work/dealt.png" || fail "no dealt grid"
  before=$(game_window_count)
  # Cells (0, 0) and (0, 1), "Done", then the title of the Game menu. The game answers the clicks
  # in turn, and a box that "Done" opens is modal, and shown before "Done" returns: then the menu
  # cannot open. So once the game shows one more window, the menu or a box, the box would be
  # there if "Done" opened one; it stays until answered.
  xdotool mousemove --window "$window" 49 $((menu + 89)) click --repeat 2 --delay 50 1 \
    mousemove --window "$window" 101 $((menu + 89)) click --repeat 2 --delay 50 1 \
    mousemove --window "$window" 508 $((menu + 510)) click 1 \
    mousemove --window "$window" 20 8 click 1
  wait_for_game_windows -gt "$before" || fail "neither the Game menu nor a box after \"Done\""
  ! xdotool search --onlyvisible --name '^User error$' >/dev/null 2>&1 ||
    fail "\"Done\" after two double-clicks found fewer than two dice picked"
  xdotool key Escape
  wait_for_game_windows -le "$before" || fail "the Game menu did not close"
  xdotool mousemove --window "$window" 508 $((menu + 510)) click 1
  local box
  box=$(window_named "User error") || fail "no User error box for a \"Done\" with nothing picked"
  xdotool windowactivate --sync "$box" key Return
  window_gone "User error" || fail "the User error box stayed after Return"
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

# The id of the shown game window that is WIDTH wide: the three windows share their caption.
window_of_width() {
  local id
  for _ in $(seq 250); do
    for id in $(xdotool search --onlyvisible --name '^Tessaline$' 2>/dev/null); do
      eval "$(xdotool getwindowgeometry --shell "$id")"
      [ "$WIDTH" -eq "$1" ] && { echo "$id"; return 0; }
    done
    sleep 0.02
  done
  return 1
}

# The geometry of the one menu that the game shows besides the windows listed in $1, once it is
# HEIGHT high and right of X (both given as 0 for any menu): "ID X WIDTH HEIGHT".
menu_shown() {
  local id
  for _ in $(seq 250); do
    for id in $(xdotool search --onlyvisible --class '^tessaline$' 2>/dev/null); do
      grep -qx "$id" <<<"$1" && continue
      eval "$(xdotool getwindowgeometry --shell "$id")"
      if { [ "$2" -eq 0 ] || [ "$HEIGHT" -eq "$2" ]; } && [ "$X" -gt "$3" ]; then
        echo "$id $X $WIDTH $HEIGHT"
        return 0
      fi
    done
    sleep 0.02
  done
  return 1
}

# choose_help_entry WINDOW ROW: Help > Help (row 1) or Help > Scores (row 2) with real input, as a
# player does it: a click opens the Game menu (the menus have no shortcuts), two Right keys go on
# to the Help menu, which has as many entries as the Game menu, and a click picks the entry.
choose_help_entry() {
  local before game_menu help_menu id x width height
  before=$(xdotool search --onlyvisible --class '^tessaline$' 2>/dev/null || true)
  xdotool mousemove --window "$1" 20 8 click 1
  game_menu=$(menu_shown "$before" 0 -1) || fail "the Game menu did not open"
  read -r id x width height <<<"$game_menu"
  xdotool key Right Right
  help_menu=$(menu_shown "$before" "$height" "$x") || fail "the Help menu did not open"
  read -r id x width height <<<"$help_menu"
  xdotool mousemove --window "$id" $((width / 2)) $((height * (2 * $2 - 1) / 6)) click 1
}

# wait_for_state WINDOW STATE: waits for the window manager's state of the window (ICCCM WM_STATE:
# Normal, Iconic, Withdrawn) or, for Hidden, for the window to be unmapped and not iconic.
wait_for_state() {
  local state
  for _ in $(seq 250); do
    state=$(xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/^[[:space:]]*window state: //p')
    if [ "$2" = Hidden ]; then
      [ "$state" != Iconic ] && ! xwininfo -id "$1" | grep -q 'IsViewable' && return 0
    elif [ "$state" = "$2" ]; then
      return 0
    fi
    sleep 0.02
  done
  echo "  window $1 is ${state:-without a state}, expected $2"
  return 1
}

# Help > Scores and Help > Help, each window minimised by the window manager (as its title-bar
# button does): choosing the entry again restores it, shown and in front; once more hides it;
# then it comes back shown. A minimised window is not on the screen, so the entry shows it.
minimised_help_and_scores_come_back() {
  set_dpi 120
  prepare_game
  start_game "$work/game" "$program"
  local main window row width name
  main=$(window_named Tessaline) || fail "no main window"
  "$screen_grab" --dealt "$main" "$work/dealt.png" || fail "no dealt grid"
  for entry in "2 241 Scores" "1 817 Help"; do
    read -r row width name <<<"$entry"
    choose_help_entry "$main" "$row"
    window=$(window_of_width "$width") || fail "Help > $name showed no window $width wide"
    wait_for_state "$window" Normal || fail "Help > $name: not shown"
    xdotool windowminimize --sync "$window"
    wait_for_state "$window" Iconic || fail "$name window not minimised"
    choose_help_entry "$main" "$row"
    wait_for_state "$window" Normal || fail "Help > $name left its minimised window so"
    xwininfo -id "$window" | grep -q IsViewable || fail "$name window restored but not mapped"
    for _ in $(seq 100); do
      [ "$(xdotool getactivewindow)" = "$window" ] && break
      sleep 0.02
    done
    [ "$(xdotool getactivewindow)" = "$window" ] || fail "restored $name window is not in front"
    choose_help_entry "$main" "$row"
    wait_for_state "$window" Hidden || fail "Help > $name did not close its shown window"
    # Qt makes a new X window for a window shown again after it was hidden.
    choose_help_entry "$main" "$row"
    window=$(window_of_width "$width") || fail "Help > $name did not show its closed window"
    wait_for_state "$window" Normal || fail "Help > $name showed its closed window minimised"
    echo "  $name window came back from the minimised state"
  done
  choose_game_exit "$main"
  expect_exit_zero "Game > Exit"
}

check "window at 120 DPI" opens_at_design_size_and_closes 120 566 "$screenshot"
check "window at 96 DPI" opens_at_design_size_and_closes 96 453
check "window inside the screen at 192 DPI" stays_inside_the_screen_at_192_dpi
check "File error box" file_error_ends_the_program
check "Qt's command-line options ignored" qt_options_are_ignored
check "double-click picks a die once" double_click_picks_once
check "minimised help and score windows come back from the menu" minimised_help_and_scores_come_back

report_checks
