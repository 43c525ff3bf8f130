#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in its data folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

"$root/scripts/install-deps.sh" cmake make g++ qt6-base-dev libjpeg-dev libgtest-dev \
  fonts-dejavu-core
"$root/scripts/build.sh"
cd "$root/data"
exec "$root/build/windows/tessaline"
