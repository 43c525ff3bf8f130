// SPDX-License-Identifier: MIT
#pragma once

// The messages of the file reader as its tests expect them.

#include <filesystem>
#include <string>

namespace tessaline::test {

// The path as the messages spell it: the system's separators, UTF-8.
inline std::string MessagePath(const std::filesystem::path& file) {
  const std::u8string name = file.u8string();
  return std::string(name.begin(), name.end());
}

inline std::string StreamMessage(const std::filesystem::path& file, const std::string& reason) {
  return "Unable to open file \"" + MessagePath(file) + "\": " + reason;
}

}  // namespace tessaline::test
