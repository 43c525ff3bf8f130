#include <QApplication>

#include "windows/startup.h"

int main(int argc, char** argv) {
  PrepareScaling();
  QApplication application(argc, argv);
  Program program;
  program.Run();
  return 0;  // every way out of the game ends with exit code 0
}
