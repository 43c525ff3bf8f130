#pragma once

#include <QImage>

#include "pictures/testing/whole_picture.h"
#include "windows/design_pictures.h"

// The whole picture of die face `face` built into the program, for the tests that compare it.
inline QImage DesignPicture(int face) {
  return DesignPicturePart(face, tessaline::WholePictureArea);
}
