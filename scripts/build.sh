#!/usr/bin/env bash
# Configures (once) and builds the project in the given build folder.
# Usage: build.sh FOLDER [CONFIGURE_ARGUMENT...]; the arguments go to the first configure.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build=$1
shift

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
fi
cmake --build "$build" --parallel "$(nproc)"
