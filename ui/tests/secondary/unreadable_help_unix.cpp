// SPDX-License-Identifier: MIT
// The ways "help.txt" cannot be read that only POSIX systems have. Neither may block the creation
// of the window: a FIFO without a writer, a device that never ends.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "ui/tests/secondary/unreadable_help.h"

namespace tessaline::test {

std::vector<UnreadableCase> SystemUnreadableHelpCases() {
  return {
      {"help.txt is a FIFO",
       [](const TempDir& folder) { ASSERT_EQ(::mkfifo((folder / "help.txt").c_str(), 0600), 0); },
       "not a regular file"},
      {"help.txt links to /dev/zero",
       [](const TempDir& folder) {
         std::filesystem::create_symlink("/dev/zero", folder / "help.txt");
       },
       "not a regular file"},
  };
}

}  // namespace tessaline::test
