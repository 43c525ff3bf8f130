#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "rules/grid.h"
#include "rules/selection.h"
#include "scoretable/score_table.h"

namespace tessaline {

// The Value of slots 0 to 4 in slot order, 0 for an empty slot.
using SlotValues = std::array<std::int32_t, SlotCount>;

SlotValues ValuesOf(const SelectionSlots& selection);

// True when the picked dice form one group joined along their sides (corners do not count).
// Meant for selections of 2 to 5 dice.
bool IsConnected(const SelectionSlots& selection, const Grid& selectedBoard);

// The combination that the picked dice form, or NoCategory.
Category FindCategory(const SelectionSlots& selection);

// Exchange sort, ascending, in place.
void SortValues(std::span<std::int32_t> values);

// True when values[1] to values[n - 1] all equal values[0].
bool AllEqual(std::int32_t n, std::span<const std::int32_t> values);

// Two different faces occur exactly twice each.
bool IsTwoPairs(const SlotValues& values);

// One face occurs exactly three times and another exactly twice.
bool IsFullHouse(const SlotValues& values);

// kind "small": the four highest values, ascending, are 1234, 2345 or 3456.
// Any other kind: all five values, ascending, are 12345 or 23456.
bool IsStraight(std::string_view kind, const SlotValues& values);

}  // namespace tessaline
