// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

#include "rules/grid.h"
#include "rules/selection.h"

class QWidget;

namespace tessaline {

// What assistive technology is told of a die: its place on the board, counted from 1 as a player
// reads it, and what lies there, e.g. "Row 1, column 1: four", "Row 1, column 1: four, picked" or
// "Row 3, column 4: removed".
QString DieAccessibleName(int row, int col, std::int32_t face, bool picked, bool removed);

// Keeps the accessible names of the 80 die images in step with what the board shows. The main
// window tells it what its game view operations do to the screen; it remembers which cell each
// selection slot frames, so that hiding a slot's frame knows which die is no longer picked.
class DiceNames {
 public:
  // `image` gives the image of a cell (row and col 0-based).
  explicit DiceNames(std::function<QWidget*(int row, int col)> image);

  void FaceShown(int row, int col, std::int32_t face);
  void Removed(int row, int col);
  void Picked(int slot, int row, int col);
  void Unpicked(int slot);

 private:
  struct Die {
    std::int32_t face = 0;
    bool picked = false;
    bool removed = false;
  };
  struct Cell {
    int row = -1;
    int col = -1;
  };

  void Announce(int row, int col);

  std::function<QWidget*(int, int)> image_;
  std::array<std::array<Die, Columns>, Rows> dice_{};
  std::array<Cell, SlotCount> framed_{};
};

}  // namespace tessaline
