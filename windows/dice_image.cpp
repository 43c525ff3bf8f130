/*
 * Draws a picture centred at its own pixel size and turns a left press, followed by a left release
 * inside the widget, into clicked(). The press is remembered in pressed_ until the next release.
 */
#include "windows/dice_image.h"

#include <QMouseEvent>
#include <QPainter>

DiceImage::DiceImage(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
}

void DiceImage::SetPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

void DiceImage::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) {
    return;
  }
  QPainter painter(this);
  // Integer centring keeps every picture pixel on a screen pixel.
  const int left = (width() - picture_.width()) / 2;
  // Negative when the picture is taller than the widget: 100 in 60 gives -20, so the middle shows.
  const int top = (height() - picture_.height()) / 2;
  painter.drawImage(QPoint(left, top), picture_);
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
