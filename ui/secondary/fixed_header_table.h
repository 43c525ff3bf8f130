// SPDX-License-Identifier: MIT
#pragma once

#include <QTableWidget>

namespace tessaline {

// A table whose first row and first column are fixed, as in a string grid: they show headers and
// never take the cursor. A click, double-click or drag that starts on a fixed cell does nothing; a
// drag from another cell, and a key, stop at the nearest cell that is not fixed, so the current
// cell and the selection stay among those cells. Typing searches nothing.
class FixedHeaderTable : public QTableWidget {
 public:
  FixedHeaderTable(int rows, int columns, QWidget* parent);

  static bool IsFixed(int row, int column) { return row == 0 || column == 0; }

 protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void keyboardSearch(const QString& search) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool OnFixedCell(const QMouseEvent& event) const;
  // A press or double-click on a fixed cell is accepted and ignored, with all up to its release.
  bool StartsOnFixedCell(QMouseEvent* event);
  // `position` moved right and down, where needed, onto the first cell that is not fixed.
  QPointF OutOfFixedCells(QPointF position) const;

  // The button went down on a fixed cell: everything up to its release is ignored.
  bool ignoringPress_ = false;
};

}  // namespace tessaline
