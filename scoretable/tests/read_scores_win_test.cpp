// SPDX-License-Identifier: MIT
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "files/io_error.h"
#include "scoretable/read_scores.h"
#include "scoretable/score_error.h"
#include "scoretable/tests/read_scores_support.h"
#include "testsupport/open_files_win.h"

// Reading "Scores.txt" on Windows: device names, names that differ in case only (the same file
// there), refused access, and files closed.

namespace tessaline {

using namespace tessaline::test;

namespace {

namespace fs = std::filesystem;

TEST(ReadScoresFrom, DevicesAreRefusedAtOnce) {
  TempDir dir;
  for (const char* name : {"NUL", "CON", "COM1.txt", "AUX.txt"}) {
    SCOPED_TRACE(name);
    ExpectIoError(dir.path() / name, "not a regular file");
  }
  ExpectIoError("\\\\.\\NUL", "not a regular file");
}

TEST(ReadScoresFrom, AFileNoOneMayReadIsAccessDenied) {
  // Under Wine (on Linux) a write-only setting of the host's kernel, which refuses reading even
  // to root; on Windows a file held open for deletion.
  const fs::path setting = "Z:\\proc\\sys\\vm\\compact_memory";
  if (fs::exists(setting)) {
    ExpectIoError(setting, "Access denied");
    return;
  }
  TempDir dir;
  const fs::path file = dir.path() / "Scores.txt";
  WriteFile(file, ReadFile(FixturePath("design.txt")));
  const HANDLE doomed = ::CreateFileW(file.c_str(), DELETE | GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  ASSERT_NE(doomed, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(::DeleteFileW(file.c_str()));
  ExpectIoError(file, "Access denied");
  ::CloseHandle(doomed);
}

// Windows' names ignore case: "scores.txt" is the file the game reads, and a missing one is
// "File not found".
TEST(ReadScores, ReadsScoresTxtOfTheWorkingDirectoryInAnyCase) {
  TempDir dir;
  fs::copy_file(FixturePath("design.txt"), dir.path() / "sCORES.TXT");
  ExpectDesignReadIn(dir.path());
  fs::remove(dir.path() / "sCORES.TXT");
  ExpectNoScoresIn(dir.path());
}

TEST(ReadScoresFrom, ClosesTheFileOnEveryPath) {
  TempDir dir;
  fs::create_directory(dir.path() / "folder");
  for (const char* name : {"design.txt", "seven.txt", "bad_line3.txt"}) {
    fs::copy_file(FixturePath(name), dir.path() / name);
  }
  ScoreTable table;
  EXPECT_EQ(ReadScoresFrom(dir.path() / "design.txt", table), "");
  EXPECT_EQ(ReadScoresFrom(dir.path() / "seven.txt", table), MissingText);
  EXPECT_THROW(ReadScoresFrom(dir.path() / "bad_line3.txt", table), ConversionError);
  EXPECT_THROW(ReadScoresFrom(dir.path() / "folder", table), IoError);
  EXPECT_THROW(ReadScoresFrom(dir.path() / "bad_line3.txt", table,
                              [](Category, const std::string&) { throw std::runtime_error("x"); }),
               std::runtime_error);
  for (const char* name : {"design.txt", "seven.txt", "bad_line3.txt", "folder"}) {
    EXPECT_TRUE(NoOneHasOpen(dir.path() / name)) << name;
  }
}

}  // namespace
}  // namespace tessaline
