// SPDX-License-Identifier: MIT
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>

#include "ui/platform/working_directory.h"

namespace tessaline {

// Drops the path and keeps only getcwd's outcome; a path too long for the buffer gives ERANGE.
int WorkingDirectoryError() {
  std::array<char, PATH_MAX> buffer{};
  return ::getcwd(buffer.data(), buffer.size()) != nullptr ? 0 : errno;
}

}  // namespace tessaline
