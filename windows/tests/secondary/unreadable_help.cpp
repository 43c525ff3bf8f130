/*
 * Lists ways in which "help.txt" cannot be read, each with a step that prepares the folder and the
 * reason expected for it. The cases built here come first, followed by those from
 * SystemUnreadableHelpCases().
 */
#include "windows/tests/secondary/unreadable_help.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "testsupport/sparse_file.h"
#include "testsupport/system_text.h"

std::vector<UnreadableCase> UnreadableHelpCases() {
  std::vector<UnreadableCase> cases = {
      {"no help.txt", [](const tessaline::TempDir&) {}, tessaline::MissingFileText()},
      {"help.txt is a folder",
       [](const tessaline::TempDir& folder) {
         ASSERT_TRUE(std::filesystem::create_directory(folder / "help.txt"));
       },
       "not a regular file"},
      {"help.txt is over the limit",
       [](const tessaline::TempDir& folder) {
         // One byte more than 4 MiB, the smallest size over it.
         tessaline::MakeSparseFile(folder / "help.txt", 4 * 1024 * 1024 + 1);
       },
       "larger than 4 MiB"},
  };
  for (UnreadableCase& c : SystemUnreadableHelpCases()) {
    cases.push_back(std::move(c));
  }
  return cases;
}
