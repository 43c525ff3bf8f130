// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

namespace tessaline {

// What the system needs around the start of the windowing system, kept apart for each platform
// (start_up_unix.cpp, start_up_win.cpp).

// Before the application object is made: whether the program can start here. When it cannot, it
// has said why in one line on standard error, and the program ends with exit code 1. On Linux
// that is a start without any display named; Windows always has a desktop. On Linux it also
// makes a closed standard error harmless (SIGPIPE is ignored). On Windows it marks the game as
// running for its installer and uninstaller.
bool PlatformReady();

// Makes the application object by calling `make`. On Linux a display that is named but cannot be
// opened ends the program with one line and exit code 1, and the platform's messages about it
// are held back while it opens.
void OpenWindowing(const std::function<void()>& make);

}  // namespace tessaline
