#include "files/file_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "files/io_error.h"
#include "files/tests/file_messages.h"
#include "testsupport/error_text.h"
#include "testsupport/file_helpers.h"
#include "testsupport/sparse_file.h"
#include "testsupport/temp_dir.h"

// The file reader on every system; what only one system has is tested in
// file_reader_posix_test.cpp and file_reader_windows_test.cpp.

namespace tessaline {
namespace {

namespace fs = std::filesystem;

constexpr FileKind SmallStream{100, FileMessages::Stream};

// --- Reading ------------------------------------------------------------------------------

TEST(ReadWholeFile, ReadsEveryByteOfARegularFile) {
  TempDir dir;
  std::string bytes;
  for (int i = 0; i < 300000; ++i) {
    bytes.push_back(static_cast<char>(i * 7 % 256));
  }
  WriteFile(dir / "data", bytes);
  EXPECT_EQ(ReadWholeFile<std::string>(dir / "data", PictureFile), bytes);
  WriteFile(dir / "empty", "");
  EXPECT_EQ(ReadWholeFile<std::string>(dir / "empty", HelpFile), "");
}

TEST(ReadWholeFile, AFileOfExactlyTheLimitIsRead) {
  TempDir dir;
  WriteFile(dir / "full", std::string(SmallStream.limit, 'x'));
  EXPECT_EQ(ReadWholeFile<std::string>(dir / "full", SmallStream).size(), SmallStream.limit);
  MakeSparseFile(dir / "Scores.txt", ScoreFile.limit);
  EXPECT_EQ(ReadWholeFile<std::string>(dir / "Scores.txt", ScoreFile).size(), ScoreFile.limit);
}

// --- Refusals -----------------------------------------------------------------------------

struct TooLargeCase {
  const char* what;
  FileKind kind;
  bool stream;
  const char* reason;
};

class TooLarge : public testing::TestWithParam<TooLargeCase> {};

TEST_P(TooLarge, IsRefusedBeforeAnyReadWithTheLimitInTheMessage) {
  const TooLargeCase& c = GetParam();
  TempDir dir;
  const fs::path file = dir / "big";
  MakeSparseFile(file, c.kind.limit + 1);
  const std::string want = c.stream ? StreamMessage(file, c.reason) : c.reason;
  EXPECT_EQ(ErrorText<IoError>([&] { FileReader reader(file, c.kind); }), want);
  EXPECT_EQ(ErrorText<IoError>([&] { ReadWholeFile<std::string>(file, c.kind); }), want);
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, TooLarge,
    testing::Values(TooLargeCase{"picture", PictureFile, true, "larger than 2 MiB"},
                    TooLargeCase{"help", HelpFile, true, "larger than 4 MiB"},
                    TooLargeCase{"scores", ScoreFile, false, "larger than 1 MiB"},
                    TooLargeCase{"odd", SmallStream, true, "larger than 100 bytes"},
                    TooLargeCase{"kib", {2048, FileMessages::Lines}, false, "larger than 2 KiB"}),
    [](const testing::TestParamInfo<TooLargeCase>& info) { return info.param.what; });

TEST(ReadWholeFile, AHugeSparseFileIsRefusedWithoutTakingItsMemory) {
  TempDir dir;
  // 200 GB of holes: reading it, or a buffer of its size, would not end well.
  MakeSparseFile(dir / "help.txt", std::size_t{200} << 30);
  EXPECT_EQ(ErrorText<IoError>([&] { ReadWholeFile<std::string>(dir / "help.txt", HelpFile); }),
            StreamMessage(dir / "help.txt", "larger than 4 MiB"));
}

TEST(FileReader, AFileThatGrowsPastTheLimitWhileReadIsStoppedThere) {
  TempDir dir;
  const fs::path file = dir / "growing";
  WriteFile(file, std::string(60, 'a'));
  FileReader reader(file, SmallStream);
  AppendFile(file, std::string(60, 'b'));  // now 120 bytes, above the limit of 100
  EXPECT_EQ(ErrorText<IoError>([&] { ReadRest<std::string>(reader, SmallStream.limit); }),
            StreamMessage(file, "larger than 100 bytes"));
}

TEST(FileReader, AFileThatGrowsWithinTheLimitIsReadToItsNewEnd) {
  TempDir dir;
  const fs::path file = dir / "growing";
  WriteFile(file, "0123456789");
  FileReader reader(file, SmallStream);
  EXPECT_EQ(reader.SizeAtOpen(), 10u);
  AppendFile(file, std::string(80, 'z'));
  EXPECT_EQ(ReadRest<std::string>(reader, SmallStream.limit), "0123456789" + std::string(80, 'z'));
}

TEST(FileReader, ReadingInSmallBlocksCountsTowardsTheLimit) {
  TempDir dir;
  const fs::path file = dir / "growing";
  WriteFile(file, std::string(90, 'a'));
  FileReader reader(file, SmallStream);
  AppendFile(file, std::string(20, 'b'));
  char block[8];
  std::size_t total = 0;
  EXPECT_EQ(ErrorText<IoError>([&] {
              while (std::size_t got = reader.Read(block, sizeof block)) {
                total += got;
              }
            }),
            StreamMessage(file, "larger than 100 bytes"));
  EXPECT_LE(total, SmallStream.limit);
}

// --- Refusals of what is not a file ------------------------------------------------------

TEST(FileReader, AFolderIsRefusedAtOnceForEveryKind) {
  TempDir dir;
  const fs::path folder = dir / "Scores.txt";
  fs::create_directory(folder);
  EXPECT_EQ(ErrorText<IoError>([&] { ReadWholeFile<std::string>(folder, PictureFile); }),
            StreamMessage(folder, "not a regular file"));
  EXPECT_EQ(ErrorText<IoError>([&] { ReadWholeFile<std::string>(folder, HelpFile); }),
            StreamMessage(folder, "not a regular file"));
  EXPECT_EQ(ErrorText<IoError>([&] { FileReader reader(folder, ScoreFile); }),
            "not a regular file");
}

}  // namespace
}  // namespace tessaline
