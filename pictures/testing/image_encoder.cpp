// SPDX-License-Identifier: MIT
#include "pictures/testing/image_encoder.h"

namespace tessaline::test {

// Hands the image to EncodeJpeg row by row: the conversion to RGB32 makes every scan line an array
// of QRgb, unpacked into red, green and blue bytes, and the image overrides the options' size and
// components.
std::string EncodeImage(const QImage& image, JpegOptions options) {
  const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
  options.width = pixels.width();
  options.height = pixels.height();
  options.components = 3;
  return EncodeJpeg(options, [&pixels](int y, unsigned char* row) {
    const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    for (int x = 0; x < pixels.width(); ++x) {
      *row++ = static_cast<unsigned char>(qRed(line[x]));
      *row++ = static_cast<unsigned char>(qGreen(line[x]));
      *row++ = static_cast<unsigned char>(qBlue(line[x]));
    }
  });
}

}  // namespace tessaline::test
