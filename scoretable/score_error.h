// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>

// ReadScores raises IoError (from the file reader) and ConversionError.
#include "files/io_error.h"

namespace tessaline {

// A text that should hold an integer does not.
class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tessaline
