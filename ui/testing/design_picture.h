// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

#include "pictures/testing/whole_picture.h"
#include "ui/main_window/design_pictures.h"

namespace tessaline::test {

// The whole picture of die face `face` built into the program, for the tests that compare it.
inline QImage DesignPicture(int face) {
  return DesignPicturePart(face, WholePictureArea);
}

}  // namespace tessaline::test
