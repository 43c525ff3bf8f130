#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the game program against hostile data files and prints, for each case, what the player
# sees, how long the game takes to answer (a box or a dealt grid) and its peak memory.
#
# Usage: tools/hostile_files/measure.sh [--xvfb] [--no-pictures] [BUILD_FOLDER]
#   BUILD_FOLDER   a build of the project (default: builds build/play, the game alone)
#   --xvfb         run each game in a real X server (Xvfb with openbox) instead of Qt's offscreen
#                  platform
#   --no-pictures  leave out the cases of hostile pictures, whose making (tools/hostile_pictures)
#                  takes the better part of a minute
#   --made-pictures FOLDER  the hostile pictures as tools/hostile_pictures wrote them already (a
#                  test build makes them once), instead of making them again
#
# Each case starts the unchanged game in a fresh copy of data/ that one change made hostile.
# The probe (answer_probe.cpp, loaded with LD_PRELOAD) sees each box and the end of each deal,
# answers the boxes with their default button as a player pressing Enter would, runs the case's
# steps and closes the game. Times count from just before the program is started; the peak
# memory is the maximum resident size (GNU time's %M). In the error report's text the table leaves
# out its two closing lines (what OK and Abort do) and writes the case's folder as <folder>. A game that does not answer within
# $limit seconds is ended and shown as stuck.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"

xvfb=false
pictures=true
made_pictures=
while [ $# -gt 0 ]; do
  case $1 in
    --xvfb) xvfb=true ;;
    --no-pictures) pictures=false ;;
    --made-pictures) made_pictures=$2; shift ;;
    *) break ;;
  esac
  shift
done
build=${1:-}

# The test role brings GNU time and, for --xvfb, the X server and its tools.
"$root/scripts/install-deps.sh" play test
if [ -z "$build" ]; then
  build="$root/build/play"
  # The probe and the generator of hostile pictures are built only when named, in a build without
  # the tests.
  (cd "$root" && cmake --preset play && cmake --build --preset play --target tessaline hostile_files_probe \
    hostile_pictures) >&2
fi
build="$(cd "$build" && pwd)"
game="$build/ui/tessaline"
probe="$build/tools/hostile_files/libhostile_files_probe.so"
[ -x "$game" ] && [ -f "$probe" ] || { echo "no game or probe in $build" >&2; exit 1; }

limit=10
# A guard for this machine: a game that takes more than this much address space fails to
# allocate instead of pushing the system into swapping.
address_space_kib=$((4 * 1024 * 1024))

if $xvfb; then
  source "$root/testsupport/shell/x_session.sh"
  start_x_session 1600x1000
  set_dpi 120
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  export QT_QPA_PLATFORM=offscreen
fi

# ---- How a case makes the data folder hostile; each runs inside the folder ----

# fifo NAME: NAME becomes a FIFO that nobody writes to.
fifo() { rm -f "$1" && mkfifo "$1"; }
# link TARGET NAME: NAME becomes a symbolic link to TARGET.
link() { rm -f "$2" && ln -s "$1" "$2"; }
# big NAME MEGABYTES: NAME becomes a text file of that size.
big() {
  rm -f "$1"
  head -c "$(($2 * 1000000))" < <(yes "A line of help text that goes on and on.") >"$1"
}
# cut NAME: NAME keeps only its first half.
cut_half() {
  local size
  size=$(stat -c %s "$1")
  head -c "$((size / 2))" "$1" >"$1.half" && mv "$1.half" "$1"
}
# copy FILE NAME: NAME becomes a copy of FILE (a path from the project folder, or absolute).
copy() { (cd "$root" && cat "$1") >"$2"; }
# picture NAME DEST: DEST becomes the hostile picture NAME that tools/hostile_pictures writes.
picture() {
  if [ -n "$made_pictures" ]; then
    cp "$made_pictures/$1" "$2"
    return
  fi
  if [ ! -d "$work/pictures" ]; then
    mkdir "$work/pictures"
    "$build/tools/hostile_pictures/hostile_pictures" "$work/pictures" >/dev/null
  fi
  cp "$work/pictures/$1" "$2"
}
# faces NAME: all six faces become the hostile picture NAME.
faces() {
  local face
  for face in 1 2 3 4 5 6; do
    picture "$1" "dices/dice$face.jpg"
  done
}
# help_of KIND: help.txt becomes 4 MiB (its limit) of one line of letters, of line feeds only, or
# of one letter with combining accents after it.
help_of() {
  local size=$((4 * 1024 * 1024))
  case $1 in
    letters) head -c "$size" < <(yes abcdefghijklmnopqrstuvwxyz | tr -d '\n') >help.txt ;;
    linefeeds) tr '\0' '\n' < <(head -c "$size" /dev/zero) >help.txt ;;
    accents) { printf a && head -c $((size - 2)) < <(yes $'\xcc\x81' | tr -d '\n'); } >help.txt ;;
  esac
}
# none: the data folder as it comes.
none() { :; }

# ---- The cases ----
# Each row: what is in the data folder | how it is made | the steps once the start is over
# ("new": Game > New, timed on its own; "rmcwd": the working directory is deleted).
cases=(
  "help.txt is a FIFO|fifo help.txt|"
  "Scores.txt is a FIFO|fifo Scores.txt|"
  "Scores.txt links to /dev/zero|link /dev/zero Scores.txt|"
  "help.txt links to /dev/zero|link /dev/zero help.txt|"
  "help.txt links to /dev/urandom|link /dev/urandom help.txt|"
  "dices/dice1.jpg links to /dev/zero|link /dev/zero dices/dice1.jpg|"
  "dices/dice1.jpg links to /dev/urandom|link /dev/urandom dices/dice1.jpg|"
  "a 200 MB help.txt|big help.txt 200|"
  "dice3.jpg truncated|cut_half dices/dice3.jpg|"
  "the working directory deleted, then Game > New|none|rmcwd,new"
  "the data folder as it comes, then Game > New|none|new"
  "a progressive grey 8192 × 8192 JPEG of 694 scans as dice3.jpg|picture scans694_8192.jpg dices/dice3.jpg|new"
  "a progressive arithmetic JPEG of under a KiB claiming 65330 × 969 as dice3.jpg|picture arith_65330x969.jpg dices/dice3.jpg|new"
  "an 8000 × 8000 photo as dice5.jpg|picture photo_8000.jpg dices/dice5.jpg|new"
  "a progressive grey 4096 × 4096 JPEG of 694 scans (inside the pixel limit) as dice3.jpg|picture scans694_4096.jpg dices/dice3.jpg|new"
  "a progressive arithmetic JPEG claiming 5600 × 5600 (inside the pixel limit) as dice3.jpg|picture arith_5600x5600.jpg dices/dice3.jpg|new"
  "a progressive 4:4:4 JPEG claiming 5600 × 5600 (inside the pixel limit) as dice3.jpg|picture progressive_5600.jpg dices/dice3.jpg|new"
  "the worst Huffman-coded JPEG at every work limit as all six faces|faces worst_huffman.jpg|new"
  "the worst progressive JPEG at every work limit as all six faces|faces worst_progressive.jpg|new"
  "an arithmetic JPEG of 153 bytes, 57 × 59651, whose data ends at once, as dice3.jpg|picture arith_empty_57x59651.jpg dices/dice3.jpg|new"
  "the worst Huffman-coded strip 65496 px wide at every work limit as all six faces|faces worst_huffman_strip.jpg|new"
  "the worst JPEG of a scan per component at every work limit as all six faces|faces worst_multi_scan.jpg|new"
  "the worst arithmetic-coded JPEG at every work limit as all six faces|faces worst_arithmetic.jpg|new"
  "the worst arithmetic-coded JPEG whose data ends at once at every work limit as all six faces|faces worst_arithmetic_empty_data.jpg|new"
  "the worst arithmetic-coded JPEG of a scan per component at every work limit as all six faces|faces worst_arithmetic_multi_scan.jpg|new"
  "the worst progressive arithmetic-coded JPEG at every work limit as all six faces|faces worst_arithmetic_progressive.jpg|new"
  "the worst Huffman-coded JPEG with one fill byte too many as all six faces|faces worst_huffman_over_bytes.jpg|new"
  "a 4 MiB help.txt of one line of letters|help_of letters|"
  "a 4 MiB help.txt of line feeds only|help_of linefeeds|"
  "a 4 MiB help.txt of one letter and 2 million combining accents|help_of accents|"
)

# Runs one case and prints its row of the table.
measure() {
  local name=$1 prepare=$2 steps=$3
  local folder="$work/case" out="$work/probe.out" mem="$work/mem"
  rm -rf "$folder" "$out" "$mem"
  cp -r "$root/data" "$folder"
  (cd "$folder" && eval "$prepare")

  local start code=0
  start=$(date +%s%N)
  (
    cd "$folder"
    ulimit -v "$address_space_kib"
    exec env TESSALINE_PROBE_OUT="$out" TESSALINE_PROBE_T0="$start" \
      TESSALINE_PROBE_STEPS="$steps" TESSALINE_PROBE_LIMIT="$limit" \
      /usr/bin/time -f %M -o "$mem" \
      timeout -s KILL $((limit + 5)) env LD_PRELOAD="$probe" "$game"
  ) >"$work/game.log" 2>&1 </dev/null || code=$?

  local seen=() first="" after="" kind ms kib text in_step=false ended=false
  while read -r kind ms kib text; do
    case $kind in
      answer)
        # The error report's closing lines are the same in every box; the folder is the case's.
        text=${text%"  Press OK to ignore and risk data corruption. Press Abort to kill the program."}
        seen+=("${text//"$folder"/<folder>}")
        if $in_step; then
          [ -n "$after" ] || after="$ms ms"
        else
          [ -n "$first" ] || first="$ms ms"
        fi
        ;;
      step)
        seen+=("[Game > New]")
        in_step=true
        ;;
      state) seen+=("$ms $kib $text") ;;
      end) ended=true ;;
      stuck)
        seen+=("no answer within $ms s: ended")
        [ -n "$first" ] || first="> $ms s"
        $in_step && [ -z "$after" ] && after="> $ms s"
        ended=true
        ;;
    esac
  done < <(sed 's/^step .*/step - - -/' "$out" 2>/dev/null)
  $ended || seen+=("the program ended (exit code $code)")
  [ -n "$first" ] || first="none"

  local peak="?"
  [ -s "$mem" ] && peak="$(($(tail -n 1 "$mem") / 1024)) MB"
  local joined
  joined=$(printf ' → %s' "${seen[@]}")
  printf '| %s | %s | %s | %s | %s |\n' "$name" "${joined# → }" "$first" "${after:--}" "$peak"
}

echo "| What is in the data folder | What the player sees | Answer at start | Answer to Game > New | Peak memory |"
echo "|---|---|---|---|---|"
for row in "${cases[@]}"; do
  IFS='|' read -r name prepare steps <<<"$row"
  $pictures || [[ $prepare != picture* ]] || continue
  measure "$name" "$prepare" "$steps"
done
