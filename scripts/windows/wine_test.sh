#!/usr/bin/env bash
# Runs a cross-built test program under Wine: CTest's CMAKE_CROSSCOMPILING_EMULATOR for the
# Windows build (scripts/windows.sh sets it). The Wine prefix is made fresh once per test run and
# ended with every process in it at the end, by the two CTest tests that set it up and clean it up.
#   wine_test.sh WINEPREFIX TOOLKIT_PREFIX --start        makes the prefix and starts its server
#   wine_test.sh WINEPREFIX TOOLKIT_PREFIX --end          ends the server and every process in it
#   wine_test.sh WINEPREFIX TOOLKIT_PREFIX PROGRAM ARG... runs PROGRAM in the prefix
# The programs find the DLLs of Qt, libjpeg and the compiler's runtime through WINEPATH, and Qt's
# plugins through QT_PLUGIN_PATH; Wine shows the host's root folder as drive Z:.
set -euo pipefail
export WINEPREFIX=$1
toolkit=$2
shift 2
# No debug channels, and no prompts to install Mono or Gecko into the new prefix.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree=;mshtml="
# Wine opens no window of its own here (its desktop, a crash dialog): nothing waits for a person.
export WINEARCH=win64

# A Windows path on drive Z: of a host path.
windows_path() {
  printf 'Z:%s' "${1//\//\\}"
}

case ${1:-} in
  --start)
    wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
    mkdir -p "$(dirname "$WINEPREFIX")"
    # A server that stays until --end, so that the tests do not each start one.
    wineboot --init
    wineserver --wait
    wineserver --persistent
    # Crashes end the program instead of opening Wine's crash dialog.
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null
    exit 0
    ;;
  --end)
    wineserver --kill 2>/dev/null || true
    wineserver --wait 2>/dev/null || true
    rm -rf "$WINEPREFIX"
    exit 0
    ;;
esac

runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
WINEPATH="$(windows_path "$toolkit/bin");$(windows_path "$runtime");$(windows_path /usr/x86_64-w64-mingw32/lib)"
export WINEPATH
export QT_PLUGIN_PATH
QT_PLUGIN_PATH=$(windows_path "$toolkit/plugins")
exec wine "$@"
