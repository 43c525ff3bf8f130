// SPDX-License-Identifier: MIT
#pragma once

// The score table that the shipped Scores.txt gives, for the tests of every layer that need the
// game's own names and points. They are written out here, as the score table window's design gives
// them, so that the tests judge the rules' table of combinations instead of repeating it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "rules/combinations.h"
#include "rules/score_table.h"

namespace tessaline::test {

struct DefaultEntry {
  std::string_view name;
  std::int32_t points;
};

inline constexpr std::array<DefaultEntry, CategoryCount> DefaultEntries = {{
    {"Pair", 5},
    {"Two pairs", 15},
    {"Three of a kind", 25},
    {"Full house", 40},
    {"Small straight", 55},
    {"Large straight", 65},
    {"Four of a kind", 80},
    {"Five of a kind", 100},
}};

inline std::string DefaultName(Category category) {
  return std::string(DefaultEntries[category].name);
}

inline std::int32_t DefaultPoints(Category category) {
  return DefaultEntries[category].points;
}

// The points as the score table window shows them when the file writes them in decimal:
// right-aligned to four characters.
inline std::string DefaultPointsText(Category category) {
  const std::string digits = std::to_string(DefaultPoints(category));
  return std::string(digits.size() < 4 ? 4 - digits.size() : 0, ' ') + digits;
}

// The scoring line of a pick that forms `category`, with the game's own name and points.
inline std::string ScoringText(Category category) {
  return DefaultName(category) + ": " + std::to_string(DefaultPoints(category));
}

inline ScoreTable DefaultScoreTable() {
  ScoreTable table;
  for (Category category = 0; category < CategoryCount; ++category) {
    table[category] = {DefaultName(category), DefaultPoints(category), DefaultPointsText(category)};
  }
  return table;
}

// The line of the shipped Scores.txt for `category`, without its line end: the name from
// column 1, the points right-aligned in columns 20 to 22.
inline std::string DefaultScoreLine(Category category) {
  std::string line = DefaultName(category);
  const std::string points = std::to_string(DefaultPoints(category));
  line.resize(22 - points.size(), ' ');
  return line + points;
}

// The whole shipped Scores.txt: every category's line, each ended by a line feed.
inline std::string DefaultScoreFile() {
  std::string file;
  for (Category category = 0; category < CategoryCount; ++category) {
    file += DefaultScoreLine(category) + '\n';
  }
  return file;
}

}  // namespace tessaline::test
