// SPDX-License-Identifier: MIT
#include "rules/combination_rules.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessaline {

namespace {

// The faces of the occupied slots, in slot order.
std::vector<std::int32_t> PickedFaces(const SelectionSlots& selection) {
  std::vector<std::int32_t> faces;
  for (const SelectionSlot& slot : selection) {
    if (slot.IsOccupied()) {
      faces.push_back(slot.Value);
    }
  }
  return faces;
}

// 1 for the die itself plus its picked neighbours above, below, left and right.
std::int32_t CountSideNeighbours(const Grid& selectedBoard, std::int32_t row, std::int32_t col) {
  std::int32_t n = 0;
  for (std::int32_t r = row - 1; r <= row + 1; ++r) {
    for (std::int32_t c = col - 1; c <= col + 1; ++c) {
      if (IsOnGrid(r, c) && (r == row || c == col) && selectedBoard[r][c] != 0) {
        ++n;
      }
    }
  }
  return n;
}

// The Value of slots 0 to 4 in slot order, 0 for an empty slot.
SlotValues ValuesOf(const SelectionSlots& selection) {
  SlotValues values{};
  for (std::size_t k = 0; k < selection.size(); ++k) {
    values[k] = selection[k].Value;
  }
  return values;
}

}  // namespace

bool IsConnected(const SelectionSlots& selection, const Grid& selectedBoard) {
  bool isolated = false;
  std::int32_t ends = 0;
  bool hub = false;
  for (const SelectionSlot& slot : selection) {
    if (!slot.IsOccupied()) {
      continue;
    }
    const std::int32_t n = CountSideNeighbours(selectedBoard, slot.Row, slot.Col);
    isolated = isolated || n == 1;
    ends += n == 2 ? 1 : 0;
    hub = hub || n == 5;
  }
  // Two separate groups without a lone die (2 + 2, or 2 beside 3) show four dice with a single
  // neighbour each and none with four.
  if (!isolated && ends > 3 && !hub) {
    isolated = true;
  }
  return !isolated;
}

Category FindCategory(const SelectionSlots& selection) {
  const std::vector<std::int32_t> faces = PickedFaces(selection);
  const PickedDice dice{ValuesOf(selection), faces};
  // The combinations of one number of dice exclude each other, so the order of the search
  // decides nothing.
  for (Category category = 0; category < CategoryCount; ++category) {
    const Combination& combination = Combinations[category];
    if (static_cast<std::size_t>(combination.Dice) == faces.size() && combination.Check(dice)) {
      return category;
    }
  }
  return NoCategory;
}

}  // namespace tessaline
