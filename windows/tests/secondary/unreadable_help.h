#pragma once

#include <string>
#include <vector>

#include "windows/tests/support/game_folder.h"

namespace tessaline {

// A way in which "help.txt" cannot be read, and the reason that the report gives for it.
struct UnreadableCase {
  const char* what;
  void (*prepare)(const GameFolder&);
  std::string reason;
};

// The ways of this system (unreadable_help_posix.cpp, unreadable_help_windows.cpp).
std::vector<UnreadableCase> UnreadableHelpCases();

}  // namespace tessaline
