#include <QGuiApplication>

#include "windows/display_check.h"
#include "windows/startup.h"

int main(int argc, char** argv) {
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
  program.Run();
  return 0;  // every way out of the game ends with exit code 0
}
