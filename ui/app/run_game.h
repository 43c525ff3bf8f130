// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

namespace tessaline {

class Program;

// The game from start to end, as main() runs it: the display check, the application object, the
// three windows, and the event loop until the main window has closed. `beforeShow`, when given,
// sees the windows once they are made and before the main window shows (the benchmark watches
// their first paint through it). Returns the program's exit code.
int RunGame(int argc, char** argv, const std::function<void(Program&)>& beforeShow = {});

}  // namespace tessaline
