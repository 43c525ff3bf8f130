// SPDX-License-Identifier: MIT
#include "ui/main_window/dice_names.h"

#include <QWidget>
#include <utility>

namespace tessaline {

// Builds the spoken name of a die and keeps it current. Each change is first recorded in dice_,
// then Announce composes the whole name afresh from that record and sets it on the cell's image.
// framed_ leads from a selection slot back to its cell, with row -1 for a slot that frames none.
QString DieAccessibleName(int row, int col, std::int32_t face, bool picked, bool removed) {
  static const char* const Words[] = {"one", "two", "three", "four", "five", "six"};
  QString name = QStringLiteral("Row %1, column %2: ").arg(row + 1).arg(col + 1);
  if (removed) {
    return name + QStringLiteral("removed");
  }
  name += face >= 1 && face <= 6 ? QString::fromLatin1(Words[face - 1]) : QString::number(face);
  if (picked) {
    name += QStringLiteral(", picked");
  }
  return name;
}

DiceNames::DiceNames(std::function<QWidget*(int row, int col)> image) : image_(std::move(image)) {}

void DiceNames::FaceShown(int row, int col, std::int32_t face) {
  dice_[row][col].face = face;
  dice_[row][col].removed = false;
  Announce(row, col);
}

// Leaves the picked mark and the slot alone; only Unpicked clears them.
void DiceNames::Removed(int row, int col) {
  dice_[row][col].removed = true;
  Announce(row, col);
}

void DiceNames::Picked(int slot, int row, int col) {
  // Without this, a die that the slot framed before would stay marked as picked.
  Unpicked(slot);
  framed_[slot] = {row, col};
  dice_[row][col].picked = true;
  Announce(row, col);
}

void DiceNames::Unpicked(int slot) {
  // Emptying the slot here makes a repeated call return below.
  const Cell cell = std::exchange(framed_[slot], Cell{});
  if (cell.row < 0) {
    return;
  }
  dice_[cell.row][cell.col].picked = false;
  Announce(cell.row, cell.col);
}

void DiceNames::Announce(int row, int col) {
  const Die& die = dice_[row][col];
  // Setting a new name tells assistive technology that it changed.
  image_(row, col)->setAccessibleName(
      DieAccessibleName(row, col, die.face, die.picked, die.removed));
}

}  // namespace tessaline
