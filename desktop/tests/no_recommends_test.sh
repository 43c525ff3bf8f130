#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The package where recommended packages are not installed (apt's --no-install-recommends, or
# APT::Install-Recommends off): a scratch root holds the essential packages, the package's
# Depends and what they depend on, never their recommendations, and the package unpacked. The
# game started there from its launcher, in a real X server, opens its window and deals.
#
# The root is made of this machine's installed files (which meet every dependency), linked where
# the file system allows it, else copied; the game runs in it under chroot, in namespaces of its
# own where the root is read-only, so that nothing in it can change a file of this machine.
# Usage: no_recommends_test.sh PACKAGE_FOLDER X_SESSION_HELPERS SCREEN_GRAB DEPENDENCY_CLOSURE
set -euo pipefail
packages=$1
source "$2"
screen_grab=$3
closure=$4

debs=("$packages"/tessaline_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "not one package in $packages: ${debs[*]}"
deb=${debs[0]}
root=$work/root

builds_the_root() {
  local depends
  depends=$(dpkg-deb -f "$deb" Depends)
  python3 "$closure" "$depends" >"$work/packages"
  # The files and links of those packages as dpkg lists them, not the folders (nor the links to
  # folders of a merged /usr: /bin, /lib); cp makes the folders above each file.
  xargs dpkg-query -L <"$work/packages" | grep '^/' | sort -u |
    while IFS= read -r path; do
      if [ -e "$path" ] || [ -L "$path" ]; then [ -d "$path" ] || printf '%s\0' "${path#/}"; fi
    done >"$work/files"
  # Relative to / (cp -a --parents copies the folders' attributes by their relative names).
  mkdir "$root"
  if ! (cd / && xargs -0 cp -al --parents -t "$root" <"$work/files" 2>/dev/null); then
    rm -rf "$root" && mkdir "$root"
    (cd / && xargs -0 cp -a --parents -t "$root" <"$work/files")
  fi
  dpkg-deb -x "$deb" "$root"
  mkdir -p "$root/proc" "$root/dev" "$root/tmp"
  echo "  $(wc -l <"$work/packages") packages: the essential ones and $depends"
  # Qt's X11 platform plugin and the fonts of the windows came with them.
  [ -n "$(find "$root/usr/lib" -path '*/qt6/plugins/platforms/libqxcb.so' -print -quit)" ] ||
    fail "no X11 platform plugin in the root"
  grep -qx fonts-dejavu-core "$work/packages" || fail "fonts-dejavu-core is not among them"
  ! grep -qx qt6-gtk-platformtheme "$work/packages" || fail "a recommended package came in"
}

# in-root COMMAND...: runs the command in the root, in mount and process namespaces of its own
# (and a user namespace, mapped to root, so that an ordinary user can chroot): the root is bound
# read-only onto itself, with a fresh /proc, this machine's /dev and an empty /tmp. X11 reaches the X server
# through its abstract socket, which needs no file. The environment is a player's, and the mark
# by which the test run finds its processes. A script, so that start_game can start it.
# Root needs no user namespace; without one where they are not allowed, the test cannot run here.
if [ "$(id -u)" -eq 0 ]; then USER_NAMESPACE=; else USER_NAMESPACE=--map-root-user; fi
export USER_NAMESPACE
# shellcheck disable=SC2086 # one option or none
if ! unshare $USER_NAMESPACE --mount --pid --fork true 2>"$work/unshare.log"; then
  echo "SKIP: no namespaces of our own here (unshare: $(cat "$work/unshare.log"))"
  exit 77
fi
cat >"$work/in-root" <<'SCRIPT'
#!/bin/sh
exec env -i PATH=/usr/bin:/bin:/usr/sbin:/sbin \
  unshare $USER_NAMESPACE --mount --pid --fork --kill-child sh -c '
    root=$1 display=$2 run=$3
    shift 3
    mount --rbind "$root" "$root" && mount -o remount,bind,ro "$root" &&
      mount -t proc proc "$root/proc" && mount --rbind /dev "$root/dev" &&
      mount -t tmpfs tmpfs "$root/tmp" || exit 99
    exec chroot "$root" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/games \
      HOME=/tmp LANG=C.UTF-8 DISPLAY="$display" XDG_RUNTIME_DIR=/tmp \
      TESSALINE_TEST_RUN="$run" "$@"' \
    sh "$ROOT" "$DISPLAY" "${TESSALINE_TEST_RUN:-}" "$@"
SCRIPT
chmod +x "$work/in-root"
export ROOT=$root

starts_and_deals_in_the_root() {
  "$work/in-root" /bin/sh -c 'test -x /usr/games/tessaline && touch /usr/share/tessaline/x' \
    2>/dev/null && fail "the root is writable"
  set_dpi 120
  start_game "$work" "$work/in-root" tessaline
  local window
  window=$(window_named Tessaline) || fail "no main window"
  "$screen_grab" --dealt "$window" "$work/dealt.png" || fail "no dealt grid"
  choose_game_exit "$window"
  expect_exit_zero "Game > Exit"
}

start_x_session 1600x1000
check "root of the package without recommended packages" builds_the_root
check "starts and deals there" starts_and_deals_in_the_root
report_checks
