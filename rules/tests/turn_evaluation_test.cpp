// SPDX-License-Identifier: MIT
// The "Done" button: scoring, throwing away and refusing a pick.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "rules/game_state.h"
#include "rules/tests/recording_view.h"
#include "testsupport/default_scores.h"

namespace tessaline {

using namespace tessaline::test;

namespace {

using test::DefaultPoints;
using test::DefaultScoreTable;
using test::HideAllMarkers;
using test::RecordingView;
using ::testing::ElementsAreArray;

// Checks what a press of "Done" does to the game state and which view calls it makes, in which
// order. Each test lays known faces on the grid, picks those dice through ToggleDie and calls
// EvaluateSelection. It then compares the calls the recording view collected with the expected
// ones, and the score, board and selection with their expected values. Taking the calls also
// empties the record, so a check sees just what happened since the previous Take.
struct Die {
  int row;
  int col;
  int face;
};

// The view's call that shows the scoring line of a pick that forms `category`.
std::string ScoringLine(Category category) {
  return "SetScoringText '" + test::ScoringText(category) + "'";
}

class EvaluateSelectionTest : public ::testing::Test {
 protected:
  // The final Take drops whatever setting up the game recorded, so a test starts with an empty
  // record.
  EvaluateSelectionTest() {
    game.Scores = DefaultScoreTable();
    game.Randomize(99);
    game.NewGame();
    view.Take();
  }

  // Lays the faces on the grid and picks those dice, forgetting the calls so far.
  void Pick(const std::vector<Die>& dice) {
    // All faces are laid before the first toggle, so no die is picked with the face it had before.
    for (const Die& d : dice) {
      game.Board[d.row][d.col] = d.face;
    }
    // Toggling adds to the picks already there, and a die that is already picked would be released
    // instead.
    for (const Die& d : dice) {
      game.ToggleDie(d.row, d.col);
    }
    view.Take();
  }

  // Checks that a refused pick left everything as it was and showed exactly this box.
  void ExpectRefused(const GameState& before, const std::string& text) {
    // The match is exact, so a scoring line or a HideDie call beside the box fails the check too.
    EXPECT_THAT(view.Take(),
                ElementsAreArray({"ShowMessageBox 'User error' '" + text + "' error"}));
    EXPECT_EQ(game.Board, before.Board);
    EXPECT_EQ(game.Selection, before.Selection);
    EXPECT_EQ(game.SelectedBoard, before.SelectedBoard);
    EXPECT_EQ(game.SelectionCount, before.SelectionCount);
    EXPECT_EQ(game.Score, before.Score);
  }

  // Must stay declared before `game`: members are built in declaration order, and the game is
  // constructed on this view.
  RecordingView view;
  GameState game{view};
};

TEST_F(EvaluateSelectionTest, APairScoresAndLeavesTheGrid) {
  Pick({{2, 2, 4}, {2, 3, 4}});
  game.EvaluateSelection();

  std::vector<std::string> expected = {ScoringLine(Pair),
                                       "SetScoreText '" + std::to_string(DefaultPoints(Pair)) + "'",
                                       "HideDie (2,2)", "HideDie (2,3)"};
  // The marker calls come last because ClearSelection runs after RemoveSelectedDice has hidden the
  // dice.
  const auto hide = HideAllMarkers();
  expected.insert(expected.end(), hide.begin(), hide.end());
  EXPECT_THAT(view.Take(), ElementsAreArray(expected));
  EXPECT_EQ(game.Score, DefaultPoints(Pair));
  EXPECT_EQ(game.Board[2][2], RemovedDie);
  EXPECT_EQ(game.Board[2][3], RemovedDie);
  EXPECT_EQ(game.SelectionCount, 0);
  EXPECT_EQ(game.SelectedBoard, Grid{});
}

TEST_F(EvaluateSelectionTest, DiceLeaveInSlotOrderWhereverTheSlotsLie) {
  Pick({{5, 5, 3}, {5, 6, 3}, {5, 7, 3}});
  game.ToggleDie(5, 5);  // slot 0 is free again
  Pick({{4, 6, 3}});     // and is taken by (4, 6)
  game.EvaluateSelection();
  const auto calls = view.Take();
  // Stops the test here if calls are missing, as the indexing below would run past the end.
  ASSERT_GE(calls.size(), 5u);
  EXPECT_EQ(calls[0], ScoringLine(ThreeOfAKind));
  EXPECT_EQ(calls[2], "HideDie (4,6)");
  EXPECT_EQ(calls[3], "HideDie (5,6)");
  EXPECT_EQ(calls[4], "HideDie (5,7)");
  // The released die is no longer in a slot, so it keeps its face on the board.
  EXPECT_EQ(game.Board[5][5], 3);
}

TEST_F(EvaluateSelectionTest, PointsAddUpOverAnAttemptAndRestartAfterReset) {
  Pick({{0, 0, 6}, {0, 1, 6}});
  game.EvaluateSelection();
  Pick({{7, 0, 1}, {7, 1, 2}, {7, 2, 3}, {7, 3, 4}, {7, 4, 5}});
  game.EvaluateSelection();
  const std::int32_t attempt = DefaultPoints(Pair) + DefaultPoints(LargeStraight);
  EXPECT_EQ(game.Score, attempt);
  // The second Pick emptied the record, so the first call left is the straight's scoring line, not
  // the pair's.
  EXPECT_EQ(view.Take().front(), ScoringLine(LargeStraight));

  game.ResetGame();
  EXPECT_EQ(game.Score, 0);
  EXPECT_EQ(game.ScoreHigh, attempt);
  Pick({{3, 3, 2}, {4, 3, 2}});
  game.EvaluateSelection();
  EXPECT_EQ(game.Score, DefaultPoints(Pair));
}

// The count is tested before adjacency and category, so no dice and a single die get the same
// message.
TEST_F(EvaluateSelectionTest, TooFewDiceAreRefused) {
  game.EvaluateSelection();
  ExpectRefused(game, "You must take at least 2 dices!");

  Pick({{1, 1, 5}});
  const GameState before = game;
  game.EvaluateSelection();
  ExpectRefused(before, "You must take at least 2 dices!");
  EXPECT_EQ(game.SelectionCount, 1);
}

// The two fours would form a pair, but they meet only at a corner. Adjacency is judged before the
// category, so RemoveInvalid has no say.
TEST_F(EvaluateSelectionTest, DiceThatDoNotTouchAreRefusedWhateverTheOption) {
  for (const bool removeInvalid : {true, false}) {
    game.RemoveInvalid = removeInvalid;
    // A refused pick stays selected. Without this, the second round's toggles would release both
    // dice and the press would complain about too few.
    game.ClearSelection();
    Pick({{3, 3, 4}, {4, 4, 4}});
    const GameState before = game;
    game.EvaluateSelection();
    ExpectRefused(before, "The dices have to be adjacent to each other!");
  }
}

TEST_F(EvaluateSelectionTest, NoCombinationIsThrownAwayWithTheOptionOn) {
  game.Score = 30;
  Pick({{6, 0, 1}, {6, 1, 2}, {6, 2, 3}});
  game.EvaluateSelection();
  std::vector<std::string> expected = {"SetScoringText 'Your selection isn't a valid combination'",
                                       "HideDie (6,0)", "HideDie (6,1)", "HideDie (6,2)"};
  const auto hide = HideAllMarkers();
  expected.insert(expected.end(), hide.begin(), hide.end());
  EXPECT_THAT(view.Take(), ElementsAreArray(expected));
  // Throwing dice away neither changes the score nor sends a SetScoreText call.
  EXPECT_EQ(game.Score, 30);
  EXPECT_EQ(game.Board[6][1], RemovedDie);
  EXPECT_EQ(game.SelectionCount, 0);
}

TEST_F(EvaluateSelectionTest, NoCombinationIsRefusedWithTheOptionOff) {
  game.RemoveInvalid = false;
  Pick({{6, 0, 1}, {6, 1, 2}, {6, 2, 3}});
  const GameState before = game;
  game.EvaluateSelection();
  ExpectRefused(before, "Your selection isn't a valid combination!");
}

TEST_F(EvaluateSelectionTest, TheOptionIsReadWhenDoneIsPressed) {
  Pick({{6, 0, 1}, {6, 1, 2}});
  game.RemoveInvalid = false;
  game.EvaluateSelection();
  EXPECT_EQ(game.SelectionCount, 2);
  view.Take();
  // The refused pick is still selected, so the second press judges the same two dice without
  // picking them again.
  game.RemoveInvalid = true;
  game.EvaluateSelection();
  EXPECT_EQ(game.SelectionCount, 0);
  EXPECT_EQ(game.Board[6][0], RemovedDie);
}

TEST_F(EvaluateSelectionTest, TheFileDecidesNamesAndPointsWhateverTheirSign) {
  game.Scores[Pair] = ScoreEntry{"Doublet", 0, "   0"};
  game.Scores[FourOfAKind] = ScoreEntry{"Quad", -7, "  -7"};
  Pick({{0, 0, 2}, {0, 1, 2}});
  game.EvaluateSelection();
  EXPECT_EQ(view.Take().front(), "SetScoringText 'Doublet: 0'");
  // Zero points still count as scored: the category decides whether dice leave, not the points.
  EXPECT_EQ(game.Board[0][0], RemovedDie);

  Pick({{1, 0, 5}, {1, 1, 5}, {1, 2, 5}, {1, 3, 5}});
  game.EvaluateSelection();
  const auto calls = view.Take();
  EXPECT_EQ(calls[0], "SetScoringText 'Quad: -7'");
  EXPECT_EQ(calls[1], "SetScoreText '-7'");
}

TEST_F(EvaluateSelectionTest, APointsSumPastTheIntegerRangeWraps) {
  game.Scores[Pair].Points = 5;
  game.Score = std::numeric_limits<std::int32_t>::max() - 2;
  Pick({{0, 0, 2}, {0, 1, 2}});
  game.EvaluateSelection();
  // The sum is 2147483645 + 5 = 2147483650, two past 2^31, which wraps to -2147483646.
  EXPECT_EQ(game.Score, std::numeric_limits<std::int32_t>::min() + 2);
}

TEST_F(EvaluateSelectionTest, AnEmptiedGridStillPlays) {
  for (auto& row : game.Board) {
    row.fill(RemovedDie);
  }
  // Toggling a removed die selects nothing and calls nothing on the view, so the press finds an
  // empty selection.
  game.ToggleDie(0, 0);
  game.EvaluateSelection();
  EXPECT_THAT(view.Take(),
              ElementsAreArray({"ShowMessageBox 'User error' 'You must take at least 2 dices!' "
                                "error"}));
}

TEST_F(EvaluateSelectionTest, AfterAScoringPressANewPickStartsAtSlotZero) {
  Pick({{4, 4, 1}, {4, 5, 1}, {4, 6, 3}});
  // Frees slot 0 and leaves slots 1 and 2 taken. The remaining dice still touch, so the press gets
  // as far as the category.
  game.ToggleDie(4, 4);
  game.EvaluateSelection();  // 1, 3: thrown away
  view.Take();
  game.ToggleDie(0, 9);
  EXPECT_THAT(view.Take(), ElementsAreArray({"ShowMarker 0 (0,9)"}));
}

}  // namespace
}  // namespace tessaline
