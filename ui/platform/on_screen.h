// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace tessaline {

// Windows open at their designed places, scaled with the screen. On a small screen at a high
// density a designed place can put part of a window off the screen, out of reach of the mouse;
// such a window is moved just enough to lie inside the screen's available area.

// Where `frame` has to move to lie inside `area`: unchanged when it already does; otherwise
// shifted along each axis by the least amount that brings it in. A frame larger than the area
// along an axis gets its left (or top) edge on the area's.
QPoint TopLeftInside(const QRect& frame, const QRect& area);

// Moves the top-level `window`, already at its final size, to `designed` (the top-left corner of
// its frame) or, when that would put part of it off the available area of the screen there, just
// far enough to lie inside. The frame counts as far as the platform knows it; when the platform
// learns it later, once the window is shown, the window is placed again, as long as it has not
// been moved from its place in between.
void PlaceOnScreen(QWidget& window, QPoint designed);

}  // namespace tessaline
