// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "rules/combinations.h"

namespace tessaline {

// One combination's entry in the score table.
struct ScoreEntry {
  std::string Name;         // the name under which a scored combination is announced
  std::int32_t Points = 0;  // what the combination is worth
  std::string PointsText;   // the points as the score table window shows them
};

// The eight entries, indexed by Category. Empty until ReadScores fills it.
using ScoreTable = std::array<ScoreEntry, CategoryCount>;

}  // namespace tessaline
