#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, in three configurations, and
# checks after each run of the tests that they left nothing running:
#   build/test  the plain build (g++), every test;
#   build/fuzz  the fuzz targets (clang, libFuzzer), each run for a few seconds so that they keep
#               building and working (scripts/fuzz.sh runs one for longer);
#   build/asan  the same tests as the plain build under AddressSanitizer (leaks included) and
#               UndefinedBehaviorSanitizer, where any report fails the test;
#   build/windows/build  the game and its tests cross-built for 64-bit Windows
#               (scripts/windows.sh), the tests run under Wine.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

# xvfb to x11-utils run the game in a real X server for the tests of its real window and of its
# package; desktop-file-utils and appstream check the desktop files; dpkg-dev gives the build
# Debian's flags and reads the package's library dependencies, and lintian checks the package
# as Debian checks its own; dbus, at-spi2-core and python3-pyatspi read the accessible names
# from outside the game; time measures the game's peak memory against hostile files; clang and
# libclang-rt-14-dev build the fuzz targets; xclip reads the Windows game's boxes under Wine, and
# unzip checks its portable zip.
"$root/scripts/install-deps.sh" cmake make g++ qt6-base-dev libjpeg-dev libgtest-dev libgmock-dev \
  fonts-dejavu-core xvfb x11-xserver-utils xdotool openbox x11-utils \
  desktop-file-utils appstream dpkg-dev lintian dbus at-spi2-core python3-pyatspi time \
  clang libclang-rt-14-dev xclip unzip

# Runs one test command, then the check, as run_tests does for a build folder.
run_marked() {
  local status=0
  local mark="$$.$(date +%s%N)"
  TESSALINE_TEST_RUN="$mark" "$@" || status=$?
  "$root/scripts/check-leftovers.sh" "$mark" "$root/build" || status=1
  return "$status"
}

# Runs the tests of one build folder, then the check; returns non-zero if either failed. Every
# process the tests start inherits the mark TESSALINE_TEST_RUN, by which the check finds them.
# More ctest options may follow the folder.
run_tests() {
  local folder=$1
  shift
  run_marked ctest --test-dir "$folder" --output-on-failure --parallel "$(nproc)" "$@"
}

"$root/scripts/build.sh" "$root/build/test"
run_tests "$root/build/test"

# The same 5000 inputs on every machine (an empty corpus and a fixed seed), so that the result
# depends neither on luck nor on speed; hunting for faults is for long runs of scripts/fuzz.sh.
"$root/scripts/fuzz.sh" build
for target in scores help_text picture; do
  log="$root/build/fuzz/smoke-$target.log"
  rm -rf "$root/build/fuzz/smoke-corpus"
  if ! FUZZ_CORPUS="$root/build/fuzz/smoke-corpus" \
    "$root/scripts/fuzz.sh" "$target" 30 -seed=1 -runs=5000 >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz target $target failed; its input is in build/fuzz/findings/$target/"
    exit 1
  fi
  echo "fuzz $target: $(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1)"
done

# Set before the build too: the build runs the test programs to list their tests.
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Optimised a little only (-O1) and with line tables only (-g1): the sanitized build then takes
# about as long as the plain one, and its reports still name files and lines.
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
"$root/scripts/build.sh" "$root/build/asan" -DCMAKE_BUILD_TYPE=Sanitize \
  -DCMAKE_CXX_FLAGS_SANITIZE="-O1 -g1" -DCMAKE_CXX_FLAGS="$sanitize" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitize" -DCMAKE_SHARED_LINKER_FLAGS="$sanitize"
# hostile_files measures the game's peak memory under a cap on its address space, which a
# sanitized program, with its shadow memory, cannot even start under: it runs in the plain build.
run_tests "$root/build/asan" --exclude-regex '^hostile_files$'

# The Windows release, cross-built and packed by scripts/windows.sh (Qt and libjpeg for Windows
# come from its cache after the first run): its tests under Wine in a prefix that the run makes
# and ends; the check of the shipped tree; a second build of the release; then the installer and
# the game from its Start-menu shortcut in a real X server and a fresh Wine prefix (xclip reads the
# boxes' text, unzip the zip's list), all tests of the Windows build (packaging/windows/tests/).
windows_begin=$SECONDS
run_windows_tests() {
  "$root/scripts/windows.sh"
  run_tests "$root/build/windows/build"
}
run_windows_tests
echo "windows: built, packed and tested in $((SECONDS - windows_begin)) s"
