// SPDX-License-Identifier: MIT
// The score table window: its design, the designed texts, the points written into it, and that
// its cells can be selected but never edited.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "testsupport/default_scores.h"
#include "ui/secondary/scores.h"
#include "ui/tests/secondary/secondary_test_support.h"

namespace tessaline {

using namespace tessaline::test;

namespace {

// The score table window's table: a header row and one row per combination; a name and its
// points. (Not the game's grid of dice, whose rows are `Rows`.)
constexpr int TableRows = 1 + CategoryCount;
constexpr int TableColumns = 2;
using Grid = std::array<std::array<QString, TableColumns>, TableRows>;

// The header, then each category's name and its points right-aligned to four characters.
Grid DesignGrid() {
  Grid grid;
  grid[0] = {QStringLiteral("Dice combination"), QStringLiteral("Score")};
  for (Category category = 0; category < CategoryCount; ++category) {
    grid[category + 1] = {QString::fromStdString(test::DefaultName(category)),
                          QString::fromStdString(test::DefaultPointsText(category))};
  }
  return grid;
}

QTableWidget* Table(TfScores& window) {
  return window.findChild<QTableWidget*>(QStringLiteral("stScores"));
}

Grid Cells(TfScores& window) {
  QTableWidget* table = Table(window);
  EXPECT_EQ(table->rowCount(), TableRows);
  EXPECT_EQ(table->columnCount(), TableColumns);
  Grid grid;
  for (int row = 0; row < TableRows; ++row) {
    for (int column = 0; column < TableColumns; ++column) {
      const QTableWidgetItem* item = table->item(row, column);
      grid[row][column] = item != nullptr ? item->text() : QStringLiteral("<no item>");
    }
  }
  return grid;
}

void ExpectGrid(TfScores& window, const Grid& expected) {
  const Grid cells = Cells(window);
  for (int row = 0; row < TableRows; ++row) {
    for (int column = 0; column < TableColumns; ++column) {
      EXPECT_EQ(cells[row][column], expected[row][column])
          << "row " << row << ", column " << column;
    }
  }
}

QPoint CellCentre(QTableWidget* table, int row, int column) {
  return table->visualRect(table->model()->index(row, column)).center();
}

TEST(ScoresWindow, ShowsDesignedTexts) {
  TfScores window;
  ExpectGrid(window, DesignGrid());
  EXPECT_FALSE(window.isVisible()) << "the window starts hidden";
}

TEST(ScoresWindow, CategoryPointsGoToTheirRowOnly) {
  for (Category category = 0; category < CategoryCount; ++category) {
    SCOPED_TRACE(category);
    TfScores window;
    window.ShowCategoryPoints(category, QStringLiteral("  -007"));
    Grid expected = DesignGrid();
    expected[category + 1][1] = QStringLiteral("  -007");
    ExpectGrid(window, expected);
  }
}

TEST(ScoresWindow, AllCategoriesInReadingOrderAndRewrites) {
  TfScores window;
  Grid expected = DesignGrid();
  for (Category category = 0; category < CategoryCount; ++category) {
    const QString text = QStringLiteral("%1").arg(category * 11 + 3, 4);
    window.ShowCategoryPoints(category, text);
    expected[category + 1][1] = text;
  }
  window.ShowCategoryPoints(FullHouse, QString());
  expected[FullHouse + 1][1] = QString();
  ExpectGrid(window, expected);
}

TEST(ScoresWindow, CategoriesOutsideTheTableChangeNothing) {
  TfScores window;
  for (Category category : {-1, CategoryCount, CategoryCount + 1, INT_MIN, INT_MAX}) {
    window.ShowCategoryPoints(category, QStringLiteral("X"));
  }
  ExpectGrid(window, DesignGrid());
}

TEST(ScoresWindow, DesignedGeometryAndFonts) {
  ExpectScreenDpi();
  TfScores window;
  window.ShowWindow();
  EXPECT_EQ(window.objectName(), QStringLiteral("fScores"));
  EXPECT_EQ(window.size(), OnThisScreen(QSize(241, 340), QSize(193, 272)));
  EXPECT_EQ(window.frameGeometry().topLeft(), OnThisScreen(QPoint(962, 328), QPoint(770, 262)));

  ExpectControlsAsDesigned(window,
                           {
                               {"Label1", QRect(10, 10, 173, 23), QRect(8, 8, 138, 18)},
                               {"stScores", QRect(10, 48, 223, 247), QRect(8, 38, 178, 198)},
                               {"btClose", QRect(137, 304, 94, 31), QRect(110, 243, 75, 25)},
                           });

  const int height18 = OnThisScreen(18, 14);
  const int height17 = OnThisScreen(17, 14);
  EXPECT_EQ(window.font().pixelSize(), height18);
  EXPECT_EQ(window.font().family(), QApplication::font().family());
  const auto* label = window.findChild<QLabel*>(QStringLiteral("Label1"));
  EXPECT_EQ(label->text(), QStringLiteral("Tessaline Scores:"));
  EXPECT_EQ(label->font().pixelSize(), height17);
  EXPECT_TRUE(label->font().bold());
  EXPECT_TRUE(label->font().underline());
  const auto* button = window.findChild<QPushButton*>(QStringLiteral("btClose"));
  EXPECT_EQ(button->text(), QStringLiteral("Close"));

  QTableWidget* table = Table(window);
  EXPECT_EQ(table->font().pixelSize(), height17);
  EXPECT_TRUE(QFontInfo(table->font()).fixedPitch());
  EXPECT_EQ(table->columnWidth(0), OnThisScreen(158, 126));
  EXPECT_EQ(table->columnWidth(1), OnThisScreen(61, 49));
  EXPECT_FALSE(table->horizontalHeader()->isVisible());
  EXPECT_FALSE(table->verticalHeader()->isVisible());
  EXPECT_TRUE(table->showGrid());
  window.close();
}

// The designed texts, and the widest points texts that the score table file can give (three
// blanks before a three-character field of a value below 10), show whole in their columns.
TEST(ScoresWindow, DesignedAndFilePointsTextsFitTheirColumns) {
  TfScores window;
  QTableWidget* table = Table(window);
  // The view leaves this much room on either side of a cell's text, and a grid line at its right.
  const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
  const QFontMetrics metrics(table->font());
  const auto expectFits = [&](const QString& text, int column) {
    EXPECT_LE(metrics.horizontalAdvance(text) + 2 * margin + 1, table->columnWidth(column))
        << text.toStdString();
  };
  const Grid grid = DesignGrid();
  for (int row = 0; row < TableRows; ++row) {
    for (int column = 0; column < TableColumns; ++column) {
      expectFits(grid[row][column], column);
    }
  }
  for (const char* fromFile : {"   007", "   -99", "   +09", "   %11", "   &07", " $FF"}) {
    expectFits(QString::fromLatin1(fromFile), 1);
  }
}

TEST(ScoresWindow, AllRowsShowWithoutScrolling) {
  TfScores window;
  window.ShowWindow();
  QCoreApplication::processEvents();
  QTableWidget* table = Table(window);
  const QRect last = table->visualRect(table->model()->index(TableRows - 1, TableColumns - 1));
  EXPECT_LE(last.bottom(), table->viewport()->height() - 1);
  EXPECT_LE(last.right(), table->viewport()->width() - 1);
  EXPECT_FALSE(table->verticalScrollBar()->isVisible());
  EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
  // Each row is tall enough for its text.
  for (int row = 0; row < TableRows; ++row) {
    EXPECT_GE(table->rowHeight(row), table->fontMetrics().height()) << row;
  }
  window.close();
}

TEST(ScoresWindow, HeaderRowAndNamesColumnLookLikeAHeader) {
  TfScores window;
  window.ShowWindow();
  QTableWidget* table = Table(window);
  // Away from the table, so that no cell is drawn as the focused one.
  window.findChild<QPushButton*>(QStringLiteral("btClose"))->setFocus();
  const QImage pixels = table->viewport()->grab().toImage();
  // A point near the right end of a cell, where no text reaches.
  const auto background = [&](int row, int column) {
    const QRect cell = table->visualRect(table->model()->index(row, column));
    return pixels.pixelColor(cell.right() - 3, cell.center().y());
  };
  const QColor header = table->palette().color(QPalette::Button);
  const QColor plain = table->palette().color(QPalette::Base);
  ASSERT_NE(header, plain);
  EXPECT_EQ(background(0, 0), header);
  EXPECT_EQ(background(0, 1), header);
  for (int row = 1; row < TableRows; ++row) {
    EXPECT_EQ(background(row, 0), header) << row;
    EXPECT_EQ(background(row, 1), plain) << row;
  }
  window.close();
}

// Selects the points cells from row `anchor` to row `current` with a click and a shift-click.
void ClickPointsRange(QTableWidget* table, int anchor, int current) {
  QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                    CellCentre(table, anchor, 1));
  QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                    CellCentre(table, current, 1));
}

// The current cell and the selected cells, each as "row,column", the selection in row order.
struct GridCursor {
  std::string current;
  std::vector<std::string> selected;
  bool operator==(const GridCursor&) const = default;
};

std::string CellName(int row, int column) {
  return std::to_string(row) + "," + std::to_string(column);
}

GridCursor CursorOf(QTableWidget* table) {
  GridCursor cursor{CellName(table->currentRow(), table->currentColumn()), {}};
  QModelIndexList selected = table->selectionModel()->selectedIndexes();
  std::sort(selected.begin(), selected.end());
  for (const QModelIndex& index : selected) {
    cursor.selected.push_back(CellName(index.row(), index.column()));
  }
  return cursor;
}

// Points cells `first` to `last` selected, the current one at `current`.
GridCursor PointsRange(int first, int last, int current) {
  GridCursor cursor{CellName(current, 1), {}};
  for (int row = first; row <= last; ++row) {
    cursor.selected.push_back(CellName(row, 1));
  }
  return cursor;
}

void PrintTo(const GridCursor& cursor, std::ostream* out) {
  *out << "current " << cursor.current << ", selected";
  for (const std::string& cell : cursor.selected) {
    *out << " " << cell;
  }
}

// Points cells select as a range. The header row and the names column are fixed: a click, a
// double-click or a drag onto them changes neither the selection nor the current cell, and a drag
// that leaves the points ends at the points cell nearest to the pointer.
TEST(ScoresWindow, PointsCellsSelectAsARangeHeaderCellsNever) {
  TfScores window;
  window.ShowWindow();
  QTableWidget* table = Table(window);
  QWidget* viewport = table->viewport();
  ClickPointsRange(table, 2, 5);
  const GridCursor range = PointsRange(2, 5, 5);
  ASSERT_EQ(CursorOf(table), range);
  QList<QTableWidgetItem*> selected = table->selectedItems();
  ASSERT_EQ(selected.size(), 4);
  for (const QTableWidgetItem* item : selected) {
    EXPECT_EQ(item->column(), 1);
    EXPECT_GE(item->row(), 2);
    EXPECT_LE(item->row(), 5);
  }

  // Clicking a name or the header selects nothing of it.
  QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, CellCentre(table, 3, 0));
  QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, CellCentre(table, 0, 1));
  for (const QTableWidgetItem* item : table->selectedItems()) {
    EXPECT_TRUE(item->row() > 0 && item->column() == 1) << item->row() << "," << item->column();
  }

  // Nor does it change the selection or the current cell, whether clicked with a modifier,
  // double-clicked or dragged from.
  const std::pair<int, int> fixedCells[] = {{0, 0}, {0, 1}, {3, 0}, {8, 0}};
  for (const auto& [row, column] : fixedCells) {
    SCOPED_TRACE(CellName(row, column));
    const QPoint centre = CellCentre(table, row, column);
    for (const Qt::KeyboardModifier modifier :
         {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier}) {
      QTest::mouseClick(viewport, Qt::LeftButton, modifier, centre);
      EXPECT_EQ(CursorOf(table), range) << "modifier " << modifier;
    }
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_EQ(CursorOf(table), range) << "double-click";
    // A drag that starts on a fixed cell selects nothing on its way.
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseMove(viewport, CellCentre(table, 7, 1));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, CellCentre(table, 7, 1));
    EXPECT_EQ(CursorOf(table), range) << "drag from the fixed cell";
  }

  // Drags from a points cell onto the header row and onto the names column.
  QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, CellCentre(table, 3, 1));
  QTest::mouseMove(viewport, CellCentre(table, 0, 1));
  QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, CellCentre(table, 0, 1));
  EXPECT_EQ(CursorOf(table), PointsRange(1, 3, 1));
  QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, CellCentre(table, 6, 1));
  QTest::mouseMove(viewport, CellCentre(table, 4, 0));
  QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, CellCentre(table, 4, 0));
  EXPECT_EQ(CursorOf(table), PointsRange(4, 6, 4));

  table->selectAll();
  selected = table->selectedItems();
  EXPECT_EQ(selected.size(), 8);
  for (const QTableWidgetItem* item : selected) {
    EXPECT_TRUE(item->row() > 0 && item->column() == 1) << item->row() << "," << item->column();
  }
  window.close();
}

struct KeyCase {
  int anchor;   // the points row clicked first; 0: none, the cursor where the window opened
  int current;  // the points row shift-clicked after it, making a range
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  GridCursor expected;
};

// A key that would move the current cell onto a fixed cell leaves it and the selection as they
// are; one that would move past the fixed edge stops at the first points cell, as in a string grid
// with a fixed row and column. The window opens with the cursor on the first points cell and
// nothing selected, so that the first key moves among the points.
TEST(ScoresWindow, KeysNeverMoveOntoFixedCells) {
  const KeyCase cases[] = {
      {0, 0, Qt::Key_Down, Qt::NoModifier, PointsRange(2, 2, 2)},
      {0, 0, Qt::Key_Down, Qt::ShiftModifier, PointsRange(1, 2, 2)},
      {1, 1, Qt::Key_Up, Qt::NoModifier, PointsRange(1, 1, 1)},
      {1, 1, Qt::Key_Up, Qt::ShiftModifier, PointsRange(1, 1, 1)},
      {4, 1, Qt::Key_Up, Qt::ShiftModifier, PointsRange(1, 4, 1)},
      {4, 4, Qt::Key_Left, Qt::NoModifier, PointsRange(4, 4, 4)},
      {2, 4, Qt::Key_Left, Qt::ShiftModifier, PointsRange(2, 4, 4)},
      {4, 4, Qt::Key_Home, Qt::NoModifier, PointsRange(4, 4, 4)},
      {4, 4, Qt::Key_Home, Qt::ControlModifier, PointsRange(1, 1, 1)},
      {6, 6, Qt::Key_PageUp, Qt::NoModifier, PointsRange(1, 1, 1)},
      {6, 6, Qt::Key_PageUp, Qt::ShiftModifier, PointsRange(1, 6, 1)},
      // Typing searches nothing: "S" would find the header's "Score".
      {6, 6, Qt::Key_S, Qt::NoModifier, PointsRange(6, 6, 6)},
      // Moves among the points cells work as before.
      {4, 4, Qt::Key_Down, Qt::NoModifier, PointsRange(5, 5, 5)},
      {4, 4, Qt::Key_End, Qt::ControlModifier, PointsRange(8, 8, 8)},
  };
  for (const KeyCase& c : cases) {
    const std::string from = c.anchor == 0
                                 ? std::string("the opened window")
                                 : std::to_string(c.anchor) + ".." + std::to_string(c.current);
    SCOPED_TRACE(testing::Message() << "from " << from << ", key "
                                    << QKeySequence(c.key | c.modifiers).toString().toStdString());
    TfScores window;
    window.ShowWindow();
    QTableWidget* table = Table(window);
    if (c.anchor == 0) {
      ASSERT_EQ(CursorOf(table), (GridCursor{CellName(1, 1), {}}));
    } else {
      ClickPointsRange(table, c.anchor, c.current);
      ASSERT_EQ(CursorOf(table), PointsRange(std::min(c.anchor, c.current),
                                             std::max(c.anchor, c.current), c.current));
    }
    QTest::keyClick(table, c.key, c.modifiers);
    EXPECT_EQ(CursorOf(table), c.expected);
    window.close();
  }
}

TEST(ScoresWindow, NoCellCanBeEdited) {
  TfScores window;
  window.ShowWindow();
  QTableWidget* table = Table(window);
  table->setFocus();
  for (int row = 0; row < TableRows; ++row) {
    for (int column = 0; column < TableColumns; ++column) {
      SCOPED_TRACE(testing::Message() << "row " << row << ", column " << column);
      const QPoint centre = CellCentre(table, row, column);
      QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
      QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
      QTest::keyClick(table, Qt::Key_F2);
      QTest::keyClicks(table, QStringLiteral("9"));
      table->editItem(table->item(row, column));
      // An editor would be a line edit on the table, holding the focus.
      for (const QLineEdit* editor : table->findChildren<QLineEdit*>()) {
        EXPECT_FALSE(editor->isVisible());
      }
      EXPECT_EQ(QApplication::focusWidget(), table);
      EXPECT_FALSE(table->item(row, column)->flags() & Qt::ItemIsEditable);
    }
  }
  ExpectGrid(window, DesignGrid());
  window.close();
}

TEST(ScoresWindow, TabGoesFromTheTableToTheButtonAndBack) {
  TfScores window;
  window.ShowWindow();
  QTableWidget* table = Table(window);
  auto* button = window.findChild<QPushButton*>(QStringLiteral("btClose"));
  table->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), table);
  QTest::keyClick(table, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), button);
  QTest::keyClick(button, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), table);
  window.close();
}

}  // namespace

}  // namespace tessaline
