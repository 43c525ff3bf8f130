#!/usr/bin/env bash
# Installs what playing needs, builds the game alone (no tests, no GoogleTest) in build/play and
# starts it in its data folder. It needs a graphical desktop session.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

"$root/scripts/install-deps.sh" cmake make g++ qt6-base-dev libjpeg-dev fonts-dejavu-core
"$root/scripts/build.sh" "$root/build/play" -DTESSALINE_TESTS=OFF
cd "$root/data"
exec "$root/build/play/windows/tessaline"
