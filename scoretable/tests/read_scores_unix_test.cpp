// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "files/io_error.h"
#include "scoretable/read_scores.h"
#include "scoretable/score_error.h"
#include "scoretable/tests/read_scores_support.h"
#include "testsupport/check_as_nobody.h"
#include "testsupport/open_files_unix.h"

// Reading "Scores.txt" on POSIX systems: FIFOs and devices, the system's texts, refused access,
// and names that differ in case only, which are other files.

namespace tessaline {

using namespace tessaline::test;

namespace {

namespace fs = std::filesystem;

// What is not a regular file is refused before a byte is read: a FIFO would block the game,
// /dev/zero would never end.
TEST(ReadScoresFrom, WhatIsNotARegularFileIsRefusedAtOnce) {
  TempDir dir;
  fs::create_directory(dir.path() / "folder");
  ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir.path() / "zero");
  for (const char* name : {"folder", "fifo", "zero"}) {
    SCOPED_TRACE(name);
    ExpectIoError(dir.path() / name, "not a regular file");
  }
}

TEST(ReadScoresFrom, PathThroughAFileFailsWithTheSystemText) {
  TempDir dir;
  WriteFile(dir.path() / "plain", "x");
  ExpectIoError(dir.path() / "plain" / "Scores.txt", "Not a directory");
}

TEST(ReadScoresFrom, UnreadableFileIsAccessDenied) {
  const std::string bytes = ReadFile(FixturePath("design.txt"));
  ASSERT_FALSE(bytes.empty());
  const auto check = [&bytes] {
    TempDir dir;
    WriteFile(dir.path() / "Scores.txt", bytes);
    fs::permissions(dir.path() / "Scores.txt", fs::perms::none);
    ExpectIoError(dir.path() / "Scores.txt", "Access denied");
  };
  CheckUnprivileged(check);
}

TEST(ReadScoresFrom, ClosesTheFileOnEveryPath) {
  TempDir dir;
  fs::create_directory(dir.path() / "folder");
  const std::size_t before = OpenDescriptors();
  ScoreTable table;
  EXPECT_EQ(ReadScoresFrom(FixturePath("design.txt"), table), "");
  EXPECT_EQ(ReadScoresFrom(FixturePath("seven.txt"), table), MissingText);
  EXPECT_THROW(ReadScoresFrom(FixturePath("bad_line3.txt"), table), ConversionError);
  EXPECT_THROW(ReadScoresFrom(dir.path() / "folder", table), IoError);
  EXPECT_THROW(ReadScoresFrom(dir.path() / "none.txt", table), IoError);
  EXPECT_THROW(ReadScoresFrom(FixturePath("bad_line3.txt"), table,
                              [](Category, const std::string&) { throw std::runtime_error("x"); }),
               std::runtime_error);
  EXPECT_EQ(OpenDescriptors(), before);
}

TEST(ReadScores, FileNotFoundInTheWorkingDirectory) {
  TempDir dir;
  fs::copy_file(FixturePath("design.txt"), dir.path() / "scores.txt");
  ExpectNoScoresIn(dir.path());
}

TEST(ReadScores, ReadsScoresTxtFromTheWorkingDirectory) {
  TempDir dir;
  TempDir other;
  fs::copy_file(FixturePath("design.txt"), dir.path() / "Scores.txt");
  // Files of similar names elsewhere or in another case must not be taken.
  fs::copy_file(FixturePath("prefixes.txt"), other.path() / "Scores.txt");
  fs::copy_file(FixturePath("prefixes.txt"), dir.path() / "scores.txt");
  ExpectDesignReadIn(dir.path());
}

}  // namespace
}  // namespace tessaline
