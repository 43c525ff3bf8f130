// SPDX-License-Identifier: MIT
#include "ui/app/run_game.h"

#include <QGuiApplication>
#include <optional>

#include "ui/app/game_application.h"
#include "ui/app/start_up.h"

namespace tessaline {

int RunGame(int argc, char** argv, const std::function<void(Program&)>& beforeShow) {
  if (!PlatformReady()) {
    return 1;
  }
  PrepareScaling();
  std::optional<GameApplication> application;
  OpenWindowing([&] { application.emplace(argc, argv); });
  // Lets the desktop match the windows to the installed desktop entry and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.tessaline.Tessaline"));
  Program program;
  if (beforeShow) {
    beforeShow(program);
  }
  program.Run();
  return 0;  // every way out of the game ends with exit code 0
}

}  // namespace tessaline
