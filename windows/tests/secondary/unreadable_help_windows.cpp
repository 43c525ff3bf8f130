// The ways "help.txt" cannot be read on Windows: devices cannot be named help.txt there.
#include <windows.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "windows/tests/secondary/unreadable_help.h"

namespace {

// The system's own text of an error, without its closing line break.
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

}  // namespace

std::vector<UnreadableCase> UnreadableHelpCases() {
  return {
      {"no help.txt", [](const GameFolder&) {}, SystemText(ERROR_FILE_NOT_FOUND)},
      {"help.txt is a folder",
       [](const GameFolder& folder) {
         ASSERT_TRUE(QDir(folder.Path()).mkdir(QStringLiteral("help.txt")));
       },
       "not a regular file"},
      {"help.txt is over the limit",
       [](const GameFolder& folder) {
         QFile file(folder.FilePath(QStringLiteral("help.txt")));
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         ASSERT_TRUE(file.resize(4 * 1024 * 1024 + 1));
       },
       "larger than 4 MiB"},
  };
}
