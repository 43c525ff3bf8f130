# SPDX-License-Identifier: MIT
# Wine for running Tessaline's Windows build: sets up a prefix for the tests under Wine
# (wine_test.sh, packaging/windows/tests/installer_test.sh) and for scripts/windows/bench.sh.
# Source it from a bash script; it defines:
#   wine_environment PREFIX  Wine's variables for that prefix: 64-bit, quiet, US English, no
#                            prompts to install Mono or Gecko, no menu entries or file types
#                            written to the desktop
#   wine_home FOLDER         HOME and the XDG folders in FOLDER, so that Wine writes nothing of
#                            the user's own
#   make_wine_prefix PREFIX  wine_environment, then a fresh prefix with its server left running
#                            (wineserver --persistent) until end_wine; everything Wine prints goes
#                            to PREFIX.log, so that no caller waits on Wine's services, which keep
#                            their output open
#   end_wine                 ends the prefix's server and every program in it, and waits for them
#   start_wine_session WORK  a real X session (start_x_session of x_session.sh, which the caller
#                            sources) with Wine's home and prefix in the scratch folder WORK; at
#                            exit Wine's server, which outlives the programs of its prefix, ends
#                            before the X server goes
# What a fresh prefix has besides Wine's defaults:
#   - Wine's own fonts (fonts-wine: Tahoma, the face of "MS Shell Dlg 2" that Windows programs
#     take for their text) are in /usr/share/wine/fonts, but Debian's Wine looks for them in
#     /usr/share/fonts (its data folder's "../fonts"), so without help no Tahoma is found and Qt
#     falls back to the first family of the list, a serif. The folder is added to the font paths
#     that Wine reads (HKCU\Software\Wine\Fonts, Path).
#   - a crash ends the program instead of opening Wine's crash dialog, which nobody would close.

wine_environment() {
  # Wine takes the Windows locale (the language of the system's messages, the code page) from the
  # Unix one: the same, US English, whatever the locale of the run.
  export LC_ALL=C.UTF-8
  unset LANGUAGE
  export WINEPREFIX=$1
  export WINEARCH=win64
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
}

wine_home() {
  export HOME=$1
  export XDG_DATA_HOME="$1/.local/share" XDG_CONFIG_HOME="$1/.config"
  mkdir -p "$HOME"
}

end_wine() {
  wineserver --kill 2>/dev/null || true
  wineserver --wait 2>/dev/null || true
}

make_wine_prefix() {
  wine_environment "$1"
  end_wine
  rm -rf "$WINEPREFIX" "$WINEPREFIX.log"
  mkdir -p "$WINEPREFIX"
  if ! {
    wineserver --persistent &&
      wineboot --init &&
      wine reg add 'HKCU\Software\Wine\Fonts' /v Path /t REG_SZ /d 'Z:\usr\share\wine\fonts' /f &&
      wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
  } </dev/null >"$WINEPREFIX.log" 2>&1; then
    cat "$WINEPREFIX.log" >&2
    end_wine
    exit 1
  fi
}

start_wine_session() {
  start_x_session 1600x1000
  wine_home "$1/home"
  wine_environment "$1/prefix"
  trap 'end_wine; cleanup' EXIT
}
