// SPDX-License-Identifier: MIT
// The main window, run at 120 pixels per inch, where every designed number is a screen pixel, and
// at 96, where everything is scaled by 0.8 and every frame still lies on the edges of its
// picture, inside it.
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

#include "pictures/jpeg_decoder.h"
#include "pictures/testing/jpeg_encoder.h"
#include "testsupport/default_scores.h"
#include "testsupport/fixture_path.h"
#include "testsupport/system_text.h"
#include "tools/dice_art/die_pixels.h"
#include "tools/dice_art/die_style.h"
#include "ui/secondary/help.h"
#include "ui/secondary/scores.h"
#include "ui/tests/main_window/main_window_fixture.h"

namespace tessaline {

using namespace tessaline::test;

namespace {

using test::DefaultName;
using test::DefaultPoints;
using test::DefaultPointsText;
using test::ScoringText;

// A control with its rectangle at 120 and at 96 pixels per inch.
struct Placed {
  const char* name;
  QRect at120;
  QRect at96;
};

TEST_F(MainWindowTest, CreatedWindowShowsItsStoredDesign) {
  ExpectScreenDpi();
  program = std::make_unique<Program>();
  TfTessaline& window = Window();

  EXPECT_EQ(window.windowTitle(), "Tessaline");
  EXPECT_EQ(window.pos(), OnThisScreen(QPoint(297, 125), QPoint(238, 100)));
  const Placed controls[] = {
      {"Shape1", {10, 52, 545, 434}, {8, 42, 436, 347}},
      {"StaticText1", {10, 10, 545, 33}, {8, 8, 436, 26}},
      {"imDice1", {24, 64, 50, 50}, {19, 51, 40, 40}},
      {"imDice10", {492, 64, 50, 50}, {394, 51, 40, 40}},
      {"imDice11", {24, 116, 50, 50}, {19, 93, 40, 40}},
      {"imDice37", {336, 220, 50, 50}, {269, 176, 40, 40}},
      {"imDice80", {492, 428, 50, 50}, {394, 342, 40, 40}},
      {"edScore", {455, 10, 100, 33}, {364, 8, 80, 26}},
      {"btAction", {461, 494, 94, 33}, {369, 395, 75, 26}},
      {"edScoring", {10, 494, 422, 33}, {8, 395, 338, 26}},
      {"edScoreHigh", {10, 10, 100, 33}, {8, 8, 80, 26}},
  };
  for (const Placed& control : controls) {
    EXPECT_EQ(Find<QWidget>(control.name)->geometry(), OnThisScreen(control.at120, control.at96))
        << control.name;
  }

  // Six pips in row 0 down to one pip in rows 5 to 7, until the first deal.
  for (int row = 0; row < Rows; ++row) {
    for (int col = 0; col < Columns; ++col) {
      EXPECT_EQ(window.DiceImageAt(row, col)->Picture(),
                AsShown(DesignPicture(std::max(1, 6 - row))))
          << row << "," << col;
      EXPECT_FALSE(window.DiceImageAt(row, col)->isHidden());
    }
  }
  EXPECT_EQ(Game().Board, Grid{});
  EXPECT_EQ(Edit("edScore")->text(), "0");
  EXPECT_EQ(Edit("edScoreHigh")->text(), "0");
  EXPECT_FALSE(Edit("edScoreHigh")->isHidden());
  EXPECT_EQ(Edit("edScoring")->text(), "");
  EXPECT_TRUE(Edit("edScoring")->isReadOnly());
  EXPECT_FALSE(Edit("edScore")->isReadOnly());
  EXPECT_TRUE(Entry("mOptionsRemove")->isChecked());
  EXPECT_EQ(VisibleBars(), 0);
  EXPECT_EQ(window.Marker(0, TopSide)->size(), OnThisScreen(QSize(50, 2), QSize(40, 2)));
  EXPECT_EQ(window.Marker(4, RightSide)->size(), OnThisScreen(QSize(2, 50), QSize(2, 40)));

  EXPECT_EQ(window.font().pixelSize(), OnThisScreen(18, 14));
  EXPECT_EQ(Find<QLabel>("StaticText1")->font().pixelSize(), OnThisScreen(20, 16));
  EXPECT_TRUE(Find<QLabel>("StaticText1")->font().bold());
  EXPECT_TRUE(Edit("edScore")->font().bold());
  EXPECT_FALSE(Edit("edScoring")->font().bold());
  EXPECT_EQ(Find<QPushButton>("btAction")->text(), "Done");
}

TEST_F(MainWindowTest, ShownWindowKeepsItsScaledPlaceControlsAndFonts) {
  Start();
  EXPECT_EQ(Window().centralWidget()->size(), OnThisScreen(QSize(566, 532), QSize(453, 426)));
  EXPECT_EQ(Window().pos(), OnThisScreen(QPoint(297, 125), QPoint(238, 100)));
  EXPECT_EQ(Find<QWidget>("Shape1")->geometry(),
            OnThisScreen(QRect(10, 52, 545, 434), QRect(8, 42, 436, 347)));
  EXPECT_EQ(Find<QWidget>("btAction")->geometry(),
            OnThisScreen(QRect(461, 494, 94, 33), QRect(369, 395, 75, 26)));
  EXPECT_EQ(Find<QWidget>("imDice1")->geometry(),
            OnThisScreen(QRect(24, 64, 50, 50), QRect(19, 51, 40, 40)));
  EXPECT_EQ(Find<QWidget>("imDice80")->geometry(),
            OnThisScreen(QRect(492, 428, 50, 50), QRect(394, 342, 40, 40)));
  EXPECT_EQ(Window().font().pixelSize(), OnThisScreen(18, 14));
  EXPECT_EQ(Find<QWidget>("StaticText1")->font().pixelSize(), OnThisScreen(20, 16));
}

TEST_F(MainWindowTest, MenusHoldTheirEntriesWithoutShortcuts) {
  program = std::make_unique<Program>();
  const QStringList expected[] = {{"Game", "New", "Reset", "Exit"},
                                  {"Options", "Remove invalid combinations"},
                                  {"Help", "Help", "Scores", "About"}};
  const QList<QAction*> menus = Window().menuBar()->actions();
  ASSERT_EQ(menus.size(), 3);
  for (int m = 0; m < 3; ++m) {
    QStringList texts{menus[m]->text()};
    for (QAction* entry : menus[m]->menu()->actions()) {
      texts << entry->text();
      EXPECT_TRUE(entry->shortcut().isEmpty()) << entry->text().toStdString();
    }
    EXPECT_EQ(texts, expected[m]);
  }
  EXPECT_TRUE(Entry("mOptionsRemove")->isCheckable());
  EXPECT_FALSE(Entry("mHelpHelp")->isCheckable());
}

QString FocusName() {
  QWidget* focus = QApplication::focusWidget();
  return focus == nullptr ? QStringLiteral("none") : focus->objectName();
}

TEST_F(MainWindowTest, TabOrderStartsAtDoneAndSkipsTheScoringLine) {
  Start();
  EXPECT_EQ(FocusName(), "btAction");
  Entry("mGameReset")->trigger();  // shows edScoreHigh, which a new game hides
  const QString order[] = {"edScore", "edScoreHigh", "btAction", "edScore"};
  for (const QString& next : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(FocusName(), next);
  }
}

// Enter, the keypad's Enter and Space all press "Done" while it holds the focus; Enter in a
// points field presses nothing.
TEST_F(MainWindowTest, TheKeysOfAButtonPressDoneWhileItHoldsTheFocus) {
  Start();
  ModalBoxAnswerer answerer;
  const std::pair<Qt::Key, const char*> keys[] = {
      {Qt::Key_Return, "Return"}, {Qt::Key_Enter, "keypad Enter"}, {Qt::Key_Space, "Space"}};
  for (const auto& [key, name] : keys) {
    SCOPED_TRACE(name);
    ASSERT_EQ(FocusName(), "btAction");
    const std::size_t before = answerer.Seen().size();
    QTest::keyClick(QApplication::focusWidget(), key);
    ASSERT_EQ(answerer.Seen().size(), before + 1);
    EXPECT_EQ(answerer.Seen().back().caption, "User error");
    EXPECT_EQ(answerer.Seen().back().text, "You must take at least 2 dices!");
    // The box has closed; the window, active again, keeps the focus on "Done".
    Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(FocusName(), "edScore");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(answerer.Seen().size(), 3u);
}

TEST_F(MainWindowTest, FirstActivationReadsTheScoresAndDealsOnce) {
  Start();
  EXPECT_EQ(Window().centralWidget()->size(), OnThisScreen(QSize(566, 532), QSize(453, 426)));
  for (int row = 0; row < Rows; ++row) {
    for (int col = 0; col < Columns; ++col) {
      const int face = Game().Board[row][col];
      ASSERT_GE(face, 1);
      ASSERT_LE(face, 6);
      EXPECT_EQ(Window().DiceImageAt(row, col)->Picture(), AsShown(FacePicture(face)));
      EXPECT_TRUE(Window().DiceImageAt(row, col)->isVisible());
    }
  }
  EXPECT_EQ(Edit("edScore")->text(), "0");
  EXPECT_FALSE(Edit("edScoreHigh")->isVisible());
  EXPECT_EQ(Edit("edScoring")->text(), "");
  EXPECT_EQ(VisibleBars(), 0);
  EXPECT_EQ(Game().Scores[FiveOfAKind].Name, DefaultName(FiveOfAKind));
  EXPECT_EQ(Game().Scores[FiveOfAKind].Points, DefaultPoints(FiveOfAKind));
  auto* table = program->fScores().findChild<QTableWidget*>("stScores");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->item(1, 1)->text().toStdString(), DefaultPointsText(Pair));

  // Later activations neither read the scores again nor deal: a changed Scores.txt stays unread
  // and the grid stays, once the queued activation handlers have run.
  const Grid dealt = Game().Board;
  std::string changed = test::DefaultScoreFile();
  // The last digit of the first line's points, in column 22, becomes another one.
  changed[21] = changed[21] == '7' ? '8' : '7';
  folder.Write("Scores.txt", changed);
  program->fHelp().ShowWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&program->fHelp()));
  program->fHelp().close();
  Window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(Game().Board, dealt);
  EXPECT_EQ(Game().Scores[Pair].Points, DefaultPoints(Pair));
  EXPECT_EQ(table->item(1, 1)->text().toStdString(), DefaultPointsText(Pair));
}

struct ClickCase {
  int number;
  int row;
  int col;
};

TEST_F(MainWindowTest, AClickOnAPictureTogglesItsCell) {
  Start();
  const ClickCase cases[] = {{1, 0, 0}, {10, 0, 9}, {11, 1, 0}, {37, 3, 6}, {80, 7, 9}};
  for (const ClickCase& c : cases) {
    const QString name = QStringLiteral("imDice%1").arg(c.number);
    QTest::mouseClick(Window().findChild<QWidget*>(name), Qt::LeftButton);
    EXPECT_EQ(Game().Selection[0].Row, c.row) << c.number;
    EXPECT_EQ(Game().Selection[0].Col, c.col) << c.number;
    EXPECT_EQ(VisibleBars(), 4);
    QTest::mouseClick(Window().findChild<QWidget*>(name), Qt::LeftButton);
    EXPECT_EQ(Game().SelectionCount, 0);
    EXPECT_EQ(VisibleBars(), 0);
  }
}

// A double-click sent through the window, as the platform sends it: Qt turns the second press into
// a double-click event, which is no click at all. So a quick double-click picks the die and leaves
// it picked.
TEST_F(MainWindowTest, ADoubleClickPicksTheDieOnceAndALaterClickUnpicksIt) {
  Start();
  const auto doubleClick = [this](int row, int col) {
    DiceImage* image = Window().DiceImageAt(row, col);
    QTest::mouseDClick(Window().windowHandle(), Qt::LeftButton, {},
                       image->mapTo(&Window(), image->rect().center()));
  };
  doubleClick(3, 6);
  ASSERT_EQ(Game().SelectionCount, 1);
  EXPECT_EQ(Game().Selection[0].Row, 3);
  EXPECT_EQ(Game().Selection[0].Col, 6);
  EXPECT_EQ(VisibleBars(), 4);

  // A double-click on a second die picks it as well; neither pick is undone.
  doubleClick(3, 7);
  ASSERT_EQ(Game().SelectionCount, 2);
  EXPECT_EQ(Game().Selection[1].Col, 7);

  // A separate click afterwards toggles as usual.
  ClickDie(3, 6);
  EXPECT_EQ(Game().SelectionCount, 1);
  EXPECT_EQ(Game().Selection[0].Row, -1);
  EXPECT_EQ(VisibleBars(), 4);
}

// A press counts as a click only when it is released on the die it went down on: the window
// sends the release to the pressed die wherever it happens, and one released on the neighbour,
// just past the die's edge or off the window picks no die. A click afterwards still picks.
TEST_F(MainWindowTest, APressReleasedOffItsDieIsNoClick) {
  Start();
  DiceImage* pressed = Window().DiceImageAt(3, 6);
  DiceImage* neighbour = Window().DiceImageAt(3, 7);
  const auto inWindow = [this](QWidget* image, QPoint at) { return image->mapTo(&Window(), at); };
  const QPoint centre = inWindow(pressed, pressed->rect().center());
  const struct {
    const char* what;
    QPoint at;
  } releases[] = {
      {"on the neighbour", inWindow(neighbour, neighbour->rect().center())},
      {"just past the right edge", inWindow(pressed, QPoint(pressed->width(), 5))},
      {"off the window", QPoint(-10, centre.y())},
  };
  for (const auto& release : releases) {
    SCOPED_TRACE(release.what);
    QTest::mousePress(Window().windowHandle(), Qt::LeftButton, {}, centre);
    QTest::mouseRelease(Window().windowHandle(), Qt::LeftButton, {}, release.at);
    EXPECT_EQ(Game().SelectionCount, 0);
    EXPECT_EQ(VisibleBars(), 0);
    Game().ClearSelection();  // each case on its own, even where a pick was made
  }
  QTest::mousePress(Window().windowHandle(), Qt::LeftButton, {}, centre);
  QTest::mouseRelease(Window().windowHandle(), Qt::LeftButton, {}, centre);
  ASSERT_EQ(Game().SelectionCount, 1);
  EXPECT_EQ(Game().Selection[0].Col, 6);
}

bool IsBlack(QRgb pixel) {
  return qRed(pixel) < 16 && qGreen(pixel) < 16 && qBlue(pixel) < 16;
}

TEST_F(MainWindowTest, AFrameCoversTheOutermostTwoPixelsOfItsPicture) {
  Start();
  const QImage before = Window().centralWidget()->grab().toImage();
  ClickDie(7, 9);
  const QImage after = Window().centralWidget()->grab().toImage();
  ASSERT_EQ(after.size(), OnThisScreen(QSize(566, 532), QSize(453, 426)));

  // The picture of (7, 9) spans x 492 to 541, y 428 to 477 (at 96: x 394 to 433, y 342 to 381).
  const QRect picture = OnThisScreen(QRect(492, 428, 50, 50), QRect(394, 342, 40, 40));
  const QRect inside = picture.adjusted(2, 2, -2, -2);
  for (int y = picture.top() - 8; y <= picture.bottom() + 8; ++y) {
    for (int x = picture.left() - 8; x <= picture.right() + 8; ++x) {
      const bool onFrame = picture.contains(x, y) && !inside.contains(x, y);
      if (onFrame) {
        EXPECT_TRUE(IsBlack(after.pixel(x, y))) << x << "," << y;
      } else {
        EXPECT_EQ(after.pixel(x, y), before.pixel(x, y)) << x << "," << y;
      }
    }
  }
  // The board shows white in the gap to the left neighbour.
  const int y = picture.center().y();
  EXPECT_EQ(after.pixel(picture.left() - 2, y), qRgb(255, 255, 255));
  EXPECT_EQ(after.pixel(picture.left() - 1, y), qRgb(255, 255, 255));
  EXPECT_FALSE(IsBlack(after.pixel(picture.left() - 3, y)))
      << "the neighbour's picture begins there";
}

TEST_F(MainWindowTest, ATurnScoresRemovesTheDiceAndLeavesTheirCellsWhite) {
  Start();
  Game().Board[2][2] = 4;
  Game().Board[2][3] = 4;
  ClickDie(2, 2);
  ClickDie(2, 3);
  QTest::mouseClick(Find<QPushButton>("btAction"), Qt::LeftButton);

  EXPECT_EQ(Edit("edScoring")->text().toStdString(), ScoringText(Pair));
  EXPECT_EQ(Edit("edScore")->text().toStdString(), std::to_string(DefaultPoints(Pair)));
  EXPECT_FALSE(Window().DiceImageAt(2, 2)->isVisible());
  EXPECT_FALSE(Window().DiceImageAt(2, 3)->isVisible());
  EXPECT_EQ(VisibleBars(), 0);

  // The emptied cell (2, 2) spans x 128 to 177, y 168 to 217 (at 96: x 102 to 141, y 134 to
  // 173): white, and a click there does nothing.
  const QRect cell = OnThisScreen(QRect(128, 168, 50, 50), QRect(102, 134, 40, 40));
  const QImage shot = Window().centralWidget()->grab().toImage();
  for (const QPoint p : {cell.topLeft(), cell.center(), cell.bottomRight()}) {
    EXPECT_EQ(shot.pixel(p), qRgb(255, 255, 255));
  }
  QTest::mouseClick(Window().centralWidget(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(Game().SelectionCount, 0);

  // Typing into the points field changes only the field until the game writes it again.
  Edit("edScore")->clear();
  QTest::keyClicks(Edit("edScore"), "999");
  EXPECT_EQ(Game().Score, DefaultPoints(Pair));
  Entry("mGameReset")->trigger();
  EXPECT_EQ(Edit("edScore")->text(), "0");
  EXPECT_TRUE(Edit("edScoreHigh")->isVisible());
  EXPECT_EQ(Edit("edScoreHigh")->text().toStdString(), std::to_string(DefaultPoints(Pair)));
  EXPECT_TRUE(Window().DiceImageAt(2, 2)->isVisible());
}

TEST_F(MainWindowTest, TheOptionEntryFlipsTheOptionAndItsCheckMark) {
  Start();
  ModalBoxAnswerer answerer;
  QAction* option = Entry("mOptionsRemove");

  option->trigger();
  EXPECT_FALSE(option->isChecked());
  EXPECT_FALSE(Game().RemoveInvalid);
  Game().Board[0][0] = 1;
  Game().Board[0][1] = 2;
  ClickDie(0, 0);
  ClickDie(0, 1);
  QTest::mouseClick(Find<QPushButton>("btAction"), Qt::LeftButton);
  ASSERT_EQ(answerer.Seen().size(), 1u);
  EXPECT_EQ(answerer.Seen()[0].caption, "User error");
  EXPECT_EQ(answerer.Seen()[0].text, "Your selection isn't a valid combination!");
  EXPECT_EQ(answerer.Seen()[0].icon, QMessageBox::Critical);
  EXPECT_EQ(answerer.Seen()[0].buttons, QMessageBox::Ok);
  EXPECT_EQ(Game().SelectionCount, 2);

  option->trigger();
  EXPECT_TRUE(option->isChecked());
  EXPECT_TRUE(Game().RemoveInvalid);
  QTest::mouseClick(Find<QPushButton>("btAction"), Qt::LeftButton);
  EXPECT_EQ(answerer.Seen().size(), 1u);
  EXPECT_EQ(Edit("edScoring")->text(), "Your selection isn't a valid combination");
  EXPECT_FALSE(Window().DiceImageAt(0, 0)->isVisible());
}

TEST_F(MainWindowTest, TheAboutBox) {
  Start();
  ModalBoxAnswerer answerer;
  Entry("mHelpAbout")->trigger();
  ASSERT_EQ(answerer.Seen().size(), 1u);
  const SeenBox& box = answerer.Seen()[0];
  EXPECT_EQ(box.caption, "About \"Tessaline\"");
  EXPECT_EQ(box.text, "Vorquill-based dice game for 1 player.\r\n\r\nVersion 1.0, May 2023");
  EXPECT_EQ(box.icon, QMessageBox::Information);
  EXPECT_EQ(box.buttons, QMessageBox::Ok);
}

TEST_F(MainWindowTest, HelpEntriesShowAndCloseTheirWindowsEvenWhenCovered) {
  Start();
  struct Toggle {
    const char* entry;
    QWidget* window;
  };
  const Toggle toggles[] = {{"mHelpHelp", &program->fHelp()}, {"mHelpScores", &program->fScores()}};
  for (const Toggle& t : toggles) {
    Entry(t.entry)->trigger();
    EXPECT_TRUE(t.window->isVisible()) << t.entry;
    const QRect placed = t.window->geometry();

    // Covered by the main window, it is still visible, so the entry closes it.
    Window().raise();
    Window().activateWindow();
    Entry(t.entry)->trigger();
    EXPECT_FALSE(t.window->isVisible()) << t.entry;

    Entry(t.entry)->trigger();
    EXPECT_TRUE(t.window->isVisible()) << t.entry;
    EXPECT_EQ(t.window->geometry(), placed) << t.entry;
    t.window->close();
  }
}

// Every pixel of `cell` on the window's client area: the picture where it lies with its top-left
// corner at `at` (relative to the cell), the white board around it.
void ExpectCellShows(const TfTessaline& window, QRect cell, const QImage& picture, QPoint at) {
  const QImage shot = window.centralWidget()->grab().toImage();
  for (int y = 0; y < cell.height(); ++y) {
    for (int x = 0; x < cell.width(); ++x) {
      const QPoint inPicture = QPoint(x, y) - at;
      const QRgb expected =
          picture.rect().contains(inPicture) ? picture.pixel(inPicture) : qRgb(255, 255, 255);
      ASSERT_EQ(shot.pixel(cell.topLeft() + QPoint(x, y)), expected) << x << "," << y;
    }
  }
}

// A busy picture of that size, decoded, after it has been written over the pictures of every face.
QImage PictureForEveryFace(const TempDir& folder, QSize size) {
  JpegOptions options;
  options.width = size.width();
  options.height = size.height();
  const std::string jpeg = EncodeJpeg(options, BusyPattern(options));
  for (int face = 1; face <= 6; ++face) {
    folder.Write(DiceFile(face), jpeg);
  }
  const QImage picture = DecodeJpeg(QByteArrayView(jpeg.data(), jpeg.size()));
  EXPECT_EQ(picture.size(), size);
  return picture;
}

TEST_F(MainWindowTest, ASmallerPictureShowsCentredOnTheWhiteBoard) {
  Start();
  const QImage picture = PictureForEveryFace(folder, QSize(21, 13));
  Entry("mGameNew")->trigger();

  // Cell (1, 1) spans x 76 to 125, y 116 to 165, and the picture lies at 14, 18 inside it; at 96
  // the cell spans x 61 to 100, y 93 to 132, and the picture lies at 9, 13.
  const QRect cell = OnThisScreen(QRect(76, 116, 50, 50), QRect(61, 93, 40, 40));
  const QPoint at = OnThisScreen(QPoint(14, 18), QPoint(9, 13));
  ExpectCellShows(Window(), cell, picture, at);
}

// A picture wider and lower than the cell, of odd sizes: what is drawn is the whole picture placed
// centred at its own size and clipped, pixel for pixel, though only the part that shows is decoded.
TEST_F(MainWindowTest, ALargerPictureShowsItsMiddleAsAWholeDecodeWould) {
  Start();
  const QImage picture = PictureForEveryFace(folder, QSize(53, 47));
  Entry("mGameNew")->trigger();

  // In a 50 x 50 cell the picture lies at -1, 1 (columns 1 to 50 show); in a 40 x 40 cell at
  // -6, -3 (columns 6 to 45, rows 3 to 42).
  const QPoint at = OnThisScreen(QPoint(-1, 1), QPoint(-6, -3));
  const QRect cell = Window().DiceImageAt(2, 3)->geometry();
  ASSERT_EQ(cell.size(), OnThisScreen(QSize(50, 50), QSize(40, 40)));
  ExpectCellShows(Window(), cell, picture, at);
}

// A picture that cannot be decoded is named with its full path, as one that cannot be opened.
TEST_F(MainWindowTest, ADamagedPictureIsNamedWithItsFullPath) {
  Start();
  folder.Copy(FixturePath("truncated_dice5.jpg"), DiceFile(3));
  const QString path = QtPath(folder / DiceFile(3));

  ModalBoxAnswerer answerer;
  Entry("mGameNew")->trigger();
  ASSERT_EQ(answerer.Seen().size(), 1u);
  EXPECT_EQ(
      answerer.Seen()[0].text,
      UnhandledErrorText(QStringLiteral("Unable to read picture \"%1\": Premature end of JPEG file")
                             .arg(QDir::toNativeSeparators(path))));
}

TEST_F(MainWindowTest, ADeletedWorkingDirectoryIsNamedInTheReport) {
  Start();
  const GameState old = Game();
  {
    const TempDir gone;
    std::filesystem::current_path(gone.path());
  }  // deleted while it is the working directory, where the system lets it be deleted
  if (!QDir::currentPath().isEmpty()) {
    std::filesystem::current_path(folder.path());
    GTEST_SKIP() << "this system keeps a working directory from being deleted";
  }

  ModalBoxAnswerer answerer;
  Entry("mGameNew")->trigger();
  ASSERT_EQ(answerer.Seen().size(), 1u);
  const QString text = answerer.Seen()[0].text;
  // The face of the first cell is the new deal's; the folder is what the box must name.
  EXPECT_TRUE(QRegularExpression(
                  QRegularExpression::anchoredPattern(
                      QRegularExpression::escape(UnhandledErrorText(QStringLiteral(
                                                     "Unable to open file \"dices/diceF.jpg\": "
                                                     "the working directory no longer exists")))
                          .replace(QStringLiteral("diceF"), QStringLiteral("dice[1-6]"))))
                  .match(text)
                  .hasMatch())
      << text.toStdString();
  // The first picture failed: nothing of the new deal was shown or kept.
  EXPECT_EQ(Game().Board, old.Board);
  EXPECT_EQ(Game().SavedBoard, old.SavedBoard);
  std::filesystem::current_path(folder.path());
}

TEST_F(MainWindowTest, AMissingPictureStopsTheDealAtItsFirstCell) {
  Start();
  std::array<std::array<QImage, Columns>, Rows> before;
  for (int row = 0; row < Rows; ++row) {
    for (int col = 0; col < Columns; ++col) {
      before[row][col] = Window().DiceImageAt(row, col)->Picture();
    }
  }
  const GameState old = Game();
  folder.Remove(DiceFile(3));

  ModalBoxAnswerer answerer;
  Entry("mGameNew")->trigger();
  ASSERT_EQ(answerer.Seen().size(), 1u);
  const QString path = QtPath(folder / DiceFile(3));
  EXPECT_EQ(answerer.Seen()[0].text,
            UnhandledErrorText(QStringLiteral("Unable to open file \"%1\": %2")
                                   .arg(QDir::toNativeSeparators(path),
                                        QString::fromStdString(MissingFileText()))));
  EXPECT_EQ(answerer.Seen()[0].buttons, QMessageBox::Ok | QMessageBox::Abort);

  bool reachedThree = false;
  for (int row = 0; row < Rows; ++row) {
    for (int col = 0; col < Columns; ++col) {
      const int face = Game().Board[row][col];
      reachedThree = reachedThree || face == 3;
      const QImage shown = Window().DiceImageAt(row, col)->Picture();
      if (reachedThree) {
        EXPECT_EQ(shown, before[row][col]) << row << "," << col;
      } else {
        EXPECT_EQ(shown, AsShown(FacePicture(face))) << row << "," << col;
      }
    }
  }
  ASSERT_TRUE(reachedThree);
  // The deal stopped before the grid was saved and the fields were reset.
  EXPECT_EQ(Game().SavedBoard, old.SavedBoard);
}

TEST_F(MainWindowTest, EveryFrameLiesOnTheEdgesOfItsPicture) {
  Start();
  for (int row = 0; row < Rows; ++row) {
    for (int col = 0; col < Columns; ++col) {
      const QRect image = Window().DiceImageAt(row, col)->geometry();
      const int slot = (row * Columns + col) % 5;
      // Fill the slots in turn so that every slot's bars are placed somewhere.
      if (Game().SelectionCount == 5) {
        Game().ClearSelection();
      }
      ClickDie(row, col);
      ASSERT_EQ(Game().Selection[slot].Row, row);
      const QRect top = Window().Marker(slot, TopSide)->geometry();
      const QRect bottom = Window().Marker(slot, BottomSide)->geometry();
      const QRect left = Window().Marker(slot, LeftSide)->geometry();
      const QRect right = Window().Marker(slot, RightSide)->geometry();
      const QString at = QStringLiteral("%1,%2").arg(row).arg(col);
      EXPECT_EQ(top, QRect(image.left(), image.top(), image.width(), 2)) << at.toStdString();
      EXPECT_EQ(bottom, QRect(image.left(), image.bottom() - 1, image.width(), 2))
          << at.toStdString();
      EXPECT_EQ(left, QRect(image.left(), image.top(), 2, image.height())) << at.toStdString();
      EXPECT_EQ(right, QRect(image.right() - 1, image.top(), 2, image.height()))
          << at.toStdString();
      for (const FrameSide side : FrameSides) {
        EXPECT_TRUE(image.contains(Window().Marker(slot, side)->geometry())) << at.toStdString();
        EXPECT_TRUE(Window().Marker(slot, side)->isVisible()) << at.toStdString();
      }
    }
  }
}

TEST_F(MainWindowTest, AShippedPictureShowsAtItsOwnSizeClippedAroundItsCentre) {
  Start();
  // A picture of the cell's size at 120 fills its image; in the 40 x 40 image at 96 its middle
  // 40 x 40 shows, unscaled.
  const int side = OnThisScreen(50, 40);
  QWidget* image = Window().DiceImageAt(0, 0);
  const QImage shot = image->grab().toImage();
  const QImage picture = FacePicture(Game().Board[0][0]);
  ASSERT_EQ(picture.size(), QSize(die_style::PictureSize, die_style::PictureSize));
  ASSERT_EQ(shot.size(), QSize(side, side));
  const int margin = (die_style::PictureSize - side) / 2;
  EXPECT_EQ(Window().DiceImageAt(0, 0)->Picture(), picture.copy(margin, margin, side, side));
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      ASSERT_EQ(shot.pixel(x, y), picture.pixel(x + margin, y + margin)) << x << "," << y;
    }
  }
}

// The whole die of a shipped picture shows in its image at either density: the frame's two pixels
// fall on white before the pick, and once picked the black frame stands out against the die's
// amber edge, not a dark outline of its own. At 96 the 40 x 40 image shows the picture's middle,
// so the edge lies right inside the frame.
TEST_F(MainWindowTest, APickedDieShowsItsWholeDieInsideTheFrame) {
  using namespace die_style;
  Start();
  const int side = OnThisScreen(50, 40);
  const int margin = (PictureSize - side) / 2;
  const QRect cell = Window().DiceImageAt(3, 6)->geometry();
  ASSERT_EQ(cell.size(), QSize(side, side));
  const QImage before = Window().centralWidget()->grab().toImage().copy(cell);
  ClickDie(3, 6);
  const QImage after = Window().centralWidget()->grab().toImage().copy(cell);

  const int edge = BodyFrom - margin;  // the edge's first pixel from the image's border
  const int straightFrom = BodyFrom + CornerRadius + 1 - margin;
  // Along the straight middle of each side, from the image's border to the edge's inner pixel.
  for (int t = straightFrom; t < side - straightFrom; ++t) {
    for (int depth = 0; depth < edge + EdgeWidth; ++depth) {
      const int far = side - 1 - depth;
      for (const QPoint p : {QPoint(t, depth), QPoint(t, far), QPoint(depth, t), QPoint(far, t)}) {
        const std::string at = std::to_string(p.x()) + "," + std::to_string(p.y());
        if (depth < 2) {
          EXPECT_TRUE(IsGround(before.pixel(p))) << at;
          EXPECT_TRUE(IsBlack(after.pixel(p))) << at;
        } else {
          EXPECT_TRUE(depth < edge ? IsGround(before.pixel(p)) : IsEdge(before.pixel(p))) << at;
          EXPECT_EQ(after.pixel(p), before.pixel(p)) << at;
        }
      }
    }
  }
}

}  // namespace

}  // namespace tessaline
