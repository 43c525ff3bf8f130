#!/usr/bin/env bash
# Makes a fresh Wine prefix for running Tessaline's Windows build, with its server left running
# (wineserver --persistent) until `WINEPREFIX=... wineserver --kill`. Everything Wine prints goes
# to PREFIX.log, so that no caller waits on Wine's services, which keep their output open.
#   wine_prefix.sh PREFIX
# What it sets besides Wine's defaults:
#   - Wine's own fonts (fonts-wine: Tahoma, the face of "MS Shell Dlg 2" that Windows programs
#     take for their text) are in /usr/share/wine/fonts, but Debian's Wine looks for them in
#     /usr/share/fonts (its data folder's "../fonts"), so without help no Tahoma is found and Qt
#     falls back to the first family of the list, a serif. The folder is added to the font paths
#     that Wine reads (HKCU\Software\Wine\Fonts, Path).
#   - a crash ends the program instead of opening Wine's crash dialog, which nobody would close.
set -euo pipefail
export WINEPREFIX=$1
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree=;mshtml="  # no prompts to install Mono or Gecko
export WINEARCH=win64

WINEPREFIX=$WINEPREFIX wineserver --kill 2>/dev/null || true
rm -rf "$WINEPREFIX" "$WINEPREFIX.log"
mkdir -p "$WINEPREFIX"
if ! {
  wineserver --persistent &&
    wineboot --init &&
    wine reg add 'HKCU\Software\Wine\Fonts' /v Path /t REG_SZ /d 'Z:\usr\share\wine\fonts' /f &&
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
} </dev/null >"$WINEPREFIX.log" 2>&1; then
  cat "$WINEPREFIX.log" >&2
  wineserver --kill 2>/dev/null || true
  exit 1
fi
