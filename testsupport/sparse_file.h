// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>

namespace tessaline::test {

// Makes `file` a file of `size` bytes that takes no disk space where the file system allows:
// its size is what the reader checks first (sparse_file_unix.cpp, sparse_file_win.cpp).
void MakeSparseFile(const std::filesystem::path& file, std::uintmax_t size);

}  // namespace tessaline::test
