// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "files/file_reader.h"
#include "files/io_error.h"
#include "files/tests/file_messages.h"
#include "testsupport/check_as_nobody.h"
#include "testsupport/error_text.h"
#include "testsupport/file_helpers.h"
#include "testsupport/open_files_unix.h"
#include "testsupport/sparse_file.h"
#include "testsupport/temp_dir.h"

// The file reader on POSIX systems: FIFOs, devices, sockets, files of /proc, refused access and
// the system's own texts.

namespace tessaline {

using namespace tessaline::test;

namespace {

namespace fs = std::filesystem;

constexpr FileKind SmallStream{100, FileMessages::Stream};

TEST(ReadWholeFile, ReadsAFileWhoseSizeSaysNothing) {
  // Files of /proc are regular but report size 0: the buffer has to grow as bytes come.
  const std::string status = ReadWholeFile<std::string>("/proc/self/status", HelpFile);
  EXPECT_NE(status.find("VmHWM:"), std::string::npos) << status;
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

class NotRegular : public testing::TestWithParam<NotRegularCase> {};

TEST_P(NotRegular, IsRefusedAtOnceForEveryKind) {
  TempDir dir;
  const fs::path file = dir / "data";
  GetParam().make(file);
  const std::size_t before = OpenDescriptors();
  EXPECT_EQ(ErrorText<IoError>([&] { ReadWholeFile<std::string>(file, PictureFile); }),
            StreamMessage(file, "not a regular file"));
  EXPECT_EQ(ErrorText<IoError>([&] { ReadWholeFile<std::string>(file, HelpFile); }),
            StreamMessage(file, "not a regular file"));
  EXPECT_EQ(ErrorText<IoError>([&] { FileReader reader(file, ScoreFile); }), "not a regular file");
  EXPECT_EQ(OpenDescriptors(), before);
}

INSTANTIATE_TEST_SUITE_P(Each, NotRegular,
                         testing::Values(NotRegularCase{"Fifo", MakeFifo},
                                         NotRegularCase{"DevZero", LinkToZero},
                                         NotRegularCase{"DevUrandom", LinkToUrandom}),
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

  EXPECT_EQ(ErrorText<IoError>([&] { ReadWholeFile<std::string>(fifo, HelpFile); }),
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
  EXPECT_EQ(ErrorText<IoError>([&] { ReadWholeFile<std::string>(path, PictureFile); }),
            StreamMessage(path, std::strerror(ENXIO)));
  ::close(sock);
}

// --- The wording of system errors ---------------------------------------------------------

TEST(FileReader, AMissingFileIsWordedAfterItsKind) {
  TempDir dir;
  const fs::path file = dir / "none";
  EXPECT_EQ(ErrorText<IoError>([&] { FileReader reader(file, PictureFile); }),
            StreamMessage(file, std::strerror(ENOENT)));
  EXPECT_EQ(ErrorText<IoError>([&] { FileReader reader(file, ScoreFile); }), "File not found");
  // A path through a plain file is another system error: its own text for both kinds.
  WriteFile(dir / "plain", "x");
  EXPECT_EQ(ErrorText<IoError>([&] { FileReader reader(dir / "plain" / "x", ScoreFile); }),
            std::strerror(ENOTDIR));
}

TEST(FileReader, RefusedAccessIsWordedAfterItsKind) {
  CheckUnprivileged([] {
    TempDir dir;
    const fs::path file = dir / "locked";
    WriteFile(file, "x");
    fs::permissions(file, fs::perms::none);
    EXPECT_EQ(ErrorText<IoError>([&] { FileReader reader(file, HelpFile); }),
              StreamMessage(file, std::strerror(EACCES)));
    EXPECT_EQ(ErrorText<IoError>([&] { FileReader reader(file, ScoreFile); }), "Access denied");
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
