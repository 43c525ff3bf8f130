// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QSize>

namespace tessaline {

// The part of the picture of die face `face` (1 to 6) built into the program, the die the main
// window shows before the first deal, that shows centred in an area of `area` (see VisiblePart).
// Throws std::out_of_range for any other face.
QImage DesignPicturePart(int face, QSize area);

}  // namespace tessaline
