// SPDX-License-Identifier: MIT
#pragma once

#include "ui/secondary/secondary_window.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tessaline {

// The help window: shows the lines of "help.txt", read once when the window is created.
class TfHelp : public SecondaryWindow {
 public:
  // Loads the help text; a file that cannot be read is reported as an unhandled error, and the
  // window is then complete with an empty text.
  TfHelp();

 protected:
  void LayOutControls() override;

 private:
  void FormCreate();
  void btCloseClick();

  QLabel* Label1;
  QPlainTextEdit* edHelp;
  QPushButton* btClose;
};

}  // namespace tessaline
