#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

class QScreen;

namespace tessaline {

// Windows are designed in pixels at 120 pixels per inch. Each window scales its designed
// geometry and fonts once, at creation, by the screen's logical DPI / 120, so that at 120 DPI
// every designed number is a screen pixel exactly.
class DesignScale {
 public:
  static constexpr double DesignDpi = 120.0;

  explicit DesignScale(double factor) : factor_(factor) {}
  // The scale of the primary screen (or 1 when there is none).
  static DesignScale ForScreen(const QScreen* screen);
  static DesignScale ForPrimaryScreen();

  double Factor() const { return factor_; }
  // A designed coordinate or size in screen pixels, rounded to the nearest.
  int operator()(int designPixels) const;
  QRect Rect(int left, int top, int width, int height) const;
  QSize Size(int width, int height) const;
  // `base` with its pixel size set to a designed character height (without internal leading).
  QFont Font(QFont base, int designHeight) const;

 private:
  double factor_;
};

}  // namespace tessaline
