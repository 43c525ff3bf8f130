// SPDX-License-Identifier: MIT
// Connectivity of the picked dice and the combinations that their faces form.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <numeric>
#include <queue>
#include <random>
#include <span>
#include <vector>

#include "rules/combination_rules.h"
#include "testsupport/default_scores.h"

namespace tessaline {

using namespace tessaline::test;

namespace {

// Tests the connectivity rule and the recognition of combinations against expectations worked out
// separately. The connectivity tests turn lists of cells into a selection and a matching board,
// then compare the rule's answer with a flood fill, over exhaustive small windows and random
// picks, or with a hand-written verdict. The combination test pairs lists of faces with the
// expected category and repeats each under several slot layouts, since neither answer may depend
// on which slot holds which die. Random tests use fixed seeds, so a failure can be repeated on the
// same standard library.
struct Cell {
  int row;
  int col;
};

// Puts the cells into the given slots (slots[k] holds cells[k]) with the given faces.
SelectionSlots MakeSelection(const std::vector<Cell>& cells, const std::vector<int>& slots,
                             const std::vector<int>& faces) {
  SelectionSlots selection{};
  for (std::size_t k = 0; k < cells.size(); ++k) {
    // The three lists run in parallel, and the slot numbers must be distinct and lie in 0 to 4. A
    // face of 0 would leave the slot counting as empty. Slots not named keep the empty value (-1,
    // -1, 0).
    selection[slots[k]] = SelectionSlot{cells[k].row, cells[k].col, faces[k]};
  }
  return selection;
}

Grid SelectedBoardOf(const SelectionSlots& selection) {
  Grid board{};
  for (const SelectionSlot& slot : selection) {
    // An empty slot has row and column -1, which would index outside the grid.
    if (slot.IsOccupied()) {
      board[slot.Row][slot.Col] = slot.Value;
    }
  }
  return board;
}

// An independent judge: a flood fill along shared sides from the first picked die.
bool FloodFillConnected(const std::vector<Cell>& cells) {
  // Needs at least one cell, because the fill starts from cells[0].
  std::vector<bool> reached(cells.size(), false);
  std::queue<std::size_t> todo;
  todo.push(0);
  reached[0] = true;
  while (!todo.empty()) {
    const Cell here = cells[todo.front()];
    todo.pop();
    for (std::size_t k = 0; k < cells.size(); ++k) {
      const int distance = std::abs(cells[k].row - here.row) + std::abs(cells[k].col - here.col);
      // Distance 1 means a shared side; a corner neighbour is at distance 2 and the cell itself at
      // 0. Marking a cell as it is queued keeps it from being queued twice.
      if (!reached[k] && distance == 1) {
        reached[k] = true;
        todo.push(k);
      }
    }
  }
  return std::all_of(reached.begin(), reached.end(), [](bool r) { return r; });
}

bool IsConnectedAt(const std::vector<Cell>& cells, const std::vector<int>& slots) {
  // Every die gets face 1, because connectivity only asks whether a board cell is non-zero.
  const SelectionSlots selection = MakeSelection(cells, slots, std::vector<int>(cells.size(), 1));
  return IsConnected(selection, SelectedBoardOf(selection));
}

// Every set of 2 to 5 cells inside a 4 x 4 window of the grid, in corners and in the middle, with
// the dice spread over the slots in a shuffled order.
TEST(IsConnected, AgreesWithAFloodFillOnEveryShapeInAWindow) {
  std::mt19937 random(42);
  const Cell windows[] = {{0, 0}, {4, 6}, {2, 3}, {0, 6}};
  int checked = 0;
  for (const Cell origin : windows) {
    // Each of the 16 bits stands for one window cell, row by row: bit 6 is row 1, column 2 of the
    // window.
    for (unsigned mask = 0; mask < (1u << 16); ++mask) {
      const int count = std::popcount(mask);
      if (count < 2 || count > 5) {
        continue;
      }
      std::vector<Cell> cells;
      for (int bit = 0; bit < 16; ++bit) {
        if ((mask >> bit) & 1u) {
          cells.push_back({origin.row + bit / 4, origin.col + bit % 4});
        }
      }
      std::vector<int> slots(SlotCount);
      std::iota(slots.begin(), slots.end(), 0);
      std::shuffle(slots.begin(), slots.end(), random);
      // Cutting the shuffled list of all five slots leaves distinct numbers, with gaps among them
      // when fewer than five dice are picked.
      slots.resize(cells.size());
      ASSERT_EQ(IsConnectedAt(cells, slots), FloodFillConnected(cells))
          << "window " << origin.row << "," << origin.col << " mask " << mask;
      ++checked;
    }
  }
  // The ways to choose 2, 3, 4 and 5 cells out of 16, for four windows: 4 * 6868 = 27472. This
  // catches a filter that silently skips shapes.
  EXPECT_EQ(checked, 4 * (120 + 560 + 1820 + 4368));
}

TEST(IsConnected, AgreesWithAFloodFillOnScatteredPicks) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> rowOf(0, Rows - 1);
  std::uniform_int_distribution<int> colOf(0, Columns - 1);
  std::uniform_int_distribution<int> countOf(2, 5);
  for (int trial = 0; trial < 20000; ++trial) {
    const int count = countOf(random);
    std::vector<Cell> cells;
    while (static_cast<int>(cells.size()) < count) {
      // Grow mostly next to the last die so that connected shapes are common.
      Cell next = cells.empty() || random() % 4 == 0
                      ? Cell{rowOf(random), colOf(random)}
                      : Cell{cells.back().row + static_cast<int>(random() % 3) - 1,
                             cells.back().col + static_cast<int>(random() % 3) - 1};
      const bool taken = std::any_of(cells.begin(), cells.end(), [&](Cell c) {
        return c.row == next.row && c.col == next.col;
      });
      // A candidate that is off the grid or already taken is dropped and drawn again. The
      // occasional draw from the whole grid keeps the loop from sticking when the last die has no
      // free neighbour.
      if (IsOnGrid(next.row, next.col) && !taken) {
        cells.push_back(next);
      }
    }
    std::vector<int> slots(SlotCount);
    std::iota(slots.begin(), slots.end(), 0);
    std::shuffle(slots.begin(), slots.end(), random);
    slots.resize(cells.size());
    ASSERT_EQ(IsConnectedAt(cells, slots), FloodFillConnected(cells)) << "trial " << trial;
  }
}

struct Shape {
  const char* name;
  std::vector<Cell> cells;
  bool connected;
};

// The plus and the separated pair and three both have four dice with a single neighbour; only the
// plus has a centre with four, which is what keeps it connected.
TEST(IsConnected, NamedShapes) {
  const Shape shapes[] = {
      {"side by side", {{3, 3}, {3, 4}}, true},
      {"corner only", {{3, 3}, {4, 4}}, false},
      {"L", {{0, 0}, {1, 0}, {1, 1}}, true},
      {"T", {{2, 2}, {2, 3}, {2, 4}, {3, 3}}, true},
      {"square", {{6, 8}, {6, 9}, {7, 8}, {7, 9}}, true},
      {"plus", {{3, 5}, {2, 5}, {4, 5}, {3, 4}, {3, 6}}, true},
      {"two pairs", {{0, 0}, {0, 1}, {5, 5}, {6, 5}}, false},
      {"two pairs meeting at a corner", {{0, 0}, {0, 1}, {1, 2}, {1, 3}}, false},
      {"pair beside a line of three", {{7, 0}, {7, 1}, {5, 3}, {5, 4}, {5, 5}}, false},
      {"pair and three meeting at a corner", {{0, 0}, {1, 0}, {2, 1}, {2, 2}, {2, 3}}, false},
      {"corner of the grid", {{7, 9}, {7, 8}}, true},
      {"across the edge is not a neighbour", {{0, 9}, {1, 0}}, false},
  };
  for (const Shape& shape : shapes) {
    std::vector<int> slots(shape.cells.size());
    // Filling through reverse iterators gives descending slots that end at the highest one: two
    // dice get {4, 3}, five get {4, 3, 2, 1, 0}.
    std::iota(slots.rbegin(), slots.rend(), SlotCount - static_cast<int>(slots.size()));
    EXPECT_EQ(IsConnectedAt(shape.cells, slots), shape.connected) << shape.name;
  }
}

struct FacesCase {
  std::vector<int> faces;
  Category expected;
};

// Slot layouts for n dice: the first slots, the last slots in reverse, and scattered with gaps.
std::vector<std::vector<int>> SlotLayouts(std::size_t n) {
  std::vector<std::vector<int>> layouts;
  std::vector<int> first(n);
  std::iota(first.begin(), first.end(), 0);
  layouts.push_back(first);
  std::vector<int> last(n);
  std::iota(last.rbegin(), last.rend(), SlotCount - static_cast<int>(n));
  layouts.push_back(last);
  const std::vector<int> scattered = {4, 0, 2, 3, 1};
  // Takes the first n of a fixed order, so n may be at most 5. Four dice get {4, 0, 2, 3}, leaving
  // slot 1 empty in the middle.
  layouts.emplace_back(scattered.begin(), scattered.begin() + static_cast<long>(n));
  return layouts;
}

// Each case's faces, side by side in row 0, in every slot layout: FindCategory gives its category.
void ExpectCategoriesInEveryLayout(std::span<const FacesCase> cases) {
  for (const FacesCase& c : cases) {
    for (const auto& slots : SlotLayouts(c.faces.size())) {
      std::vector<Cell> cells;
      for (std::size_t k = 0; k < c.faces.size(); ++k) {
        cells.push_back({0, static_cast<int>(k)});
      }
      EXPECT_EQ(FindCategory(MakeSelection(cells, slots, c.faces)), c.expected)
          << ::testing::PrintToString(c.faces) << " in slots " << ::testing::PrintToString(slots);
    }
  }
}

TEST(FindCategory, JudgesExactlyThePickedFacesWhateverTheirSlots) {
  const FacesCase cases[] = {
      {{4, 4}, Pair},
      {{4, 5}, NoCategory},
      {{3, 3, 3}, ThreeOfAKind},
      {{1, 2, 3}, NoCategory},
      {{2, 2, 5}, NoCategory},
      {{2, 5, 2, 5}, TwoPairs},
      {{5, 2, 2, 5}, TwoPairs},
      {{3, 5, 4, 6}, SmallStraight},
      {{1, 2, 3, 4}, SmallStraight},
      {{4, 2, 5, 3}, SmallStraight},
      {{1, 2, 3, 5}, NoCategory},
      {{2, 2, 2, 2}, FourOfAKind},
      {{1, 1, 1, 2}, NoCategory},
      {{4, 4, 1, 1, 4}, FullHouse},
      {{5, 3, 1, 4, 2}, LargeStraight},
      {{2, 3, 4, 5, 6}, LargeStraight},
      {{1, 2, 3, 4, 6}, NoCategory},
      {{1, 3, 4, 5, 6}, NoCategory},
      // A small straight inside five dice is no large one.
      {{1, 2, 3, 4, 4}, NoCategory},
      {{6, 6, 6, 6, 6}, FiveOfAKind},
      {{2, 2, 2, 2, 3}, NoCategory},
      {{1, 1, 2, 2, 3}, NoCategory},
      {{6, 6, 6, 1, 1}, FullHouse},
      {{6}, NoCategory},
  };
  ExpectCategoriesInEveryLayout(cases);
  EXPECT_EQ(FindCategory(SelectionSlots{}), NoCategory);
}

// Hands that come close to a combination without being one, each beside the combination it
// misses, so that a check that takes too much is caught: a face too few or too many, a face
// that differs, a gap in a run, or a combination of the wrong number of dice.
TEST(FindCategory, HandsCloseToACombinationFormNone) {
  const FacesCase cases[] = {
      // Two dice.
      {{1, 1}, Pair},
      {{1, 2}, NoCategory},
      {{6, 5}, NoCategory},
      // Three dice: only three of a kind.
      {{5, 5, 5}, ThreeOfAKind},
      {{5, 5, 4}, NoCategory},
      {{4, 5, 5}, NoCategory},
      {{5, 4, 5}, NoCategory},
      {{2, 3, 4}, NoCategory},
      {{4, 5, 6}, NoCategory},
      // Four dice.
      {{1, 2, 2, 1}, TwoPairs},
      {{6, 6, 1, 1}, TwoPairs},
      {{2, 2, 5, 6}, NoCategory},
      {{3, 1, 3, 6}, NoCategory},
      {{2, 2, 2, 5}, NoCategory},
      {{5, 2, 2, 2}, NoCategory},
      {{2, 5, 2, 2}, NoCategory},
      {{3, 4, 5, 6}, SmallStraight},
      {{6, 5, 4, 3}, SmallStraight},
      {{2, 3, 4, 6}, NoCategory},
      {{1, 3, 4, 5}, NoCategory},
      {{1, 2, 4, 5}, NoCategory},
      {{2, 3, 5, 6}, NoCategory},
      {{2, 3, 4, 4}, NoCategory},
      {{1, 2, 3, 3}, NoCategory},
      {{4, 4, 4, 4}, FourOfAKind},
      {{4, 4, 4, 5}, NoCategory},
      {{3, 4, 4, 4}, NoCategory},
      {{6, 6, 5, 6}, NoCategory},
      // Five dice.
      {{2, 2, 3, 3, 3}, FullHouse},
      {{1, 1, 2, 2, 2}, FullHouse},
      {{3, 2, 3, 2, 3}, FullHouse},
      {{1, 1, 1, 2, 3}, NoCategory},
      {{1, 2, 2, 3, 3}, NoCategory},
      {{4, 4, 4, 4, 1}, NoCategory},
      {{1, 4, 4, 4, 4}, NoCategory},
      {{1, 2, 3, 4, 5}, LargeStraight},
      {{6, 5, 4, 3, 2}, LargeStraight},
      {{2, 3, 4, 5, 5}, NoCategory},
      {{1, 2, 3, 5, 6}, NoCategory},
      {{1, 2, 4, 5, 6}, NoCategory},
      {{3, 4, 5, 6, 6}, NoCategory},
      {{1, 1, 2, 3, 4}, NoCategory},
      {{5, 5, 5, 5, 5}, FiveOfAKind},
      {{5, 5, 5, 5, 4}, NoCategory},
      {{4, 5, 5, 5, 5}, NoCategory},
      {{5, 5, 4, 5, 5}, NoCategory},
  };
  ExpectCategoriesInEveryLayout(cases);
}

// ---- The predicates, each against its own contract ------------------------------------------

TEST(SortValues, SortsTheListItIsGivenAscendingInPlace) {
  struct SortCase {
    std::vector<std::int32_t> values;
    std::vector<std::int32_t> sorted;
  };
  const SortCase cases[] = {
      {{}, {}},
      {{7}, {7}},
      {{2, 1}, {1, 2}},
      {{5, 3, 0, 4, 2}, {0, 2, 3, 4, 5}},
      {{6, 5, 4, 3, 2}, {2, 3, 4, 5, 6}},
      {{3, 1, 3, 1, 3}, {1, 1, 3, 3, 3}},
      {{0, 6, 0, 6, 0}, {0, 0, 0, 6, 6}},
      {{-1, 4, -7, 0}, {-7, -1, 0, 4}},
      {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}},
      {{2147483647, -2147483647 - 1, 0}, {-2147483647 - 1, 0, 2147483647}},
  };
  for (const SortCase& c : cases) {
    std::vector<std::int32_t> values = c.values;
    SortValues(values);
    EXPECT_EQ(values, c.sorted) << ::testing::PrintToString(c.values);
  }
  // Only the list it is given: the values around it stay where they are.
  std::vector<std::int32_t> values = {9, 5, 3, 4, 0};
  SortValues(std::span(values).subspan(1, 3));
  EXPECT_EQ(values, (std::vector<std::int32_t>{9, 3, 4, 5, 0}));
}

TEST(AllEqual, ComparesTheFirstNValuesWithTheFirst) {
  struct AllEqualCase {
    std::int32_t n;
    std::vector<std::int32_t> values;
    bool expected;
  };
  const AllEqualCase cases[] = {
      {2, {4, 4}, true},
      {2, {4, 5}, false},
      {2, {5, 4}, false},
      {3, {3, 3, 3}, true},
      {3, {3, 3, 2}, false},
      {3, {2, 3, 3}, false},
      {3, {3, 2, 3}, false},
      {4, {6, 6, 6, 6}, true},
      {4, {6, 6, 6, 1}, false},
      {5, {1, 1, 1, 1, 1}, true},
      {5, {1, 1, 1, 1, 2}, false},
      {5, {2, 1, 1, 1, 1}, false},
      // Only the first n values count.
      {2, {4, 4, 5, 6}, true},
      {3, {2, 2, 2, 1, 1}, true},
      {4, {5, 5, 5, 5, 3}, true},
      // One value, or none, is equal to itself.
      {1, {3, 4}, true},
      {0, {3, 4}, true},
  };
  for (const AllEqualCase& c : cases) {
    EXPECT_EQ(AllEqual(c.n, c.values), c.expected)
        << c.n << " of " << ::testing::PrintToString(c.values);
  }
}

struct ValuesCase {
  SlotValues values;
  bool expected;
};

TEST(IsTwoPairs, TwoDifferentFacesExactlyTwiceEach) {
  const ValuesCase cases[] = {
      {{2, 5, 2, 5, 0}, true},  {{0, 5, 2, 2, 5}, true},  {{6, 6, 1, 1, 0}, true},
      {{1, 1, 2, 2, 3}, true},   // a fifth die beside them does not matter here
      {{2, 2, 2, 2, 0}, false},  // one face four times is not two pairs
      {{2, 2, 5, 5, 5}, false},  // a pair and three of a kind
      {{2, 2, 5, 6, 0}, false}, {{2, 2, 2, 5, 0}, false}, {{1, 2, 3, 4, 0}, false},
      {{3, 3, 0, 0, 0}, false},  // the empty slots make no pair
      {{1, 1, 0, 0, 2}, false}, {{0, 0, 0, 0, 0}, false},
  };
  for (const ValuesCase& c : cases) {
    EXPECT_EQ(IsTwoPairs(c.values), c.expected) << ::testing::PrintToString(c.values);
  }
}

TEST(IsFullHouse, OneFaceExactlyThreeTimesAndAnotherExactlyTwice) {
  const ValuesCase cases[] = {
      {{4, 4, 1, 1, 4}, true},  {{6, 6, 6, 1, 1}, true},
      {{2, 3, 2, 3, 2}, true},  {{2, 2, 2, 2, 3}, false},  // four and one
      {{5, 5, 5, 5, 5}, false}, {{1, 1, 2, 2, 3}, false},  // two pairs
      {{1, 1, 1, 2, 3}, false},                            // three and two singles
      {{3, 3, 3, 0, 0}, false},                            // the empty slots make no pair
      {{0, 0, 0, 2, 2}, false},                            // nor three of a kind
      {{1, 2, 3, 4, 5}, false},
  };
  for (const ValuesCase& c : cases) {
    EXPECT_EQ(IsFullHouse(c.values), c.expected) << ::testing::PrintToString(c.values);
  }
}

TEST(IsStraight, ReadsTheSortedValuesAsDigits) {
  struct StraightCase {
    std::string_view kind;
    SlotValues values;
    bool expected;
  };
  const StraightCase cases[] = {
      {"small", {3, 5, 4, 6, 0}, true},
      {"small", {0, 1, 2, 3, 4}, true},
      {"small", {5, 0, 3, 2, 4}, true},
      {"small", {1, 2, 3, 5, 0}, false},
      {"small", {2, 3, 4, 6, 0}, false},
      {"small", {0, 0, 1, 2, 3}, false},
      {"small", {1, 2, 3, 4, 4}, false},  // the four highest read 2344
      {"small", {6, 5, 4, 3, 1}, true},   // the four highest read 3456
      {"small", {1, 1, 2, 3, 4}, true},   // and here 1234
      {"small", {4, 4, 4, 4, 0}, false},
      {"large", {5, 3, 1, 4, 2}, true},
      {"large", {2, 3, 4, 5, 6}, true},
      {"large", {1, 2, 3, 4, 6}, false},
      {"large", {1, 3, 4, 5, 6}, false},
      {"large", {0, 1, 2, 3, 4}, false},  // 01234
      {"large", {0, 3, 4, 5, 6}, false},
      {"large", {2, 3, 4, 5, 5}, false},
      // Any kind but "small" is the large test.
      {"", {6, 5, 4, 3, 2}, true},
      {"Small", {0, 1, 2, 3, 4}, false},
      {"smal", {1, 2, 3, 4, 5}, true},
  };
  for (const StraightCase& c : cases) {
    const SlotValues before = c.values;
    EXPECT_EQ(IsStraight(c.kind, c.values), c.expected)
        << c.kind << " " << ::testing::PrintToString(c.values);
    EXPECT_EQ(c.values, before) << "it sorts a copy";
  }
}

// The names, points and numbers of dice of the eight combinations, against the design's table as
// the test support writes it out (and the numbers of dice here), not taken from the rules' table.
TEST(Combinations, AreTheDesignsNamesPointsAndDice) {
  const std::int32_t dice[CategoryCount] = {2, 4, 3, 5, 4, 5, 4, 5};
  for (Category category = 0; category < CategoryCount; ++category) {
    SCOPED_TRACE(category);
    EXPECT_EQ(Combinations[category].Name, test::DefaultEntries[category].name);
    EXPECT_EQ(Combinations[category].Points, test::DefaultEntries[category].points);
    EXPECT_EQ(Combinations[category].Dice, dice[category]);
  }
}

}  // namespace
}  // namespace tessaline
