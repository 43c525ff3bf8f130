#!/usr/bin/env bash
# The Debian package as a player gets it: it declares the libraries it needs, every file in it is
# readable by all, and unpacked anywhere (dpkg-deb -x) its launcher starts the game in a real X
# server from another folder, replacing itself with the game, with a dealt grid; Game > Exit ends
# it with exit code 0, and the unpacked tree is left as it was; a broken data file is reported by
# the game's own box. The dealt grid is saved as a screenshot.
# Usage: package_test.sh PACKAGE_FOLDER X_SESSION_HELPERS SCREEN_GRAB SCREENSHOT_PNG
set -euo pipefail
packages=$1
source "$2"
screen_grab=$3
screenshot=$4

debs=("$packages"/tessaline_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "not one package in $packages: ${debs[*]}"
deb=${debs[0]}

declares_its_libraries() {
  local depends names
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "  Depends: $depends"
  # The package names, without versions (the first of alternatives).
  names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')
  # The libraries it links, the package of the X11 platform plugin that Qt loads (looked up
  # here: Debian 12 has it in libqt6gui6, others in qt6-qpa-plugins), the fonts of its windows.
  local plugin plugin_package
  plugin=$(find /usr/lib -path '*/qt6/plugins/platforms/libqxcb.so' -print -quit)
  [ -n "$plugin" ] || fail "no X11 platform plugin of Qt 6 on this machine"
  plugin_package=$(dpkg-query -S "$plugin" | sed 's/[:,].*//')
  echo "  the X11 platform plugin $plugin is in $plugin_package"
  for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libjpeg62-turbo \
    "$plugin_package" fonts-dejavu-core; do
    grep -qxF "$library" <<<"$names" || fail "Depends does not name $library"
  done
}

# Listed modes: the "other" read bit on everything, and search (x) on folders.
open_to_all_users() {
  local closed
  closed=$(dpkg-deb -c "$deb" |
    awk 'substr($1, 8, 1) != "r" || ($1 ~ /^d/ && substr($1, 10, 1) != "x")')
  [ -z "$closed" ] || fail "not open to all users: $closed"
}

root=$work/root
mkdir "$root" "$work/elsewhere"
dpkg-deb -x "$deb" "$root"
listing() { find "$root" -printf '%p %s %m %T@\n' | sort; }
listing >"$work/listing-before"

start_x_session 1600x1000

plays_from_the_unpacked_launcher() {
  set_dpi 120
  start_game "$work/elsewhere" "$root/usr/games/tessaline"
  local window
  window=$(window_named Tessaline) || fail "no main window"
  "$screen_grab" --dealt "$window" "$screenshot" || fail "no dealt grid"
  # The launcher replaces itself with the game: the process the desktop started owns the window,
  # so that what the desktop does to that process (end it, wait for it) reaches the game.
  local window_pid
  window_pid=$(xprop -id "$window" _NET_WM_PID | sed -n 's/.* = //p')
  [ "$window_pid" = "$game" ] || fail "the window is of process $window_pid, not of the started" \
    "process $game ($(readlink "/proc/$game/exe" || echo ended)), which did not become the game"
  # The desktop matches the window to the desktop entry by its class.
  local entry_class window_class
  entry_class=$(sed -n 's/^StartupWMClass=//p' "$root"/usr/share/applications/*.desktop)
  window_class=$(xprop -id "$window" WM_CLASS | sed 's/.*, "\(.*\)"$/\1/')
  [ "$window_class" = "$entry_class" ] ||
    fail "window class $window_class, the desktop entry says $entry_class"
  choose_game_exit "$window"
  [ -z "$(ls -A "$work/elsewhere")" ] || fail "files written where the game was started"
  listing | diff "$work/listing-before" - || fail "the unpacked tree changed"
}

# A broken file in the data folder is the game's to report, in its own box, as in any folder.
broken_data_file_goes_to_the_game() {
  local scores=$root/usr/share/tessaline/Scores.txt
  head -n 7 "$scores" >"$work/Scores.txt"
  cp "$work/Scores.txt" "$scores"
  start_game "$work/elsewhere" "$root/usr/games/tessaline"
  local box
  box=$(window_named "File error") || fail "no File error box"
  xdotool windowactivate --sync "$box" key Return
  expect_exit_zero "after the File error box"
}

check "declares its libraries" declares_its_libraries
check "open to all users" open_to_all_users
check "plays from the unpacked launcher" plays_from_the_unpacked_launcher
check "broken data file goes to the game" broken_data_file_goes_to_the_game
report_checks
