// SPDX-License-Identifier: MIT
// What assistive technology learns of the main window through Qt's accessibility interfaces:
// every die names its place and face, and says when it is picked or has left the grid; the
// points fields, the scoring line and "Done" say what they are.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "testsupport/default_scores.h"
#include "ui/main_window/dice_names.h"
#include "ui/secondary/help.h"
#include "ui/secondary/scores.h"
#include "ui/tests/main_window/main_window_fixture.h"

namespace tessaline {

using namespace tessaline::test;

namespace {

const char* const FaceWords[] = {"", "one", "two", "three", "four", "five", "six"};

QAccessibleInterface* Accessible(QObject* object) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  EXPECT_NE(iface, nullptr);
  return iface;
}

QString NameOf(QObject* object) {
  QAccessibleInterface* iface = Accessible(object);
  return iface != nullptr ? iface->text(QAccessible::Name) : QString();
}

QString FaceName(int row, int col, int face, const char* suffix = "") {
  return QStringLiteral("Row %1, column %2: %3%4")
      .arg(row + 1)
      .arg(col + 1)
      .arg(QLatin1String(FaceWords[face]), QLatin1String(suffix));
}

TEST(DieAccessibleName, PlaceFaceAndWhatBecameOfTheDie) {
  struct Case {
    int row, col, face;
    bool picked, removed;
    const char* expected;
  };
  const Case cases[] = {
      {0, 0, 4, false, false, "Row 1, column 1: four"},
      {0, 0, 4, true, false, "Row 1, column 1: four, picked"},
      {2, 3, 6, false, true, "Row 3, column 4: removed"},
      {2, 3, 6, true, true, "Row 3, column 4: removed"},
      {7, 9, 1, false, false, "Row 8, column 10: one"},
      {4, 5, 2, false, false, "Row 5, column 6: two"},
      {1, 8, 3, true, false, "Row 2, column 9: three, picked"},
      {3, 2, 5, false, false, "Row 4, column 3: five"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DieAccessibleName(c.row, c.col, c.face, c.picked, c.removed),
              QString::fromLatin1(c.expected));
  }
}

TEST_F(MainWindowTest, BeforeTheFirstDealTheDiceNameTheStoredDesignsFaces) {
  program = std::make_unique<Program>();
  EXPECT_EQ(NameOf(Window().DiceImageAt(0, 0)), "Row 1, column 1: six");
  EXPECT_EQ(NameOf(Window().DiceImageAt(4, 9)), "Row 5, column 10: two");
  EXPECT_EQ(NameOf(Window().DiceImageAt(5, 0)), "Row 6, column 1: one");
  EXPECT_EQ(NameOf(Window().DiceImageAt(7, 9)), "Row 8, column 10: one");
  for (int row = 0; row < Rows; ++row) {
    for (int col = 0; col < Columns; ++col) {
      EXPECT_EQ(NameOf(Window().DiceImageAt(row, col)), FaceName(row, col, std::max(1, 6 - row)));
    }
  }
}

TEST_F(MainWindowTest, EveryDieNamesTheFaceItShowsAndCanBePressed) {
  Start();
  for (int row = 0; row < Rows; ++row) {
    for (int col = 0; col < Columns; ++col) {
      QAccessibleInterface* die = Accessible(Window().DiceImageAt(row, col));
      ASSERT_NE(die, nullptr);
      EXPECT_EQ(die->text(QAccessible::Name), FaceName(row, col, Game().Board[row][col]));
      EXPECT_EQ(die->role(), QAccessible::Button);
      EXPECT_FALSE(die->state().invisible);
      ASSERT_NE(die->actionInterface(), nullptr);
      EXPECT_EQ(die->actionInterface()->actionNames(),
                QStringList{QAccessibleActionInterface::pressAction()});
    }
  }
}

TEST_F(MainWindowTest, APickIsNamedUntilTheDieIsUnpicked) {
  Start();
  DiceImage* die = Window().DiceImageAt(2, 3);
  const int face = Game().Board[2][3];

  ClickDie(2, 3);
  EXPECT_EQ(NameOf(die), FaceName(2, 3, face, ", picked"));
  EXPECT_EQ(NameOf(Window().DiceImageAt(2, 4)), FaceName(2, 4, Game().Board[2][4]));

  // Each pick keeps its own slot: unpicking the first die leaves the second one picked.
  ClickDie(5, 5);
  ClickDie(2, 3);
  EXPECT_EQ(NameOf(die), FaceName(2, 3, face));
  EXPECT_EQ(NameOf(Window().DiceImageAt(5, 5)), FaceName(5, 5, Game().Board[5][5], ", picked"));
  ClickDie(5, 5);
  EXPECT_EQ(NameOf(Window().DiceImageAt(5, 5)), FaceName(5, 5, Game().Board[5][5]));

  // The press action picks like a click; a new deal clears the pick and names the new faces.
  Accessible(die)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(Game().SelectionCount, 1);
  EXPECT_EQ(NameOf(die), FaceName(2, 3, face, ", picked"));
  Entry("mGameNew")->trigger();
  EXPECT_EQ(NameOf(die), FaceName(2, 3, Game().Board[2][3]));
}

// Two neighbouring dice of the same face on the dealt grid, which score as a pair.
std::optional<std::pair<QPoint, QPoint>> EqualNeighbours(const Grid& board) {
  for (int row = 0; row < Rows; ++row) {
    for (int col = 0; col < Columns; ++col) {
      if (col + 1 < Columns && board[row][col] == board[row][col + 1]) {
        return std::pair{QPoint(col, row), QPoint(col + 1, row)};
      }
      if (row + 1 < Rows && board[row][col] == board[row + 1][col]) {
        return std::pair{QPoint(col, row), QPoint(col, row + 1)};
      }
    }
  }
  return std::nullopt;
}

TEST_F(MainWindowTest, ScoredDiceAreNamedRemovedAndCanNoLongerBePressed) {
  Start();
  Game().Randomize(5);  // a chosen deal, not the clock's
  Entry("mGameNew")->trigger();
  const auto pair = EqualNeighbours(Game().Board);
  ASSERT_TRUE(pair.has_value()) << "the chosen deal";
  const auto [first, second] = *pair;
  const int face = Game().Board[first.y()][first.x()];
  ClickDie(first.y(), first.x());
  ClickDie(second.y(), second.x());
  QTest::mouseClick(Find<QPushButton>("btAction"), Qt::LeftButton);
  ASSERT_EQ(Edit("edScoring")->text().toStdString(), test::ScoringText(Pair));

  for (const QPoint cell : {first, second}) {
    QAccessibleInterface* die = Accessible(Window().DiceImageAt(cell.y(), cell.x()));
    EXPECT_EQ(die->text(QAccessible::Name),
              QStringLiteral("Row %1, column %2: removed").arg(cell.y() + 1).arg(cell.x() + 1));
    EXPECT_TRUE(die->state().invisible);
    EXPECT_TRUE(die->actionInterface()->actionNames().isEmpty());
    die->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(Game().SelectionCount, 0);
  }
  QAccessibleInterface* scoring = Accessible(Edit("edScoring"));
  EXPECT_EQ(scoring->text(QAccessible::Value).toStdString(), test::ScoringText(Pair));
  EXPECT_EQ(Accessible(Edit("edScore"))->text(QAccessible::Value).toStdString(),
            std::to_string(test::DefaultPoints(Pair)));

  // The reset puts the dealt grid back: the dice name their faces again, none of them picked.
  Entry("mGameReset")->trigger();
  EXPECT_EQ(NameOf(Window().DiceImageAt(first.y(), first.x())),
            FaceName(first.y(), first.x(), face));
}

// A deal that stops at a missing picture leaves every cell's name with its picture: the cells
// before the first 3 name their new faces, that cell and the later ones keep their old names.
// The deals are chosen, not the clock's: the second one's first 3 lies where the first one has
// another face, so that a name given before its picture was read shows there.
TEST_F(MainWindowTest, ADealStoppedByAMissingPictureKeepsEveryNameWithItsPicture) {
  Start();
  constexpr std::uint32_t Seed = 5;
  const auto dealtAfter = [this](int deals) {
    Game().Randomize(Seed);
    for (int deal = 0; deal < deals; ++deal) {
      Entry("mGameNew")->trigger();
    }
    return Game().Board;
  };
  const Grid next = dealtAfter(2);
  const Grid old = dealtAfter(1);
  int firstThree = 0;
  while (firstThree < Rows * Columns && next[firstThree / Columns][firstThree % Columns] != 3) {
    ++firstThree;
  }
  ASSERT_GT(firstThree, 0);
  ASSERT_LT(firstThree, Rows * Columns);
  ASSERT_NE(old[firstThree / Columns][firstThree % Columns], 3) << "the chosen deals";

  folder.Remove(DiceFile(3));
  ModalBoxAnswerer answerer;
  Entry("mGameNew")->trigger();
  ASSERT_EQ(answerer.Seen().size(), 1u);
  for (int row = 0; row < Rows; ++row) {
    for (int col = 0; col < Columns; ++col) {
      const int shown = row * Columns + col < firstThree ? next[row][col] : old[row][col];
      EXPECT_EQ(NameOf(Window().DiceImageAt(row, col)).toStdString(),
                FaceName(row, col, shown).toStdString());
    }
  }
}

TEST_F(MainWindowTest, PointsFieldsScoringLineAndDoneSayWhatTheyAre) {
  Start();
  struct Named {
    const char* control;
    const char* name;
  };
  const Named controls[] = {
      {"edScore", "Points"},
      {"edScoreHigh", "Best points on this grid"},
      {"edScoring", "Scoring"},
      {"btAction", "Done"},
  };
  for (const Named& c : controls) {
    QAccessibleInterface* iface = Accessible(Find<QWidget>(c.control));
    ASSERT_NE(iface, nullptr) << c.control;
    EXPECT_EQ(iface->text(QAccessible::Name), QString::fromLatin1(c.name)) << c.control;
    EXPECT_FALSE(iface->text(QAccessible::Description).isEmpty()) << c.control;
  }
  // The visible texts stay as they are.
  EXPECT_EQ(Find<QPushButton>("btAction")->text(), "Done");
  EXPECT_EQ(Edit("edScore")->text(), "0");
  EXPECT_EQ(Accessible(Edit("edScore"))->text(QAccessible::Value), "0");
  EXPECT_EQ(Window().windowTitle(), "Tessaline");
}

TEST_F(MainWindowTest, TheScoreTableAndTheHelpTextStayReadable) {
  Start();
  auto* table = program->fScores().findChild<QTableWidget*>(QStringLiteral("stScores"));
  QAccessibleTableInterface* cells = Accessible(table)->tableInterface();
  ASSERT_NE(cells, nullptr);
  EXPECT_EQ(cells->rowCount(), 1 + CategoryCount);
  EXPECT_EQ(cells->columnCount(), 2);
  EXPECT_EQ(cells->cellAt(0, 0)->text(QAccessible::Name), "Dice combination");
  EXPECT_EQ(cells->cellAt(1, 0)->text(QAccessible::Name).toStdString(), test::DefaultName(Pair));
  EXPECT_EQ(cells->cellAt(CategoryCount, 1)->text(QAccessible::Name),
            table->item(CategoryCount, 1)->text());

  auto* help = program->fHelp().findChild<QPlainTextEdit*>(QStringLiteral("edHelp"));
  QAccessibleTextInterface* text = Accessible(help)->textInterface();
  ASSERT_NE(text, nullptr);
  ASSERT_FALSE(help->toPlainText().isEmpty());
  EXPECT_EQ(text->text(0, text->characterCount()), help->toPlainText());
  EXPECT_EQ(program->fHelp().windowTitle(), "Tessaline");
}

}  // namespace

}  // namespace tessaline
