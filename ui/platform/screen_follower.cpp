// SPDX-License-Identifier: MIT
#include "ui/platform/screen_follower.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace tessaline {

// Hooks a window's screen changes once and moves the density connection to each new screen,
// running the callback each time.
bool ScreenFollower::Follow(QWidget& window) {
  QWindow* handle = window.windowHandle();
  if (handle == nullptr || following_) {
    return false;
  }
  following_ = true;
  const auto watch = [this, &window](QScreen* screen) {
    // Dropped first, so that a screen the window has left no longer triggers the callback.
    QObject::disconnect(densityChange_);
    if (screen != nullptr) {
      densityChange_ =
          QObject::connect(screen, &QScreen::logicalDotsPerInchChanged, &window, changed_);
    }
    changed_();
  };
  QObject::connect(handle, &QWindow::screenChanged, &window, watch);
  watch(handle->screen());
  return true;
}

}  // namespace tessaline
