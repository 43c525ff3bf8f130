#include "windows/run_game.h"

#include <QGuiApplication>

#include "windows/broken_pipe.h"
#include "windows/display_check.h"
#include "windows/startup.h"

int RunGame(int argc, char** argv, const std::function<void(Program&)>& beforeShow) {
  IgnoreBrokenPipe();
  if (!DisplayNamed()) {
    ReportNoDisplay();
    return 1;
  }
  PrepareScaling();
  DisplayOpeningGuard opening;
  GameApplication application(argc, argv);
  opening.Close();
  // Lets the desktop match the windows to the installed desktop entry and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.tessaline.Tessaline"));
  Program program;
  if (beforeShow) {
    beforeShow(program);
  }
  program.Run();
  return 0;  // every way out of the game ends with exit code 0
}
