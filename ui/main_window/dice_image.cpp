// SPDX-License-Identifier: MIT
#include "ui/main_window/dice_image.h"

#include <QMouseEvent>
#include <QPainter>

#include "pictures/visible_part.h"

namespace tessaline {

DiceImage::DiceImage(QWidget* parent) : DevicePlacedWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
}

void DiceImage::SetPicture(const QImage& picture) {
  // Only the middle of a picture larger than the image can ever show: keeping just that part
  // bounds the memory that a large picture takes in each of the 80 cells. A part decoded for
  // this image's size is kept as it is; drawn centred, it lies where it lay in the whole picture.
  const QRect visible = VisiblePart(picture.size(), DeviceRect().size());
  picture_ = visible == picture.rect() ? picture : picture.copy(visible);
  update();
}

void DiceImage::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) {
    return;
  }
  QPainter painter(this);
  PaintOnDevicePixels(painter);
  painter.drawImage(CentredOffset(picture_.size(), DeviceRect().size()), picture_);
}

void DiceImage::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void DiceImage::mouseReleaseEvent(QMouseEvent* event) {
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  event->accept();
  if (click) {
    emit clicked();
  }
}

void DiceImage::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt's default would take this as another press, so that a double-click picked and unpicked the
  // die. The release that follows finds no press and emits nothing.
  pressed_ = false;
  event->accept();
}

}  // namespace tessaline
