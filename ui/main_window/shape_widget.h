// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>

#include "ui/main_window/device_placed.h"

namespace tessaline {

// A filled rectangle with a black outline, one pixel wide at the designed density: the white
// board behind the dice, and the black bars of the selection frames. Fill and outline lie on
// whole device pixels.
class ShapeWidget : public DevicePlacedWidget {
 public:
  ShapeWidget(QColor fill, QWidget* parent);

  // The outline's width in device pixels (1 until set).
  void SetOutlineWidth(int devicePixels);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor fill_;
  int outline_ = 1;
};

}  // namespace tessaline
