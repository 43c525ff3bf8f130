// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include "ui/platform/design_scale.h"
#include "ui/platform/screen_follower.h"

class QLabel;

namespace tessaline {

// A window beside the main one (the help and the score table windows): a top-level window
// without parent, with a title bar holding the system menu and a close box only. It starts
// hidden; closing it only hides it, so that it comes back with its place, size and content.
// Assistive technology sees it as a frame, like the main window. It follows the density of its
// screen as the main window does.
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

  bool event(QEvent* event) override;

  const DesignScale& Scale() const { return scale_; }
  // The bold, underlined title at the top of the window, never narrower than its caption.
  QLabel* MakeTitle(const QString& caption, QRect designed);
  // The designed geometry and fonts of the window's own controls at Scale(): each window calls it
  // at the end of its construction, and the window again on a screen of another density.
  virtual void LayOutControls() = 0;

 private:
  void LayOutTitle();
  // Takes the scale of the window's screen, and lays the window out again if it differs.
  void Rescale();

  DesignScale scale_;
  QSize designedSize_;
  QLabel* title_ = nullptr;
  QRect titleDesign_;
  ScreenFollower screenFollower_{[this] { Rescale(); }};
};

}  // namespace tessaline
