#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what playing needs, builds the game alone (no tests, no GoogleTest) in build/play (the
# preset play) and starts it in its data folder. It needs a graphical desktop session.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

"$root/scripts/install-deps.sh" play
cd "$root"
cmake --workflow --preset play
cd "$root/data"
exec "$root/build/play/ui/tessaline"
