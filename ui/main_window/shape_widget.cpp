// SPDX-License-Identifier: MIT
#include "ui/main_window/shape_widget.h"

#include <QPainter>
#include <algorithm>

namespace tessaline {

// Paints the fill over the whole device rectangle, then four black strips inside its edges, so the
// outline covers the fill and adds nothing to the size.
ShapeWidget::ShapeWidget(QColor fill, QWidget* parent) : DevicePlacedWidget(parent), fill_(fill) {}

void ShapeWidget::SetOutlineWidth(int devicePixels) {
  outline_ = std::max(1, devicePixels);
  update();
}

void ShapeWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintOnDevicePixels(painter);
  const QSize size = DeviceRect().size();
  const int width = size.width();
  const int height = size.height();
  painter.fillRect(QRect(0, 0, width, height), fill_);
  // Limits the strips to the rectangle: with height 2 and outline 3, across is 2 and the bottom
  // strip starts at 0, not -1.
  const int across = std::min(outline_, height);
  const int down = std::min(outline_, width);
  painter.fillRect(QRect(0, 0, width, across), Qt::black);
  painter.fillRect(QRect(0, height - across, width, across), Qt::black);
  painter.fillRect(QRect(0, 0, down, height), Qt::black);
  painter.fillRect(QRect(width - down, 0, down, height), Qt::black);
}

}  // namespace tessaline
