#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The help window: shows the lines of "help.txt", read once when the window is created.
// It starts hidden; closing it (its button, its close box, close()) only hides it, so it comes
// back with its place, size and text. isVisible() tells whether it is shown.
class TfHelp : public QWidget {
 public:
  // A top-level window without parent. Loads the help text; a file that cannot be read is
  // reported as an unhandled error, and the window is then complete with an empty text.
  TfHelp();

  // Shows the window, not modal, and brings it to the front.
  void ShowWindow();

 private:
  void FormCreate();
  void btCloseClick();

  QLabel* Label1;
  QPlainTextEdit* edHelp;
  QPushButton* btClose;
};
