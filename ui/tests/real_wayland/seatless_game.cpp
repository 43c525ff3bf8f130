// SPDX-License-Identifier: MIT
// The game as main() starts it, for a compositor without a seat (a headless weston), which never
// activates a window: no keyboard, no focus. Once the shown main window is exposed, it gets the
// activation that a desktop gives the window it shows, so that the game's own first activation
// reads the score table and deals. Once dealt, it prints the main window's client area, in logical
// and in device pixels, the device pixel ratio and Qt's platform, on one line:
//   client 453 x 426 at ratio 2: 906 x 852 device pixels on wayland
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <cstdio>

#include "ui/app/game_application.h"
#include "ui/app/run_game.h"
#include "ui/main_window/tessaline.h"

namespace {

class Activator : public QObject {
 public:
  explicit Activator(tessaline::TfTessaline& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Show && !activated_) {
      activated_ = true;
      // After the show's own events: the window is mapped and exposed by then.
      QTimer::singleShot(0, &window_, [this] {
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&window_, &activate);
        WaitForTheDeal();
      });
    }
    return false;
  }

 private:
  void WaitForTheDeal() {
    if (window_.Game().Board[0][0] == 0) {
      QTimer::singleShot(20, &window_, [this] { WaitForTheDeal(); });
      return;
    }
    const QWidget* client = window_.centralWidget();
    const qreal ratio = window_.devicePixelRatioF();
    std::printf("client %d x %d at ratio %g: %d x %d device pixels on %s\n", client->width(),
                client->height(), ratio, qRound(client->width() * ratio),
                qRound(client->height() * ratio), qPrintable(QGuiApplication::platformName()));
    std::fflush(stdout);
  }

  tessaline::TfTessaline& window_;
  bool activated_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  return tessaline::RunGame(
      argc, argv, [](tessaline::Program& program) { new Activator(program.fTessaline()); });
}
