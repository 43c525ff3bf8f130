// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>

namespace tessaline {

// A file could not be opened or read. The message is what the player is shown.
class IoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tessaline
