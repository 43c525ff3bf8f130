#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one fuzz target on its corpus and seeds, with the options every run shares: a crash, leak,
# time-out (10 s an input) or sanitizer report ends it with a non-zero exit code and leaves its
# input in FINDINGS/.
# Usage: run_fuzzer.sh [--fresh] PROGRAM SEEDS CORPUS FINDINGS [libFuzzer options...]
#   --fresh  starts from an empty corpus (the tests' short runs), else the corpus grows
set -euo pipefail
fresh=false
if [ "${1:-}" = --fresh ]; then
  fresh=true
  shift
fi
program=$1 seeds=$2 corpus=$3 findings=$4
shift 4

$fresh && rm -rf "$corpus"
mkdir -p "$corpus" "$findings"
options=(-timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/")
# A target's dictionary lies beside its source, named by the target (fuzz_picture: picture.dict).
name=$(basename "$program")
dict="$(dirname "$0")/${name#fuzz_}.dict"
[ -f "$dict" ] && options+=(-dict="$dict")
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
exec "$program" "${options[@]}" "$@" "$corpus" "$seeds"
