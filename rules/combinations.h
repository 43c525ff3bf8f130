// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "rules/selection.h"

namespace tessaline {

// A combination of dice: an index into Combinations, or NoCategory.
using Category = std::int32_t;
inline constexpr Category NoCategory = -1;

// The eight categories, in the order of the score table file's lines and of Combinations.
inline constexpr Category Pair = 0;
inline constexpr Category TwoPairs = 1;
inline constexpr Category ThreeOfAKind = 2;
inline constexpr Category FullHouse = 3;
inline constexpr Category SmallStraight = 4;
inline constexpr Category LargeStraight = 5;
inline constexpr Category FourOfAKind = 6;
inline constexpr Category FiveOfAKind = 7;
inline constexpr int CategoryCount = 8;

// The Value of slots 0 to 4 in slot order, 0 for an empty slot.
using SlotValues = std::array<std::int32_t, SlotCount>;

// The picked dice as a combination's check sees them: the five slot values, and the faces of
// the occupied slots in slot order.
struct PickedDice {
  SlotValues Values;
  std::span<const std::int32_t> Faces;
};

// One combination: its name and points as the score table window's design gives them (the names
// that window always shows, the points it shows until the file is read; the shipped Scores.txt
// carries the same), and how it is recognised. The game has no built-in points: a turn scores
// only what the score table file gives.
struct Combination {
  std::string_view Name;
  std::int32_t Points;
  std::int32_t Dice;                      // a combination is made of exactly this many dice
  bool (*Check)(const PickedDice& dice);  // whether that many picked dice form it
};

// The combinations, indexed by Category.
extern const std::array<Combination, CategoryCount> Combinations;

}  // namespace tessaline
