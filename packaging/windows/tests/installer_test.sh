#!/usr/bin/env bash
# The Windows release under Wine, in a real X server (Xvfb with openbox) and a fresh Wine prefix
# of its own: the installer installs silently; the game, started from its Start-menu shortcut,
# deals its grid from the die pictures, plays a pair and ends with exit code 0 at 96, 120, 144 and
# 192 DPI, at its designed size; a missing picture brings the error report, whose Abort ends with
# 0; hostile data files are each answered with a box; the uninstaller leaves nothing behind.
# Every process started here, Wine's server included, ends on every way out.
# Usage: installer_test.sh SETUP.exe PORTABLE.zip GRID_PROBE HOSTILE_PICTURES OUT_FOLDER
#   GRID_PROBE        packaging/windows/tests/grid_probe, built for this machine
#   HOSTILE_PICTURES  the folder of the pictures that tools/hostile_pictures writes (the build
#                     makes them beside grid_probe)
#   OUT_FOLDER        where the hostile-input table (wine-hostile.txt) is written
set -euo pipefail
setup=$(realpath "$1")
zip=$(realpath "$2")
probe=$(realpath "$3")
hostile_pictures=$(realpath "$4")
out=$5
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"

source "$root/windows/tests/real_x/x_session.sh"
source "$root/scripts/windows/wine_prefix.sh"
# The prefix is fresh and lives in the scratch folder, as does everything Wine writes.
start_wine_session "$work"
wine --version
begin=$(date +%s)
make_wine_prefix "$WINEPREFIX"
end_wine
echo "  fresh prefix in $(($(date +%s) - begin)) s"

# Under Wine, `start /wait` returns as soon as the shell has handed a shortcut on: run_shortcut.exe
# starts the shortcut's program in its working folder as the shell does, and returns its exit code.
x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -municode -static -o "$work/run_shortcut.exe" \
  "$here/run_shortcut.cpp" -lole32 -luuid -lshell32

# Wine names the Windows user after the Unix one.
user=$(id -un)
install_dir="$WINEPREFIX/drive_c/users/$user/AppData/Local/Programs/Tessaline"
install_windows="C:\\users\\$user\\AppData\\Local\\Programs\\Tessaline"
start_menu="$WINEPREFIX/drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
shortcut="$start_menu/Tessaline.lnk"
shortcut_windows="C:\\users\\$user\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Tessaline.lnk"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tessaline'
version=$(basename "$setup" | sed -n 's/^tessaline-\(.*\)-win64-setup\.exe$/\1/p')

# Every file of the prefix's drive, for the uninstaller's check.
drive_files() {
  (cd "$WINEPREFIX/drive_c" && find . \( -type f -o -type l \) | LC_ALL=C sort)
}

# set_log_pixels DPI: Wine's density, read by the next program after the server restarts.
set_log_pixels() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  end_wine
}

# The game's windows: its main window, its menus and its boxes all have the class tessaline.exe.
game_windows() {
  xdotool search --onlyvisible --class '^tessaline\.exe$' 2>/dev/null || true
}

# Waits (up to 60 s: a loaded machine may take long to start Wine's programs) for a box of the
# game and prints its id: a visible window of the game captioned otherwise than the main window,
# and not a menu (which Wine maps as a window of the same caption that the window manager does
# not manage: override-redirect).
box_window() {
  local id
  for _ in $(seq 1200); do
    for id in $(game_windows); do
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

# open_game_menu WINDOW: opens the Game menu (a click on its title); the menus have no shortcuts.
# A box still open is modal and keeps the menu shut: then the menu does not open and the case fails.
# The pointer is moved without xdotool's --sync, which waits for the pointer to move, and so
# waits 15 s when it is already on the title from the game before: the X server handles the move
# and the click in turn anyway.
open_game_menu() {
  local before
  # A box just answered may stay mapped for a moment: only the main window is to be seen first.
  for _ in $(seq 400); do
    [ "$(game_windows | wc -l)" -le 1 ] && break
    sleep 0.05
  done
  before=$(game_windows | wc -l)
  xdotool mousemove --window "$1" "$(scaled 20)" "$(scaled 8)" click 1
  for _ in $(seq 1000); do
    [ "$(game_windows | wc -l)" -gt "$before" ] && return 0
    sleep 0.02
  done
  fail "the Game menu did not open"
}

# The Game menu's entries: New, Reset, Exit.
choose_game_exit() {
  open_game_menu "$1"
  xdotool key Up Return
}
choose_game_new() {
  open_game_menu "$1"
  xdotool key Down Return
}

dpi=96
scaled() { echo $((($1 * dpi + 60) / 120)); }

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
  diff <(unzip -Z1 "$zip" | grep -v '/$' | sed 's|^[^/]*/||' | LC_ALL=C sort) \
    <(cd "$install_dir" && find . -type f ! -name uninstall.exe | sed 's|^\./||' | LC_ALL=C sort) ||
    fail "the installed files differ from the zip's"
  [ -f "$install_dir/uninstall.exe" ] || fail "no uninstaller"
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
    [ -z "$(game_windows)" ] && return 0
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
  start_game "$work" wine "$work/run_shortcut.exe" "$shortcut_windows"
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

# Without dices/dice3.jpg: the deal at the start and Game > New each show the error report with
# the picture's Windows path; OK goes on, Abort ends with exit code 0.
missing_picture_reports() {
  dpi=120
  set_log_pixels "$dpi"
  mv "$install_dir/dices/dice3.jpg" "$work/dice3.jpg"
  start_game "$work" wine "$work/run_shortcut.exe" "$shortcut_windows"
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

# ---- Uninstall ----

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

# check, with the seconds each case took.
timed() {
  local from=$SECONDS
  check "$@"
  echo "  ($((SECONDS - from)) s)"
}

timed "installs silently" installs_silently
[ "$failed" -eq 0 ] || report_checks
timed "starts from the Start menu through the shell" starts_through_the_shell
for density in 96 120 144 192; do
  timed "plays a pair and exits with 0 at $density DPI" plays_at "$density"
done
timed "a missing picture brings the error report" missing_picture_reports
set_log_pixels 120
timed "the data as it comes" starts_with_the_data_as_it_comes
for row in "${cases[@]}"; do
  IFS='|' read -r name prepare want steps <<<"$row"
  timed "$name" answers "$name" "$prepare" "$want" "$steps"
done
timed "uninstalls without a trace" uninstalls_without_a_trace
cat "$table"
report_checks
