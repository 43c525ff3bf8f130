/*
 * Converts designed pixels to screen pixels with one factor, taken from a screen's logical DPI and
 * applied through operator() to coordinates, sizes and font heights alike.
 */
#include "windows/platform/design_scale.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtMath>
#include <algorithm>

namespace tessaline {

DesignScale DesignScale::ForScreen(const QScreen* screen) {
  if (screen == nullptr) {
    return DesignScale(1.0);
  }
  return DesignScale(screen->logicalDotsPerInch() / DesignDpi);
}

DesignScale DesignScale::ForPrimaryScreen() {
  return ForScreen(QGuiApplication::primaryScreen());
}

int DesignScale::operator()(int designPixels) const {
  // At 96 DPI the factor is 0.8, so 52 gives 41.6 and becomes 42.
  return qRound(designPixels * factor_);
}

QRect DesignScale::Rect(int left, int top, int width, int height) const {
  return QRect((*this)(left), (*this)(top), (*this)(width), (*this)(height));
}

QSize DesignScale::Size(int width, int height) const {
  return QSize((*this)(width), (*this)(height));
}

QFont DesignScale::Font(QFont base, int designHeight) const {
  // Qt needs a pixel size above zero, which a small height could round to.
  base.setPixelSize(std::max(1, (*this)(designHeight)));
  return base;
}

}  // namespace tessaline
