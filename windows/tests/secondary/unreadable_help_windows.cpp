// The ways "help.txt" cannot be read on Windows: devices cannot be named help.txt there.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "files/testing/system_text.h"
#include "windows/tests/secondary/unreadable_help.h"

namespace tessaline {

// Each setup needs a GameFolder without help.txt, such as an Empty one: the first case adds
// nothing, and mkdir fails if the name exists.
std::vector<UnreadableCase> UnreadableHelpCases() {
  return {
      {"no help.txt", [](const GameFolder&) {}, tessaline::MissingFileText()},
      {"help.txt is a folder",
       [](const GameFolder& folder) {
         // A failed ASSERT leaves only this lambda, not the calling test.
         ASSERT_TRUE(QDir(folder.Path()).mkdir(QStringLiteral("help.txt")));
       },
       "not a regular file"},
      {"help.txt is over the limit",
       [](const GameFolder& folder) {
         QFile file(folder.FilePath(QStringLiteral("help.txt")));
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         // 4194305 bytes, one past 4 MiB, set without writing any content.
         ASSERT_TRUE(file.resize(4 * 1024 * 1024 + 1));
       },
       "larger than 4 MiB"},
  };
}

}  // namespace tessaline
