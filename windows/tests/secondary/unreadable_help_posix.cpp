// The ways "help.txt" cannot be read on POSIX systems.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "files/testing/system_text.h"
#include "windows/tests/secondary/unreadable_help.h"

namespace tessaline {

std::vector<UnreadableCase> UnreadableHelpCases() {
  return {
      {"no help.txt", [](const GameFolder&) {}, tessaline::MissingFileText()},
      {"help.txt is a folder",
       [](const GameFolder& folder) {
         ASSERT_TRUE(QDir(folder.Path()).mkdir(QStringLiteral("help.txt")));
       },
       "not a regular file"},
      // Neither may block the creation: a FIFO without a writer, a device that never ends.
      {"help.txt is a FIFO",
       [](const GameFolder& folder) {
         ASSERT_EQ(
             ::mkfifo(folder.FilePath(QStringLiteral("help.txt")).toLocal8Bit().constData(), 0600),
             0);
       },
       "not a regular file"},
      {"help.txt links to /dev/zero",
       [](const GameFolder& folder) {
         ASSERT_TRUE(
             QFile::link(QStringLiteral("/dev/zero"), folder.FilePath(QStringLiteral("help.txt"))));
       },
       "not a regular file"},
      {"help.txt is over the limit",
       [](const GameFolder& folder) {
         QFile file(folder.FilePath(QStringLiteral("help.txt")));
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         ASSERT_TRUE(file.resize(4 * 1024 * 1024 + 1));  // sparse: no disk space taken
       },
       "larger than 4 MiB"},
  };
}

}  // namespace tessaline
