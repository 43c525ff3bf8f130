// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <filesystem>

namespace tessaline::test {

// A path of the tests' helpers (TempDir, FixturePath) as Qt spells it: forward slashes, the
// characters kept on every system.
inline QString QtPath(const std::filesystem::path& path) {
  return QString::fromStdU16String(path.generic_u16string());
}

}  // namespace tessaline::test
