// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace tessaline {

// One line of the benchmark's table: the game's figure against a floor measured in the same run.
struct Result {
  std::string work;
  double game = 0;
  std::string floor;
  double floorValue = 0;
  std::string unit;  // "ms" or "MiB"
  // The target, when there is one: a ratio the game's figure may reach at most, or (when
  // `limitAbove` is set) the most MiB it may lie above the floor.
  double maxRatio = 0;
  double limitAbove = 0;
  // Or (when set) the most the game's figure may reach, in its unit.
  double maxValue = 0;
};

// The median of `values` (which it sorts); 0 for none.
double Median(std::vector<double>& values);

// Prints the results as one table, with each ratio and whether its target was met.
void PrintTable(const std::vector<Result>& results);

}  // namespace tessaline
