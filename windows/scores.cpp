#include "windows/scores.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <algorithm>

#include "windows/design_scale.h"
#include "windows/error_report.h"
#include "windows/fixed_header_table.h"
#include "windows/monospace_font.h"

namespace {

constexpr int RowCount = 1 + tessaline::CategoryCount;
constexpr int ColumnCount = 2;

// Row 0 is the header; row k + 1 belongs to category k. Column 0 and row 0 never change; column 1
// holds these points until the score table file is read, each right-aligned to four characters.
struct DesignRow {
  const char* name;
  const char* points;
};
constexpr DesignRow DesignRows[RowCount] = {
    {"Dice combination", "Score"}, {"Pair", "   5"},           {"Two pairs", "  15"},
    {"Three of a kind", "  25"},   {"Full house", "  40"},     {"Small straight", "  55"},
    {"Large straight", "  65"},    {"Four of a kind", "  80"}, {"Five of a kind", " 100"},
};

// The widest points text that the score table file can give: three blanks before a field of
// three characters, as "007", "-99" or "%11" (values below 10) are written.
constexpr const char* WidestPointsText = "   -99";

// `font`, narrowed where needed so that every designed text, and every points text that the file
// can give, fits its column of `table` whole, with the room the view leaves around a cell's text
// and the grid line. Rounding the font size up on a small screen must not cut "Dice combination"
// short.
QFont FitToColumns(QFont font, const QTableWidget& table) {
  const int margin = table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1;
  const auto fits = [&] {
    const QFontMetricsF metrics(font);
    const auto fitsColumn = [&](const char* text, int column) {
      const qreal room = table.columnWidth(column) - 1 - 2 * margin;
      return metrics.horizontalAdvance(QString::fromUtf8(text)) <= room;
    };
    for (const DesignRow& row : DesignRows) {
      if (!fitsColumn(row.name, 0) || !fitsColumn(row.points, 1)) {
        return false;
      }
    }
    return fitsColumn(WidestPointsText, 1);
  };
  int stretch = font.stretch() == QFont::AnyStretch ? 100 : font.stretch();
  while (!fits() && stretch > 50) {
    font.setStretch(--stretch);
  }
  return font;
}

}  // namespace

TfScores::TfScores() : SecondaryWindow("fScores", QRect(962, 328, 241, 340)) {
  const DesignScale& scale = Scale();
  Label1 = MakeTitle(QStringLiteral("Tessaline Scores:"), QRect(10, 10, 173, 23));

  stScores = new FixedHeaderTable(RowCount, ColumnCount, this);
  stScores->setObjectName(QStringLiteral("stScores"));
  stScores->setAccessibleName(QStringLiteral("Scores"));
  stScores->setAccessibleDescription(QStringLiteral("The dice combinations and their points"));
  stScores->setGeometry(scale.Rect(10, 48, 223, 247));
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
  stScores->setColumnWidth(0, scale(158));
  stScores->setColumnWidth(1, scale(61));
  stScores->setFont(FitToColumns(MonospaceTextFont(scale.Font(font(), 17)), *stScores));
  // The nine rows share the grid's height, so that all of them show without scrolling.
  const int inner = stScores->height() - 2 * stScores->frameWidth();
  const int rowHeight = std::max(stScores->fontMetrics().height() + 2, inner / RowCount);
  stScores->verticalHeader()->setMinimumSectionSize(1);
  stScores->verticalHeader()->setDefaultSectionSize(rowHeight);

  const QBrush headerBrush = stScores->palette().brush(QPalette::Button);
  for (int row = 0; row < RowCount; ++row) {
    for (int column = 0; column < ColumnCount; ++column) {
      const DesignRow& design = DesignRows[row];
      auto* item =
          new QTableWidgetItem(QString::fromUtf8(column == 0 ? design.name : design.points));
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
  btClose->setGeometry(scale.Rect(137, 304, 94, 31));
  // Enter presses the button while it holds the focus, as Space does.
  btClose->setAutoDefault(true);
  ConnectGuarded(btClose, &QPushButton::clicked, this, &TfScores::btCloseClick);

  setTabOrder(stScores, btClose);
}

void TfScores::ShowCategoryPoints(tessaline::Category category, const QString& text) {
  if (category < 0 || category >= tessaline::CategoryCount) {
    return;
  }
  stScores->item(category + 1, 1)->setText(text);
}

void TfScores::btCloseClick() {
  close();
}
