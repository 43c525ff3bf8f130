// SPDX-License-Identifier: MIT
// The game's start exactly as main() makes it, reporting the first paint of the dealt grid: the
// moment its last picture has painted after the first activation's deal. Started by the
// benchmark in a folder that holds the game's data.
#include <QWidget>

#include "bench/first_paint.h"
#include "ui/app/game_application.h"
#include "ui/app/run_game.h"
#include "ui/main_window/tessaline.h"

int main(int argc, char** argv) {
  tessaline::RunGame(argc, argv, [](tessaline::Program& program) {
    tessaline::TfTessaline& window = program.fTessaline();
    auto* last = window.findChild<QWidget*>(QStringLiteral("imDice80"));
    if (last != nullptr) {
      new tessaline::FirstPaintReporter(last, [&window] { return window.Game().Board[0][0] != 0; });
    }
  });
  return 1;  // the game ended before its dealt grid was painted
}
