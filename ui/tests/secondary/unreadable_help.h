// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "testsupport/temp_dir.h"

namespace tessaline::test {

// A way in which "help.txt" cannot be read, and the reason that the report gives for it.
struct UnreadableCase {
  const char* what;
  void (*prepare)(const TempDir&);
  std::string reason;
};

// The ways of every system, then those of this one (unreadable_help.cpp).
std::vector<UnreadableCase> UnreadableHelpCases();
// The ways that only this system has (unreadable_help_unix.cpp, unreadable_help_win.cpp).
std::vector<UnreadableCase> SystemUnreadableHelpCases();

}  // namespace tessaline::test
