#!/usr/bin/env bash
# Builds the benchmark in build/bench and prints its table: deals and resets through the real
# main window against the raw libjpeg loop and QImageReader, start-up and peak memory against a
# bare Qt window, all on Qt's offscreen platform. Takes a few minutes; the tests never run it.
# Arguments go to tessaline_bench: [--rounds N] [--starts N] [DATA_FOLDER].
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

# libqt6gui6 holds Qt's JPEG image plugin, which the QImageReader floor needs.
"$root/scripts/install-deps.sh" cmake make g++ qt6-base-dev libjpeg-dev fonts-dejavu-core \
  libqt6gui6
# The build talks on stderr, so that standard output holds only the table.
"$root/scripts/build.sh" "$root/build/bench" -DCMAKE_BUILD_TYPE=Release -DTESSALINE_TESTS=OFF \
  -DTESSALINE_BENCH=ON >&2

runtime="$(mktemp -d)"
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=offscreen
"$root/build/bench/bench/tessaline_bench" "$@"
