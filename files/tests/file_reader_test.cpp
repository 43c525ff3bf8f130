#include "files/file_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "files/io_error.h"
#include "files/testing/check_as_nobody.h"
#include "files/testing/temp_dir.h"

namespace tessaline {
namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

void AppendFile(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::app) << bytes;
}

// A file of `size` bytes that takes no disk space: its size is what the reader checks first.
void MakeSparseFile(const fs::path& file, std::size_t size) {
  WriteFile(file, "");
  fs::resize_file(file, size);
}

std::size_t OpenDescriptors() {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/fd")) {
    ++n;
  }
  return n;
}

// The message of the IoError that `read` throws, or a failure when it throws none.
template <class Read>
std::string IoErrorOf(Read read) {
  try {
    read();
  } catch (const IoError& error) {
    return error.what();
  }
  ADD_FAILURE() << "no IoError raised";
  return {};
}

std::string StreamMessage(const fs::path& file, const std::string& reason) {
  return "Unable to open file \"" + file.string() + "\": " + reason;
}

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

TEST(ReadWholeFile, ReadsAFileWhoseSizeSaysNothing) {
  // Files of /proc are regular but report size 0: the buffer has to grow as bytes come.
  const std::string status = ReadWholeFile<std::string>("/proc/self/status", HelpFile);
  EXPECT_NE(status.find("VmHWM:"), std::string::npos) << status;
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
  EXPECT_EQ(IoErrorOf([&] { FileReader reader(file, c.kind); }), want);
  EXPECT_EQ(IoErrorOf([&] { ReadWholeFile<std::string>(file, c.kind); }), want);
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
  EXPECT_EQ(IoErrorOf([&] { ReadWholeFile<std::string>(dir / "help.txt", HelpFile); }),
            StreamMessage(dir / "help.txt", "larger than 4 MiB"));
}

TEST(FileReader, AFileThatGrowsPastTheLimitWhileReadIsStoppedThere) {
  TempDir dir;
  const fs::path file = dir / "growing";
  WriteFile(file, std::string(60, 'a'));
  FileReader reader(file, SmallStream);
  AppendFile(file, std::string(60, 'b'));  // now 120 bytes, above the limit of 100
  EXPECT_EQ(IoErrorOf([&] { ReadRest<std::string>(reader, SmallStream.limit); }),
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
  EXPECT_EQ(IoErrorOf([&] {
              while (std::size_t got = reader.Read(block, sizeof block)) {
                total += got;
              }
            }),
            StreamMessage(file, "larger than 100 bytes"));
  EXPECT_LE(total, SmallStream.limit);
}

// Things that are not regular files. Each must be refused at once, without blocking and without
// a read: a FIFO with no writer would block an open, /dev/zero and /dev/urandom never end.
struct NotRegularCase {
  const char* what;
  void (*make)(const fs::path& where);
};

void MakeFifo(const fs::path& where) {
  ASSERT_EQ(::mkfifo(where.c_str(), 0600), 0) << std::strerror(errno);
}
void LinkToZero(const fs::path& where) {
  fs::create_symlink("/dev/zero", where);
}
void LinkToUrandom(const fs::path& where) {
  fs::create_symlink("/dev/urandom", where);
}
void MakeFolder(const fs::path& where) {
  fs::create_directory(where);
}

class NotRegular : public testing::TestWithParam<NotRegularCase> {};

TEST_P(NotRegular, IsRefusedAtOnceForEveryKind) {
  TempDir dir;
  const fs::path file = dir / "data";
  GetParam().make(file);
  const std::size_t before = OpenDescriptors();
  EXPECT_EQ(IoErrorOf([&] { ReadWholeFile<std::string>(file, PictureFile); }),
            StreamMessage(file, "not a regular file"));
  EXPECT_EQ(IoErrorOf([&] { ReadWholeFile<std::string>(file, HelpFile); }),
            StreamMessage(file, "not a regular file"));
  EXPECT_EQ(IoErrorOf([&] { FileReader reader(file, ScoreFile); }), "not a regular file");
  EXPECT_EQ(OpenDescriptors(), before);
}

INSTANTIATE_TEST_SUITE_P(Each, NotRegular,
                         testing::Values(NotRegularCase{"Fifo", MakeFifo},
                                         NotRegularCase{"DevZero", LinkToZero},
                                         NotRegularCase{"DevUrandom", LinkToUrandom},
                                         NotRegularCase{"Folder", MakeFolder}),
                         [](const testing::TestParamInfo<NotRegularCase>& info) {
                           return info.param.what;
                         });

TEST(FileReader, AFifoWithAWriterIsRefusedWithoutReadingFromIt) {
  TempDir dir;
  const fs::path fifo = dir / "help.txt";
  MakeFifo(fifo);
  // Our own reader end keeps the FIFO open, so the writer can put bytes in without blocking.
  const int keep = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(keep, 0);
  const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::write(writer, "hello", 5), 5);

  EXPECT_EQ(IoErrorOf([&] { ReadWholeFile<std::string>(fifo, HelpFile); }),
            StreamMessage(fifo, "not a regular file"));
  // All five bytes are still in the pipe: the refusal took none of them.
  char got[8];
  EXPECT_EQ(::read(keep, got, sizeof got), 5);
  ::close(writer);
  ::close(keep);
}

TEST(FileReader, ASocketIsNotRead) {
  TempDir dir;
  const fs::path path = dir / "sock";
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.string().size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, path.c_str());
  ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  // Opening a socket fails in the system (ENXIO); it must fail, and quickly, not hang.
  EXPECT_EQ(IoErrorOf([&] { ReadWholeFile<std::string>(path, PictureFile); }),
            StreamMessage(path, std::strerror(ENXIO)));
  ::close(sock);
}

// --- The wording of system errors ---------------------------------------------------------

TEST(FileReader, AMissingFileIsWordedAfterItsKind) {
  TempDir dir;
  const fs::path file = dir / "none";
  EXPECT_EQ(IoErrorOf([&] { FileReader reader(file, PictureFile); }),
            StreamMessage(file, std::strerror(ENOENT)));
  EXPECT_EQ(IoErrorOf([&] { FileReader reader(file, ScoreFile); }), "File not found");
  // A path through a plain file is another system error: its own text for both kinds.
  WriteFile(dir / "plain", "x");
  EXPECT_EQ(IoErrorOf([&] { FileReader reader(dir / "plain" / "x", ScoreFile); }),
            std::strerror(ENOTDIR));
}

TEST(FileReader, RefusedAccessIsWordedAfterItsKind) {
  CheckUnprivileged([] {
    TempDir dir;
    const fs::path file = dir / "locked";
    WriteFile(file, "x");
    fs::permissions(file, fs::perms::none);
    EXPECT_EQ(IoErrorOf([&] { FileReader reader(file, HelpFile); }),
              StreamMessage(file, std::strerror(EACCES)));
    EXPECT_EQ(IoErrorOf([&] { FileReader reader(file, ScoreFile); }), "Access denied");
  });
}

TEST(FileReader, ClosesTheFileOnEveryPath) {
  TempDir dir;
  WriteFile(dir / "small", "abc");
  MakeSparseFile(dir / "big", 1000);
  const std::size_t before = OpenDescriptors();
  EXPECT_EQ(ReadWholeFile<std::string>(dir / "small", SmallStream), "abc");
  EXPECT_THROW(ReadWholeFile<std::string>(dir / "big", SmallStream), IoError);
  EXPECT_THROW(ReadWholeFile<std::string>(dir / "none", SmallStream), IoError);
  {
    FileReader reader(dir / "small", SmallStream);
    EXPECT_EQ(OpenDescriptors(), before + 1);
  }
  EXPECT_EQ(OpenDescriptors(), before);
}

}  // namespace
}  // namespace tessaline
