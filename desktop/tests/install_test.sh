#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `cmake --install` of the build folder into a scratch prefix, under a strict umask: every file
# the game needs is in place and readable by all (and a staging tree's folders are rwxr-xr-x
# under a loose one), and the launcher finds the data folder and the program from its own place,
# also when the tree was moved or the launcher is reached by a link.
# Usage: install_test.sh BUILD_FOLDER
set -euo pipefail
build=$1

source "$(dirname "$0")/../../testsupport/shell/check.sh"

work=$(readlink -f "$(mktemp -d)")
trap 'rm -rf "$work"' EXIT

prefix=$work/prefix
(umask 077 && cmake --install "$build" --prefix "$prefix" >"$work/install.log") ||
  { cat "$work/install.log"; exit 1; }

# The files that the game, the launcher and the desktop need.
expected=(
  bin/tessaline
  libexec/tessaline/tessaline
  share/tessaline/Scores.txt
  share/tessaline/help.txt
  share/tessaline/dices/dice1.jpg share/tessaline/dices/dice2.jpg share/tessaline/dices/dice3.jpg
  share/tessaline/dices/dice4.jpg share/tessaline/dices/dice5.jpg share/tessaline/dices/dice6.jpg
  share/applications/org.tessaline.Tessaline.desktop
  share/metainfo/org.tessaline.Tessaline.metainfo.xml
  share/doc/tessaline/copyright
  share/doc/tessaline/changelog.gz
  share/man/man6/tessaline.6.gz
  share/lintian/overrides/tessaline
)
every_file_in_place() {
  local missing=()
  for file in "${expected[@]}"; do [ -f "$prefix/$file" ] || missing+=("$file"); done
  [ ${#missing[@]} -eq 0 ] || fail "missing: ${missing[*]}"
}

# Readable by every user: files readable, folders readable and searchable, programs executable.
readable_by_all_users() {
  local closed
  closed=$(find "$prefix" \( -type f ! -perm -0444 \) -o \( -type d ! -perm -0555 \) -o \
    \( -path "$prefix/bin/*" -o -path "$prefix/libexec/*" \) -type f ! -perm -0555)
  [ -z "$closed" ] || fail "not open to all users: $closed"
}

# The manual page as man reads it.
manual_page() {
  man --warnings -l "$prefix/share/man/man6/tessaline.6.gz" 2>"$work/man.log" >/dev/null || true
  [ ! -s "$work/man.log" ] || fail "man finds faults in tessaline.6: $(cat "$work/man.log")"
}

# The changelog as Debian's tools read it; the metainfo's releases are the changelog's.
changelog_and_metainfo_releases() {
  local versions releases
  gunzip -c "$prefix/share/doc/tessaline/changelog.gz" >"$work/changelog"
  versions=$(dpkg-parsechangelog -l "$work/changelog" --all --format rfc822 2>&1 |
    sed -n "s/^Version: //p" | tr "\\n" " ")
  releases=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' \
    "$prefix/share/metainfo/org.tessaline.Tessaline.metainfo.xml" | tr '\n' ' ')
  [ -n "$versions" ] && [ "$versions" = "$releases" ] ||
    fail "changelog gives [$versions], the metainfo [$releases]"
  echo "  releases: $versions"
}

# The installed metainfo and the desktop entry it launches, as the software centres read them.
metainfo_of_the_tree() {
  appstreamcli validate-tree --no-net "$prefix" >"$work/tree.log" 2>&1 ||
    fail "$(sed 's/^/  /' "$work/tree.log")"
}

# The desktop entry's command is the installed launcher and its icon is installed.
entry=$prefix/share/applications/org.tessaline.Tessaline.desktop
exec_is_the_launcher() {
  local command
  command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  [ -x "$prefix/bin/$command" ] || fail "Exec=$command is not an installed program"
}
icon_is_installed() {
  local icon icons
  icon=$(sed -n 's/^Icon=//p' "$entry")
  icons=$(find "$prefix/share/icons/hicolor" -path "*/apps/$icon.*" 2>/dev/null || true)
  [ -n "$icons" ] || fail "no icon $icon in share/icons/hicolor"
  echo "  $(wc -l <<<"$icons") sizes"
}

check "every file in place" every_file_in_place
check "readable by all users" readable_by_all_users
check "manual page" manual_page
check "changelog and metainfo name the same releases" changelog_and_metainfo_releases
check "metainfo of the installed tree" metainfo_of_the_tree
check "Exec is the launcher" exec_is_the_launcher
check "Icon is installed" icon_is_installed

# starts LAUNCHER EXPECTED: the launcher, started from another folder, ends with the one line
# expected on standard error. There is no display here, so a launcher that found everything ends
# with the program's own line about it.
needs_desktop="tessaline: this game needs a graphical desktop session; no display was found."
starts() {
  local launcher=$1 expected=$2 code=0
  (cd "$work" && exec env -i PATH="$PATH" "$launcher") >"$work/out" 2>"$work/err" || code=$?
  if [ "$code" -eq 0 ] || [ "$(cat "$work/err")" != "$expected" ] || [ -s "$work/out" ]; then
    sed 's/^/  /' "$work/out" "$work/err"
    fail "exit code $code; expected on standard error: $expected"
  fi
}

check "launcher starts the program" starts "$prefix/bin/tessaline" "$needs_desktop"
mv "$prefix" "$work/moved"
check "launcher of a moved tree" starts "$work/moved/bin/tessaline" "$needs_desktop"
mkdir "$work/links"
ln -s "$work/moved/bin/tessaline" "$work/links/tessaline"
check "launcher reached by a link" starts "$work/links/tessaline" "$needs_desktop"
mv "$work/moved/share/tessaline" "$work/data-elsewhere"
check "missing data folder" starts "$work/links/tessaline" \
  "tessaline: the game's data folder $work/moved/share/tessaline is missing."
mv "$work/data-elsewhere" "$work/moved/share/tessaline"
rm "$work/moved/libexec/tessaline/tessaline"
check "missing program" starts "$work/moved/bin/tessaline" \
  "tessaline: the game's program $work/moved/libexec/tessaline/tessaline is missing."

# Into a staging tree (DESTDIR) under the prefix /usr, as cpack installs the package's files, and
# under a umask that lets the group write: the launcher goes where Debian's games are, and finds
# the data and the program from there as well; every folder is rwxr-xr-x, as Debian wants them.
(umask 002 && DESTDIR=$work/dest cmake --install "$build" --prefix /usr >"$work/install.log") ||
  { cat "$work/install.log"; exit 1; }
staged_folders_are_755() {
  local other
  other=$(find "$work/dest/usr" -type d ! -perm 0755 -printf '%m %p\n')
  [ -z "$other" ] || fail "folders not rwxr-xr-x: $other"
}
check "staged folders are rwxr-xr-x" staged_folders_are_755
launcher_in_games() {
  [ -x "$work/dest/usr/games/tessaline" ] && [ ! -e "$work/dest/usr/bin/tessaline" ] ||
    fail "no launcher in /usr/games under the prefix /usr"
}
check "launcher in /usr/games under the prefix /usr" launcher_in_games
check "launcher in games/" starts "$work/dest/usr/games/tessaline" "$needs_desktop"

report_checks
