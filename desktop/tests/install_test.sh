#!/usr/bin/env bash
# `cmake --install` of the build folder into a scratch prefix, under a strict umask: every file
# the game needs is in place and readable by all, and the launcher finds the data folder and the
# program from its own place, also when the tree was moved or the launcher is reached by a link.
# Usage: install_test.sh BUILD_FOLDER
set -euo pipefail
build=$1

work=$(readlink -f "$(mktemp -d)")
trap 'rm -rf "$work"' EXIT
failed=0
report() {
  if [ "$1" = ok ]; then echo "ok: $2"; else echo "not ok: $2"; failed=$((failed + 1)); fi
}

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
missing=()
for file in "${expected[@]}"; do [ -f "$prefix/$file" ] || missing+=("$file"); done
if [ ${#missing[@]} -eq 0 ]; then report ok "every file in place"; else
  report fail "missing: ${missing[*]}"; fi

# Readable by every user: files readable, folders readable and searchable, programs executable.
closed=$(find "$prefix" \( -type f ! -perm -0444 \) -o \( -type d ! -perm -0555 \) -o \
  \( -path "$prefix/bin/*" -o -path "$prefix/libexec/*" \) -type f ! -perm -0555)
if [ -z "$closed" ]; then report ok "readable by all users"; else
  report fail "not open to all users: $closed"; fi

# The manual page as man reads it, and the changelog as Debian's tools read it; the metainfo's
# releases are the changelog's.
if man --warnings -l "$prefix/share/man/man6/tessaline.6.gz" 2>&1 >/dev/null | grep -q .; then
  report fail "man finds faults in tessaline.6"
  man --warnings -l "$prefix/share/man/man6/tessaline.6.gz" 2>&1 >/dev/null | sed 's/^/  /'
else
  report ok "manual page"
fi
gunzip -c "$prefix/share/doc/tessaline/changelog.gz" >"$work/changelog"
versions=$(dpkg-parsechangelog -l "$work/changelog" --all --format rfc822 2>&1 |
  sed -n "s/^Version: //p" | tr "\\n" " ")
releases=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' \
  "$prefix/share/metainfo/org.tessaline.Tessaline.metainfo.xml" | tr '\n' ' ')
if [ -n "$versions" ] && [ "$versions" = "$releases" ]; then
  report ok "changelog and metainfo name the same releases: $versions"
else
  report fail "changelog gives [$versions], the metainfo [$releases]"
fi

# The installed metainfo and the desktop entry it launches, as the software centres read them.
if appstreamcli validate-tree --no-net "$prefix" >"$work/tree.log" 2>&1; then
  report ok "metainfo of the installed tree"
else
  report fail "metainfo of the installed tree:"
  sed 's/^/  /' "$work/tree.log"
fi

# The desktop entry's command is the installed launcher and its icon is installed.
entry=$prefix/share/applications/org.tessaline.Tessaline.desktop
command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
icon=$(sed -n 's/^Icon=//p' "$entry")
if [ -x "$prefix/bin/$command" ]; then report ok "Exec is the launcher"; else
  report fail "Exec=$command is not an installed program"; fi
icons=$(find "$prefix/share/icons/hicolor" -path "*/apps/$icon.*" 2>/dev/null || true)
if [ -n "$icons" ]; then report ok "Icon is installed ($(wc -l <<<"$icons") sizes)"; else
  report fail "no icon $icon in share/icons/hicolor"; fi

# Each case: a name, the launcher to start, the one line expected on standard error. There is no
# display here, so a launcher that found everything ends with the program's own line about it.
needs_desktop="tessaline: this game needs a graphical desktop session; no display was found."
run_launcher() {
  local name=$1 launcher=$2 expected=$3 code=0
  (cd "$work" && exec env -i PATH="$PATH" "$launcher") >"$work/out" 2>"$work/err" || code=$?
  if [ "$code" -ne 0 ] && [ "$(cat "$work/err")" = "$expected" ] && [ ! -s "$work/out" ]; then
    report ok "$name"
  else
    report fail "$name: exit code $code, output:"
    sed 's/^/  /' "$work/out" "$work/err"
    echo "  expected on standard error: $expected"
  fi
}

run_launcher "launcher starts the program" "$prefix/bin/tessaline" "$needs_desktop"
mv "$prefix" "$work/moved"
run_launcher "launcher of a moved tree" "$work/moved/bin/tessaline" "$needs_desktop"
mkdir "$work/links"
ln -s "$work/moved/bin/tessaline" "$work/links/tessaline"
run_launcher "launcher reached by a link" "$work/links/tessaline" "$needs_desktop"
mv "$work/moved/share/tessaline" "$work/data-elsewhere"
run_launcher "missing data folder" "$work/links/tessaline" \
  "tessaline: the game's data folder $work/moved/share/tessaline is missing."
mv "$work/data-elsewhere" "$work/moved/share/tessaline"
rm "$work/moved/libexec/tessaline/tessaline"
run_launcher "missing program" "$work/moved/bin/tessaline" \
  "tessaline: the game's program $work/moved/libexec/tessaline/tessaline is missing."

# Under the prefix /usr (the package's) the launcher goes where Debian's games are, and finds the
# data and the program from there as well.
DESTDIR=$work/dest cmake --install "$build" --prefix /usr >"$work/install.log" ||
  { cat "$work/install.log"; exit 1; }
if [ -x "$work/dest/usr/games/tessaline" ] && [ ! -e "$work/dest/usr/bin/tessaline" ]; then
  report ok "launcher in /usr/games under the prefix /usr"
else
  report fail "no launcher in /usr/games under the prefix /usr"
fi
run_launcher "launcher in games/" "$work/dest/usr/games/tessaline" "$needs_desktop"

[ "$failed" -eq 0 ]
