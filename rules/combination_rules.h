// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "rules/combinations.h"
#include "rules/grid.h"
#include "rules/selection.h"

namespace tessaline {

// True when the picked dice form one group joined along their sides (corners do not count).
// Meant for selections of 2 to 5 dice.
bool IsConnected(const SelectionSlots& selection, const Grid& selectedBoard);

// The combination that the picked dice form, or NoCategory.
Category FindCategory(const SelectionSlots& selection);

// The predicates of the combinations' checks. Values are faces 1 to 6, or 0 for no die, which
// counts as no face.

// Sorts the list it is given ascending, in place (an exchange sort).
void SortValues(std::span<std::int32_t> values);

// True when values[1] to values[n - 1] all equal values[0]; `values` holds at least n values
// (the picked faces), of which only the first n count.
bool AllEqual(std::int32_t n, std::span<const std::int32_t> values);

// True when two different faces occur exactly twice each among the five slot values.
bool IsTwoPairs(const SlotValues& values);

// True when one face occurs exactly three times among the five slot values and another exactly
// twice.
bool IsFullHouse(const SlotValues& values);

// kind "small": the four highest of the five slot values, ascending, read 1234, 2345 or 3456.
// Any other kind: all five, ascending, read 12345 or 23456. It sorts a copy of the values.
bool IsStraight(std::string_view kind, const SlotValues& values);

}  // namespace tessaline
