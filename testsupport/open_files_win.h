// SPDX-License-Identifier: MIT
#pragma once

// Windows only: whether a file is still held open, for the tests that the readers close their
// files on every way out.

#include <windows.h>

#include <filesystem>

namespace tessaline::test {

// Whether no handle of the file is open, in this process or another: only then does it open
// without sharing anything.
inline bool NoOneHasOpen(const std::filesystem::path& file) {
  const HANDLE handle = ::CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    return false;
  }
  ::CloseHandle(handle);
  return true;
}

}  // namespace tessaline::test
