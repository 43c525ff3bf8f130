// SPDX-License-Identifier: MIT
#pragma once

// POSIX only: how many files this process holds open, for the tests that the readers close their
// files on every way out.

#include <cstddef>
#include <filesystem>

namespace tessaline::test {

inline std::size_t OpenDescriptors() {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    ++n;
  }
  return n;
}

}  // namespace tessaline::test
