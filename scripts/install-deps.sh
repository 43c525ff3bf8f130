#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages of the given roles that are not installed yet. Each role's packages
# are listed in scripts/packages/ROLE.txt, one per line (# starts a comment):
#   play     building and playing the game
#   package  the Debian package (Debian's build flags and dependencies)
#   test     the Linux tests
#   fuzz     the fuzz targets (clang)
#   windows  the Windows release and its test under Wine
# Does nothing (and asks apt nothing) when all of them are present.
# Usage: install-deps.sh ROLE...
set -euo pipefail
lists="$(cd "$(dirname "$0")" && pwd)/packages"

packages=()
for role in "$@"; do
  if [ ! -f "$lists/$role.txt" ]; then
    echo "install-deps.sh: no role \"$role\" (roles: $(cd "$lists" && ls -- *.txt | sed 's/\.txt$//' | tr '\n' ' '))" >&2
    exit 2
  fi
  while read -r pkg _; do
    [ -n "$pkg" ] && [ "${pkg#\#}" = "$pkg" ] && packages+=("$pkg")
  done <"$lists/$role.txt"
done

missing=()
for pkg in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
# Another install may hold the package lock for a while: wait for it rather than fail.
lock=(-o DPkg::Lock::Timeout=600)
"${sudo[@]}" apt-get "${lock[@]}" update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
