#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

# The last four run the game in a real X server for the test of its real window.
"$root/scripts/install-deps.sh" cmake make g++ qt6-base-dev libjpeg-dev libgtest-dev \
  fonts-dejavu-core xvfb x11-xserver-utils xdotool openbox
"$root/scripts/build.sh"
ctest --test-dir "$root/build" --output-on-failure --parallel "$(nproc)"
