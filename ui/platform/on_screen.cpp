// SPDX-License-Identifier: MIT
#include "ui/platform/on_screen.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <QSize>
#include <QWidget>
#include <algorithm>

namespace tessaline {

namespace {

// The least shift that brings [start, start + length) into [low, high), the low end winning
// when the span is longer than the range.
int Inside(int start, int length, int low, int high) {
  return std::max(low, std::min(start, high - length));
}

// The window's frame as far as the platform knows it. pos() is the frame's top-left corner, also
// while a move still waits for the native window.
QRect KnownFrame(const QWidget& window) {
  return QRect(window.pos(), window.frameGeometry().size());
}

// The available area of the screen that holds the frame's top-left corner, or of the window's
// own screen when that corner lies on none.
QRect AvailableArea(const QWidget& window, const QRect& frame) {
  const QScreen* screen = QGuiApplication::screenAt(frame.topLeft());
  if (screen == nullptr) {
    screen = window.screen();
  }
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

void KeepInside(QWidget& window) {
  const QRect frame = KnownFrame(window);
  const QRect area = AvailableArea(window, frame);
  if (area.isValid()) {
    window.move(TopLeftInside(frame, area));
  }
}

// The platform learns a window's frame late: the offscreen one when the native window is made,
// at the first show, an X11 window manager only after it has put its frame around the mapped
// window, which Qt reports as a move. Until the window leaves the place chosen for it, each
// change of the frame's thickness places it again. A window that the player has moved, or that
// comes back after a close, is left where it is.
class FrameWatch : public QObject {
 public:
  explicit FrameWatch(QWidget& window) : QObject(&window), window_(window) {
    Remember();
    window.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &window_ || (event->type() != QEvent::Show && event->type() != QEvent::Move)) {
      return false;
    }
    if (window_.pos() != placed_) {
      // Moved by the player or the window manager: from now on the window stays where it is put.
      window_.removeEventFilter(this);
      deleteLater();
    } else if (Margins() != margins_) {
      KeepInside(window_);
      Remember();
    }
    return false;
  }

 private:
  QSize Margins() const { return window_.frameGeometry().size() - window_.size(); }
  void Remember() {
    placed_ = window_.pos();
    margins_ = Margins();
  }

  QWidget& window_;
  QPoint placed_;
  QSize margins_;
};

}  // namespace

QPoint TopLeftInside(const QRect& frame, const QRect& area) {
  return QPoint(Inside(frame.x(), frame.width(), area.x(), area.x() + area.width()),
                Inside(frame.y(), frame.height(), area.y(), area.y() + area.height()));
}

void PlaceOnScreen(QWidget& window, QPoint designed) {
  window.move(designed);
  KeepInside(window);
  new FrameWatch(window);
}

}  // namespace tessaline
