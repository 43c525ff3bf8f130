#pragma once

#include <QImage>
#include <QSize>

namespace tessaline {

// The picture of die face `face` (1 to 6) built into the program: the die the main window shows
// before the first deal. Throws std::out_of_range for any other face.
QImage DesignPicture(int face);

// The part of that picture that shows centred in an area of `area` (see VisiblePart).
QImage DesignPicturePart(int face, QSize area);

}  // namespace tessaline
