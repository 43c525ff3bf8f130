#pragma once

// What the file reader's tests on every system share: files written as bytes, and the message of
// the IoError that a read throws.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "files/io_error.h"
#include "files/testing/sparse_file.h"

namespace tessaline {

inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

inline void AppendFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::app) << bytes;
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

// The path as the messages spell it: the system's separators, UTF-8.
inline std::string MessagePath(const std::filesystem::path& file) {
  const std::u8string name = file.u8string();
  return std::string(name.begin(), name.end());
}

inline std::string StreamMessage(const std::filesystem::path& file, const std::string& reason) {
  return "Unable to open file \"" + MessagePath(file) + "\": " + reason;
}

}  // namespace tessaline
