// SPDX-License-Identifier: MIT
#include <fstream>

#include "testsupport/sparse_file.h"

namespace tessaline::test {

void MakeSparseFile(const std::filesystem::path& file, std::uintmax_t size) {
  std::ofstream(file, std::ios::binary).close();
  std::filesystem::resize_file(file, size);  // truncate(2) leaves a hole
}

}  // namespace tessaline::test
