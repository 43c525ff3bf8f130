#!/usr/bin/env bash
# Installs what is missing, builds everything in build/test and runs every test, then checks
# that the tests left nothing running.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

# xvfb to x11-utils run the game in a real X server for the tests of its real window and of its
# package; desktop-file-utils and appstream check the desktop files; dpkg-dev reads the
# package's library dependencies; dbus, at-spi2-core and python3-pyatspi read the accessible
# names from outside the game; time measures the game's peak memory against hostile files.
"$root/scripts/install-deps.sh" cmake make g++ qt6-base-dev libjpeg-dev libgtest-dev \
  fonts-dejavu-core xvfb x11-xserver-utils xdotool openbox x11-utils \
  desktop-file-utils appstream dpkg-dev dbus at-spi2-core python3-pyatspi time
"$root/scripts/build.sh" "$root/build/test"

# Every process the tests start inherits this mark, by which the check below finds them.
export TESSALINE_TEST_RUN="$$.$(date +%s%N)"
status=0
ctest --test-dir "$root/build/test" --output-on-failure --parallel "$(nproc)" || status=$?
env -u TESSALINE_TEST_RUN "$root/scripts/check-leftovers.sh" "$TESSALINE_TEST_RUN" \
  "$root/build" || status=1
exit "$status"
