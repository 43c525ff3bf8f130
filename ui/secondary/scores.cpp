// SPDX-License-Identifier: MIT
#include "ui/secondary/scores.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <algorithm>
#include <iterator>
#include <limits>

#include "ui/platform/design_scale.h"
#include "ui/platform/error_report.h"
#include "ui/secondary/fixed_header_table.h"
#include "ui/secondary/monospace_font.h"

namespace tessaline {

namespace {

constexpr int RowCount = 1 + CategoryCount;
constexpr int ColumnCount = 2;

// The text of cell (row, column) as the window is created. Row 0 is the header; row k + 1 belongs
// to category k, with its name, which never changes, and the points that column 1 shows until the
// score table file is read, right-aligned to four characters.
QString DesignText(int row, int column) {
  if (row == 0) {
    return column == 0 ? QStringLiteral("Dice combination") : QStringLiteral("Score");
  }
  const Combination& combination = Combinations[row - 1];
  if (column == 0) {
    return QString::fromUtf8(combination.Name.data(), std::ssize(combination.Name));
  }
  return QString::number(combination.Points).rightJustified(4);
}

// The widest points text that the score table file can give: three blanks before a field of
// three characters, as "007", "-99" or "%11" (values below 10) are written.
constexpr const char* WidestPointsText = "   -99";

// `font`, narrowed where needed so that every designed text, and every points text that the file
// can give, fits its column of `table` whole, with the room the view leaves around a cell's text
// and the grid line. Rounding the font size up on a small screen must not cut "Dice combination"
// short. The result is the widest stretch, from the font's own down to 50, at which everything
// fits.
QFont FitToColumns(const QFont& font, const QTableWidget& table) {
  const int margin = table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1;
  // Whether every text fits in `candidate`, and the smallest ratio of a text's room to its width
  // (below 1 where a text is too wide).
  struct Fit {
    bool fits = true;
    qreal least = std::numeric_limits<qreal>::max();
  };
  const auto measure = [&](const QFont& candidate) {
    const QFontMetricsF metrics(candidate);
    Fit fit;
    const auto measureText = [&](const QString& text, int column) {
      const qreal room = table.columnWidth(column) - 1 - 2 * margin;
      const qreal width = metrics.horizontalAdvance(text);
      fit.fits = fit.fits && width <= room;
      if (width > 0) {
        fit.least = std::min(fit.least, room / width);
      }
    };
    for (int row = 0; row < RowCount; ++row) {
      for (int column = 0; column < ColumnCount; ++column) {
        measureText(DesignText(row, column), column);
      }
    }
    measureText(QString::fromUtf8(WidestPointsText), 1);
    return fit;
  };
  const int own = font.stretch() == QFont::AnyStretch ? 100 : font.stretch();
  const auto at = [&](int stretch) {
    QFont narrowed = font;
    narrowed.setStretch(stretch);
    return narrowed;
  };
  const Fit atOwn = measure(font);
  if (atOwn.fits || own <= 50) {
    return font;
  }
  // Each stretch is a font engine of its own, and each costs a font match, so the stretch is not
  // searched step by step: the widths grow with the stretch, so the widths at the font's own
  // stretch point to the one to check first, and then its neighbours are checked until the edge
  // is found.
  int stretch = static_cast<int>(std::clamp<qreal>(own * atOwn.least, 50, own - 1));
  if (measure(at(stretch)).fits) {
    while (stretch + 1 < own && measure(at(stretch + 1)).fits) {
      ++stretch;
    }
  } else {
    while (stretch > 50 && !measure(at(--stretch)).fits) {
    }
  }
  return at(stretch);
}

}  // namespace

TfScores::TfScores() : SecondaryWindow("fScores", QRect(962, 328, 241, 340)) {
  Label1 = MakeTitle(QStringLiteral("Tessaline Scores:"), QRect(10, 10, 173, 23));

  stScores = new FixedHeaderTable(RowCount, ColumnCount, this);
  stScores->setObjectName(QStringLiteral("stScores"));
  stScores->setAccessibleName(QStringLiteral("Scores"));
  stScores->setAccessibleDescription(QStringLiteral("The dice combinations and their points"));
  stScores->horizontalHeader()->hide();
  stScores->verticalHeader()->hide();
  stScores->setShowGrid(true);
  stScores->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A text wider than its cell is cut at the cell's edge, never shortened with an ellipsis that
  // the cell does not hold.
  stScores->setTextElideMode(Qt::ElideNone);
  stScores->setSelectionMode(QAbstractItemView::ContiguousSelection);
  stScores->setSelectionBehavior(QAbstractItemView::SelectItems);
  // Tab leaves the grid for the next control instead of moving between cells.
  stScores->setTabKeyNavigation(false);
  stScores->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  stScores->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  stScores->verticalHeader()->setMinimumSectionSize(1);

  const QBrush headerBrush = stScores->palette().brush(QPalette::Button);
  for (int row = 0; row < RowCount; ++row) {
    for (int column = 0; column < ColumnCount; ++column) {
      auto* item = new QTableWidgetItem(DesignText(row, column));
      if (FixedHeaderTable::IsFixed(row, column)) {
        // The header row and the names column: shown like a header, never selected or edited.
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(headerBrush);
      } else {
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      }
      stScores->setItem(row, column, item);
    }
  }
  // The cursor starts on the first points cell, as in a grid whose first row and column are
  // fixed; nothing is selected yet.
  stScores->setCurrentCell(1, 1, QItemSelectionModel::NoUpdate);

  btClose = new QPushButton(QStringLiteral("Close"), this);
  btClose->setObjectName(QStringLiteral("btClose"));
  // Enter presses the button while it holds the focus, as Space does.
  btClose->setAutoDefault(true);
  ConnectGuarded(btClose, &QPushButton::clicked, this, &TfScores::btCloseClick);

  setTabOrder(stScores, btClose);
  LayOutControls();
}

void TfScores::LayOutControls() {
  const DesignScale& scale = Scale();
  stScores->setGeometry(scale.Rect(10, 48, 223, 247));
  stScores->setColumnWidth(0, scale(158));
  stScores->setColumnWidth(1, scale(61));
  stScores->setFont(FitToColumns(MonospaceTextFont(scale.Font(font(), 17)), *stScores));
  // The header and the category rows share the grid's height, so that all of them show without
  // scrolling.
  const int inner = stScores->height() - 2 * stScores->frameWidth();
  const int rowHeight = std::max(stScores->fontMetrics().height() + 2, inner / RowCount);
  stScores->verticalHeader()->setDefaultSectionSize(rowHeight);
  btClose->setGeometry(scale.Rect(137, 304, 94, 31));
}

void TfScores::ShowCategoryPoints(Category category, const QString& text) {
  if (category < 0 || category >= CategoryCount) {
    return;
  }
  stScores->item(category + 1, 1)->setText(text);
}

void TfScores::btCloseClick() {
  close();
}

}  // namespace tessaline
