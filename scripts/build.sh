#!/usr/bin/env bash
# Configures and builds the project in the given build folder.
# Usage: build.sh FOLDER [CONFIGURE_ARGUMENT...]
# The folder is configured with exactly these arguments: the first time, and again from a fresh
# cache whenever they differ from those of its last configure (kept in FOLDER/build-options), so
# that an option given later, or one left out, takes effect. With the same arguments only the
# build runs, which configures again by itself when a CMakeLists.txt changed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build=$1
shift

arguments=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "$@")
options=$(printf '%q\n' "${arguments[@]}")
if [ ! -f "$build/CMakeCache.txt" ] || [ "$(cat "$build/build-options" 2>/dev/null)" != "$options" ]; then
  rm -f "$build/build-options"
  cmake --fresh -S "$root" -B "$build" "${arguments[@]}"
  printf '%s\n' "$options" >"$build/build-options"
fi
cmake --build "$build" --parallel "$(nproc)"
