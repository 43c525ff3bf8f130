// SPDX-License-Identifier: MIT
// Windows has no ways of its own in which "help.txt" cannot be read: devices cannot be named
// help.txt there.
#include "ui/tests/secondary/unreadable_help.h"

namespace tessaline::test {

std::vector<UnreadableCase> SystemUnreadableHelpCases() {
  return {};
}

}  // namespace tessaline::test
