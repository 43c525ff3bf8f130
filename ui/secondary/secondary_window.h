// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

#include "ui/platform/design_scale.h"

class QLabel;

namespace tessaline {

// A window beside the main one (the help and the score table windows): a top-level window
// without parent, with a title bar holding the system menu and a close box only. It starts
// hidden; closing it only hides it, so that it comes back with its place, size and content.
// Assistive technology sees it as a frame, like the main window.
class SecondaryWindow : public QWidget {
 public:
  // Shows the window, not modal, out of the minimised state, and brings it to the front.
  void ShowWindow();

  // Whether the player can see the window: shown and not minimised (a minimised window is shown
  // for Qt but is not on the screen). Behind another window still counts as on the screen.
  bool OnScreen() const;

  // Shows the window when it is not on the screen (hidden or minimised) and closes it when it is.
  void Toggle();

 protected:
  // `frame` is the designed place of the window's frame and the size of its client area.
  SecondaryWindow(const char* objectName, QRect frame);

  const DesignScale& Scale() const { return scale_; }
  // The bold, underlined title at the top of the window, never narrower than its caption.
  QLabel* MakeTitle(const QString& caption, QRect designed);

 private:
  DesignScale scale_;
};

}  // namespace tessaline
