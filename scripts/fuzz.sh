#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) in ./build/fuzz and runs one of
# them for a given time.
#
#   scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]   TARGET: scores, help_text or picture
#   scripts/fuzz.sh build                                   only builds the three targets
#
# The corpus grows in build/fuzz/corpus/TARGET, seeded with the project's own test fixtures of
# that kind of file. A crash, leak, timeout or sanitizer report stops the run with a non-zero
# exit code and leaves its input in build/fuzz/findings/TARGET/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/fuzz"
targets=(scores help_text picture)

usage() {
  echo "usage: $0 {scores|help_text|picture} SECONDS [libFuzzer options...] | $0 build" >&2
  exit 2
}
[ $# -ge 1 ] || usage
target=$1
if [ "$target" != build ]; then
  [[ " ${targets[*]} " == *" $target "* ]] && [ $# -ge 2 ] || usage
  seconds=$2
  shift 2
fi

"$root/scripts/install-deps.sh" cmake make clang libclang-rt-14-dev qt6-base-dev libjpeg-dev
# Configured every time (it takes a second): the build of named targets alone would not notice
# a target that a changed CMakeLists.txt added.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DTESSALINE_FUZZ=ON -DTESSALINE_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]/#/fuzz_}" make_picture_seeds
[ "$target" = build ] && exit 0

# The seeds: the fixtures of the target's tests and the files the game ships (for the pictures,
# also a few generated ones of the kinds the shipped ones are not).
seeds="$build/seeds/$target"
rm -rf "$seeds"
mkdir -p "$seeds"
case $target in
  scores) cp "$root"/scoretable/tests/fixtures/*.txt "$root/data/Scores.txt" "$seeds" ;;
  help_text) cp "$root"/windows/tests/secondary/fixtures/*.txt "$root/data/help.txt" "$seeds" ;;
  picture)
    cp "$root"/data/dices/*.jpg "$root"/pictures/tests/fixtures/*.jpg "$seeds"
    "$build/fuzz/make_picture_seeds" "$seeds"
    ;;
esac

# FUZZ_CORPUS: another corpus folder (the test command's short runs start from an empty one).
corpus="${FUZZ_CORPUS:-$build/corpus/$target}"
findings="$build/findings/$target"
mkdir -p "$corpus" "$findings"
options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
  -artifact_prefix="$findings/")
[ -f "$root/fuzz/$target.dict" ] && options+=(-dict="$root/fuzz/$target.dict")
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
exec "$build/fuzz/fuzz_$target" "${options[@]}" "$@" "$corpus" "$seeds"
