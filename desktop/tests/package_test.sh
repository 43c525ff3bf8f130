#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package as a player gets it: it declares the libraries it needs, every file in it is
# readable by all, and unpacked anywhere (dpkg-deb -x) its launcher starts the game in a real X
# server from another folder, replacing itself with the game, with a dealt grid; Game > Exit ends
# it with exit code 0, and the unpacked tree is left as it was; a broken data file is reported by
# the game's own box. The dealt grid is saved as a screenshot. It holds exactly the files listed
# below. Each check of the package's contents fails on a copy with a fault made in it.
# Usage: package_test.sh PACKAGE_FOLDER X_SESSION_HELPERS SCREEN_GRAB SCREENSHOT_PNG
set -euo pipefail
packages=$1
source "$2"
source "$(dirname "$0")/rebuilt_package.sh"
screen_grab=$3
screenshot=$4

debs=("$packages"/tessaline_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "not one package in $packages: ${debs[*]}"
deb=${debs[0]}

# declares_its_libraries DEB
declares_its_libraries() {
  local depends names
  depends=$(dpkg-deb -f "$1" Depends)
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

# open_to_all_users DEB: listed modes, the "other" read bit on everything, and search (x) on
# folders.
open_to_all_users() {
  local closed
  closed=$(dpkg-deb -c "$1" |
    awk 'substr($1, 8, 1) != "r" || ($1 ~ /^d/ && substr($1, 10, 1) != "x") {print $1, $6}')
  [ -z "$closed" ] || fail "not open to all users: $closed"
}

# holds_its_files DEB: the files of the package, no more and no fewer.
files=(
  usr/games/tessaline
  usr/libexec/tessaline/tessaline
  usr/share/applications/org.tessaline.Tessaline.desktop
  usr/share/doc/tessaline/changelog.gz
  usr/share/doc/tessaline/copyright
  usr/share/icons/hicolor/16x16/apps/org.tessaline.Tessaline.png
  usr/share/icons/hicolor/24x24/apps/org.tessaline.Tessaline.png
  usr/share/icons/hicolor/32x32/apps/org.tessaline.Tessaline.png
  usr/share/icons/hicolor/48x48/apps/org.tessaline.Tessaline.png
  usr/share/icons/hicolor/64x64/apps/org.tessaline.Tessaline.png
  usr/share/icons/hicolor/128x128/apps/org.tessaline.Tessaline.png
  usr/share/icons/hicolor/256x256/apps/org.tessaline.Tessaline.png
  usr/share/icons/hicolor/scalable/apps/org.tessaline.Tessaline.svg
  usr/share/lintian/overrides/tessaline
  usr/share/man/man6/tessaline.6.gz
  usr/share/metainfo/org.tessaline.Tessaline.metainfo.xml
  usr/share/tessaline/Scores.txt
  usr/share/tessaline/dices/dice1.jpg
  usr/share/tessaline/dices/dice2.jpg
  usr/share/tessaline/dices/dice3.jpg
  usr/share/tessaline/dices/dice4.jpg
  usr/share/tessaline/dices/dice5.jpg
  usr/share/tessaline/dices/dice6.jpg
  usr/share/tessaline/help.txt
)
holds_its_files() {
  local held differences
  held=$(dpkg-deb -c "$1" | awk '$1 !~ /^d/ {sub(/^\.\//, "", $6); print $6}' | LC_ALL=C sort)
  differences=$(LC_ALL=C comm -3 <(printf '%s\n' "${files[@]}" | LC_ALL=C sort) - <<<"$held" |
    sed 's/^\t/extra: /; t; s/^/missing: /' | paste -sd ' ')
  [ -z "$differences" ] || fail "the package's files differ: $differences"
}

check "declares its libraries" declares_its_libraries "$deb"
check "open to all users" open_to_all_users "$deb"
check "holds its files" holds_its_files "$deb"

# Each row: the check | the fault, as made in the package's root | what the check must say, all of
# it.
faults=(
  "holds_its_files|rm usr/share/tessaline/dices/dice6.jpg|the package's files differ: missing: usr/share/tessaline/dices/dice6.jpg"
  "holds_its_files|cp usr/share/tessaline/help.txt usr/share/tessaline/help.txt~|the package's files differ: extra: usr/share/tessaline/help.txt~"
  "open_to_all_users|chmod 0640 usr/share/tessaline/Scores.txt|not open to all users: -rw-r----- ./usr/share/tessaline/Scores.txt"
  "open_to_all_users|chmod 0754 usr/share/tessaline/dices|not open to all users: drwxr-xr-- ./usr/share/tessaline/dices/"
  "declares_its_libraries|sed -i 's/libjpeg62-turbo[^,]*, //; s/, libjpeg62-turbo[^,]*//' DEBIAN/control|Depends does not name libjpeg62-turbo"
)
# fails_on CHECK MAKE WANT: the check fails on a copy of the package with the fault made in it, by
# its exit code, and says exactly what is wrong.
fails_on() {
  local check=$1 make=$2 want=$3
  mkdir -p "$work/faulty"
  rebuilt_package "$deb" "$work/faulty" "$make"
  ! ("$check" "$work/faulty/rebuilt.deb") >"$work/out" || fail "the check passed"
  [ "$(tail -n 1 "$work/out")" = "FAIL: $want" ] ||
    fail "the check does not say \"$want\": $(cat "$work/out")"
  echo "  $(tail -n 1 "$work/out")"
}
for row in "${faults[@]}"; do
  IFS='|' read -r check_name make want <<<"$row"
  check "$check_name fails on: $make" fails_on "$check_name" "$make" "$want"
done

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
  expect_exit_zero "Game > Exit"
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

check "plays from the unpacked launcher" plays_from_the_unpacked_launcher
check "broken data file goes to the game" broken_data_file_goes_to_the_game
report_checks
