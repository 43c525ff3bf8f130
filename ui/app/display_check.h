// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

namespace tessaline {

// Without a display Qt cannot open its windowing platform: it prints a message about platform
// plugins and aborts. The game says instead, in one line, that it needs a desktop session, or,
// when the display is there but Qt's platform plugin is missing, which plugin is missing.

// Whether the environment names a display (X11 or Wayland) or a windowing platform for Qt.
bool DisplayNamed();

// The one line on standard error for a start without any display named.
void ReportNoDisplay();

// Keeps Qt from trying a Wayland compositor that is not there, whose client library would print
// lines of its own: when no compositor listens on the Wayland socket, the platforms that Qt would
// try are narrowed to the others (X11 where DISPLAY is set). Returns false, after the one line on
// standard error, when no platform is left to try.
bool SkipUnreachableWayland();

// While it is open (from its construction to Close()), Qt's failure to open the named display or
// to load its platform plugin ends the program with one line and exit code 1, and the platform's
// own messages are held back; the ones held are passed on by Close() when the display did open.
class DisplayOpeningGuard {
 public:
  DisplayOpeningGuard();
  ~DisplayOpeningGuard();
  DisplayOpeningGuard(const DisplayOpeningGuard&) = delete;
  DisplayOpeningGuard& operator=(const DisplayOpeningGuard&) = delete;

  void Close();

 private:
  QtMessageHandler previous_;
  bool open_ = true;
};

}  // namespace tessaline
