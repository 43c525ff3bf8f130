// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include "pictures/picture_file.h"

namespace tessaline::test {

// An area in which every JPEG picture shows whole: none is wider or higher than 65535 pixels, and
// a picture no larger than the area shows all of it (VisiblePart).
inline constexpr QSize WholePictureArea(65535, 65535);

// The whole picture of the JPEG file at `path`, read as the game reads a picture (LoadPicture),
// for the tests that compare whole pictures.
inline QImage LoadJpegFile(const QString& path) {
  return LoadPicture(path, WholePictureArea);
}

}  // namespace tessaline::test
