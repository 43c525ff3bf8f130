// SPDX-License-Identifier: MIT
#include "files/file_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <ostream>
#include <string>

#include "files/io_error.h"
#include "files/tests/file_messages.h"
#include "testsupport/error_text.h"
#include "testsupport/file_helpers.h"
#include "testsupport/sparse_file.h"
#include "testsupport/temp_dir.h"

// The file reader on every system; what only one system has is tested in
// file_reader_unix_test.cpp and file_reader_win_test.cpp.

namespace tessaline {

using namespace tessaline::test;

namespace {

namespace fs = std::filesystem;

// A limit of 100 lets a few bytes cross it, and since it is no multiple of 1024 the message gives
// it in bytes.
constexpr FileKind SmallStream{100, FileMessages::Stream};

// --- Reading ------------------------------------------------------------------------------

TEST(ReadWholeFile, ReadsEveryByteOfARegularFile) {
  TempDir dir;
  std::string bytes;
  for (int i = 0; i < 300000; ++i) {
    // 7 and 256 share no factor, so each run of 256 bytes holds every byte value once, zero and
    // line breaks included. Any text translation on the way would show.
    bytes.push_back(static_cast<char>(i * 7 % 256));
  }
  WriteFile(dir / "data", bytes);
  EXPECT_EQ(ReadWholeFile<std::string>(dir / "data", PictureFile), bytes);
  // For an empty file the buffer starts at one byte, the first read returns 0 and the result
  // shrinks to nothing.
  WriteFile(dir / "empty", "");
  EXPECT_EQ(ReadWholeFile<std::string>(dir / "empty", HelpFile), "");
}

TEST(ReadWholeFile, AFileOfExactlyTheLimitIsRead) {
  TempDir dir;
  // The buffer starts at 101 bytes here. The spare byte lets a further read return 0 and so prove
  // the end, while the total of 100 does not exceed the limit.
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
  // One byte over is the smallest size that must be refused.
  MakeSparseFile(file, c.kind.limit + 1);
  const std::string want = c.stream ? StreamMessage(file, c.reason) : c.reason;
  // Constructing the reader is enough to throw, which shows that no Read call is needed for the
  // refusal.
  EXPECT_EQ(ErrorText<IoError>([&] { FileReader reader(file, c.kind); }), want);
  EXPECT_EQ(ErrorText<IoError>([&] { ReadWholeFile<std::string>(file, c.kind); }), want);
}

// The last two cases reach the other units of the limit's text: 100 stays in bytes and 2048
// becomes 2 KiB.
INSTANTIATE_TEST_SUITE_P(
    EachKind, TooLarge,
    testing::Values(TooLargeCase{"picture", PictureFile, true, "larger than 2 MiB"},
                    TooLargeCase{"help", HelpFile, true, "larger than 4 MiB"},
                    TooLargeCase{"scores", ScoreFile, false, "larger than 1 MiB"},
                    TooLargeCase{"odd", SmallStream, true, "larger than 100 bytes"},
                    TooLargeCase{"kib", {2048, FileMessages::Lines}, false, "larger than 2 KiB"}),
    [](const testing::TestParamInfo<TooLargeCase>& info) { return info.param.what; });

// The limits of the game's files, written out in bytes as docs/files.md gives them: a file of
// exactly the limit is read whole, one byte more is refused with the limit in the message.
struct PinnedLimit {
  const char* what;
  const FileKind& kind;
  std::size_t bytes;
  bool stream;
  const char* reason;
};

// Names the case in GoogleTest's output.
void PrintTo(const PinnedLimit& c, std::ostream* out) {
  *out << c.what;
}

class Limits : public testing::TestWithParam<PinnedLimit> {};

TEST_P(Limits, TheLimitIsReadAndOneByteMoreIsRefused) {
  const PinnedLimit& c = GetParam();
  TempDir dir;
  const fs::path full = dir / "full";
  MakeSparseFile(full, c.bytes);
  EXPECT_EQ(ReadWholeFile<std::string>(full, c.kind), std::string(c.bytes, '\0'));
  const fs::path over = dir / "over";
  MakeSparseFile(over, c.bytes + 1);
  EXPECT_EQ(ErrorText<IoError>([&] { ReadWholeFile<std::string>(over, c.kind); }),
            c.stream ? StreamMessage(over, c.reason) : c.reason);
}

INSTANTIATE_TEST_SUITE_P(
    OfTheGamesFiles, Limits,
    testing::Values(PinnedLimit{"picture", PictureFile, 2097152, true, "larger than 2 MiB"},
                    PinnedLimit{"help", HelpFile, 4194304, true, "larger than 4 MiB"},
                    PinnedLimit{"scores", ScoreFile, 1048576, false, "larger than 1 MiB"}),
    [](const testing::TestParamInfo<PinnedLimit>& info) { return info.param.what; });

TEST(ReadWholeFile, AHugeSparseFileIsRefusedWithoutTakingItsMemory) {
  TempDir dir;
  // 200 GB of holes: reading it, or a buffer of its size, would not end well.
  MakeSparseFile(dir / "help.txt", std::size_t{200} << 30);
  EXPECT_EQ(ErrorText<IoError>([&] { ReadWholeFile<std::string>(dir / "help.txt", HelpFile); }),
            StreamMessage(dir / "help.txt", "larger than 4 MiB"));
}

// Bytes that keep the largest size the reader gave its buffer, read after a throw too.
std::size_t largestBuffer = 0;
struct MeasuredBytes {
  std::string bytes;
  // ReadRest shrinks its result to the bytes used at the end, so the maximum has to be kept at
  // each resize.
  void resize(std::size_t size) {
    largestBuffer = std::max(largestBuffer, size);
    bytes.resize(size);
  }
  char* data() { return bytes.data(); }
  // ReadRest calls this only inside decltype, to learn the type that resize takes.
  std::size_t size() const { return bytes.size(); }
};

// A file that grows after it was opened: read to its new end within the limit, refused past it;
// either way the buffer never takes more than the limit and the one byte that shows the end.
struct GrowthCase {
  const char* what;
  std::size_t atOpen;
  std::size_t appended;
  bool refused;
};

// Names the case in GoogleTest's output.
void PrintTo(const GrowthCase& c, std::ostream* out) {
  *out << c.what;
}

class Growing : public testing::TestWithParam<GrowthCase> {};

TEST_P(Growing, IsReadToItsNewEndOrRefusedWithinTheLimitsBuffer) {
  const GrowthCase& c = GetParam();
  TempDir dir;
  const fs::path file = dir / "growing";
  const std::string before(c.atOpen, 'a');
  const std::string after(c.appended, 'b');
  WriteFile(file, before);
  FileReader reader(file, SmallStream);
  EXPECT_EQ(reader.SizeAtOpen(), c.atOpen);
  // The append must follow the construction: SizeAtOpen keeps the old size, and ReadRest sizes its
  // first buffer from it.
  AppendFile(file, after);
  // The record is shared by all cases, so an earlier one must not leave its maximum behind.
  largestBuffer = 0;
  if (c.refused) {
    EXPECT_EQ(ErrorText<IoError>([&] { ReadRest<MeasuredBytes>(reader, SmallStream.limit); }),
              StreamMessage(file, "larger than 100 bytes"));
  } else {
    EXPECT_EQ(ReadRest<MeasuredBytes>(reader, SmallStream.limit).bytes, before + after);
  }
  EXPECT_LE(largestBuffer, SmallStream.limit + 1);
}

// The first case grows the buffer through 11, 22, 44 and 88 to 101, as 88 is above half the limit.
// The second and third go from 61 straight to 101; the third throws when byte 101 arrives. The
// last starts at 101 and needs no growth to be refused.
INSTANTIATE_TEST_SUITE_P(OpenedThenAppended, Growing,
                         testing::Values(GrowthCase{"doubling_within_the_limit", 10, 80, false},
                                         GrowthCase{"from_above_half_to_the_limit", 60, 40, false},
                                         GrowthCase{"from_above_half_past_the_limit", 60, 60, true},
                                         GrowthCase{"from_the_limit_on", 100, 1, true}),
                         [](const testing::TestParamInfo<GrowthCase>& info) {
                           return info.param.what;
                         });

// The limit holds across separate Read calls, without ReadRest: of 110 bytes, twelve full blocks
// give 96, and the thirteenth would make 104 and throws.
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
  // The block that crosses the limit is never added, since Read throws instead of returning its
  // size.
  EXPECT_LE(total, SmallStream.limit);
}

// --- Refusals of what is not a file ------------------------------------------------------

TEST(FileReader, AFolderIsRefusedAtOnceForEveryKind) {
  TempDir dir;
  const fs::path folder = dir / "Scores.txt";
  // A folder can be opened like a file, so the refusal has to come from the check of the open
  // handle. The name of a data file makes no difference to it.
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
