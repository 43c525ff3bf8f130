#!/usr/bin/env bash
# The Debian package as a player gets it: it declares the libraries it needs, every file in it is
# readable by all, and unpacked anywhere (dpkg-deb -x) its launcher starts the game in a real X
# server from another folder, with a dealt grid; Game > Exit ends it with exit code 0, and the
# unpacked tree is left as it was. Usage: package_test.sh PACKAGE_FOLDER X_SESSION_HELPERS
set -euo pipefail
packages=$1
source "$2"

debs=("$packages"/tessaline_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "not one package in $packages: ${debs[*]}"
deb=${debs[0]}

declares_its_libraries() {
  local depends
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "  Depends: $depends"
  for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libjpeg62-turbo; do
    [[ ", $depends," == *", $library "* ]] || fail "Depends does not name $library"
  done
}

# Listed modes: the "other" read bit on everything, and search (x) on folders.
open_to_all_users() {
  local closed
  closed=$(dpkg-deb -c "$deb" | awk 'substr($1, 8, 1) != "r" || ($1 ~ /^d/ && substr($1, 10, 1) != "x")')
  [ -z "$closed" ] || fail "not open to all users: $closed"
}

root=$work/root
mkdir "$root" "$work/elsewhere" "$work/fb"
dpkg-deb -x "$deb" "$root"
listing() { find "$root" -printf '%p %s %m %T@\n' | sort; }
listing >"$work/listing-before"

# The screen, written by Xvfb as an XWD file; `xwd_header N` prints its N-th header field.
start_x_session 1600x1000 -fbdir "$work/fb"
screen=$work/fb/Xvfb_screen0
xwd_header() { od -An -v -tu4 --endian=big -j $(($1 * 4)) -N 4 "$screen" | tr -d ' '; }

# Sets x, y (the window's top-left corner on the screen) and height from xwininfo.
window_place() {
  eval "$(xwininfo -id "$1" | awk -F: '{ gsub(/ /, "", $2) }
    /Absolute upper-left X/ { print "x=" $2 } /Absolute upper-left Y/ { print "y=" $2 }
    /Height/ { print "height=" $2 }')"
}

# Prints the grid's cells (see grid_cells.awk) of the window at 120 DPI, where one design pixel
# is one screen pixel and the grid starts at (24, 64) below the menu bar.
grid_cells() {
  window_place "$1"
  local line=$(xwd_header 12) offset=$(($(xwd_header 0) + 12 * $(xwd_header 19)))
  local top=$((y + height - 532 + 64))
  od -An -v -tu4 -w"$line" -j $((offset + top * line)) -N $((8 * 52 * line)) "$screen" |
    awk -v left=$((x + 24)) -v pitch=52 -v size=50 -f "$(dirname "$0")/grid_cells.awk"
}

# Dealt: every cell shows a picture, there are two to six different ones, and some row holds more
# than one (the pictures before the first deal show one face a row).
is_dealt() {
  grep -q '!' <<<"$1" && return 1
  local kinds
  kinds=$(tr ' ' '\n' <<<"$1" | sort -u | wc -l)
  [ "$kinds" -ge 2 ] && [ "$kinds" -le 6 ] || return 1
  awk '{ for (i = 2; i <= NF; i++) if ($i != $1) found = 1 } END { exit !found }' <<<"$1"
}

plays_from_the_unpacked_launcher() {
  set_dpi 120
  xdotool mousemove 1599 999  # the pointer is drawn on the screen: keep it off the grid
  start_game "$work/elsewhere" "$root/usr/bin/tessaline"
  local window cells
  window=$(window_named Tessaline) || fail "no main window"
  for _ in $(seq 50); do
    cells=$(grid_cells "$window")
    is_dealt "$cells" && break
    sleep 0.1
  done
  is_dealt "$cells" || fail "no dealt grid on the screen; cell signatures:"$'\n'"$cells"
  # The desktop matches the window to the desktop entry by its class.
  local entry_class window_class
  entry_class=$(sed -n 's/^StartupWMClass=//p' "$root"/usr/share/applications/*.desktop)
  window_class=$(xprop -id "$window" WM_CLASS | sed 's/.*, "\(.*\)"$/\1/')
  [ "$window_class" = "$entry_class" ] ||
    fail "window class $window_class, the desktop entry says $entry_class"
  # Game > Exit: the menus have no shortcuts, so the title is clicked, then its last entry chosen.
  window_place "$window"
  xdotool mousemove --sync $((x + 20)) $((y + 8)) click 1
  sleep 0.3
  xdotool key Up Return
  expect_exit_zero "Game > Exit"
  [ -z "$(ls -A "$work/elsewhere")" ] || fail "files written where the game was started"
  listing | diff "$work/listing-before" - || fail "the unpacked tree changed"
}

check "declares its libraries" declares_its_libraries
check "open to all users" open_to_all_users
check "plays from the unpacked launcher" plays_from_the_unpacked_launcher
report_checks
