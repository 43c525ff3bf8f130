// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

#include "ui/main_window/device_placed.h"

namespace tessaline {

// A die's picture on the board. The picture is drawn one picture pixel per device pixel, centred in
// the image's device rectangle and clipped to it, never stretched; around it the board shows
// through. A left click
// (press and release inside) emits clicked(); a hidden image takes no clicks. The second press of
// a double-click, and its release, are no click at all: a quick double-click counts once.
class DiceImage : public DevicePlacedWidget {
  Q_OBJECT

 public:
  explicit DiceImage(QWidget* parent = nullptr);

  // Shows `picture`, or the part of it that fits (a part decoded with DecodeJpegPart for this
  // image's size in device pixels is taken as it is).
  void SetPicture(const QImage& picture);
  // The part of the picture that shows: all of it unless it is larger than the image.
  const QImage& Picture() const { return picture_; }

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QImage picture_;
  bool pressed_ = false;
};

}  // namespace tessaline
