#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The on-screen placement tests in a real X server (Xvfb, no window manager) of 1600 x 1200 at
# 192 pixels per inch, whose work area leaves out a dock of 60 px on the right and a panel of
# 60 px at the bottom, as a desktop's _NET_WORKAREA does: the windows keep out of them. The
# offscreen platform knows no such area; its screen is all available.
# Usage: panel_x_test.sh ON_SCREEN_TESTS X_SESSION_HELPERS
set -euo pipefail
tests=$1
source "$2"

start_x_server 1600x1200
xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "0, 0, 1540, 1140"
set_dpi 192
QT_QPA_PLATFORM=xcb TESSALINE_SCREEN_DPI=192 "$tests"
