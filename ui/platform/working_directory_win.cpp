// SPDX-License-Identifier: MIT
#include <direct.h>

#include <array>
#include <cerrno>
#include <cstdlib>

#include "ui/platform/working_directory.h"

namespace tessaline {

// Drops the path and keeps only _getcwd's outcome; the cast is there because it takes an int size.
int WorkingDirectoryError() {
  std::array<char, _MAX_PATH> buffer{};
  return ::_getcwd(buffer.data(), static_cast<int>(buffer.size())) != nullptr ? 0 : errno;
}

}  // namespace tessaline
