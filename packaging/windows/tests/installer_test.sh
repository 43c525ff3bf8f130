#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows release under Wine, in a real X server (Xvfb with openbox) and a fresh Wine prefix
# of its own: the installer installs silently, and shows its version and our name on its pages;
# the game, started from its Start-menu shortcut, deals its grid from the die pictures, plays a
# pair and ends with exit code 0 at 96, 120, 144 and 192 DPI, at its designed size; a missing
# picture brings the error report, whose Abort ends with 0; the first box of a failed start shows
# the game's icon; hostile data files are each answered with a box. The installer and the
# uninstaller ask for a running game to be closed and change nothing until it is; an uninstall
# that cannot remove a file says so and keeps what another try needs; an upgrade removes what only
# the older release had, by the list that the installation keeps; an install folder too long for
# the game is refused, one at the limit works; the uninstaller keeps a folder that holds the
# player's own files, and otherwise leaves nothing behind.
# Every process started here, Wine's server included, ends on every way out.
# Usage: installer_test.sh SETUP.exe PORTABLE.zip GRID_PROBE HOSTILE_PICTURES OUT_FOLDER HELPERS
#   GRID_PROBE        packaging/windows/tests/grid_probe, built for this machine
#   HOSTILE_PICTURES  the folder of the pictures that tools/hostile_pictures writes (the build
#                     makes them beside grid_probe)
#   OUT_FOLDER        where the hostile-input table (wine-hostile.txt) is written
#   HELPERS           the folder of the test's Windows programs (run_shortcut.exe,
#                     dialog_probe.exe, hold_file.exe), built with the release
set -euo pipefail
setup=$(realpath "$1")
zip=$(realpath "$2")
probe=$(realpath "$3")
hostile_pictures=$(realpath "$4")
out=$5
helpers=$(realpath "$6")
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"

# The game's windows all have the class tessaline.exe; a box just answered may stay mapped for a
# moment.
game_class=tessaline.exe
game_boxes_linger=1
source "$root/testsupport/shell/x_session.sh"
source "$root/testsupport/wine/wine_prefix.sh"
# The prefix is fresh and lives in the scratch folder, as does everything Wine writes.
start_wine_session "$work"
wine --version
begin=$(date +%s)
make_wine_prefix "$WINEPREFIX"
end_wine
echo "  fresh prefix in $(($(date +%s) - begin)) s"

# Under Wine, `start /wait` returns as soon as the shell has handed a shortcut on: run_shortcut.exe
# starts the shortcut's program in its working folder as the shell does, and returns its exit code.
run_shortcut="$helpers/run_shortcut.exe"

# Wine names the Windows user after the Unix one.
user=$(id -un)
install_dir="$WINEPREFIX/drive_c/users/$user/AppData/Local/Programs/Tessaline"
install_windows="C:\\users\\$user\\AppData\\Local\\Programs\\Tessaline"
start_menu="$WINEPREFIX/drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
shortcut="$start_menu/Tessaline.lnk"
shortcut_windows="C:\\users\\$user\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Tessaline.lnk"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tessaline'
version=$(basename "$setup" | sed -n 's/^tessaline-\(.*\)-win64-setup\.exe$/\1/p')
setup_title="Tessaline $version Setup"
uninstall_title="Tessaline $version Uninstall"
# What the installation keeps besides the zip's tree.
kept=(uninstall.exe uninstall.lst)

# Every file of the prefix's drive, for the uninstaller's check.
drive_files() {
  (cd "$WINEPREFIX/drive_c" && find . \( -type f -o -type l \) | LC_ALL=C sort)
}

# The zip's files and folders, as paths inside its top folder.
zip_files() {
  unzip -Z1 "$zip" | grep -v '/$' | sed 's|^[^/]*/||' | LC_ALL=C sort
}
zip_folders() {
  unzip -Z1 "$zip" | grep '/$' | sed -e 's|^[^/]*/||' -e 's|/$||' | grep -v '^$' | LC_ALL=C sort
}

# The installed tree is the zip's, with what the installation keeps besides.
installed_as_zipped() {
  local exclude=() name
  for name in "${kept[@]}"; do exclude+=(! -name "$name"); done
  diff <(zip_files) \
    <(cd "$install_dir" && find . -type f "${exclude[@]}" | sed 's|^\./||' | LC_ALL=C sort) ||
    fail "the installed files differ from the zip's"
}

# The texts of the installer's (or uninstaller's) windows captioned $1, one a line, read inside
# Wine by dialog_probe.exe; and a press of the button $2 of such a window.
dialog_texts() {
  wine "$helpers/dialog_probe.exe" texts "$1" 2>/dev/null | tr -d '\r'
}
press() {
  wine "$helpers/dialog_probe.exe" click "$1" "$2" 2>/dev/null || fail "no button $2 in $1"
}
# dialog_says TITLE TEXT: waits (up to 30 s) for a window captioned TITLE to show TEXT, and
# prints its texts.
dialog_says() {
  local texts=
  for _ in $(seq 60); do
    texts=$(dialog_texts "$1") || true
    grep -qF -- "$2" <<<"$texts" && { echo "$texts"; return 0; }
    sleep 0.5
  done
  echo "$texts" | sed 's/^/  shown: /'
  return 1
}
# ends PROCESS WHAT: waits (up to 60 s) for a process started in the background, and prints its
# exit code.
ends() {
  for _ in $(seq 600); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$1" 2>/dev/null && fail "$2 did not end"
  local code=0
  wait "$1" || code=$?
  echo "$code"
}

# The uninstaller run in place (_?=), so that its exit code is its own: the usual way it first
# copies itself to the temporary folder and ends at once.
uninstall_in_place() {
  wine "$install_dir/uninstall.exe" /S "_?=$install_windows"
}

# set_log_pixels DPI: Wine's density, read by the next program after the server restarts.
set_log_pixels() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  end_wine
}

# Waits (up to 60 s: a loaded machine may take long to start Wine's programs) for a box of the
# game and prints its id: a visible window of the game captioned otherwise than the main window,
# and not a menu (which Wine maps as a window of the same caption that the window manager does
# not manage: override-redirect).
box_window() {
  local id
  for _ in $(seq 1200); do
    for id in $(game_window_ids); do
      local name
      name=$(xdotool getwindowname "$id" 2>/dev/null) || continue
      [ -n "$name" ] && [ "$name" != Tessaline ] || continue
      xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: no' || continue
      echo "$id"
      return 0
    done
    sleep 0.05
  done
  return 1
}

# What a case that waited in vain can tell: the X windows of Wine's programs, and the processes
# of this test's Wine prefix (its server and programs), found by their environment.
show_windows_and_programs() {
  xwininfo -root -tree | grep -i '\.exe' | sed 's/^ */  window: /' || true
  local pid
  for pid in $(grep -lzx "WINEPREFIX=$WINEPREFIX" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3); do
    ps -o pid=,stat=,etime=,args= -p "$pid" | sed 's/^/  process: /' || true
  done
}

# box_text WINDOW: the box's caption and text, as Ctrl+C copies them, on one line.
box_text() {
  printf '' | xclip -selection clipboard
  xdotool windowactivate --sync "$1" key --clearmodifiers ctrl+c 2>/dev/null || true
  local text=
  for _ in $(seq 50); do
    text=$(timeout 5 xclip -o -selection clipboard 2>/dev/null | tr -d '\r' | grep -v '^-*$' |
      grep -v '^Press \|^OK *Abort' | paste -sd ' ') || true
    [ -n "$text" ] && break
    sleep 0.1
  done
  echo "$text"
}

dpi=96

# play_a_pair WINDOW: the grid is dealt from the pictures; two side-neighbours of the same face
# picked with the mouse and "Done" pressed empty their cells.
play_a_pair() {
  local words
  read -r -a words < <("$probe" dealt "$dpi" "$1" "$work/dealt-$dpi.png") ||
    fail "no dealt grid at $dpi DPI"
  # pair R1 C1 X1 Y1 R2 C2 X2 Y2 done X Y: clicks on spots apart, which are never a double-click.
  xdotool mousemove --window "$1" "${words[3]}" "${words[4]}" click 1 \
    mousemove --window "$1" "${words[7]}" "${words[8]}" click 1 \
    mousemove --window "$1" "${words[10]}" "${words[11]}" click 1
  "$probe" emptied "$dpi" "$1" "${words[1]}" "${words[2]}" "${words[5]}" "${words[6]}" ||
    fail "the pair at (${words[1]}, ${words[2]}) and (${words[5]}, ${words[6]}) did not leave the grid"
}

# ---- Install ----

installs_silently() {
  wine "$setup" /S || fail "the installer failed"
  [ -f "$install_dir/tessaline.exe" ] || fail "nothing installed in $install_dir"
  # The installed tree is the zip's, and the uninstaller.
  installed_as_zipped
  [ -f "$install_dir/uninstall.exe" ] || fail "no uninstaller"
  # The list of the installed files: the zip's files, then its folders from the deepest up.
  diff <({ zip_files; zip_folders | sed 's|$|/|'; } | tr / '\\' | LC_ALL=C sort) \
    <(tr -d '\r' <"$install_dir/uninstall.lst" | LC_ALL=C sort) ||
    fail "uninstall.lst does not list the zip's tree"
  [ -f "$shortcut" ] || fail "no Start-menu shortcut"
  local entry
  entry=$(wine reg query "$uninstall_key" 2>/dev/null | tr -d '\r')
  for value in "DisplayName    REG_SZ    Tessaline" "DisplayVersion    REG_SZ    $version" \
    "Publisher    REG_SZ    The Tessaline developers" \
    "DisplayIcon    REG_SZ    $install_windows\\tessaline.exe,0" \
    "UninstallString    REG_SZ    \"$install_windows\\uninstall.exe\""; do
    grep -qF -- "$value" <<<"$entry" || fail "Add/Remove Programs entry lacks: $value"
  done
  echo "  installed: $(du -sk "$install_dir" | cut -f1) KiB in $install_windows"
}

# ---- The game from its shortcut ----

# Through Wine's own shell (`start`), which resolves the shortcut as Explorer does: it deals, so
# the working folder holds the data; Game > Exit ends it (the shell gives no exit code).
starts_through_the_shell() {
  dpi=96
  set_log_pixels "$dpi"
  start_game "$work" wine start /unix "$shortcut"
  local window
  window=$(window_named Tessaline) || fail "no main window"
  play_a_pair "$window"
  choose_game_exit "$window"
  for _ in $(seq 100); do
    [ -z "$(game_window_ids)" ] && return 0
    sleep 0.1
  done
  fail "the game's windows stay after Game > Exit"
}

# plays_at DPI: started from the shortcut at that density: the designed size, a dealt grid, a
# pair played, Game > Exit with exit code 0.
plays_at() {
  dpi=$1
  set_log_pixels "$dpi"
  local begin
  begin=$(date +%s%N)
  start_game "$work" wine "$run_shortcut" "$shortcut_windows"
  local window
  window=$(window_named Tessaline) || fail "no main window at $dpi DPI"
  echo "  window shown after $((($(date +%s%N) - begin) / 1000000)) ms"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  echo "  window $WIDTH x $HEIGHT at $dpi DPI"
  [ "$WIDTH" -eq "$(scaled 566)" ] || fail "window $WIDTH wide at $dpi DPI, expected $(scaled 566)"
  local menu=$((HEIGHT - $(scaled 532)))
  [ "$menu" -gt 0 ] && [ "$menu" -le "$(scaled 40)" ] ||
    fail "window $HEIGHT high at $dpi DPI: expected the client area $(scaled 532) and a menu bar"
  play_a_pair "$window"
  choose_game_exit "$window"
  expect_exit_zero "Game > Exit at $dpi DPI"
}

# pictures_one_to_one DPI: the dealt grid that plays_at saw at that density (the X server's picture
# of the window) shows every cell's die picture one picture pixel per screen pixel, centred in its
# cell and clipped, and the board's outline whole; the client area has its designed size
# (board_check, built beside the real-window tests of this build).
pictures_one_to_one() {
  local board_check="$(dirname "$probe")/../../../ui/tests/real_x/board_check"
  [ -x "$board_check" ] || fail "no board_check at $board_check"
  [ -f "$work/dealt-$1.png" ] || fail "no screenshot of the dealt grid at $1 DPI"
  "$board_check" "$work/dealt-$1.png" "$1" "$install_dir/dices" --window 1 >"$work/board-$1.txt" ||
    { sed 's/^/  /' "$work/board-$1.txt"; fail "the pictures do not show one to one at $1 DPI"; }
  grep -E '^(cells matched|client area)' "$work/board-$1.txt" | sed 's/^/  /'
}

# Without dices/dice3.jpg: the deal at the start and Game > New each show the error report with
# the picture's Windows path; OK goes on, Abort ends with exit code 0.
missing_picture_reports() {
  dpi=120
  set_log_pixels "$dpi"
  mv "$install_dir/dices/dice3.jpg" "$work/dice3.jpg"
  start_game "$work" wine "$run_shortcut" "$shortcut_windows"
  local box text window
  box=$(box_window) || fail "no error report at the start"
  xdotool windowactivate --sync "$box" key Return
  window=$(window_named Tessaline) || fail "no main window"
  choose_game_new "$window"
  box=$(box_window) || fail "no error report after Game > New"
  text=$(box_text "$box")
  echo "  $text"
  local want="Unable to open file \"$install_windows\\dices\\dice3.jpg\": File not found."
  grep -qF -- "$want" <<<"$text" || fail "the report does not say: $want"
  # Abort is the button after OK.
  xdotool windowactivate --sync "$box" key Tab Return
  expect_exit_zero "Abort"
  mv "$work/dice3.jpg" "$install_dir/dices/dice3.jpg"
}

# ---- Hostile data files ----

# How a case makes its copy of the data hostile; each runs inside the copy.
link() { rm -rf "$2" && ln -s "$1" "$2"; }
folder() { rm -rf "$1" && mkdir "$1"; }
big() { rm -f "$1" && truncate -s "$2" "$1"; }
picture() { cp "$hostile_pictures/$1" "$2"; }

# The terminal is refused as not a regular file where the run has one, and fails to open (no such
# device) where it has none, as in CI: either way help.txt is named and nothing is read.
# Each row: what is in the data folder | how it is made | what the first box must say | "new"
# when the box is to be measured after Game > New too (for one picture). COM1 is left out: Wine opens it as the machine's /dev/ttyS0, and
# that open may wait for the line (once no box came within 20 s, in two other runs it came within
# 1 s), which says more about the machine's serial port than about the game.
cases=(
  "help.txt is the NUL device|link /dev/null help.txt|help.txt\": not a regular file.|"
  "help.txt is the CON device (the terminal)|link /dev/tty help.txt|Unable to open file \"help.txt\": |"
  "dices/dice1.jpg is the NUL device|link /dev/null dices/dice1.jpg|dice1.jpg\": not a regular file.|"
  "a folder named Scores.txt|folder Scores.txt|not a regular file.|"
  "a 200 MB help.txt|big help.txt 200M|help.txt\": larger than 4 MiB.|"
  "a progressive grey 8192 × 8192 JPEG of 694 scans as dice3.jpg|picture scans694_8192.jpg dices/dice3.jpg|dice3.jpg|new"
  "a progressive arithmetic JPEG claiming 65330 × 969 as dice3.jpg|picture arith_65330x969.jpg dices/dice3.jpg|dice3.jpg|"
  "an 8000 × 8000 photo as dice5.jpg|picture photo_8000.jpg dices/dice5.jpg|dice5.jpg|"
  "a 4096 × 4096 JPEG of 694 scans as dice3.jpg|picture scans694_4096.jpg dices/dice3.jpg|dice3.jpg|"
  "an arithmetic JPEG claiming 5600 × 5600 as dice3.jpg|picture arith_5600x5600.jpg dices/dice3.jpg|dice3.jpg|"
  "a 4:4:4 progressive JPEG claiming 5600 × 5600 as dice3.jpg|picture progressive_5600.jpg dices/dice3.jpg|dice3.jpg|"
)

# answers NAME PREPARE WANT STEPS: the installed program in a hostile copy of the data.
answers() {
  local name=$1 prepare=$2 want=$3 steps=$4
  local folder="$work/case"
  rm -rf "$folder"
  mkdir "$folder"
  cp -r "$install_dir/Scores.txt" "$install_dir/help.txt" "$install_dir/dices" "$folder/"
  (cd "$folder" && eval "$prepare")
  local begin box text at_start after_new=-
  begin=$(date +%s%N)
  start_game "$folder" wine "$install_dir/tessaline.exe"
  box=$(box_window) || {
    echo "| $name | no box within 60 s | - | - |" >>"$table"
    show_windows_and_programs
    fail "no box"
  }
  at_start=$((($(date +%s%N) - begin) / 1000000))
  if [ "$steps" = new ]; then
    # OK: the game goes on with the cell it could not show; Game > New reads the pictures again,
    # and the text is read from that box. The deal reports its error once: were there another
    # box, the Game menu would not open.
    xdotool windowactivate --sync "$box" key Return
    local window
    window=$(window_named Tessaline) || fail "no main window after OK"
    begin=$(date +%s%N)
    choose_game_new "$window"
    box=$(box_window) || fail "no box after Game > New"
    after_new=$((($(date +%s%N) - begin) / 1000000))
  fi
  text=$(box_text "$box")
  local folder_windows="Z:${folder//\//\\}"
  [ "$after_new" = - ] || after_new="$after_new ms"
  printf '| %s | %s | %s ms | %s |\n' "$name" "${text//"$folder_windows"/<folder>}" \
    "$at_start" "$after_new" >>"$table"
  grep -qF -- "$want" <<<"$text" || fail "the box does not say: $want"
  # The error report ends with Abort (the button after OK), a file error box with OK.
  if grep -q '^tessaline ' <<<"$text"; then
    xdotool windowactivate --sync "$box" key Tab Return
  else
    xdotool windowactivate --sync "$box" key Return
  fi
  expect_exit_zero "the box of: $name"
}

# The start with the data as it comes, for comparison with the times of the boxes.
starts_with_the_data_as_it_comes() {
  local folder="$work/case" begin
  rm -rf "$folder"
  mkdir "$folder"
  cp -r "$install_dir/Scores.txt" "$install_dir/help.txt" "$install_dir/dices" "$folder/"
  begin=$(date +%s%N)
  start_game "$folder" wine "$install_dir/tessaline.exe"
  local window
  window=$(window_named Tessaline) || fail "no main window"
  printf '| the data as it comes | main window | %s ms | - |\n' \
    "$((($(date +%s%N) - begin) / 1000000))" >>"$table"
  choose_game_exit "$window"
  expect_exit_zero "Game > Exit"
}

# ---- The installer's pages ----

# The installer names its version in its title and on its pages, and us instead of NSIS; on the
# folder's page it refuses a folder too long for the game, and stays there; Cancel ends it without
# a change.
shows_version_and_name() {
  start_in_background wine "$setup"
  local installer=$started texts
  texts=$(dialog_says "$setup_title" \
    "Please review the license terms before installing Tessaline $version.") ||
    fail "no licence page captioned $setup_title"
  grep -qxF "The Tessaline developers" <<<"$texts" || fail "our name is not on the page"
  ! grep -qi nullsoft <<<"$texts" || fail "the page names NSIS: $(grep -i nullsoft <<<"$texts")"
  press "$setup_title" "I Agree"
  dialog_says "$setup_title" "Setup will install Tessaline $version in the following folder." \
    >/dev/null || fail "no folder page naming the version"
  local too_long
  too_long=$(long_folder $(($(folder_limit) + 1)))
  wine "$helpers/dialog_probe.exe" type "$setup_title" "$too_long" 2>/dev/null ||
    fail "no folder box on the page"
  press "$setup_title" Install
  dialog_says "$setup_title" "The folder is too long for Tessaline" | grep -qF "$too_long" ||
    fail "no refusal naming the folder"
  press "$setup_title" OK
  dialog_says "$setup_title" "Setup will install Tessaline $version in the following folder." \
    >/dev/null || fail "the folder's page did not stay"
  [ ! -e "$(unix_path "$too_long")" ] || fail "the installer wrote into the folder it refused"
  press "$setup_title" Cancel
  dialog_says "$setup_title" "Are you sure you want to quit Tessaline $version Setup?" \
    >/dev/null || fail "no question on Cancel"
  press "$setup_title" Yes
  ends "$installer" "the installer" >/dev/null
}

# ---- The first box's icon ----

# A start without help.txt: its box comes before the main window, and shows the game's icon (the
# application's, as the main window does), not a generic one.
first_box_shows_the_icon() {
  local folder="$work/case"
  rm -rf "$folder"
  mkdir "$folder"
  cp -r "$install_dir/Scores.txt" "$install_dir/dices" "$folder/"
  start_game "$folder" wine "$install_dir/tessaline.exe"
  local box window box_icon window_icon
  box=$(box_window) || fail "no box for the missing help.txt"
  box_icon=$(xprop -id "$box" -notype _NET_WM_ICON)
  xdotool windowactivate --sync "$box" key Return
  window=$(window_named Tessaline) || fail "no main window after the box"
  window_icon=$(xprop -id "$window" -notype _NET_WM_ICON)
  grep -q '^_NET_WM_ICON = ' <<<"$window_icon" || fail "the main window has no icon: $window_icon"
  [ "$box_icon" = "$window_icon" ] ||
    fail "the first box shows another icon than the main window: ${box_icon:0:80}"
  choose_game_exit "$window"
  expect_exit_zero "Game > Exit"
}

# ---- A running game ----

# start_installed_game: the installed game, started in its folder, with its main window in
# $window.
start_installed_game() {
  start_game "$install_dir" wine "$install_dir/tessaline.exe"
  window=$(window_named Tessaline) || fail "no main window"
}

# Nothing in the install folder changed since the file $1 was made.
unchanged_since() {
  local changed
  changed=$(find "$install_dir" -newer "$1" | head -n 5)
  [ -z "$changed" ] || fail "changed while the game ran: $changed"
  installed_as_zipped
}

# The installer, silent, ends with 2 while the game runs; shown, it asks for the game to be
# closed, and goes on once it is and Retry is chosen.
installing_while_running() {
  start_installed_game
  touch -d '-1 second' "$work/stamp"
  local code=0
  wine "$setup" /S || code=$?
  [ "$code" -eq 2 ] || fail "the silent installer ended with $code while the game ran, not 2"
  unchanged_since "$work/stamp"
  start_in_background wine "$setup"
  local installer=$started
  dialog_says "$setup_title" "Tessaline is running. Close it, then choose Retry." >/dev/null ||
    fail "the installer did not ask for the game to be closed"
  choose_game_exit "$window"
  expect_exit_zero "Game > Exit"
  press "$setup_title" Retry
  dialog_says "$setup_title" "Please review the license terms" >/dev/null ||
    fail "the installer did not go on after Retry"
  press "$setup_title" Cancel
  press "$setup_title" Yes
  ends "$installer" "the installer" >/dev/null
  unchanged_since "$work/stamp"
}

# The uninstaller, silent, ends with 2 while the game runs and removes nothing; shown, it asks for
# the game to be closed, and Cancel ends it without a change.
uninstalling_while_running() {
  start_installed_game
  touch -d '-1 second' "$work/stamp"
  local code=0
  uninstall_in_place || code=$?
  [ "$code" -eq 2 ] || fail "the silent uninstaller ended with $code while the game ran, not 2"
  unchanged_since "$work/stamp"
  wine "$install_dir/uninstall.exe"
  dialog_says "$uninstall_title" "Tessaline is running. Close it, then choose Retry." >/dev/null ||
    fail "the uninstaller did not ask for the game to be closed"
  press "$uninstall_title" Cancel
  for _ in $(seq 100); do
    dialog_texts "$uninstall_title" >/dev/null || break
    sleep 0.2
  done
  unchanged_since "$work/stamp"
  wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "the Add/Remove Programs entry went"
  choose_game_exit "$window"
  expect_exit_zero "Game > Exit"
}

# A file that another program holds open cannot go: the silent uninstaller ends with 2, the
# shown one names the file and does not report success; the uninstaller, its list, the shortcut
# and the Add/Remove Programs entry stay for another try. An install afterwards makes the tree
# whole again.
uninstall_names_what_stays() {
  start_in_background wine "$helpers/hold_file.exe" "$install_windows\\libjpeg-62.dll" \
    >"$work/hold.log" 2>&1
  local holder=$started
  # Ended with the case, as a game is (x_session.sh).
  game=$holder
  wait_for_file "$work/hold.log" && grep -q held "$work/hold.log" ||
    fail "hold_file did not hold the DLL: $(cat "$work/hold.log")"
  local code=0
  uninstall_in_place || code=$?
  [ "$code" -eq 2 ] || fail "the silent uninstaller ended with $code, not 2"
  local file
  for file in libjpeg-62.dll uninstall.exe uninstall.lst; do
    [ -f "$install_dir/$file" ] || fail "$file went"
  done
  [ ! -e "$install_dir/tessaline.exe" ] || fail "the other files stayed too"
  [ -f "$shortcut" ] || fail "the shortcut went"
  wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "the Add/Remove Programs entry went"
  # Started by its Windows path, as the shell starts it, the uninstaller names its folder so.
  wine "$install_windows\\uninstall.exe"
  dialog_says "$uninstall_title" "will be uninstalled from the following folder" >/dev/null ||
    fail "no confirmation page"
  press "$uninstall_title" Uninstall
  dialog_says "$uninstall_title" "could not be removed, as a program is using them:" |
    grep -qF "$install_windows\\libjpeg-62.dll" || fail "the box does not name the DLL"
  press "$uninstall_title" OK
  local texts
  texts=$(dialog_says "$uninstall_title" "Uninstall was not completed successfully.") ||
    fail "the uninstaller does not say that it failed"
  ! grep -qF "Uninstall was completed successfully" <<<"$texts" || fail "it reports success"
  # After an abort only Cancel ends it (Close stays disabled).
  press "$uninstall_title" Cancel
  kill -- "-$holder" 2>/dev/null || true
  wait "$holder" 2>/dev/null || true
  wineserver -w
  wine "$setup" /S || fail "the install after it failed"
  installed_as_zipped
}

# ---- Upgrade ----

# An older release's list names files that this release lacks: the install removes them (and
# their folder, now empty), keeps a file of the player's own and anything the list names outside
# the install folder, and leaves the list of this release.
upgrade_removes_what_only_the_older_had() {
  mkdir -p "$install_dir/old"
  touch "$install_dir/old-only.dll" "$install_dir/old/old.txt" "$install_dir/mine.txt" \
    "$install_dir/../outside.txt"
  printf 'old-only.dll\r\nold\\old.txt\r\nold\\\r\n..\\outside.txt\r\nC:\\outside.txt\r\n' \
    >>"$install_dir/uninstall.lst"
  wine "$setup" /S || fail "the upgrade failed"
  [ ! -e "$install_dir/old-only.dll" ] || fail "old-only.dll stays"
  [ ! -e "$install_dir/old" ] || fail "the folder old stays"
  [ -f "$install_dir/mine.txt" ] || fail "the player's own file went"
  [ -f "$install_dir/../outside.txt" ] || fail "a file outside the install folder went"
  rm "$install_dir/mine.txt" "$install_dir/../outside.txt"
  installed_as_zipped
  ! grep -q old "$install_dir/uninstall.lst" || fail "the list still names the older files"
}

# ---- The install folder's length ----

# A Windows path of exactly $1 characters below C:\.
long_folder() {
  local path='C:\long' part
  while [ ${#path} -lt "$1" ]; do
    part=$(printf 'f%.0s' $(seq 60))
    path="$path\\${part:0:$(($1 - ${#path} - 1))}"
  done
  echo "$path"
}
unix_path() {
  local path=${1#C:}
  echo "$WINEPREFIX/drive_c${path//\\//}"
}

# The longest install folder in which every file of the tree can be opened (MAX_PATH, 260
# characters with the closing NUL).
folder_limit() {
  local longest
  longest=$(zip_files | awk '{ if (length > n) n = length } END { print n }')
  echo $((259 - 1 - longest))
}

# One character more than the limit is refused: the silent install ends with 2 and writes
# nothing. At the limit it installs, and the game starts from its shortcut and ends with 0.
long_folder_refused() {
  local limit code=0
  limit=$(folder_limit)
  local too_long at_limit
  too_long=$(long_folder $((limit + 1)))
  at_limit=$(long_folder "$limit")
  wine "$setup" /S "/D=$too_long" || code=$?
  [ "$code" -eq 2 ] || fail "a folder of $((limit + 1)) characters: exit code $code, not 2"
  [ ! -e "$(unix_path "$too_long")/tessaline.exe" ] || fail "installed into it anyway"
  wine "$setup" /S "/D=$at_limit" || fail "a folder of $limit characters was refused"
  echo "  $limit characters at most"
  dpi=120
  start_game "$work" wine "$run_shortcut" "$shortcut_windows"
  local window
  window=$(window_named Tessaline) || fail "no main window in the folder at the limit"
  play_a_pair "$window"
  choose_game_exit "$window"
  expect_exit_zero "Game > Exit in the folder at the limit"
  wine "$(unix_path "$at_limit")/uninstall.exe" /S
  wineserver -w
  [ ! -e "$(unix_path "$at_limit")" ] || fail "the uninstaller left the long folder"
  rm -rf "$WINEPREFIX/drive_c/long"
  wine "$setup" /S || fail "the install into the usual folder failed"
  installed_as_zipped
}

# ---- Uninstall ----

# A folder that holds a file of the player's own stays, with that file only.
uninstall_keeps_the_players_files() {
  mkdir -p "$install_dir/dices"
  touch "$install_dir/dices/my-die.jpg"
  wine "$install_dir/uninstall.exe" /S
  wineserver -w
  diff <(echo ./dices/my-die.jpg) <(cd "$install_dir" && find . -type f) ||
    fail "the uninstaller left other files, or removed the player's"
  ! wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "the Add/Remove Programs entry stays"
  rm -r "$install_dir"
  wine "$setup" /S || fail "the install after it failed"
  installed_as_zipped
}

uninstalls_without_a_trace() {
  wine "$install_dir/uninstall.exe" /S
  # The uninstaller runs from a copy of itself in the temporary folder: wait for every program.
  wineserver -w
  [ ! -e "$install_dir" ] || fail "the install folder stays: $(find "$install_dir" | head -n 5)"
  [ ! -e "$shortcut" ] || fail "the Start-menu shortcut stays"
  ! wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "the Add/Remove Programs entry stays"
  end_wine
  # NSIS leaves the uninstaller's own copy in the temporary folder, as on Windows.
  local left
  left=$(comm -13 "$work/before-install.txt" <(drive_files) | grep -v '/Temp/~nsu[^/]*\.tmp/' ||
    true)
  [ -z "$left" ] || fail "files left behind: $left"
  ! grep -il tessaline "$WINEPREFIX"/*.reg || fail "the registry still names Tessaline"
}

set_log_pixels 96
drive_files >"$work/before-install.txt"
table="$out/wine-hostile.txt"
mkdir -p "$out"
{
  echo "Under $(wine --version), times from the program's start (and from Game > New) to the box."
  echo
  echo "| What is in the data folder | The box (caption and text) | Answer at start | Answer to Game > New |"
  echo "|---|---|---|---|"
} >"$table"

# A case that failed may leave Windows programs of its own running (an installer's window, a
# program that holds a file): every program of the prefix ends with it, so that the next case
# starts clean (Wine's services start again with the next program).
case_failed_also=end_wine

# check, with the seconds each case took. INSTALLER_TEST_ONLY=REGEX runs, after the install, only
# the cases whose names match it.
timed() {
  if [ -n "${INSTALLER_TEST_ONLY:-}" ] && [ "$1" != "installs silently" ] &&
    ! [[ $1 =~ $INSTALLER_TEST_ONLY ]]; then
    return 0
  fi
  local from=$SECONDS
  check "$@"
  echo "  ($((SECONDS - from)) s)"
}

timed "installs silently" installs_silently
[ "$failed" -eq 0 ] || report_checks
timed "the installer shows its version and our name" shows_version_and_name
timed "starts from the Start menu through the shell" starts_through_the_shell
for density in 96 120 144 192; do
  timed "plays a pair and exits with 0 at $density DPI" plays_at "$density"
  timed "the pictures one to one at $density DPI" pictures_one_to_one "$density"
done
timed "a missing picture brings the error report" missing_picture_reports
set_log_pixels 120
timed "the first box of a failed start shows the game's icon" first_box_shows_the_icon
timed "the data as it comes" starts_with_the_data_as_it_comes
for row in "${cases[@]}"; do
  IFS='|' read -r name prepare want steps <<<"$row"
  timed "$name" answers "$name" "$prepare" "$want" "$steps"
done
timed "the installer waits for a running game to be closed" installing_while_running
timed "the uninstaller waits for a running game to be closed" uninstalling_while_running
timed "an uninstall that cannot remove a file says so" uninstall_names_what_stays
timed "an upgrade removes what only the older release had" upgrade_removes_what_only_the_older_had
timed "an install folder too long for the game is refused" long_folder_refused
timed "the uninstaller keeps a folder with the player's files" uninstall_keeps_the_players_files
timed "uninstalls without a trace" uninstalls_without_a_trace
cat "$table"
report_checks
