// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

class QScreen;

namespace tessaline {

// Windows are designed in pixels at 120 pixels per inch. Each window scales its designed
// geometry and fonts by the screen's density in device pixels, the logical DPI times the device
// pixel ratio that Qt applies on top of it (a Wayland output's scale, QT_SCALE_FACTOR,
// QT_SCREEN_SCALE_FACTORS), so that at 120 device pixels per inch every designed number is a
// device pixel exactly. A designed measure is rounded in device pixels; widgets, which Qt places
// in whole logical pixels, get the nearest logical rectangle, and what must land on whole device
// pixels (the die pictures, the board's outline, the frame bars) is painted in device pixels.
class DesignScale {
 public:
  static constexpr double DesignDpi = 120.0;

  // `density` in device pixels per inch, `ratio` the device pixels per logical pixel.
  explicit DesignScale(double density, double ratio = 1.0);
  // The scale of the screen (or of 120 DPI when there is none).
  static DesignScale ForScreen(const QScreen* screen);
  static DesignScale ForPrimaryScreen();

  double Density() const { return density_; }
  double Ratio() const { return ratio_; }
  bool operator==(const DesignScale& other) const {
    return density_ == other.density_ && ratio_ == other.ratio_;
  }

  // A designed coordinate or size in device pixels, rounded to the nearest.
  int Device(int designPixels) const;
  QRect DeviceRect(int left, int top, int width, int height) const;
  QSize DeviceSize(int width, int height) const;

  // A designed coordinate or size in logical pixels: its device pixels, rounded to the nearest
  // logical pixel.
  int operator()(int designPixels) const;
  QRect Rect(int left, int top, int width, int height) const;
  QSize Size(int width, int height) const;
  // The smallest rectangle of whole logical pixels that holds `device`.
  QRect Covering(const QRect& device) const;

  // `base` with its pixel size set to a designed character height (without internal leading).
  QFont Font(QFont base, int designHeight) const;

 private:
  double density_;
  double ratio_;
};

}  // namespace tessaline
