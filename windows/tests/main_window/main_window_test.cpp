// The main window at 120 pixels per inch, where every designed number is a screen pixel.
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "windows/help.h"
#include "windows/scores.h"
#include "windows/tests/main_window/main_window_fixture.h"

namespace {

using tessaline::Columns;
using tessaline::Rows;

// One control by its object name and its expected geometry, which Qt measures from the parent
// widget's top left corner.
struct Placed {
  const char* name;
  QRect rect;
};

// Creates the Program but does not call Start(), so the checks see the window before its first
// activation deals the dice.
TEST_F(MainWindowTest, CreatedWindowShowsItsStoredDesign) {
  program = std::make_unique<Program>();
  TfTessaline& window = Window();

  EXPECT_EQ(window.windowTitle(), "Tessaline");
  EXPECT_EQ(window.pos(), QPoint(297, 125));
  // The dice pictures stand in a grid with a pitch of 52 pixels, from (24, 64), and are numbered
  // row by row from 1. imDice37 is in row 3, column 6: x = 24 + 6 * 52 = 336, y = 64 + 3 * 52 =
  // 220.
  const Placed controls[] = {
      {"Shape1", {10, 52, 545, 434}},     {"StaticText1", {10, 10, 545, 33}},
      {"imDice1", {24, 64, 50, 50}},      {"imDice10", {492, 64, 50, 50}},
      {"imDice11", {24, 116, 50, 50}},    {"imDice37", {336, 220, 50, 50}},
      {"imDice80", {492, 428, 50, 50}},   {"edScore", {455, 10, 100, 33}},
      {"btAction", {461, 494, 94, 33}},   {"edScoring", {10, 494, 422, 33}},
      {"edScoreHigh", {10, 10, 100, 33}},
  };
  for (const Placed& control : controls) {
    EXPECT_EQ(Find<QWidget>(control.name)->geometry(), control.rect) << control.name;
  }

  // Six pips in row 0 down to one pip in rows 5 to 7, until the first deal.
  for (int row = 0; row < Rows; ++row) {
    for (int col = 0; col < Columns; ++col) {
      // Rows 6 and 7 would give 0 and -1 without the lower bound of 1.
      EXPECT_EQ(window.DiceImageAt(row, col)->Picture(), DesignPicture(std::max(1, 6 - row)))
          << row << "," << col;
      // isHidden() looks only at the picture's own state, while isVisible() would also be false
      // because of a parent that is not shown.
      EXPECT_FALSE(window.DiceImageAt(row, col)->isHidden());
    }
  }
  // The pips shown so far belong to the design alone: the game's own grid is still all zeros.
  EXPECT_EQ(Game().Board, tessaline::Grid{});
  EXPECT_EQ(Edit("edScore")->text(), "0");
  EXPECT_EQ(Edit("edScoreHigh")->text(), "0");
  EXPECT_FALSE(Edit("edScoreHigh")->isHidden());
  EXPECT_EQ(Edit("edScoring")->text(), "");
  EXPECT_TRUE(Edit("edScoring")->isReadOnly());
  EXPECT_FALSE(Edit("edScore")->isReadOnly());
  EXPECT_TRUE(Entry("mOptionsRemove")->isChecked());
  EXPECT_EQ(VisibleBars(), 0);
  EXPECT_EQ(window.Marker(0, 0)->size(), QSize(50, 2));
  EXPECT_EQ(window.Marker(4, 3)->size(), QSize(2, 50));

  EXPECT_EQ(window.font().pixelSize(), 18);
  EXPECT_EQ(Find<QLabel>("StaticText1")->font().pixelSize(), 20);
  EXPECT_TRUE(Find<QLabel>("StaticText1")->font().bold());
  EXPECT_TRUE(Edit("edScore")->font().bold());
  EXPECT_FALSE(Edit("edScoring")->font().bold());
  EXPECT_EQ(Find<QPushButton>("btAction")->text(), "Done");
}

TEST_F(MainWindowTest, MenusHoldTheirEntriesWithoutShortcuts) {
  program = std::make_unique<Program>();
  // Each list starts with the menu's own title, followed by its entries from top to bottom. A
  // separator would add an empty text and so fail the comparison.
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

// Gives "none" when no widget has the focus, so that a comparison fails with a readable value
// instead of going through a null pointer.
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
    // The key goes to whichever widget has the focus now, so each step starts where the last one
    // ended. The fourth Tab repeats the step from btAction to edScore, which shows that the order
    // is a closed ring without edScoring.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(FocusName(), next);
  }
}

TEST_F(MainWindowTest, FirstActivationReadsTheScoresAndDealsOnce) {
  Start();
  EXPECT_EQ(Window().centralWidget()->size(), QSize(566, 532));
  for (int row = 0; row < Rows; ++row) {
    for (int col = 0; col < Columns; ++col) {
      const int face = Game().Board[row][col];
      // A face outside 1 to 6 ends the test here, before FacePicture is asked for it.
      ASSERT_GE(face, 1);
      ASSERT_LE(face, 6);
      EXPECT_EQ(Window().DiceImageAt(row, col)->Picture(), FacePicture(face));
      EXPECT_TRUE(Window().DiceImageAt(row, col)->isVisible());
    }
  }
  EXPECT_EQ(Edit("edScore")->text(), "0");
  EXPECT_FALSE(Edit("edScoreHigh")->isVisible());
  EXPECT_EQ(Edit("edScoring")->text(), "");
  EXPECT_EQ(VisibleBars(), 0);
  EXPECT_EQ(Game().Scores[7].Name, "Five of a kind");
  EXPECT_EQ(Game().Scores[7].Points, 100);
  auto* table = program->fScores().findChild<QTableWidget*>("stScores");
  ASSERT_NE(table, nullptr);
  // Row 0 of the table is its header, so category 0 stands in row 1; its points are padded to four
  // characters.
  EXPECT_EQ(table->item(1, 1)->text(), "   5");

  // Later activations deal nothing.
  const tessaline::Grid dealt = Game().Board;
  // Showing the help window takes the activation away from the main window, and closing it lets
  // the main window be activated a second time.
  program->fHelp().ShowWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&program->fHelp()));
  program->fHelp().close();
  Window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
  EXPECT_EQ(Game().Board, dealt);
}

// A picture's number and the cell it stands for: number = row * 10 + col + 1, so cell (3, 6) has
// number 3 * 10 + 6 + 1 = 37.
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
    // The second click must empty the selection again, also because the next case expects its own
    // cell at Selection[0].
    QTest::mouseClick(Window().findChild<QWidget*>(name), Qt::LeftButton);
    EXPECT_EQ(Game().SelectionCount, 0);
    EXPECT_EQ(VisibleBars(), 0);
  }
}

// Allows each channel to be slightly off zero: (15, 15, 15) still counts as black, (16, 0, 0) does
// not.
bool IsBlack(QRgb pixel) {
  return qRed(pixel) < 16 && qGreen(pixel) < 16 && qBlue(pixel) < 16;
}

TEST_F(MainWindowTest, AFrameCoversTheOutermostTwoPixelsOfItsPicture) {
  Start();
  const QImage before = Window().centralWidget()->grab().toImage();
  ClickDie(7, 9);
  const QImage after = Window().centralWidget()->grab().toImage();
  ASSERT_EQ(after.size(), QSize(566, 532));

  // The picture of (7, 9) spans x 492 to 541, y 428 to 477.
  for (int y = 420; y < 486; ++y) {
    // The scan reaches 8 pixels past the picture on each side, so a bar that is too thick or out
    // of place shows up as a change outside the frame.
    for (int x = 484; x < 550; ++x) {
      const bool onPicture = x >= 492 && x <= 541 && y >= 428 && y <= 477;
      const bool onFrame = onPicture && (x <= 493 || x >= 540 || y <= 429 || y >= 476);
      if (onFrame) {
        EXPECT_TRUE(IsBlack(after.pixel(x, y))) << x << "," << y;
      } else {
        // Everything but the frame must be untouched, both the inside of the picture and its
        // surroundings.
        EXPECT_EQ(after.pixel(x, y), before.pixel(x, y)) << x << "," << y;
      }
    }
  }
  // The board shows white in the gap to the left neighbour.
  EXPECT_EQ(after.pixel(490, 450), qRgb(255, 255, 255));
  // Column 8 starts at x = 24 + 8 * 52 = 440 and its picture is 50 wide, so it ends at 489; the
  // gap is exactly 490 and 491.
  EXPECT_EQ(after.pixel(491, 450), qRgb(255, 255, 255));
}

TEST_F(MainWindowTest, ATurnScoresRemovesTheDiceAndLeavesTheirCellsWhite) {
  Start();
  // Sets two neighbouring dice by hand, so that the selection is a pair whatever was dealt.
  Game().Board[2][2] = 4;
  Game().Board[2][3] = 4;
  ClickDie(2, 2);
  ClickDie(2, 3);
  QTest::mouseClick(Find<QPushButton>("btAction"), Qt::LeftButton);

  EXPECT_EQ(Edit("edScoring")->text(), "Pair: 5");
  EXPECT_EQ(Edit("edScore")->text(), "5");
  EXPECT_FALSE(Window().DiceImageAt(2, 2)->isVisible());
  EXPECT_FALSE(Window().DiceImageAt(2, 3)->isVisible());
  EXPECT_EQ(VisibleBars(), 0);

  // The emptied cell (2, 2) spans x 128 to 177, y 168 to 217: white, and a click there does
  // nothing.
  const QImage shot = Window().centralWidget()->grab().toImage();
  // Two opposite corners and a point near the middle of the cell.
  for (const QPoint p : {QPoint(128, 168), QPoint(152, 192), QPoint(177, 217)}) {
    EXPECT_EQ(shot.pixel(p), qRgb(255, 255, 255));
  }
  // The click is sent to the central widget because the picture of this cell is hidden; the point
  // is in the central widget's coordinates.
  QTest::mouseClick(Window().centralWidget(), Qt::LeftButton, {}, QPoint(152, 192));
  EXPECT_EQ(Game().SelectionCount, 0);

  // Typing into the points field changes only the field until the game writes it again.
  Edit("edScore")->clear();
  // The field was cleared first because typed keys are inserted into the text that is already
  // there.
  QTest::keyClicks(Edit("edScore"), "999");
  EXPECT_EQ(Game().Score, 5);
  Entry("mGameReset")->trigger();
  EXPECT_EQ(Edit("edScore")->text(), "0");
  EXPECT_TRUE(Edit("edScoreHigh")->isVisible());
  // The high score comes from the game's 5 points, not from the 999 typed into the field.
  EXPECT_EQ(Edit("edScoreHigh")->text(), "5");
  EXPECT_TRUE(Window().DiceImageAt(2, 2)->isVisible());
}

TEST_F(MainWindowTest, TheOptionEntryFlipsTheOptionAndItsCheckMark) {
  Start();
  // Has to exist before a box opens, since a modal box holds up the call that opened it until it
  // is answered.
  ModalBoxAnswerer answerer;
  QAction* option = Entry("mOptionsRemove");

  option->trigger();
  EXPECT_FALSE(option->isChecked());
  EXPECT_FALSE(Game().RemoveInvalid);
  // A 1 and a 2 form no combination, so this selection is invalid whatever else lies on the board.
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
  // With the option off, the refused selection stays. The second press of btAction below relies on
  // this: it uses the same two dice without clicking them again.
  EXPECT_EQ(Game().SelectionCount, 2);

  option->trigger();
  EXPECT_TRUE(option->isChecked());
  EXPECT_TRUE(Game().RemoveInvalid);
  QTest::mouseClick(Find<QPushButton>("btAction"), Qt::LeftButton);
  // Still the one box from before: with the option on, the message goes to the scoring line and
  // the dice are removed.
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
    // Kept to check that the window comes back at the same place and size after it was closed.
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

TEST_F(MainWindowTest, ASmallerPictureShowsCentredOnTheWhiteBoard) {
  Start();
  // A 21 x 13 picture for every face.
  const QString small =
      QStringLiteral(TESSALINE_SOURCE "/windows/tests/picture/fixtures/grey_pattern.jpg");
  // All six files are replaced, so the cell examined below shows the small picture whichever face
  // it is dealt.
  for (int face = 1; face <= 6; ++face) {
    const QString name = folder.FilePath(QStringLiteral("dices/dice%1.jpg").arg(face));
    // QFile::copy does not overwrite an existing file, so the old picture has to go first.
    ASSERT_TRUE(QFile::remove(name) && QFile::copy(small, name));
  }
  Entry("mGameNew")->trigger();
  const QImage picture = LoadJpegFile(small);
  ASSERT_EQ(picture.size(), QSize(21, 13));

  // Cell (1, 1) spans x 76 to 125, y 116 to 165; the picture lies at 14, 18 inside it.
  const QImage shot = Window().centralWidget()->grab().toImage();
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < 50; ++x) {
      // The offsets are half the free space, rounded down: (50 - 21) / 2 = 14 across and (50 - 13)
      // / 2 = 18 down.
      const QPoint inPicture(x - 14, y - 18);
      const QRgb expected =
          picture.rect().contains(inPicture) ? picture.pixel(inPicture) : qRgb(255, 255, 255);
      // Stops at the first wrong pixel instead of reporting up to 2500 of them.
      ASSERT_EQ(shot.pixel(76 + x, 116 + y), expected) << x << "," << y;
    }
  }
}

TEST_F(MainWindowTest, AMissingPictureStopsTheDealAtItsFirstCell) {
  Start();
  std::array<std::array<QImage, Columns>, Rows> before;
  for (int row = 0; row < Rows; ++row) {
    for (int col = 0; col < Columns; ++col) {
      before[row][col] = Window().DiceImageAt(row, col)->Picture();
    }
  }
  // A copy, so the deal below cannot change it.
  const tessaline::GameState old = Game();
  // The deal can now go on only until it reaches its first 3.
  folder.Remove(QStringLiteral("dices/dice3.jpg"));

  ModalBoxAnswerer answerer;
  Entry("mGameNew")->trigger();
  ASSERT_EQ(answerer.Seen().size(), 1u);
  const QString path = folder.FilePath(QStringLiteral("dices/dice3.jpg"));
  EXPECT_EQ(answerer.Seen()[0].text,
            UnhandledErrorText(
                QStringLiteral("Unable to open file \"%1\": No such file or directory").arg(path)));
  EXPECT_EQ(answerer.Seen()[0].buttons, QMessageBox::Ok | QMessageBox::Abort);

  // Stays true from the first 3 on, in row order. With faces 5, 2, 3, the first two cells must
  // show their new pictures, while the third and all later ones keep the old ones, whatever the
  // grid holds there.
  bool reachedThree = false;
  for (int row = 0; row < Rows; ++row) {
    for (int col = 0; col < Columns; ++col) {
      const int face = Game().Board[row][col];
      reachedThree = reachedThree || face == 3;
      const QImage shown = Window().DiceImageAt(row, col)->Picture();
      if (reachedThree) {
        EXPECT_EQ(shown, before[row][col]) << row << "," << col;
      } else {
        EXPECT_EQ(shown, FacePicture(face)) << row << "," << col;
      }
    }
  }
  // Without a 3 in the grid, the loop would never have checked that pictures are kept.
  ASSERT_TRUE(reachedThree);
  // The deal stopped before the grid was saved and the fields were reset.
  EXPECT_EQ(Game().SavedBoard, old.SavedBoard);
}

}  // namespace
