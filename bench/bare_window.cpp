// SPDX-License-Identifier: MIT
// The floor of the start-up measure: a bare Qt window with 80 labels in the place of the board,
// shown and painted once. Reports its first paint as the game's start does.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "bench/first_paint.h"

int main(int argc, char** argv) {
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  QApplication application(argc, argv);
  QWidget window;
  window.resize(566, 532);
  QLabel* last = nullptr;
  for (int cell = 0; cell < 80; ++cell) {
    last = new QLabel(QString::number(cell % 6 + 1), &window);
    last->setGeometry(24 + 52 * (cell % 10), 64 + 52 * (cell / 10), 50, 50);
  }
  new tessaline::FirstPaintReporter(last, [] { return true; });
  window.show();
  return application.exec();
}
