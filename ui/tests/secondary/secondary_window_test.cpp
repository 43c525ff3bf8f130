// SPDX-License-Identifier: MIT
// What the help window and the score table window have in common: a plain top-level window with
// a system menu and a close box, which every way of closing only hides, and which shows again
// where and as it was.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QWindow>
#include <memory>

#include "testsupport/qt/modal_box_answerer.h"
#include "ui/secondary/help.h"
#include "ui/secondary/scores.h"
#include "ui/tests/secondary/secondary_test_support.h"

namespace tessaline {

using namespace tessaline::test;

namespace {

// The content that must survive a close: the help text, or the score table's cells.
QString Content(TfHelp& window) {
  return window.findChild<QPlainTextEdit*>(QStringLiteral("edHelp"))->toPlainText();
}
QString Content(TfScores& window) {
  const auto* table = window.findChild<QTableWidget*>(QStringLiteral("stScores"));
  QString text;
  for (int row = 0; row < table->rowCount(); ++row) {
    for (int column = 0; column < table->columnCount(); ++column) {
      text += table->item(row, column)->text() + QLatin1Char('|');
    }
  }
  return text;
}

// Changes the content the way the program can: the score table gets its points from the file.
void ChangeContent(TfHelp&) {}
void ChangeContent(TfScores& window) {
  window.ShowCategoryPoints(ThreeOfAKind, QStringLiteral("  99"));
}

template <typename Window>
class SecondaryWindowTest : public ::testing::Test {
 protected:
  // The help window reads "help.txt" while it is created; give it one.
  void SetUp() override {
    PutHelpFile(folder_, "utf8_lf.txt");
    window_ = std::make_unique<Window>();
    ASSERT_TRUE(answerer_.Seen().empty());
    ChangeContent(*window_);
  }
  void TearDown() override { window_.reset(); }

  // The window under test.
  Window& Subject() { return *window_; }

 private:
  TempDir folder_{TempDir::EmptyWorkingDir};
  ModalBoxAnswerer answerer_;
  std::unique_ptr<Window> window_;
};

using WindowTypes = ::testing::Types<TfHelp, TfScores>;
TYPED_TEST_SUITE(SecondaryWindowTest, WindowTypes);

TYPED_TEST(SecondaryWindowTest, TopLevelWithSystemMenuAndCloseBoxOnly) {
  TypeParam& window = this->Subject();
  EXPECT_TRUE(window.isWindow());
  EXPECT_EQ(window.parentWidget(), nullptr);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Tessaline"));
  const Qt::WindowFlags flags = window.windowFlags();
  EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window);
  EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  // Resizable: no fixed size.
  EXPECT_NE(window.minimumSize(), window.maximumSize());
  EXPECT_FALSE(window.testAttribute(Qt::WA_DeleteOnClose));
}

TYPED_TEST(SecondaryWindowTest, ShowIsNotModalAndBringsTheWindowToTheFront) {
  TypeParam& window = this->Subject();
  QWidget other;
  other.show();
  other.activateWindow();
  window.ShowWindow();
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.isModal());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(QApplication::activeWindow(), &window);
  // Shown again while already open and behind another window: it stays open and comes forward.
  other.activateWindow();
  ASSERT_EQ(QApplication::activeWindow(), &other);
  window.ShowWindow();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(QApplication::activeWindow(), &window);
  window.close();
}

// Minimised by the player, the window is not on the screen: the menu entry (Toggle) and every
// show bring it back out of that state, in front, whether it was still shown or closed since.
TYPED_TEST(SecondaryWindowTest, AMinimisedWindowComesBackWhenShown) {
  TypeParam& window = this->Subject();
  window.ShowWindow();
  const QRect placed = window.geometry();
  window.showMinimized();
  ASSERT_TRUE(window.isMinimized());
  EXPECT_FALSE(window.OnScreen());
  window.Toggle();
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.isMinimized());
  EXPECT_TRUE(window.OnScreen());
  EXPECT_EQ(QApplication::activeWindow(), &window);
  EXPECT_EQ(window.geometry(), placed);
  // On the screen, the same entry closes it.
  window.Toggle();
  EXPECT_FALSE(window.isVisible());

  // Minimised, then closed: shown again, it is not minimised any more.
  window.ShowWindow();
  window.showMinimized();
  window.close();
  ASSERT_FALSE(window.isVisible());
  window.Toggle();
  EXPECT_TRUE(window.OnScreen());
  EXPECT_EQ(QApplication::activeWindow(), &window);
  window.close();
}

// Assistive technology presents the window as a frame, like the main window, not as a filler.
TYPED_TEST(SecondaryWindowTest, IsAFrameForAssistiveTechnology) {
  TypeParam& window = this->Subject();
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&window);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::Window);
}

// The ways the player closes the window: its "Close" button, its close box, the main window's
// menu entry (which calls close()).
struct CloseWay {
  const char* what;
  void (*close)(QWidget&);
};
const CloseWay CloseWays[] = {
    {"Close button",
     [](QWidget& window) { window.findChild<QPushButton*>(QStringLiteral("btClose"))->click(); }},
    {"Enter on the focused Close button",
     [](QWidget& window) {
       auto* button = window.findChild<QPushButton*>(QStringLiteral("btClose"));
       button->setFocus();
       QTest::keyClick(button, Qt::Key_Return);
     }},
    {"close box", [](QWidget& window) { window.windowHandle()->close(); }},
    {"close()", [](QWidget& window) { window.close(); }},
};

TYPED_TEST(SecondaryWindowTest, EveryCloseHidesAndShowBringsItBackAsItWas) {
  TypeParam& window = this->Subject();
  const QString content = Content(window);
  QPointer<QWidget> alive(&window);
  window.ShowWindow();
  // The player moved and resized the window before closing it.
  window.move(window.pos() + QPoint(-40, 25));
  window.resize(window.size() + QSize(30, -20));
  const QRect frame = window.frameGeometry();
  const QSize size = window.size();
  for (const CloseWay& way : CloseWays) {
    SCOPED_TRACE(way.what);
    way.close(window);
    ASSERT_FALSE(alive.isNull());
    EXPECT_FALSE(window.isVisible());
    window.ShowWindow();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.frameGeometry(), frame);
    EXPECT_EQ(window.size(), size);
    EXPECT_EQ(Content(window), content);
  }
  window.close();
}

}  // namespace

}  // namespace tessaline
