// SPDX-License-Identifier: MIT
#pragma once

#include <QMetaObject>
#include <functional>

class QWidget;

namespace tessaline {

// Follows the density of the screen that a shown top-level window is on: Windows moves a window
// to a monitor of another DPI (WM_DPICHANGED) as its screen changes, and a screen's density can
// change while the window is on it. Calls `changed` at each change of either; the window then
// compares its screen's scale with its own and lays itself out again where they differ.
class ScreenFollower {
 public:
  explicit ScreenFollower(std::function<void()> changed) : changed_(std::move(changed)) {}

  // Starts following `window`, once it has its native window (from its first Show event on), and
  // calls `changed` once for the screen it is on. Says whether it started now: false when it
  // already follows, or when the window has no native window yet.
  bool Follow(QWidget& window);

 private:
  std::function<void()> changed_;
  bool following_ = false;
  QMetaObject::Connection densityChange_;
};

}  // namespace tessaline
