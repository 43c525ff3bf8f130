// SPDX-License-Identifier: MIT
#include "ui/tests/secondary/unreadable_help.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "testsupport/sparse_file.h"
#include "testsupport/system_text.h"

namespace tessaline::test {

// Lists the ways common to all systems first and appends this system's own, each pairing a step
// that prepares the folder with the reason expected in the report.
std::vector<UnreadableCase> UnreadableHelpCases() {
  std::vector<UnreadableCase> cases = {
      {"no help.txt", [](const TempDir&) {}, MissingFileText()},
      {"help.txt is a folder",
       [](const TempDir& folder) {
         // A failed ASSERT returns from this lambda only, not from the test that calls it.
         ASSERT_TRUE(std::filesystem::create_directory(folder / "help.txt"));
       },
       "not a regular file"},
      {"help.txt is over the limit",
       [](const TempDir& folder) { MakeSparseFile(folder / "help.txt", 4 * 1024 * 1024 + 1); },
       "larger than 4 MiB"},
  };
  // The returned vector lives until the loop ends, so its elements can be moved out.
  for (UnreadableCase& c : SystemUnreadableHelpCases()) {
    cases.push_back(std::move(c));
  }
  return cases;
}

}  // namespace tessaline::test
