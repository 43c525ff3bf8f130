// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

namespace tessaline {

inline constexpr int Rows = 8;      // row 0 at the top
inline constexpr int Columns = 10;  // column 0 at the left

// A grid of cells, stored row by row: Grid[row][col].
using Grid = std::array<std::array<std::int32_t, Columns>, Rows>;

// Cell values of the board.
inline constexpr std::int32_t NoDieYet = 0;  // only before the first deal
inline constexpr std::int32_t RemovedDie = -1;

inline constexpr bool IsOnGrid(std::int32_t row, std::int32_t col) {
  return row >= 0 && row < Rows && col >= 0 && col < Columns;
}

}  // namespace tessaline
