// SPDX-License-Identifier: MIT
#include "ui/app/game_application.h"

#include <QApplication>

#include "ui/main_window/tessaline.h"
#include "ui/platform/app_icon.h"
#include "ui/secondary/help.h"
#include "ui/secondary/scores.h"

namespace tessaline {

void PrepareScaling() {
  if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING")) {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  }
}

namespace {

// The name under which Qt knows a program started without any argument, not even its own name.
char fallbackName[] = "tessaline";

}  // namespace

GameApplication::GameApplication(int argc, char** argv)
    : argv_{argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName, nullptr},
      application_(argc_, argv_) {
  // Every window without an icon of its own shows the application's, from the first: the boxes of
  // a failed start come before the main window.
  QApplication::setWindowIcon(TessalineIcon());
}

Program::Program()
    : tessaline_(std::make_unique<TfTessaline>()),
      scores_(std::make_unique<TfScores>()),
      help_(std::make_unique<TfHelp>()) {
  tessaline_->SetScoresAndHelp(scores_.get(), help_.get());
}

Program::~Program() = default;

void Program::Run() {
  tessaline_->show();
  // The shown main window becomes the active window, which starts the game, also where no window
  // manager gives new windows the focus (a bare X server).
  tessaline_->activateWindow();
  QApplication::exec();
}

}  // namespace tessaline
