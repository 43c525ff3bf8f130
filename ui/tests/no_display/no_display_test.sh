#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Started without a usable display, the program says in one line on standard error that it needs
# a graphical desktop session and ends with exit code 1: no message of Qt's platform plugins, no
# abort. A platform plugin that is not installed is named instead, and the display not blamed.
# The same holds whichever platform plugins are installed: every case runs with Qt's installed
# plugins (Wayland's among them where qt6-wayland is installed) and again with all of them but
# Wayland's, as a machine without qt6-wayland has them. A stale Wayland socket counts as none.
# Usage: no_display_test.sh PROGRAM QT_PLUGIN_FOLDER
set -euo pipefail
program=$1
plugins=$2
source "$(dirname "$0")/../../../testsupport/shell/check.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A display number that no X server holds here.
closed=4711
while [ -e "/tmp/.X11-unix/X$closed" ] || [ -e "/tmp/.X$closed-lock" ]; do
  closed=$((closed + 1))
done

# A runtime folder with a Wayland socket that no compositor listens on any more.
mkdir -m 700 "$work/runtime"
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' \
  "$work/runtime/wayland-stale"

# The program once more, with Qt's platform plugins but Wayland's: a qt.conf beside it gives Qt
# its plugin folder (Qt would still find its installed plugins through any environment variable).
mkdir -p "$work/plugins/platforms" "$work/bin"
for plugin in "$plugins"/platforms/*.so; do
  case $(basename "$plugin") in libqwayland*) ;; *) ln -s "$plugin" "$work/plugins/platforms/" ;; esac
done
cp "$program" "$work/bin/"
printf '[Paths]\nPlugins=%s\n' "$work/plugins" >"$work/bin/qt.conf"
without_wayland="$work/bin/$(basename "$program")"

needs="tessaline: this game needs a graphical desktop session;"
runtime="XDG_RUNTIME_DIR=$work/runtime"
# Each case: the environment besides PATH, then the one line expected on standard error.
cases=(
  "|$needs no display was found."
  "DISPLAY=:$closed|$needs no display could be opened."
  "WAYLAND_DISPLAY=wayland-$closed|$needs no display could be opened."
  "WAYLAND_DISPLAY=wayland-$closed $runtime|$needs no display could be opened."
  "WAYLAND_DISPLAY=wayland-stale $runtime|$needs no display could be opened."
  "WAYLAND_DISPLAY=$work/runtime/wayland-stale|$needs no display could be opened."
  "DISPLAY=:$closed WAYLAND_DISPLAY=wayland-stale $runtime|$needs no display could be opened."
  "DISPLAY=:$closed XDG_SESSION_TYPE=wayland|$needs no display could be opened."
  "DISPLAY=:$closed WAYLAND_DISPLAY=|$needs no display could be opened."
  "QT_QPA_PLATFORM=xcb|$needs no display could be opened."
  "QT_QPA_PLATFORM=wayland $runtime|$needs no display could be opened."
  "DISPLAY=:$closed QT_QPA_PLATFORM=wayland;xcb|$needs no display could be opened."
  "DISPLAY=:$closed QT_QPA_PLATFORM=missing|tessaline: Qt's platform plugin \"missing\" is not installed."
)

# says_it PROGRAM ENVIRONMENT EXPECTED: started in that environment, the program writes that one
# line.
says_it() {
  local program=$1 environment=$2 expected=$3 code=0
  # shellcheck disable=SC2086 # the environment is assignments or none
  (cd "$work" && exec env -i PATH="$PATH" $environment "$program") >"$work/out" 2>"$work/err" ||
    code=$?
  local problems=()
  [ "$code" -eq 1 ] || problems+=("exit code $code, expected 1")
  [ "$(cat "$work/err")" = "$expected" ] || problems+=("standard error is not that one line")
  [ "$(wc -l <"$work/err")" -eq 1 ] || problems+=("standard error has $(wc -l <"$work/err") lines")
  [ ! -s "$work/out" ] || problems+=("standard output is not empty")
  if [ ${#problems[@]} -ne 0 ]; then
    sed 's/^/  stderr: /' "$work/err"
    fail "${problems[*]}"
  fi
}
for plugin_set in installed "without Wayland's"; do
  run=$program
  [ "$plugin_set" = installed ] || run=$without_wayland
  for case in "${cases[@]}"; do
    environment=${case%%|*}
    check "[${environment:-no display}] ($plugin_set plugins)" says_it "$run" "$environment" \
      "${case#*|}"
  done
done

# Standard error on a pipe whose reader has gone: the line cannot be written, and the program
# still ends with its own exit code instead of dying of SIGPIPE (128 + 13). The FIFO is opened
# for reading and writing first, so that opening it for writing does not wait for a reader.
ends_with_its_code_on_a_closed_pipe() {
  local reader writer code=0
  mkfifo "$work/fifo"
  exec {reader}<>"$work/fifo"
  exec {writer}>"$work/fifo"
  exec {reader}<&-
  (cd "$work" && exec env -i PATH="$PATH" "$program") >"$work/out" 2>&"$writer" || code=$?
  exec {writer}>&-
  [ "$code" -eq 1 ] || fail "exit code $code, expected 1"
}
check "[standard error on a closed pipe]" ends_with_its_code_on_a_closed_pipe
report_checks
