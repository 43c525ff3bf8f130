// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>

namespace tessaline::test {

// The path of the fixture file `name`. Each test program is built with TESSALINE_FIXTURES naming
// its fixtures folder (tessaline_gtest in cmake/tests.cmake).
inline std::filesystem::path FixturePath(const std::filesystem::path& name) {
  return std::filesystem::path(TESSALINE_FIXTURES) / name;
}

}  // namespace tessaline::test
