# SPDX-License-Identifier: MIT
# Shared helpers of the tests that run the game in a real X server (Xvfb with the openbox window
# manager). Source it from a bash script running with `set -euo pipefail`; it makes the scratch
# folder $work and removes it, with every process started here, on every way out. It brings the
# shell tests' harness (check.sh): a game that a case leaves running is ended with the case, and
# the game's output is shown when the case failed.
# Needs Xvfb, openbox, xdotool and xrdb.
source "$(dirname "${BASH_SOURCE[0]}")/check.sh"

work=$(mktemp -d)
# Process groups started by start_in_background; each is ended as a whole.
groups=()
cleanup() {
  for group in "${groups[@]}"; do kill -- "-$group" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# Waits up to 30 s for a file to be written.
wait_for_file() {
  for _ in $(seq 300); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

# start_in_background COMMAND...: runs the command in a process group of its own, whose id (the
# command's process id) is left in $started and ended by the cleanup.
start_in_background() {
  setsid "$@" &
  started=$!
  groups+=("$started")
}

# start_x_server WIDTHxHEIGHT [XVFB_OPTION...]: starts Xvfb with a screen of that size and depth 24,
# without a window manager, and points DISPLAY at it. Qt's own scaling is off, as the program
# wants it.
start_x_server() {
  local size=$1
  shift
  # Xvfb picks a free display itself and writes its number to the given descriptor.
  start_in_background Xvfb -displayfd 3 -screen 0 "${size}x24" -noreset -nolisten tcp "$@" \
    3>"$work/display" >"$work/xvfb.log" 2>&1
  wait_for_file "$work/display" || fail "Xvfb did not start"
  export DISPLAY=":$(cat "$work/display")"
  unset QT_QPA_PLATFORM QT_ENABLE_HIGHDPI_SCALING WAYLAND_DISPLAY
  # Nor the desktop of the session that runs the test: its platform theme, style or settings.
  unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP \
    DESKTOP_SESSION KDE_FULL_SESSION KDE_SESSION_VERSION GNOME_DESKTOP_SESSION_ID
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  # No session bus. Without an address at all, libdbus in a game that asks for the bus would
  # start dbus-launch, which outlives the test until it notices that the X server has gone. A
  # test that needs a bus starts its own and sets the address after this.
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus"
}

# start_x_session WIDTHxHEIGHT [XVFB_OPTION...]: start_x_server, then the openbox window manager.
start_x_session() {
  start_x_server "$@"
  # The games start once the window manager is up, so that it manages their windows from the first.
  start_in_background openbox --startup "sh -c 'echo up >$work/wm-ready'" \
    >"$work/openbox.log" 2>&1
  wait_for_file "$work/wm-ready" || fail "openbox did not start"
}

# set_dpi DPI: the density that Qt reads from the X resources for the next program started.
set_dpi() {
  echo "Xft.dpi: $1" | xrdb -override
}

# Waits (up to 20 s) for a visible window with exactly this title and prints its id. xdotool
# matches titles whatever their case, so that under Wine the main window's "Tessaline" would match
# a box captioned "tessaline", the program's name: the title is compared again.
window_named() {
  local id
  for _ in $(seq 1000); do
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
      [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && { echo "$id"; return 0; }
    done
    sleep 0.02
  done
  return 1
}

# Waits (up to 20 s) until no visible window has exactly this title.
window_gone() {
  for _ in $(seq 1000); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.02
  done
  return 1
}

# set_double_click_interval MS: Qt's double-click interval for the games started next in this
# shell (through $game_environment). Qt's X11 platform has no setting of its own for it (it keeps
# Qt's 400 ms), but Qt's KDE platform theme, built into Qt, reads it from kdeglobals: that file, in
# a folder of the scratch folder, is the only configuration the theme finds. The style stays
# Fusion, the one Qt's X11 platform takes, whatever styles the machine has. Measured by the X
# server's timestamps of the presses, two clicks on one spot within MS are one double-click
# however long a busy machine delays the second; presses on spots apart are never one, whatever
# their time.
set_double_click_interval() {
  mkdir -p "$work/kde"
  printf '[General]\nwidgetStyle=Fusion\n\n[KDE]\nDoubleClickInterval=%s\n' "$1" \
    >"$work/kde/kdeglobals"
  game_environment=(QT_QPA_PLATFORMTHEME=kde KDE_SESSION_VERSION=5 XDG_CONFIG_HOME="$work/kde"
    XDG_CONFIG_DIRS="$work/kde")
}

# start_game FOLDER PROGRAM [ARGUMENT...]: starts the program in that folder with those arguments
# and the variables of $game_environment, output in $work/game.log; its process id is left in
# $game.
game_environment=()
start_game() {
  local folder=$1
  shift
  start_in_background env "${game_environment[@]}" bash -c 'cd "$1" && shift && exec "$@"' bash \
    "$folder" "$@" >"$work/game.log" 2>&1
  game=$started
}

# close_box WINDOW: closes the window as its close box does (Alt+F4 in openbox). On a busy
# machine the key can reach openbox before the window is active, and then closes nothing; so the
# key is sent again, up to three times, while the game is still running.
close_box() {
  for _ in 1 2 3; do
    xdotool windowactivate --sync "$1" key --clearmodifiers alt+F4 2>/dev/null || true
    for _ in $(seq 30); do
      kill -0 "$game" 2>/dev/null || return 0
      sleep 0.1
    done
  done
}

# A fresh copy of the data folder $data for the next game, in $work/game.
prepare_game() {
  rm -rf "$work/game"
  cp -r "$data" "$work/game"
}

# The class of the game's main window, its menus and its boxes: tessaline, or under Wine
# tessaline.exe (set game_class before sourcing this).
game_class=${game_class:-tessaline}

# The ids of the visible windows of the game, one a line.
game_window_ids() {
  xdotool search --onlyvisible --class "^${game_class//./\\.}\$" 2>/dev/null || true
}

# The number of visible windows of the game.
game_window_count() { game_window_ids | wc -l; }

# wait_for_game_windows TEST N: waits (up to 20 s) until the number of the game's visible
# windows passes `[ COUNT TEST N ]`, e.g. -gt 1 for a menu or box more than the main window.
wait_for_game_windows() {
  for _ in $(seq 1000); do
    [ "$(game_window_count)" "$1" "$2" ] && return 0
    sleep 0.02
  done
  return 1
}

# scaled N: N pixels of the design at 120 pixels per inch, at the game's density $dpi (120 when
# unset).
scaled() { echo $((($1 * ${dpi:-120} + 60) / 120)); }

# open_game_menu WINDOW: opens the Game menu, with a click on its title since the menus have no
# shortcuts, and waits for it to open (one more visible window of the game). Where a box just
# answered may stay mapped for a moment (Wine's; game_boxes_linger=1), only the main window is
# waited for first. The pointer is moved without xdotool's --sync, which waits for the pointer to
# move, and so waits 15 s when it is already on the title from the game before: the X server
# handles the move and the click in turn anyway.
open_game_menu() {
  local before
  if [ -n "${game_boxes_linger:-}" ]; then
    wait_for_game_windows -le 1 || true
  fi
  before=$(game_window_count)
  xdotool mousemove --window "$1" "$(scaled 20)" "$(scaled 8)" click 1
  wait_for_game_windows -gt "$before" || fail "the Game menu did not open"
}

# The Game menu's entries, chosen with the keys: New, Reset, Exit.
choose_game_exit() {
  open_game_menu "$1"
  xdotool key Up Return
}
choose_game_new() {
  open_game_menu "$1"
  xdotool key Down Return
}

# Waits for the game to end and checks its exit code; the argument names the way out.
expect_exit_zero() {
  local code=0
  for _ in $(seq 200); do
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$game" 2>/dev/null && { kill -- "-$game"; fail "$1: the program did not end"; }
  wait "$game" || code=$?
  [ "$code" -eq 0 ] || fail "$1: exit code $code"
}

# The harness's hooks: the game that a case started ends with the case, as does each process
# group that the case put in case_groups (a compositor of its own); the game's output is shown
# when the case failed, and then case_failed_also runs when the script has set it.
case_groups=()
check_case_end() {
  local group
  for group in ${game:-} "${case_groups[@]}"; do kill -- "-$group" 2>/dev/null || true; done
}
check_case_failed() {
  sed 's/^/  game: /' "$work/game.log" 2>/dev/null || true
  if [ -n "${case_failed_also:-}" ]; then "$case_failed_also"; fi
}
