// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "rules/combinations.h"
#include "ui/secondary/secondary_window.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace tessaline {

// The score table window: the eight combinations with the points they are worth. The names are
// the window's own and never change; the points column is filled from the score table file
// through ShowCategoryPoints.
class TfScores : public SecondaryWindow {
 public:
  // Shows the designed names and points.
  TfScores();

  // Writes `text` as the points of `category`. A category outside the table changes nothing.
  void ShowCategoryPoints(Category category, const QString& text);

 protected:
  void LayOutControls() override;

 private:
  void btCloseClick();

  QLabel* Label1;
  QTableWidget* stScores;
  QPushButton* btClose;
};

}  // namespace tessaline
