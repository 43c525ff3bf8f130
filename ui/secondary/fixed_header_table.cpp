// SPDX-License-Identifier: MIT
#include "ui/secondary/fixed_header_table.h"

#include <QMouseEvent>
#include <algorithm>

namespace tessaline {

namespace {

// Hands `handler` a copy of `event` that happened at `position` instead.
template <typename Handler>
void HandleAt(QMouseEvent* event, QPointF position, Handler&& handler) {
  const QPointF shift = position - event->position();
  QMouseEvent moved(event->type(), position, event->scenePosition() + shift,
                    event->globalPosition() + shift, event->button(), event->buttons(),
                    event->modifiers(), event->pointingDevice());
  moved.setTimestamp(event->timestamp());
  handler(&moved);
  event->setAccepted(moved.isAccepted());
}

}  // namespace

FixedHeaderTable::FixedHeaderTable(int rows, int columns, QWidget* parent)
    : QTableWidget(rows, columns, parent) {}

QModelIndex FixedHeaderTable::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex target = QTableWidget::moveCursor(action, modifiers);
  if (!target.isValid() || !IsFixed(target.row(), target.column())) {
    return target;
  }
  // A move at the fixed edge gives back the current cell, which Qt takes as no move at all.
  return model()->index(std::max(target.row(), 1), std::max(target.column(), 1));
}

void FixedHeaderTable::keyboardSearch(const QString&) {
  // Typing moves nothing; a search would also find the header texts.
}

bool FixedHeaderTable::OnFixedCell(const QMouseEvent& event) const {
  const QModelIndex cell = indexAt(event.position().toPoint());
  return cell.isValid() && IsFixed(cell.row(), cell.column());
}

QPointF FixedHeaderTable::OutOfFixedCells(QPointF position) const {
  return QPointF(std::max<qreal>(position.x(), columnViewportPosition(1)),
                 std::max<qreal>(position.y(), rowViewportPosition(1)));
}

bool FixedHeaderTable::StartsOnFixedCell(QMouseEvent* event) {
  ignoringPress_ = OnFixedCell(*event);
  if (ignoringPress_) {
    event->accept();
  }
  return ignoringPress_;
}

void FixedHeaderTable::mousePressEvent(QMouseEvent* event) {
  if (!StartsOnFixedCell(event)) {
    QTableWidget::mousePressEvent(event);
  }
}

void FixedHeaderTable::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt's default takes a double-click on a cell it did not see pressed as a press.
  if (!StartsOnFixedCell(event)) {
    QTableWidget::mouseDoubleClickEvent(event);
  }
}

void FixedHeaderTable::mouseMoveEvent(QMouseEvent* event) {
  if (ignoringPress_) {
    event->accept();
    return;
  }
  if (event->buttons() == Qt::NoButton) {
    QTableWidget::mouseMoveEvent(event);
    return;
  }
  HandleAt(event, OutOfFixedCells(event->position()),
           [this](QMouseEvent* moved) { QTableWidget::mouseMoveEvent(moved); });
}

void FixedHeaderTable::mouseReleaseEvent(QMouseEvent* event) {
  if (ignoringPress_) {
    ignoringPress_ = event->buttons() != Qt::NoButton;
    event->accept();
    return;
  }
  HandleAt(event, OutOfFixedCells(event->position()),
           [this](QMouseEvent* moved) { QTableWidget::mouseReleaseEvent(moved); });
}

}  // namespace tessaline
