// SPDX-License-Identifier: MIT
// Opens the help window as the game does, in the working directory it is started in, and prints
// what that costs: one line "HELP-OPEN <create ms> <show ms> <worst page ms> <worst wheel ms>
// <VmHWM KiB> <paragraphs>". Create is the window's creation (reading and laying in the help
// text, as at the game's start), show its showing up to the first paint; then it pages down
// through the text with the Page Down key and back up with the wheel, each step repainted, and
// gives the slowest of each. Started by the benchmark.
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cstdio>

#include "bench/first_paint.h"
#include "bench/milliseconds.h"
#include "ui/app/game_application.h"
#include "ui/secondary/help.h"

namespace {

constexpr int Steps = 150;

}  // namespace

int main(int argc, char** argv) {
  tessaline::PrepareScaling();
  QApplication application(argc, argv);
  tessaline::TfHelp* window = nullptr;
  const double create = tessaline::Milliseconds([&] { window = new tessaline::TfHelp; });
  auto* memo = window->findChild<QPlainTextEdit*>(QStringLiteral("edHelp"));
  QWidget* viewport = memo->viewport();
  const double show = tessaline::Milliseconds([&] {
    window->ShowWindow();
    QCoreApplication::processEvents();
    viewport->repaint();
  });
  double page = 0;
  for (int i = 0;
       i < Steps && memo->verticalScrollBar()->value() < memo->verticalScrollBar()->maximum();
       ++i) {
    page = std::max(page, tessaline::Milliseconds([&] {
                      QKeyEvent down(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
                      QApplication::sendEvent(memo, &down);
                      viewport->repaint();
                    }));
  }
  double wheel = 0;
  const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
  for (int i = 0; i < Steps; ++i) {
    wheel = std::max(wheel, tessaline::Milliseconds([&] {
                       QWheelEvent up(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120),
                                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                       QApplication::sendEvent(viewport, &up);
                       viewport->repaint();
                     }));
  }
  std::printf("HELP-OPEN %.1f %.1f %.1f %.1f %ld %d\n", create, show, page, wheel,
              tessaline::PeakResidentKiB(), memo->blockCount());
  std::fflush(stdout);
  std::_Exit(0);
}
