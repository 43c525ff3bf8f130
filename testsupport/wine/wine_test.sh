#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a cross-built test program under Wine: CTest's CMAKE_CROSSCOMPILING_EMULATOR for the
# Windows build (scripts/windows.sh sets it). The Wine prefix is made fresh once per test run and
# ended with every process in it at the end, by the two CTest tests that set it up and clean it up.
#   wine_test.sh WINEPREFIX TOOLKIT_PREFIX --start        makes the prefix, starts its server
#   wine_test.sh WINEPREFIX TOOLKIT_PREFIX --end          ends the server and every process in it
#   wine_test.sh WINEPREFIX TOOLKIT_PREFIX PROGRAM ARG... runs PROGRAM in the prefix
# The programs find the DLLs of Qt, libjpeg and the compiler's runtime through WINEPATH; Wine
# shows the host's root folder as drive Z:.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/wine_prefix.sh"
# The tests run on Qt's offscreen platform and make no window that Wine would show: they need no
# display, and do not touch the caller's. (A box that Wine showed on an X server without a window
# manager would hold its program 2 s as it closes: Wine waits for the window manager to withdraw
# it.)
unset DISPLAY WAYLAND_DISPLAY
wine_environment "$1"
toolkit=$2
shift 2

# A Windows path on drive Z: of a host path.
windows_path() {
  printf 'Z:%s' "${1//\//\\}"
}

case ${1:-} in
  --start)
    make_wine_prefix "$WINEPREFIX"
    # Qt's offscreen platform on Windows reads its fonts from one folder and, wanting a family it
    # lacks, takes the first of the folder's. The folder holds the DejaVu sans faces that the
    # Linux tests get from fontconfig, so that the same fonts stand in there.
    mkdir -p "$WINEPREFIX/offscreen-fonts"
    ln -s /usr/share/fonts/truetype/dejavu/DejaVuSans*.ttf "$WINEPREFIX/offscreen-fonts/"
    # The temporary folders (the tests' game folders) on drive Z: too. Qt splits the platform's
    # arguments at colons, so the offscreen screen's file is named without a drive, which a
    # program started in a game folder (the start-up tests start the game so) takes on that
    # folder's drive.
    temp=$(windows_path "$WINEPREFIX/temp")
    mkdir -p "$WINEPREFIX/temp"
    for name in TEMP TMP; do
      wine reg add 'HKCU\Environment' /v "$name" /t REG_SZ /d "$temp" /f </dev/null \
        >>"$WINEPREFIX.log" 2>&1
    done
    exit 0
    ;;
  --end)
    end_wine
    rm -rf "$WINEPREFIX" "$WINEPREFIX.log"
    exit 0
    ;;
esac

runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
WINEPATH="$(windows_path "$toolkit/bin");$(windows_path "$runtime");$(windows_path /usr/x86_64-w64-mingw32/lib)"
export WINEPATH
# Qt's own plugins, and the fonts of the offscreen platform.
export QT_PLUGIN_PATH
QT_PLUGIN_PATH=$(windows_path "$toolkit/plugins")
export QT_QPA_FONTDIR
QT_QPA_FONTDIR=$(windows_path "$WINEPREFIX/offscreen-fonts")
# Wine keeps the host's QT_ variables from Windows programs (they would name the host's Qt) and
# passes a WINEQT_ one on as QT_: every QT_ variable of the test goes through that way.
while IFS='=' read -r name _; do
  export "WINE$name=${!name}"
done < <(env | grep -E '^QT_[A-Za-z0-9_]*=')
exec wine "$@"
