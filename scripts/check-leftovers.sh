#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when a process that one test run started is still running, lists it and ends it.
# Usage: check-leftovers.sh MARK [FOLDER]
#   MARK: the value of TESSALINE_TEST_RUN that the run gave every process it started; a process
#         carries it in its environment whatever session or process group it moved to (Xvfb,
#         openbox and the games of the real-window tests are each started in a group of their own).
#   FOLDER: a process whose program lies in this folder counts too (the build folder), for the
#         games that a test started with a cleared environment.
# Run it without TESSALINE_TEST_RUN in its own environment, or it would find itself.
set -uo pipefail
mark=$1
folder=${2:-}
# /proc/PID/exe gives the path with every link resolved.
[ -z "$folder" ] || folder=$(cd "$folder" && pwd -P)

# The process ids that the run left, one per line; this script and its children are not among
# them, as they do not carry the mark. One grep and one find look at every process at once.
leftovers() {
  {
    grep -lzx "TESSALINE_TEST_RUN=$mark" /proc/[0-9]*/environ 2>/dev/null
    if [ -n "$folder" ]; then
      find /proc -mindepth 2 -maxdepth 2 -name exe -lname "$folder/*" 2>/dev/null
    fi
  } | sed -n 's|^/proc/\([0-9]*\)/.*|\1|p' | grep -vx "$$" | sort -u
}

# A process that is just ending gets a moment to go.
found=
for _ in $(seq 10); do
  found=$(leftovers)
  [ -z "$found" ] && exit 0
  sleep 0.1
done

echo "FAIL: the tests left these processes running:" >&2
for pid in $found; do
  printf '  %s: %s\n' "$pid" "$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)" >&2
done
# They were started by this run: end them, so that a failed run leaves nothing either.
for pid in $found; do
  kill -KILL "$pid" 2>/dev/null || true
done
exit 1
