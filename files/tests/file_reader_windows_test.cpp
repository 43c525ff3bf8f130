#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "files/file_reader.h"
#include "files/io_error.h"
#include "files/testing/file_helpers.h"
#include "files/testing/temp_dir.h"

// The file reader on Windows: device names and the device namespace, wide-character paths, the
// share mode of the help text, refused access and the system's own texts.

namespace tessaline {
namespace {

namespace fs = std::filesystem;

DWORD OpenHandles() {
  DWORD count = 0;
  ::GetProcessHandleCount(::GetCurrentProcess(), &count);
  return count;
}

// The system's own text of an error, as the reader words it (without the closing line break).
std::string SystemText(DWORD error) {
  char* text = nullptr;
  const DWORD length = ::FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message(text, length);
  ::LocalFree(text);
  while (!message.empty() &&
         (message.back() == '\n' || message.back() == '\r' || message.back() == ' ')) {
    message.pop_back();
  }
  return message;
}

// A handle opened with CreateFileW, closed at the end of the scope.
class OpenedFile {
 public:
  OpenedFile(const fs::path& path, DWORD access, DWORD share, DWORD flags = 0)
      : handle_(::CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING, flags, nullptr)),
        error_(::GetLastError()) {}
  ~OpenedFile() {
    if (handle_ != INVALID_HANDLE_VALUE) {
      ::CloseHandle(handle_);
    }
  }
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;

  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  DWORD Error() const { return error_; }

 private:
  HANDLE handle_;
  DWORD error_;
};

// --- Devices --------------------------------------------------------------------------------

// Names that Windows opens as devices, in any folder and with any extension, and the paths of
// the device namespace. Each is refused at once for every kind, before anything is read: CON
// would wait for the keyboard, NUL gives nothing, a COM port may wait for its line.
class DeviceName : public testing::TestWithParam<const char*> {};

TEST_P(DeviceName, IsRefusedAtOnceForEveryKind) {
  TempDir dir;
  const std::string name = GetParam();
  // As given (relative to the working folder or a namespace path), and inside a folder.
  std::vector<fs::path> paths{fs::path(name)};
  if (name.find('\\') == std::string::npos && name.find('/') == std::string::npos) {
    paths.push_back(dir.path() / name);
  }
  const DWORD handles = OpenHandles();
  const auto start = std::chrono::steady_clock::now();
  for (const fs::path& path : paths) {
    SCOPED_TRACE(MessagePath(path));
    EXPECT_EQ(IoErrorOf([&] { ReadWholeFile<std::string>(path, PictureFile); }),
              StreamMessage(path, "not a regular file"));
    EXPECT_EQ(IoErrorOf([&] { ReadWholeFile<std::string>(path, HelpFile); }),
              StreamMessage(path, "not a regular file"));
    EXPECT_EQ(IoErrorOf([&] { FileReader reader(path, ScoreFile); }), "not a regular file");
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(OpenHandles(), handles);
}

INSTANTIATE_TEST_SUITE_P(
    Each, DeviceName,
    testing::Values("NUL", "nul", "NUL.txt", "CON", "con.jpg", "AUX", "PRN", "COM1", "COM9.txt",
                    "LPT1", "lpt3.jpg", "CONIN$", "CONOUT$", "NUL .txt", "AUX.tar.gz", "\\\\.\\NUL",
                    "\\\\.\\CON", "//./NUL", "\\\\.\\C:", "\\\\.\\PhysicalDrive0",
                    "\\\\.\\pipe\\tessaline-no-such-pipe"),
    [](const testing::TestParamInfo<const char*>& info) { return std::to_string(info.index); });

TEST(FileReader, ADeviceReachedByAnotherPathIsRefusedByWhatItIs) {
  // The NT object path of the null device is no device name, but what opens is a character
  // device, which the handle's type shows.
  const fs::path path = "\\\\?\\GLOBALROOT\\Device\\Null";
  const std::string message = IoErrorOf([&] { ReadWholeFile<std::string>(path, HelpFile); });
  EXPECT_TRUE(message == StreamMessage(path, "not a regular file") ||
              message.starts_with(StreamMessage(path, "")))
      << message;
  EXPECT_NE(message, StreamMessage(path, ""));
}

TEST(FileReader, NamesThatOnlyLookLikeDevicesAreFiles) {
  TempDir dir;
  for (const char* name : {"CONSOLE.txt", "NULL", "COM10", "LPT", "xNUL.txt", "nul_.txt"}) {
    SCOPED_TRACE(name);
    WriteFile(dir / name, name);
    EXPECT_EQ(ReadWholeFile<std::string>(dir / name, HelpFile), name);
  }
}

// --- Paths ----------------------------------------------------------------------------------

TEST(FileReader, ReadsThroughAFolderWithANonAsciiName) {
  TempDir dir;
  // A user folder such as "C:\Users\Zoë", and a name outside any single code page.
  const fs::path folder = dir.path() / fs::path(u8"Zoë") / fs::path(u8"дайсы ダイス");
  fs::create_directories(folder);
  WriteFile(folder / "dice1.jpg", "picture bytes");
  EXPECT_EQ(ReadWholeFile<std::string>(folder / "dice1.jpg", PictureFile), "picture bytes");
  // A failure names the path in UTF-8, with Windows' separators.
  const std::string message =
      IoErrorOf([&] { ReadWholeFile<std::string>(folder / "dice2.jpg", PictureFile); });
  EXPECT_EQ(message, StreamMessage(folder / "dice2.jpg", SystemText(ERROR_FILE_NOT_FOUND)));
  EXPECT_NE(message.find("\\Zo\xC3\xAB\\"), std::string::npos) << message;
}

// --- Share modes ----------------------------------------------------------------------------

TEST(FileReader, TheHelpTextRefusesWritersWhileItIsOpen) {
  TempDir dir;
  const fs::path file = dir / "help.txt";
  WriteFile(file, "help");
  {
    FileReader reader(file, HelpFile);
    const OpenedFile writer(file, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_EQ(writer.Error(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    const OpenedFile reader2(file, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
    EXPECT_TRUE(reader2.IsOpen()) << "readers are let in";
  }
  const OpenedFile writer(file, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
  EXPECT_TRUE(writer.IsOpen()) << "closed, the file takes writers again";
}

TEST(FileReader, AHelpTextThatIsBeingWrittenIsNotOpened) {
  TempDir dir;
  const fs::path file = dir / "help.txt";
  WriteFile(file, "help");
  const OpenedFile writer(file, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
  ASSERT_TRUE(writer.IsOpen());
  EXPECT_EQ(IoErrorOf([&] { ReadWholeFile<std::string>(file, HelpFile); }),
            StreamMessage(file, SystemText(ERROR_SHARING_VIOLATION)));
}

TEST(FileReader, PicturesAndTheScoreTableLeaveOthersFree) {
  TempDir dir;
  const fs::path file = dir / "dice1.jpg";
  WriteFile(file, "bytes");
  for (const FileKind& kind : {PictureFile, ScoreFile}) {
    FileReader reader(file, kind);
    const OpenedFile writer(file, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
    EXPECT_TRUE(writer.IsOpen());
  }
}

// --- The wording of system errors ---------------------------------------------------------

TEST(FileReader, AMissingFileIsWordedAfterItsKind) {
  TempDir dir;
  const fs::path file = dir / "none";
  EXPECT_EQ(IoErrorOf([&] { FileReader reader(file, PictureFile); }),
            StreamMessage(file, SystemText(ERROR_FILE_NOT_FOUND)));
  EXPECT_EQ(IoErrorOf([&] { FileReader reader(file, ScoreFile); }), "File not found");
  // A missing folder on the way is a missing file too.
  EXPECT_EQ(IoErrorOf([&] { FileReader reader(dir / "none" / "Scores.txt", ScoreFile); }),
            "File not found");
  EXPECT_EQ(IoErrorOf([&] { FileReader reader(dir / "none" / "help.txt", HelpFile); }),
            StreamMessage(dir / "none" / "help.txt", SystemText(ERROR_PATH_NOT_FOUND)));
}

TEST(FileReader, RefusedAccessIsWordedAfterItsKind) {
  TempDir dir;
  const fs::path file = dir / "Scores.txt";
  WriteFile(file, "x");
  // A file that is being deleted (still open elsewhere, so it is not gone yet) cannot be opened
  // again by anyone: the system answers with a denied access.
  const OpenedFile doomed(file, DELETE | GENERIC_READ,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          FILE_FLAG_DELETE_ON_CLOSE);
  ASSERT_TRUE(doomed.IsOpen());
  ASSERT_TRUE(::DeleteFileW(file.c_str()));
  EXPECT_EQ(IoErrorOf([&] { FileReader reader(file, ScoreFile); }), "Access denied");
  EXPECT_EQ(IoErrorOf([&] { FileReader reader(file, HelpFile); }),
            StreamMessage(file, SystemText(ERROR_ACCESS_DENIED)));
}

TEST(FileReader, ClosesTheFileOnEveryPath) {
  TempDir dir;
  constexpr FileKind SmallStream{100, FileMessages::Stream};
  WriteFile(dir / "small", "abc");
  MakeSparseFile(dir / "big", 1000);
  fs::create_directory(dir / "folder");
  const DWORD before = OpenHandles();
  EXPECT_EQ(ReadWholeFile<std::string>(dir / "small", SmallStream), "abc");
  EXPECT_THROW(ReadWholeFile<std::string>(dir / "big", SmallStream), IoError);
  EXPECT_THROW(ReadWholeFile<std::string>(dir / "none", SmallStream), IoError);
  EXPECT_THROW(ReadWholeFile<std::string>(dir / "folder", SmallStream), IoError);
  {
    FileReader reader(dir / "small", SmallStream);
    EXPECT_EQ(OpenHandles(), before + 1);
  }
  EXPECT_EQ(OpenHandles(), before);
}

}  // namespace
}  // namespace tessaline
