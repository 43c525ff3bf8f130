/*
 * Checks how the reader meets Windows' own cases, as a text read, an IoError with a fixed message,
 * or a count of open handles. Each test makes its own TempDir and works on paths in it or on the
 * fixtures. The read of the working directory also compares the table and the recorded calls, and
 * then the table after a failed read.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "files/io_error.h"
#include "files/testing/temp_dir.h"
#include "scoretable/errors.h"
#include "scoretable/read_scores.h"
#include "scoretable/tests/read_scores_support.h"

// Reading "Scores.txt" on Windows: device names, names that differ in case only (the same file
// there), refused access, and handles closed.

namespace tessaline {
namespace {

namespace fs = std::filesystem;
using namespace testing_support;

// Counts the process's handles of all kinds, not files only, so code between two calls that are
// compared must not keep any other handle.
DWORD OpenHandles() {
  DWORD count = 0;
  ::GetProcessHandleCount(::GetCurrentProcess(), &count);
  return count;
}

TEST(ReadScoresFrom, DevicesAreRefusedAtOnce) {
  TempDir dir;
  for (const char* name : {"NUL", "CON", "COM1.txt", "AUX.txt"}) {
    SCOPED_TRACE(name);
    // None of these files is created, so the expected text shows that the name was judged, not a
    // missing file reported.
    ExpectIoError(dir.path() / name, "not a regular file");
  }
  ExpectIoError("\\\\.\\NUL", "not a regular file");
}

TEST(ReadScoresFrom, AFileBeingDeletedIsAccessDenied) {
  TempDir dir;
  const fs::path file = dir.path() / "Scores.txt";
  WriteFile(file, Slurp(FixturePath("design.txt")));
  // Still open with delete-on-close elsewhere, the file can be opened by no one.
  const HANDLE doomed = ::CreateFileW(file.c_str(), DELETE | GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  ASSERT_NE(doomed, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(::DeleteFileW(file.c_str()));
  // Must come before CloseHandle, which completes the deletion and would leave a missing file
  // instead of a refused one.
  ExpectIoError(file, "Access denied");
  ::CloseHandle(doomed);
}

// Windows' names ignore case: "scores.txt" is the file the game reads, and a missing one is
// "File not found".
TEST(ReadScores, ReadsScoresTxtOfTheWorkingDirectoryInAnyCase) {
  TempDir dir;
  fs::copy_file(FixturePath("design.txt"), dir.path() / "sCORES.TXT");
  ScoreTable table;
  Calls calls;
  {
    WorkingDirectory cwd(dir.path());
    EXPECT_EQ(ReadScores(table, Recorder(calls)), "");
  }
  ExpectTable(table, DesignEntries, {});
  EXPECT_EQ(calls, CallsFor(DesignEntries));
  fs::remove(dir.path() / "sCORES.TXT");
  // Declared after dir and so destroyed before it; Windows does not remove a folder that is a
  // process's current directory.
  WorkingDirectory cwd(dir.path());
  ScoreTable old = OldTable();
  try {
    ReadScores(old);
    ADD_FAILURE() << "no error raised";
  } catch (const IoError& e) {
    EXPECT_EQ(std::string(e.what()), "File not found");
  }
  ExpectTable(old, {}, OldEntry);
}

TEST(ReadScoresFrom, ClosesTheFileOnEveryPath) {
  TempDir dir;
  fs::create_directory(dir.path() / "folder");
  // Taken after the folder is set up, so that only the reads below can change the count.
  const DWORD before = OpenHandles();
  ScoreTable table;
  EXPECT_EQ(ReadScoresFrom(FixturePath("design.txt"), table), "");
  EXPECT_EQ(ReadScoresFrom(FixturePath("seven.txt"), table), MissingText);
  EXPECT_THROW(ReadScoresFrom(FixturePath("bad_line3.txt"), table), ConversionError);
  EXPECT_THROW(ReadScoresFrom(dir.path() / "folder", table), IoError);
  EXPECT_THROW(ReadScoresFrom(dir.path() / "none.txt", table), IoError);
  // The same file gave a ConversionError above; here the callback's own exception comes out, so
  // the callback runs before the bad line is reached.
  EXPECT_THROW(ReadScoresFrom(FixturePath("bad_line3.txt"), table,
                              [](Category, const std::string&) { throw std::runtime_error("x"); }),
               std::runtime_error);
  EXPECT_EQ(OpenHandles(), before);
}

}  // namespace
}  // namespace tessaline
