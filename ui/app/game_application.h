// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <memory>

namespace tessaline {

class TfHelp;
class TfScores;
class TfTessaline;

// Before the application object is made: the program scales its windows itself, from 120 pixels
// per inch to the screen's, so Qt's own high-DPI scaling is turned off unless the user set it.
void PrepareScaling();

// The application object, given the program's name and nothing else of the command line: the game
// reads no options, and Qt's own (-qwindowtitle, -reverse, -style...) must not change it either.
// Qt's environment variables, such as QT_QPA_PLATFORM, still choose the platform.
class GameApplication {
 public:
  GameApplication(int argc, char** argv);

 private:
  // QApplication keeps references to both for its whole life.
  int argc_ = 1;
  char* argv_[2];
  QApplication application_;
};

// The program's three windows, created in start-up order: the main window, the score table
// window, the help window (which loads its text while it is created).
class Program {
 public:
  Program();
  ~Program();

  // Shows the main window and handles events until it has closed.
  void Run();

  TfTessaline& fTessaline() { return *tessaline_; }
  TfScores& fScores() { return *scores_; }
  TfHelp& fHelp() { return *help_; }

 private:
  std::unique_ptr<TfTessaline> tessaline_;
  std::unique_ptr<TfScores> scores_;
  std::unique_ptr<TfHelp> help_;
};

}  // namespace tessaline
