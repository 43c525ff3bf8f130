#!/usr/bin/env bash
# The game program itself in a real X server (Xvfb with the openbox window manager): it opens
# its window at the designed size for the screen's density, and every way out ends with exit
# code 0. Usage: real_window_test.sh PROGRAM DATA_FOLDER
set -euo pipefail
program=$1
data=$2

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}

# Waits up to 10 s for a file to be written.
wait_for_file() {
  for _ in $(seq 100); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

# Xvfb picks a free display itself and writes its number to the given descriptor.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -noreset -nolisten tcp 3>"$work/display" \
  >"$work/xvfb.log" 2>&1 &
pids+=($!)
wait_for_file "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
unset QT_QPA_PLATFORM QT_ENABLE_HIGHDPI_SCALING
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The games start once the window manager is up, so that it manages their windows from the first.
openbox --startup "sh -c 'echo up >$work/wm-ready'" >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_for_file "$work/wm-ready" || fail "openbox did not start"

passed=0
failed=0

# A fresh copy of the data folder for the next game.
prepare_game() {
  rm -rf "$work/game"
  cp -r "$data" "$work/game"
}

# Starts the game in the prepared folder.
start_game() {
  (cd "$work/game" && exec "$program") >"$work/game.log" 2>&1 &
  game=$!
}

# Waits (up to 20 s) for a visible window with exactly this title and prints its id.
window_named() {
  local id
  for _ in $(seq 1000); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.02
  done
  return 1
}

# Waits for the game to end and checks its exit code.
expect_exit_zero() {
  local code=0
  for _ in $(seq 200); do
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$game" 2>/dev/null && { kill "$game"; fail "$1: the program did not end"; }
  wait "$game" || code=$?
  [ "$code" -eq 0 ] || fail "$1: exit code $code"
}

check() {
  local name=$1
  shift
  # A game that a failed check leaves running is ended with it.
  if (
    game=
    trap 'if [ -n "$game" ]; then kill "$game" 2>/dev/null || true; fi' EXIT
    "$@"
  ); then
    echo "ok: $name"
    passed=$((passed + 1))
  else
    echo "not ok: $name"
    sed 's/^/  game: /' "$work/game.log"
    failed=$((failed + 1))
  fi
}

# The window at 120 and 96 pixels per inch, closed with its close box (Alt+F4 in openbox).
opens_at_design_size_and_closes() {
  local dpi=$1 width=$2
  echo "Xft.dpi: $dpi" | xrdb -override
  local begin
  prepare_game
  begin=$(date +%s%N)
  start_game
  local window
  window=$(window_named Tessaline) || fail "no main window at $dpi DPI"
  echo "  window shown after $((($(date +%s%N) - begin) / 1000000)) ms"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  [ "$WIDTH" -eq "$width" ] || fail "window $WIDTH wide at $dpi DPI, expected $width"
  xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
  expect_exit_zero "close box at $dpi DPI"
}

# A score table with seven categories: the "File error" box, then the end.
file_error_ends_the_program() {
  echo "Xft.dpi: 120" | xrdb -override
  prepare_game
  head -n 7 "$data/Scores.txt" >"$work/game/Scores.txt"
  start_game
  local box
  box=$(window_named "File error") || fail "no File error box"
  xdotool windowactivate --sync "$box" key Return
  expect_exit_zero "after the File error box"
}

check "window at 120 DPI" opens_at_design_size_and_closes 120 566
check "window at 96 DPI" opens_at_design_size_and_closes 96 453
check "File error box" file_error_ends_the_program

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
