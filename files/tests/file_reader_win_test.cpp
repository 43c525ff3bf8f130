// SPDX-License-Identifier: MIT
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "files/file_reader.h"
#include "files/io_error.h"
#include "files/tests/file_messages.h"
#include "testsupport/error_text.h"
#include "testsupport/file_helpers.h"
#include "testsupport/open_files_win.h"
#include "testsupport/sparse_file.h"
#include "testsupport/system_text.h"
#include "testsupport/temp_dir.h"

// The file reader on Windows: device names and the device namespace, wide-character paths, the
// share mode of the help text, refused access and the system's own texts.

namespace tessaline {

using namespace tessaline::test;

namespace {

namespace fs = std::filesystem;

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
  for (const fs::path& path : paths) {
    SCOPED_TRACE(MessagePath(path));
    EXPECT_EQ(ErrorText<IoError>([&] { ReadWholeFile<std::string>(path, PictureFile); }),
              StreamMessage(path, "not a regular file"));
    EXPECT_EQ(ErrorText<IoError>([&] { ReadWholeFile<std::string>(path, HelpFile); }),
              StreamMessage(path, "not a regular file"));
    EXPECT_EQ(ErrorText<IoError>([&] { FileReader reader(path, ScoreFile); }),
              "not a regular file");
  }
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
  EXPECT_EQ(ErrorText<IoError>([&] { ReadWholeFile<std::string>(path, HelpFile); }),
            StreamMessage(path, "not a regular file"));
  EXPECT_EQ(ErrorText<IoError>([&] { FileReader reader(path, ScoreFile); }), "not a regular file");
}

// A named pipe reached by a name that is no device name is refused by what it is. (Under Wine the
// pipe's attributes refuse it as well, so there the check of the handle's type is not shown.)
TEST(FileReader, APipeReachedByAnotherPathIsRefusedByItsType) {
  const std::wstring name = L"tessaline-test-" + std::to_wstring(::GetCurrentProcessId());
  const HANDLE pipe = ::CreateNamedPipeW((L"\\\\.\\pipe\\" + name).c_str(), PIPE_ACCESS_OUTBOUND,
                                         PIPE_TYPE_BYTE | PIPE_NOWAIT, 1, 4096, 4096, 0, nullptr);
  ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
  const fs::path path = L"\\\\?\\GLOBALROOT\\Device\\NamedPipe\\" + name;
  EXPECT_EQ(ErrorText<IoError>([&] { ReadWholeFile<std::string>(path, HelpFile); }),
            StreamMessage(path, "not a regular file"));
  ::CloseHandle(pipe);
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
      ErrorText<IoError>([&] { ReadWholeFile<std::string>(folder / "dice2.jpg", PictureFile); });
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
  EXPECT_EQ(ErrorText<IoError>([&] { ReadWholeFile<std::string>(file, HelpFile); }),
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

// The texts that the tests expect, against the system's wording written out: Windows' and Wine's
// in English and in French, whose "Accès refusé." is not ASCII and shows the text's encoding
// (files_tests_french runs the tests in French under Wine). Other languages are not known here.
TEST(SystemText, IsTheSystemsWordingInUtf8) {
  switch (PRIMARYLANGID(::GetUserDefaultUILanguage())) {
    case LANG_ENGLISH:
      EXPECT_TRUE(SystemText(ERROR_ACCESS_DENIED) == "Access denied." ||
                  SystemText(ERROR_ACCESS_DENIED) == "Access is denied.")
          << SystemText(ERROR_ACCESS_DENIED);
      EXPECT_TRUE(MissingFileText() == "File not found." ||
                  MissingFileText() == "The system cannot find the file specified.")
          << MissingFileText();
      break;
    case LANG_FRENCH:
      EXPECT_EQ(SystemText(ERROR_ACCESS_DENIED), "Acc\xC3\xA8s refus\xC3\xA9.");
      EXPECT_TRUE(MissingFileText() == "Fichier introuvable." ||
                  MissingFileText() ==
                      "Le fichier sp\xC3\xA9"
                      "cifi\xC3\xA9 est introuvable.")
          << MissingFileText();
      break;
    default:
      GTEST_SKIP() << "no known wording of the system's texts in this language";
  }
}

TEST(FileReader, AMissingFileIsWordedAfterItsKind) {
  TempDir dir;
  const fs::path file = dir / "none";
  EXPECT_EQ(ErrorText<IoError>([&] { FileReader reader(file, PictureFile); }),
            StreamMessage(file, SystemText(ERROR_FILE_NOT_FOUND)));
  EXPECT_EQ(ErrorText<IoError>([&] { FileReader reader(file, ScoreFile); }), "File not found");
  // A missing folder on the way is a missing file too.
  EXPECT_EQ(ErrorText<IoError>([&] { FileReader reader(dir / "none" / "Scores.txt", ScoreFile); }),
            "File not found");
  EXPECT_EQ(ErrorText<IoError>([&] { FileReader reader(dir / "none" / "help.txt", HelpFile); }),
            StreamMessage(dir / "none" / "help.txt", SystemText(ERROR_PATH_NOT_FOUND)));
}

TEST(FileReader, RefusedAccessIsWordedAfterItsKind) {
  TempDir dir;
  // A file that no one may read. On Windows a file held open for deletion is one; Wine opens
  // such a file again, so under Wine (on Linux) a write-only setting of the host's kernel is
  // taken, which refuses reading even to root.
  fs::path file = "Z:\\proc\\sys\\vm\\compact_memory";
  std::optional<OpenedFile> doomed;
  if (!fs::exists(file)) {
    file = dir / "Scores.txt";
    WriteFile(file, "x");
    doomed.emplace(file, DELETE | GENERIC_READ,
                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                   FILE_FLAG_DELETE_ON_CLOSE);
    ASSERT_TRUE(doomed->IsOpen());
    ASSERT_TRUE(::DeleteFileW(file.c_str()));
  }
  EXPECT_EQ(ErrorText<IoError>([&] { FileReader reader(file, ScoreFile); }), "Access denied");
  EXPECT_EQ(ErrorText<IoError>([&] { FileReader reader(file, HelpFile); }),
            StreamMessage(file, SystemText(ERROR_ACCESS_DENIED)));
}

TEST(FileReader, ClosesTheFileOnEveryPath) {
  TempDir dir;
  constexpr FileKind SmallStream{100, FileMessages::Stream};
  WriteFile(dir / "small", "abc");
  MakeSparseFile(dir / "big", 1000);
  fs::create_directory(dir / "folder");
  EXPECT_EQ(ReadWholeFile<std::string>(dir / "small", SmallStream), "abc");
  EXPECT_THROW(ReadWholeFile<std::string>(dir / "big", SmallStream), IoError);
  EXPECT_THROW(ReadWholeFile<std::string>(dir / "folder", SmallStream), IoError);
  for (const char* name : {"small", "big", "folder"}) {
    EXPECT_TRUE(NoOneHasOpen(dir / name)) << name;
  }
  {
    FileReader reader(dir / "small", SmallStream);
    EXPECT_FALSE(NoOneHasOpen(dir / "small"));
  }
  EXPECT_TRUE(NoOneHasOpen(dir / "small"));
}

}  // namespace
}  // namespace tessaline
