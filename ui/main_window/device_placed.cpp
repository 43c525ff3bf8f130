// SPDX-License-Identifier: MIT
#include "ui/main_window/device_placed.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTransform>
#include <QtMath>

#include "ui/platform/design_scale.h"

namespace tessaline {

void DevicePlacedWidget::PlaceOnDevicePixels(const QRect& device, const DesignScale& scale) {
  device_ = device;
  setGeometry(scale.Covering(device));
  update();
}

QRect DevicePlacedWidget::DeviceRect() const {
  return device_.isNull() ? geometry() : device_;
}

void DevicePlacedWidget::PaintOnDevicePixels(QPainter& painter) const {
  // The painter maps this widget's logical pixels to the pixels of the device painted on (the
  // window's backing store, or a grab of the window), where the window's top-left corner is a
  // whole pixel. The parent's top-left corner is rounded to a device pixel from there.
  const QTransform toDevice = painter.deviceTransform();
  const qreal ratio = painter.device()->devicePixelRatioF();
  const QWidget* top = window();
  const QPointF windowOrigin = toDevice.map(QPointF(-mapTo(top, QPoint(0, 0))));
  const QPoint parentInWindow =
      parentWidget() != nullptr ? parentWidget()->mapTo(top, QPoint(0, 0)) : QPoint(0, 0);
  const QRect device = DeviceRect();
  const QPointF target(qRound(windowOrigin.x() + qRound(parentInWindow.x() * ratio) + device.x()),
                       qRound(windowOrigin.y() + qRound(parentInWindow.y() * ratio) + device.y()));
  painter.setWorldTransform(QTransform::fromTranslate(target.x(), target.y()) *
                            toDevice.inverted());
  painter.setClipRect(QRect(QPoint(0, 0), device.size()), Qt::IntersectClip);
}

}  // namespace tessaline
