// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tessaline {

// Where a picture of `picture` size lies when drawn at its own pixel size, centred in `area`:
// integer offsets, so that every picture pixel falls on a screen pixel; negative where the
// picture is the larger (rounded towards zero, so a picture one pixel wider than the area loses
// its last column).
inline QPoint CentredOffset(QSize picture, QSize area) {
  return QPoint((area.width() - picture.width()) / 2, (area.height() - picture.height()) / 2);
}

// The part of such a picture that shows in `area`, in the picture's own coordinates: all of it
// where it is smaller, the middle of it where it is larger.
inline QRect VisiblePart(QSize picture, QSize area) {
  if (area.isEmpty()) {
    return {};
  }
  return QRect(-CentredOffset(picture, area), area) & QRect(QPoint(0, 0), picture);
}

}  // namespace tessaline
