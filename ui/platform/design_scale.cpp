// SPDX-License-Identifier: MIT
#include "ui/platform/design_scale.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace tessaline {

// Converts designed measures to device pixels by density over 120, then to logical pixels by
// dividing by the ratio; the rectangle, size and font helpers build on these steps. A density or
// ratio that is not positive becomes 120 or 1, which keeps the divisions defined.
DesignScale::DesignScale(double density, double ratio)
    : density_(density > 0 ? density : DesignDpi), ratio_(ratio > 0 ? ratio : 1.0) {}

DesignScale DesignScale::ForScreen(const QScreen* screen) {
  if (screen == nullptr) {
    return DesignScale(DesignDpi);
  }
  const double ratio = screen->devicePixelRatio();
  // Qt's logical DPI leaves the ratio out: 96 at ratio 1.25 gives a density of 120.
  return DesignScale(screen->logicalDotsPerInch() * ratio, ratio);
}

DesignScale DesignScale::ForPrimaryScreen() {
  return ForScreen(QGuiApplication::primaryScreen());
}

int DesignScale::Device(int designPixels) const {
  return qRound(designPixels * density_ / DesignDpi);
}

QRect DesignScale::DeviceRect(int left, int top, int width, int height) const {
  return QRect(Device(left), Device(top), Device(width), Device(height));
}

QSize DesignScale::DeviceSize(int width, int height) const {
  return QSize(Device(width), Device(height));
}

int DesignScale::operator()(int designPixels) const {
  // Rounds twice: at density 144 and ratio 1.5, 3 becomes 3.6, then 4, then 2.67, so 3; rounding
  // once would give 2.
  return qRound(Device(designPixels) / ratio_);
}

QRect DesignScale::Rect(int left, int top, int width, int height) const {
  return QRect((*this)(left), (*this)(top), (*this)(width), (*this)(height));
}

QSize DesignScale::Size(int width, int height) const {
  return QSize((*this)(width), (*this)(height));
}

QRect DesignScale::Covering(const QRect& device) const {
  // A small tolerance keeps a device edge that lies on a logical one from taking one more pixel.
  const auto down = [this](int pixels) { return int(std::floor(pixels / ratio_ + 1e-9)); };
  const auto up = [this](int pixels) { return int(std::ceil(pixels / ratio_ - 1e-9)); };
  const int left = down(device.left());
  const int top = down(device.top());
  // The far edges are rounded up before subtracting: at ratio 1.5, left 1 and width 4 span logical
  // 0 to 4.
  return QRect(left, top, up(device.left() + device.width()) - left,
               up(device.top() + device.height()) - top);
}

QFont DesignScale::Font(QFont base, int designHeight) const {
  // Qt accepts only pixel sizes above zero, so a height that rounds to 0 becomes 1.
  base.setPixelSize(std::max(1, (*this)(designHeight)));
  return base;
}

}  // namespace tessaline
