#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the benchmark in build/bench (the preset bench) and prints its table: deals and resets
# through the real main window against the raw libjpeg loop and QImageReader, start-up and peak
# memory against a bare Qt window, all on Qt's offscreen platform. Takes a few minutes; the tests
# never run it. Arguments go to tessaline_bench: [--rounds N] [--starts N] [DATA_FOLDER].
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

"$root/scripts/install-deps.sh" play
# The build talks on stderr, so that standard output holds only the table.
(cd "$root" && cmake --workflow --preset bench) >&2

runtime="$(mktemp -d)"
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=offscreen
"$root/build/bench/bench/tessaline_bench" "$@"
