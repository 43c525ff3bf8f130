// SPDX-License-Identifier: MIT
#include <cerrno>
#include <cstring>

#include "testsupport/system_text.h"

namespace tessaline::test {

// Both texts come from strerror, the missing-file one by way of SystemText with ENOENT.
std::string MissingFileText() {
  return SystemText(ENOENT);
}

std::string SystemText(unsigned long error) {
  return std::strerror(static_cast<int>(error));
}

}  // namespace tessaline::test
