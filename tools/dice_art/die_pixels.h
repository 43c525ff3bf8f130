// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <algorithm>
#include <cstdlib>

#include "tools/dice_art/die_style.h"

// Tells the die's colours apart in its decoded pictures and in what a screen shows of them, for
// the tests and probes that look at pixels.
namespace die_style {

// How far a colour of the art may lie from its own in any channel once the pictures' JPEG coding
// has moved it: beside the edge the white ground comes back up to 14 off, the edge up to 11. Within
// this the ground is still told from the body's lightest ivory, 23 off.
inline constexpr int JpegTolerance = 16;

inline bool IsNear(QRgb pixel, const QColor& colour) {
  return std::max({std::abs(qRed(pixel) - colour.red()), std::abs(qGreen(pixel) - colour.green()),
                   std::abs(qBlue(pixel) - colour.blue())}) <= JpegTolerance;
}

inline bool IsGround(QRgb pixel) {
  return IsNear(pixel, Ground);
}

inline bool IsEdge(QRgb pixel) {
  return IsNear(pixel, Edge);
}

inline bool IsPip(QRgb pixel) {
  return IsNear(pixel, Pip);
}

// A colour of the body's gradient: each channel within the range from its darkest to its lightest.
inline bool IsBody(QRgb pixel) {
  const auto within = [](int value, int dark, int light) {
    return value >= std::min(dark, light) - JpegTolerance &&
           value <= std::max(dark, light) + JpegTolerance;
  };
  return within(qRed(pixel), BodyDark.red(), BodyLight.red()) &&
         within(qGreen(pixel), BodyDark.green(), BodyLight.green()) &&
         within(qBlue(pixel), BodyDark.blue(), BodyLight.blue());
}

}  // namespace die_style
