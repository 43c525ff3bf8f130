// SPDX-License-Identifier: MIT
// The windows open at their designed, scaled places; where such a place would put part of a
// window off the screen's available area, the window is moved just enough to lie inside it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <vector>

#include "testsupport/qt/modal_box_answerer.h"
#include "testsupport/temp_dir.h"
#include "ui/app/game_application.h"
#include "ui/main_window/tessaline.h"
#include "ui/platform/on_screen.h"
#include "ui/secondary/help.h"
#include "ui/secondary/scores.h"

namespace tessaline {

using namespace tessaline::test;

namespace {

TEST(TopLeftInside, MovesOnlyAsFarAsNeeded) {
  const QRect area(0, 30, 1600, 1170);  // a screen with a 30 px panel at the top
  struct Case {
    const char* what;
    QRect frame;
    QPoint expected;
  };
  const Case cases[] = {
      {"inside", QRect(100, 100, 400, 300), QPoint(100, 100)},
      {"touching every edge", QRect(0, 30, 1600, 1170), QPoint(0, 30)},
      {"over the right edge", QRect(1300, 100, 400, 300), QPoint(1200, 100)},
      {"over the bottom edge", QRect(100, 1000, 400, 300), QPoint(100, 900)},
      {"over both", QRect(677, 494, 1307, 813), QPoint(293, 387)},
      {"left of the area", QRect(-50, 100, 400, 300), QPoint(0, 100)},
      {"under the panel", QRect(100, 10, 400, 300), QPoint(100, 30)},
      {"wider than the area", QRect(300, 100, 1700, 300), QPoint(0, 100)},
      {"taller than the area", QRect(300, 100, 400, 1300), QPoint(300, 30)},
      {"larger and far out", QRect(-900, 5000, 2000, 2000), QPoint(0, 30)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TopLeftInside(c.frame, area), c.expected) << c.what;
  }
}

// Where each window's frame opens on the screen this program runs on.
struct Expected {
  const char* screen;
  const char* window;
  QPoint frameTopLeft;
};
const Expected Places[] = {
    // 120 pixels per inch on 1600 x 1000: every window fits at its designed place.
    {"s120", "fTessaline", QPoint(297, 125)},
    {"s120", "fScores", QPoint(962, 328)},
    {"s120", "fHelp", QPoint(423, 309)},
    // 192 pixels per inch on 1600 x 1200, no frames: the main window still fits at (475, 200);
    // the score table window (386 wide at x 1539) and the help window (1307 x 813 at 677, 494)
    // are moved in to touch the right (and bottom) edge.
    {"s192", "fTessaline", QPoint(475, 200)},
    {"s192", "fScores", QPoint(1214, 525)},
    {"s192", "fHelp", QPoint(293, 387)},
    // 192 pixels per inch on 1280 x 800 with 2 px frames: the main window's frame (910 x 888) and
    // the help window's (1311 x 817) are taller than the area and go to its top; the help window
    // is also wider and goes to the left edge; the score table window (390 x 548) is moved left
    // and up just enough.
    {"s192framed", "fTessaline", QPoint(370, 0)},
    {"s192framed", "fScores", QPoint(890, 252)},
    {"s192framed", "fHelp", QPoint(0, 0)},
    // Xvfb's screen (panel_x_test.sh), 1600 x 1200 at 192 pixels per inch, no frames, its
    // available area 1540 x 1140 beside a dock on the right and above a panel at the bottom: the
    // score table window and the help window are moved in to touch the dock (and the panel).
    {"screen", "fTessaline", QPoint(475, 200)},
    {"screen", "fScores", QPoint(1154, 525)},
    {"screen", "fHelp", QPoint(233, 327)},
};

class EachWindowOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    program_ = std::make_unique<Program>();
    windowList_ = {&program_->fTessaline(), &program_->fScores(), &program_->fHelp()};
  }
  void TearDown() override {
    for (QWidget* window : windowList_) {
      window->hide();
    }
    program_.reset();
  }

  QWidget* Window(const QString& name) {
    for (QWidget* window : windowList_) {
      if (window->objectName() == name) {
        return window;
      }
    }
    return nullptr;
  }

  static void Show(QWidget* window) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QApplication::processEvents();
  }

  const TempDir folder_{TempDir::GameWorkingDir};
  ModalBoxAnswerer answerer_;
  std::unique_ptr<Program> program_;
  std::vector<QWidget*> windowList_;
};

TEST_F(EachWindowOnScreen, OpenAtTheirPlacesAndInsideTheAvailableArea) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  const QRect area = screen->availableGeometry();
  int checked = 0;
  for (const Expected& place : Places) {
    if (screen->name() != QLatin1String(place.screen)) {
      continue;
    }
    QWidget* window = Window(QLatin1String(place.window));
    ASSERT_NE(window, nullptr) << place.window;
    Show(window);
    const QRect frame = window->frameGeometry();
    SCOPED_TRACE(place.window);
    EXPECT_EQ(frame.topLeft(), place.frameTopLeft);
    // Inside along each axis, or from the area's edge where the window is the larger.
    EXPECT_EQ(frame.left(), area.left() + std::max(0, std::min(frame.left() - area.left(),
                                                               area.width() - frame.width())));
    EXPECT_EQ(frame.top(), area.top() + std::max(0, std::min(frame.top() - area.top(),
                                                             area.height() - frame.height())));
    EXPECT_TRUE(area.contains(frame.topLeft()));
    ++checked;
  }
  EXPECT_EQ(checked, 3) << "no places listed for the screen " << screen->name().toStdString();
}

// A window that the player has moved partly off the screen comes back after a close where the
// player left it: only the opening place is adjusted.
TEST_F(EachWindowOnScreen, AWindowMovedByThePlayerComesBackWhereItWas) {
  auto* help = static_cast<TfHelp*>(Window(QStringLiteral("fHelp")));
  Show(help);
  if (help->frameGeometry().size() != help->size()) {
    GTEST_SKIP() << "the offscreen platform itself shifts a framed window when it is shown again";
  }
  const QPoint partlyOff(-200, 40);
  help->move(partlyOff);
  QApplication::processEvents();
  help->close();
  help->ShowWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
  QApplication::processEvents();
  EXPECT_EQ(help->pos(), partlyOff);
}

}  // namespace

}  // namespace tessaline
