// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>

namespace tessaline {

// A JPEG picture could not be decoded: libjpeg's own description of the fault, or which of the
// decoder's limits the picture goes beyond.
class PictureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tessaline
