// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <string>

#include "pictures/testing/jpeg_encoder.h"

namespace tessaline::test {

// Compresses `image` as a colour picture of its own size, as `options` say for the rest (the
// quality, the sampling, the coding). Throws std::runtime_error with libjpeg's text on a fault.
std::string EncodeImage(const QImage& image, JpegOptions options);

}  // namespace tessaline::test
