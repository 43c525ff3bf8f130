// The game's start exactly as main() makes it, reporting the first paint of the dealt grid: the
// moment its last picture has painted after the first activation's deal. Started by the
// benchmark in a folder that holds the game's data.
#include <QApplication>

#include "bench/first_paint.h"
#include "windows/display_check.h"
#include "windows/startup.h"
#include "windows/tessaline.h"

int main(int argc, char** argv) {
  if (!DisplayNamed()) {
    ReportNoDisplay();
    return 1;
  }
  PrepareScaling();
  DisplayOpeningGuard opening;
  QApplication application(argc, argv);
  opening.Close();
  Program program;
  TfTessaline& window = program.fTessaline();
  auto* last = window.findChild<QWidget*>(QStringLiteral("imDice80"));
  if (last == nullptr) {
    return 1;
  }
  new FirstPaintReporter(last, [&window] { return window.Game().Board[0][0] != 0; });
  program.Run();
  return 1;  // the game ended before its dealt grid was painted
}
