#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) in ./build/fuzz (the preset fuzz)
# and runs one of them for a given time.
#
#   scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]   TARGET: one of fuzz/CMakeLists.txt's
#   scripts/fuzz.sh build                                   only builds the targets
#
# The corpus grows in build/fuzz/corpus/TARGET, beside the target's seeds (the project's own test
# fixtures of that kind of file). A crash, leak, timeout or sanitizer report stops the run with a
# non-zero exit code and leaves its input in build/fuzz/findings/TARGET/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/fuzz"

usage() {
  local names
  names=$(cd "$build/fuzz" 2>/dev/null && ls -- fuzz_* 2>/dev/null | sed -n 's/^fuzz_\([a-z_]*\)$/\1/p' | paste -sd '|')
  echo "usage: $0 {${names:-TARGET}} SECONDS [libFuzzer options...] | $0 build" >&2
  exit 2
}
[ $# -ge 1 ] || usage
target=$1
if [ "$target" != build ]; then
  [ $# -ge 2 ] || usage
  seconds=$2
  shift 2
fi

"$root/scripts/install-deps.sh" play fuzz
cd "$root"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
[ "$target" = build ] && exit 0

program="$build/fuzz/fuzz_$target"
[ -x "$program" ] || usage
exec "$root/fuzz/run_fuzzer.sh" "$program" "$build/fuzz/seeds/$target" "$build/corpus/$target" \
  "$build/findings/$target" -max_total_time="$seconds" "$@"
