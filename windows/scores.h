#pragma once

#include <QString>
#include <QWidget>

#include "scoretable/score_table.h"

class QLabel;
class QPushButton;
class QTableWidget;

// The score table window: the eight combinations with the points they are worth. The names are
// the window's own and never change; the points column is filled from the score table file
// through ShowCategoryPoints. It starts hidden; closing it only hides it, so it comes back with
// its place, size and content. isVisible() tells whether it is shown.
class TfScores : public QWidget {
 public:
  // A top-level window without parent, showing the designed names and points.
  TfScores();

  // Writes `text` as the points of `category` (0 "Pair" to 7 "Five of a kind"). Any other
  // category changes nothing.
  void ShowCategoryPoints(tessaline::Category category, const QString& text);

  // Shows the window, not modal, and brings it to the front.
  void ShowWindow();

 private:
  void btCloseClick();

  QLabel* Label1;
  QTableWidget* stScores;
  QPushButton* btClose;
};
