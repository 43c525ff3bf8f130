// SPDX-License-Identifier: MIT
#include "rules/combinations.h"

#include <algorithm>
#include <string>
#include <utility>

#include "rules/combination_rules.h"

namespace tessaline {

namespace {

// How many of the values show each face 1 to 6; a 0 (no die) counts nowhere.
std::array<std::int32_t, 7> CountFaces(const SlotValues& values) {
  // Seven counters let a face serve directly as its index; count[0] stays 0.
  std::array<std::int32_t, 7> count{};
  for (const std::int32_t v : values) {
    // The range test also keeps the index inside the array: a RemovedDie of -1 would otherwise
    // write before its start.
    if (v >= 1 && v <= 6) {
      ++count[v];
    }
  }
  return count;
}

// Serves the pair and the three, four and five of a kind alike, since FindCategory has already
// matched the number of dice. Faces leaves out empty slots, so gaps in the selection do not
// matter.
bool AllFacesEqual(const PickedDice& dice) {
  return AllEqual(static_cast<std::int32_t>(dice.Faces.size()), dice.Faces);
}

}  // namespace

void SortValues(std::span<std::int32_t> values) {
  // Written as i + 1 < size because size() is unsigned: size() - 1 would wrap round on an empty
  // list.
  for (std::size_t i = 0; i + 1 < values.size(); ++i) {
    for (std::size_t j = i + 1; j < values.size(); ++j) {
      if (values[i] > values[j]) {
        std::swap(values[i], values[j]);
      }
    }
  }
}

bool AllEqual(std::int32_t n, std::span<const std::int32_t> values) {
  // With n of 0 or 1 the loop never runs, so values[0] is not read and the answer is true.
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
    // Exactly two, so four equal dice give a count of 4 and no pair.
    pairs += count[face] == 2 ? 1 : 0;
  }
  return pairs >= 2;
}

bool IsFullHouse(const SlotValues& values) {
  const auto count = CountFaces(values);
  bool three = false;
  bool two = false;
  for (std::int32_t face = 1; face <= 6; ++face) {
    // One face cannot have both counts, so the three and the two come from different faces.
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
  // The small kind starts at index 1 and skips the lowest value, which is the empty slot's 0 when
  // four dice are picked: {3, 5, 4, 6, 0} sorts to 0, 3, 4, 5, 6 and reads 3456.
  for (std::size_t k = sorted.size() - length; k < sorted.size(); ++k) {
    digits += std::to_string(sorted[k]);
  }
  if (small) {
    return digits == "1234" || digits == "2345" || digits == "3456";
  }
  return digits == "12345" || digits == "23456";
}

// The shipped Scores.txt holds these names and points, line by line.
constexpr std::array<Combination, CategoryCount> Combinations = {{
    {"Pair", 5, 2, AllFacesEqual},
    {"Two pairs", 15, 4, [](const PickedDice& dice) { return IsTwoPairs(dice.Values); }},
    {"Three of a kind", 25, 3, AllFacesEqual},
    {"Full house", 40, 5, [](const PickedDice& dice) { return IsFullHouse(dice.Values); }},
    {"Small straight", 55, 4,
     [](const PickedDice& dice) { return IsStraight("small", dice.Values); }},
    {"Large straight", 65, 5,
     [](const PickedDice& dice) { return IsStraight("large", dice.Values); }},
    {"Four of a kind", 80, 4, AllFacesEqual},
    {"Five of a kind", 100, 5, AllFacesEqual},
}};
// A row left out would leave the last category made of no dice and without a check.
static_assert(std::ranges::all_of(Combinations, [](const Combination& c) { return c.Dice > 0; }));

}  // namespace tessaline
