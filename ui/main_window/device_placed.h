// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>
#include <QWidget>

class QPainter;

namespace tessaline {

class DesignScale;

// A widget of the board that lies on whole device pixels, also where Qt's device pixel ratio is
// fractional and a whole logical pixel is not a whole device pixel. Its rectangle is given in
// device pixels of its parent, counted from the parent's top-left corner rounded to a device
// pixel of the window; the widget covers it in logical pixels and paints only inside it.
class DevicePlacedWidget : public QWidget {
 public:
  explicit DevicePlacedWidget(QWidget* parent) : QWidget(parent) {}

  // Places the widget on `device` at `scale`'s device pixel ratio.
  void PlaceOnDevicePixels(const QRect& device, const DesignScale& scale);
  // The rectangle in device pixels; before any placement, the widget's geometry.
  QRect DeviceRect() const;

 protected:
  // Makes `painter`'s coordinates device pixels with the origin at the device rectangle's
  // top-left corner, clipped to it.
  void PaintOnDevicePixels(QPainter& painter) const;

 private:
  QRect device_;
};

}  // namespace tessaline
