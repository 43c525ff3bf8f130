/*
 * Fills the widget, then outlines it.
 */
#include "windows/main_window/shape_widget.h"

#include <QPainter>

namespace tessaline {

ShapeWidget::ShapeWidget(QColor fill, QWidget* parent) : QWidget(parent), fill_(fill) {}

void ShapeWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), fill_);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::NoBrush);
  // drawRect reaches one pixel past the given width and height, which would clip the right and
  // bottom edges.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace tessaline
