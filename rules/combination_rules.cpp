#include "rules/combination_rules.h"

#include <string>
#include <utility>
#include <vector>

namespace tessaline {

namespace {

// How many of the values show each face 1 to 6; a 0 (no die) counts nowhere.
std::array<std::int32_t, 7> CountFaces(const SlotValues& values) {
  std::array<std::int32_t, 7> count{};
  for (const std::int32_t v : values) {
    if (v >= 1 && v <= 6) {
      ++count[v];
    }
  }
  return count;
}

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

}  // namespace

SlotValues ValuesOf(const SelectionSlots& selection) {
  SlotValues values{};
  for (std::size_t k = 0; k < selection.size(); ++k) {
    values[k] = selection[k].Value;
  }
  return values;
}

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
  const SlotValues values = ValuesOf(selection);
  const std::vector<std::int32_t> faces = PickedFaces(selection);
  const auto count = static_cast<std::int32_t>(faces.size());
  switch (count) {
    case 2:
      if (AllEqual(2, faces))
        return Pair;
      break;
    case 3:
      if (AllEqual(3, faces))
        return ThreeOfAKind;
      break;
    case 4:
      if (IsTwoPairs(values))
        return TwoPairs;
      if (IsStraight("small", values))
        return SmallStraight;
      if (AllEqual(4, faces))
        return FourOfAKind;
      break;
    case 5:
      if (IsFullHouse(values))
        return FullHouse;
      if (IsStraight("large", values))
        return LargeStraight;
      if (AllEqual(5, faces))
        return FiveOfAKind;
      break;
    default:
      break;
  }
  return NoCategory;
}

void SortValues(std::span<std::int32_t> values) {
  for (std::size_t i = 0; i + 1 < values.size(); ++i) {
    for (std::size_t j = i + 1; j < values.size(); ++j) {
      if (values[i] > values[j]) {
        std::swap(values[i], values[j]);
      }
    }
  }
}

bool AllEqual(std::int32_t n, std::span<const std::int32_t> values) {
  for (std::int32_t k = 1; k < n && static_cast<std::size_t>(k) < values.size(); ++k) {
    if (values[k] != values[0]) {
      return false;
    }
  }
  return true;
}

bool IsTwoPairs(const SlotValues& values) {
  const auto count = CountFaces(values);
  std::int32_t pairs = 0;
  for (std::int32_t face = 1; face <= 6; ++face) {
    pairs += count[face] == 2 ? 1 : 0;
  }
  return pairs >= 2;
}

bool IsFullHouse(const SlotValues& values) {
  const auto count = CountFaces(values);
  bool three = false;
  bool two = false;
  for (std::int32_t face = 1; face <= 6; ++face) {
    three = three || count[face] == 3;
    two = two || count[face] == 2;
  }
  return three && two;
}

bool IsStraight(std::string_view kind, const SlotValues& values) {
  SlotValues sorted = values;
  SortValues(sorted);
  const bool small = kind == "small";
  const std::size_t length = small ? 4 : 5;
  std::string digits;
  for (std::size_t k = sorted.size() - length; k < sorted.size(); ++k) {
    digits += std::to_string(sorted[k]);
  }
  if (small) {
    return digits == "1234" || digits == "2345" || digits == "3456";
  }
  return digits == "12345" || digits == "23456";
}

}  // namespace tessaline
