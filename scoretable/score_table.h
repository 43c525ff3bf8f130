#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tessaline {

// A combination of dice: 0 "Pair" to 7 "Five of a kind", or NoCategory.
using Category = std::int32_t;
inline constexpr Category NoCategory = -1;
inline constexpr int CategoryCount = 8;

// The eight categories, in the order of the score table file's lines.
inline constexpr Category Pair = 0;
inline constexpr Category TwoPairs = 1;
inline constexpr Category ThreeOfAKind = 2;
inline constexpr Category FullHouse = 3;
inline constexpr Category SmallStraight = 4;
inline constexpr Category LargeStraight = 5;
inline constexpr Category FourOfAKind = 6;
inline constexpr Category FiveOfAKind = 7;

// One combination's entry in the score table.
struct ScoreEntry {
  std::string Name;         // the name under which a scored combination is announced
  std::int32_t Points = 0;  // what the combination is worth
  std::string PointsText;   // the points as the score table window shows them
};

// The eight entries, indexed by Category. Empty until ReadScores fills it.
using ScoreTable = std::array<ScoreEntry, CategoryCount>;

}  // namespace tessaline
