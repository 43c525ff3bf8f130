// SPDX-License-Identifier: MIT
// The main window moved to a screen of another density, as Windows moves a window to a monitor of
// another DPI (WM_DPICHANGED) and a desktop between outputs of other scales: it takes the new
// screen's scale as it would have been made there. The screens: 120 DPI at a ratio of 1, then
// 96 logical DPI at a ratio of 2, a density of 192 in device pixels.
#include <QScreen>
#include <QTableWidget>
#include <QWindow>

#include "ui/secondary/help.h"
#include "ui/secondary/scores.h"

#include "ui/tests/main_window/main_window_fixture.h"

namespace tessaline {

using namespace tessaline::test;

namespace {

class ScreenChangeTest : public MainWindowTest {
 protected:
  static void MoveTo(QWidget& window, int screen) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    if (window.windowHandle()->screen() == screens[screen]) {
      return;
    }
    window.windowHandle()->setScreen(screens[screen]);
    // As Qt on Windows does after the screen change of WM_DPICHANGED: the size that Windows
    // suggests, the old one scaled, which the window replaces with its designed size.
    window.resize(window.size() * 1.2);
    QApplication::processEvents();
  }
  void MoveTo(int screen) { MoveTo(Window(), screen); }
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

// The score table and help windows follow their screens too, each on its own. At 192 DPI a
// designed pixel is 1.6 device pixels, rounded, then halved to logical pixels and rounded.
TEST_F(ScreenChangeTest, TheScoreAndHelpWindowsTakeTheScaleOfTheScreenTheyComeTo) {
  Start();
  TfScores& scores = program->fScores();
  TfHelp& help = program->fHelp();
  scores.ShowWindow();
  help.ShowWindow();
  const auto control = [](QWidget& window, const char* name) {
    QWidget* child = window.findChild<QWidget*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child != nullptr ? child->geometry() : QRect();
  };
  struct Layout {
    QSize scores;       // logical pixels, as every size here
    QRect table;        // stScores
    int firstColumn;    // its width
    QRect scoresClose;  // btClose
    QSize help;
    QRect memo;        // edHelp
    QRect helpClose;   // btClose
    QPoint helpTitle;  // Label1, which is as wide as its caption needs
    int font;
  };
  const Layout at120{{241, 340},
                     {10, 48, 223, 247},
                     158,
                     {137, 304, 94, 31},
                     {817, 508},
                     {9, 48, 798, 413},
                     {713, 472, 94, 31},
                     {9, 10},
                     18};
  // For example the table's top: 48 x 1.6 = 76.8, 77 device pixels, 38.5 and so 39 logical.
  const Layout at192{{193, 272},
                     {8, 39, 179, 198},
                     127,
                     {110, 243, 75, 25},
                     {654, 407},
                     {7, 39, 639, 331},
                     {571, 378, 75, 25},
                     {7, 8},
                     15};
  const struct {
    int screen;
    const Layout& layout;
  } steps[] = {{0, at120}, {1, at192}, {0, at120}};
  for (const auto& step : steps) {
    MoveTo(scores, step.screen);
    MoveTo(help, step.screen);
    const std::string at = "on screen " + std::to_string(step.screen);
    const Layout& expected = step.layout;
    EXPECT_EQ(scores.size(), expected.scores) << at;
    EXPECT_EQ(control(scores, "stScores"), expected.table) << at;
    EXPECT_EQ(scores.findChild<QTableWidget*>()->columnWidth(0), expected.firstColumn) << at;
    EXPECT_EQ(control(scores, "btClose"), expected.scoresClose) << at;
    EXPECT_EQ(scores.font().pixelSize(), expected.font) << at;
    EXPECT_EQ(help.size(), expected.help) << at;
    EXPECT_EQ(control(help, "edHelp"), expected.memo) << at;
    EXPECT_EQ(control(help, "btClose"), expected.helpClose) << at;
    EXPECT_EQ(control(help, "Label1").topLeft(), expected.helpTitle) << at;
    EXPECT_EQ(help.font().pixelSize(), expected.font) << at;
  }
  // The main window stayed on its screen, at its scale.
  EXPECT_EQ(Window().centralWidget()->size(), QSize(566, 532));
}

}  // namespace

}  // namespace tessaline
