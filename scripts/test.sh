#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

"$root/scripts/install-deps.sh" cmake make g++ pkg-config qt6-base-dev libjpeg-dev libgtest-dev \
  fonts-dejavu-core xvfb xauth x11-utils x11-xserver-utils xdotool openbox
"$root/scripts/build.sh"
ctest --test-dir "$root/build" --output-on-failure --parallel "$(nproc)"
