// SPDX-License-Identifier: MIT
// The main window moved to a screen of another density, as Windows moves a window to a monitor of
// another DPI (WM_DPICHANGED) and a desktop between outputs of other scales: it takes the new
// screen's scale as it would have been made there. The screens: 120 DPI at a ratio of 1, then
// 96 logical DPI at a ratio of 2, a density of 192 in device pixels.
#include <QScreen>
#include <QWindow>

#include "ui/tests/main_window/main_window_fixture.h"

namespace tessaline {

using namespace tessaline::test;

namespace {

class ScreenChangeTest : public MainWindowTest {
 protected:
  void MoveTo(int screen) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    if (Window().windowHandle()->screen() == screens[screen]) {
      return;
    }
    Window().windowHandle()->setScreen(screens[screen]);
    // As Qt on Windows does after the screen change of WM_DPICHANGED: the size that Windows
    // suggests, the old one scaled, which the window replaces with its designed size.
    Window().resize(Window().size() * 1.2);
    QApplication::processEvents();
  }
};

TEST_F(ScreenChangeTest, TheWindowTakesTheScaleOfTheScreenItComesTo) {
  Start();
  ClickDie(3, 6);
  const int face = Game().Board[0][0];
  ASSERT_NE(face, 0);
  // The whole 50 x 50 picture at 120 DPI; at 192 the 80 x 80 cell shows it whole too.
  const QImage picture = FacePicture(face);
  const struct {
    int screen;
    QSize client;      // logical pixels
    QRect firstCell;   // device pixels
    QRect pickedCell;  // device pixels, cell (3, 6)
    int bar;           // the frame's thickness in device pixels
    int font;          // logical pixels
  } steps[] = {
      {0, {566, 532}, {24, 64, 50, 50}, {336, 220, 50, 50}, 2, 18},
      // 192 DPI: 566 x 532 x 1.6 is 906 x 851 device pixels, 453 x 426 logical at the ratio 2; the
      // font 18 x 1.6 = 29 device pixels, 15 logical.
      {1, {453, 426}, {38, 102, 80, 80}, {538, 352, 80, 80}, 3, 15},
      {0, {566, 532}, {24, 64, 50, 50}, {336, 220, 50, 50}, 2, 18},
  };
  for (const auto& step : steps) {
    MoveTo(step.screen);
    const std::string at = "on screen " + std::to_string(step.screen);
    EXPECT_EQ(Window().centralWidget()->size(), step.client) << at;
    EXPECT_EQ(Window().DiceImageAt(0, 0)->DeviceRect(), step.firstCell) << at;
    EXPECT_EQ(Window().DiceImageAt(0, 0)->Picture(), picture) << at;
    EXPECT_EQ(Window().font().pixelSize(), step.font) << at;
    const QRect cell = Window().DiceImageAt(3, 6)->DeviceRect();
    EXPECT_EQ(cell, step.pickedCell) << at;
    EXPECT_EQ(Window().Marker(0, TopSide)->DeviceRect(),
              QRect(cell.topLeft(), QSize(cell.width(), step.bar)))
        << at;
    EXPECT_EQ(Window().Marker(0, RightSide)->DeviceRect(),
              QRect(cell.right() + 1 - step.bar, cell.top(), step.bar, cell.height()))
        << at;
    EXPECT_TRUE(Window().Marker(0, RightSide)->isVisible()) << at;
  }
}

}  // namespace

}  // namespace tessaline
