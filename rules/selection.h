// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

namespace tessaline {

inline constexpr int SlotCount = 5;  // at most five dice are picked at once

// One picked die: its cell and its face. An empty slot is (-1, -1, 0).
struct SelectionSlot {
  std::int32_t Row = -1;
  std::int32_t Col = -1;
  std::int32_t Value = 0;

  bool IsOccupied() const { return Value != 0; }
  bool operator==(const SelectionSlot&) const = default;
};

// Slot k also owns frame k on screen. Slots are never compacted.
using SelectionSlots = std::array<SelectionSlot, SlotCount>;

}  // namespace tessaline
