// SPDX-License-Identifier: MIT
// Dealing, replaying and picking dice.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "rules/game_state.h"
#include "rules/tests/recording_view.h"

namespace tessaline {

using namespace tessaline::test;

namespace {

using test::HideAllMarkers;
using test::RecordingView;
using ::testing::ElementsAreArray;

class GameStateTest : public ::testing::Test {
 protected:
  GameStateTest() { game.Randomize(20231105); }

  // Deals and forgets the calls of the deal.
  void Deal() {
    game.NewGame();
    view.Take();
  }

  // Checks that every occupied slot, and only those, is mirrored in SelectedBoard.
  void ExpectSelectionConsistent() const {
    std::int32_t occupied = 0;
    Grid expected{};
    for (const SelectionSlot& slot : game.Selection) {
      if (slot.IsOccupied()) {
        ++occupied;
        EXPECT_EQ(slot.Value, game.Board[slot.Row][slot.Col]);
        EXPECT_EQ(expected[slot.Row][slot.Col], 0) << "cell held by two slots";
        expected[slot.Row][slot.Col] = slot.Value;
      } else {
        EXPECT_EQ(slot, SelectionSlot{});
      }
    }
    EXPECT_EQ(game.SelectionCount, occupied);
    EXPECT_EQ(game.SelectedBoard, expected);
  }

  RecordingView view;
  GameState game{view};
};

std::vector<std::string> Then(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(GameStateTest, CreatedStateHoldsNoDice) {
  RecordingView fresh;
  GameState created(fresh);
  EXPECT_EQ(created.Board, Grid{});
  EXPECT_EQ(created.SavedBoard, Grid{});
  EXPECT_EQ(created.SelectedBoard, Grid{});
  EXPECT_EQ(created.SelectionCount, 0);
  for (const SelectionSlot& slot : created.Selection) {
    EXPECT_EQ(slot, SelectionSlot{});
  }
  EXPECT_EQ(created.Score, 0);
  EXPECT_EQ(created.ScoreHigh, 0);
  EXPECT_TRUE(created.RemoveInvalid);
  EXPECT_TRUE(fresh.Take().empty());
}

TEST_F(GameStateTest, NewGameDealsThenShowsEveryCellThenResetsTheFields) {
  game.NewGame();

  std::vector<std::string> expected;
  for (int row = 0; row < Rows; ++row) {
    for (int col = 0; col < Columns; ++col) {
      ASSERT_GE(game.Board[row][col], 1);
      ASSERT_LE(game.Board[row][col], 6);
      expected.push_back("ShowDieFace " + RecordingView::Cell(row, col) + " " +
                         std::to_string(game.Board[row][col]));
    }
  }
  expected = Then(expected, HideAllMarkers());
  expected = Then(expected, {"SetScoreText '0'", "SetScoreHighVisible false", "SetScoringText ''"});
  EXPECT_THAT(view.Take(), ElementsAreArray(expected));
  EXPECT_EQ(game.SavedBoard, game.Board);
  EXPECT_EQ(game.Score, 0);
  EXPECT_EQ(game.ScoreHigh, 0);
}

// The faces are 1 + floor(u * 6 / 2^32) for the generator's successive outputs u, and every new
// deal goes on with the same sequence.
TEST_F(GameStateTest, FacesComeFromTheSeededGeneratorInRowOrder) {
  std::mt19937 reference(777);
  game.Randomize(777);
  for (int deal = 0; deal < 3; ++deal) {
    game.NewGame();
    for (int row = 0; row < Rows; ++row) {
      for (int col = 0; col < Columns; ++col) {
        const double u = static_cast<double>(reference());
        const int face = 1 + static_cast<int>(std::floor(u * 6.0 / 4294967296.0));
        ASSERT_EQ(game.Board[row][col], face) << "deal " << deal << " cell " << row << "," << col;
      }
    }
  }
}

TEST_F(GameStateTest, FacesAreSpreadOverAllSix) {
  std::array<int, 7> seen{};
  for (int deal = 0; deal < 100; ++deal) {
    game.NewGame();
    for (const auto& row : game.Board) {
      for (const std::int32_t face : row) {
        ++seen[face];
      }
    }
  }
  for (int face = 1; face <= 6; ++face) {
    // 8000 faces: each should turn up close to 1333 times.
    EXPECT_GT(seen[face], 1150) << face;
    EXPECT_LT(seen[face], 1550) << face;
  }
}

TEST_F(GameStateTest, ToggleTwicePicksAndUnpicksKeepingTheOtherFrames) {
  Deal();
  game.ToggleDie(2, 3);
  game.ToggleDie(2, 4);
  EXPECT_THAT(view.Take(), ElementsAreArray({"ShowMarker 0 (2,3)", "ShowMarker 1 (2,4)"}));
  EXPECT_EQ(game.SelectedBoard[2][3], game.Board[2][3]);
  ExpectSelectionConsistent();

  game.ToggleDie(2, 3);
  EXPECT_THAT(view.Take(), ElementsAreArray({"HideMarker 0"}));
  EXPECT_EQ(game.Selection[0], SelectionSlot{});
  EXPECT_EQ((game.Selection[1]), (SelectionSlot{2, 4, game.Board[2][4]}));
  EXPECT_EQ(game.SelectionCount, 1);
  ExpectSelectionConsistent();
}

TEST_F(GameStateTest, APickTakesTheLowestFreeSlotAndSlotsAreNeverCompacted) {
  Deal();
  game.ToggleDie(0, 0);  // A: slot 0
  game.ToggleDie(0, 1);  // B: slot 1
  game.ToggleDie(0, 2);  // C: slot 2
  game.ToggleDie(0, 1);  // B out: slot 1 free
  game.ToggleDie(5, 5);  // D: slot 1
  game.ToggleDie(0, 0);  // A out: slot 0 free
  game.ToggleDie(7, 9);  // E: slot 0
  EXPECT_THAT(view.Take(),
              ElementsAreArray({"ShowMarker 0 (0,0)", "ShowMarker 1 (0,1)", "ShowMarker 2 (0,2)",
                                "HideMarker 1", "ShowMarker 1 (5,5)", "HideMarker 0",
                                "ShowMarker 0 (7,9)"}));
  EXPECT_EQ(game.Selection[0].Row, 7);
  EXPECT_EQ(game.Selection[1].Row, 5);
  EXPECT_EQ(game.Selection[2].Col, 2);
  EXPECT_EQ(game.SelectionCount, 3);
  ExpectSelectionConsistent();
}

TEST_F(GameStateTest, ASixthDieIsRefusedButAPickedOneCanStillBeUnpicked) {
  Deal();
  for (int col = 0; col < 5; ++col) {
    game.ToggleDie(4, col);
  }
  view.Take();
  const GameState before = game;

  game.ToggleDie(4, 5);
  EXPECT_THAT(view.Take(), ElementsAreArray({"ShowMessageBox 'Invalid selection' 'You cannot "
                                             "take more than 5 dices!' error"}));
  EXPECT_EQ(game.Selection, before.Selection);
  EXPECT_EQ(game.SelectedBoard, before.SelectedBoard);
  EXPECT_EQ(game.SelectionCount, 5);

  game.ToggleDie(4, 2);
  EXPECT_THAT(view.Take(), ElementsAreArray({"HideMarker 2"}));
  EXPECT_EQ(game.SelectionCount, 4);
  ExpectSelectionConsistent();
}

TEST_F(GameStateTest, CellsWithoutADieCannotBePicked) {
  // Before the first deal no cell holds a die.
  game.ToggleDie(0, 0);
  EXPECT_TRUE(view.Take().empty());
  EXPECT_EQ(game.SelectionCount, 0);

  Deal();
  game.Board[3][3] = RemovedDie;
  game.ToggleDie(3, 3);
  game.ToggleDie(-1, 0);
  game.ToggleDie(8, 0);
  game.ToggleDie(0, 10);
  EXPECT_TRUE(view.Take().empty());
  ExpectSelectionConsistent();
}

TEST_F(GameStateTest, ResetBringsBackTheDealtGridAndShowsTheBestPoints) {
  Deal();
  const Grid dealt = game.Board;
  game.Board[1][1] = RemovedDie;
  game.Board[1][2] = RemovedDie;
  game.ToggleDie(6, 6);
  game.Score = 35;
  view.Take();

  game.ResetGame();

  std::vector<std::string> expected;
  for (int row = 0; row < Rows; ++row) {
    for (int col = 0; col < Columns; ++col) {
      expected.push_back("ShowDieFace " + RecordingView::Cell(row, col) + " " +
                         std::to_string(dealt[row][col]));
    }
  }
  expected = Then(expected, {"SetScoreHighText '35'", "SetScoreHighVisible true"});
  expected = Then(expected, HideAllMarkers());
  expected = Then(expected, {"SetScoreText '0'", "SetScoringText ''"});
  EXPECT_THAT(view.Take(), ElementsAreArray(expected));
  EXPECT_EQ(game.Board, dealt);
  EXPECT_EQ(game.Score, 0);
  EXPECT_EQ(game.ScoreHigh, 35);
  ExpectSelectionConsistent();
  EXPECT_EQ(game.SelectionCount, 0);
}

struct BestPointsCase {
  std::int32_t high;
  std::int32_t score;
  std::int32_t expectedHigh;

  friend void PrintTo(const BestPointsCase& c, std::ostream* out) {
    *out << "best " << c.high << ", attempt " << c.score;
  }
};

class BestPointsTest : public GameStateTest,
                       public ::testing::WithParamInterface<BestPointsCase> {};

TEST_P(BestPointsTest, OnlyAStrictlyBetterAttemptRaisesTheBest) {
  Deal();
  game.ScoreHigh = GetParam().high;
  game.Score = GetParam().score;
  game.ResetGame();
  EXPECT_EQ(game.ScoreHigh, GetParam().expectedHigh);
}

INSTANTIATE_TEST_SUITE_P(Cases, BestPointsTest,
                         ::testing::Values(BestPointsCase{0, 0, 0}, BestPointsCase{0, 5, 5},
                                           BestPointsCase{40, 40, 40}, BestPointsCase{40, 25, 40},
                                           BestPointsCase{40, 41, 41}, BestPointsCase{0, -10, 0}));

TEST_F(GameStateTest, FirstResetShowsZeroAndNewGameForgetsTheBest) {
  Deal();
  game.ResetGame();
  auto calls = view.Take();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "SetScoreHighText '0'"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "SetScoreHighVisible true"), calls.end());

  game.Score = 90;
  game.ResetGame();
  game.Score = 120;  // better than the best, but NewGame does not compare
  game.NewGame();
  EXPECT_EQ(game.ScoreHigh, 0);
  EXPECT_EQ(game.Score, 0);
}

TEST_F(GameStateTest, ResetBeforeTheFirstDealShowsNoFaces) {
  game.ResetGame();
  const std::vector<std::string> expected =
      Then(Then({"SetScoreHighText '0'", "SetScoreHighVisible true"}, HideAllMarkers()),
           {"SetScoreText '0'", "SetScoringText ''"});
  EXPECT_THAT(view.Take(), ElementsAreArray(expected));
  EXPECT_EQ(game.Board, Grid{});
}

// --- A picture that fails in the middle of a deal or a reset ---------------------------------

// A game in play: dice removed at both ends of the grid, three dice picked with their frames
// shown, points scored and a best from an earlier attempt.
class FailedDealTest : public GameStateTest, public ::testing::WithParamInterface<int> {
 protected:
  FailedDealTest() {
    Deal();
    game.ToggleDie(7, 8);
    game.ToggleDie(7, 9);
    game.EvaluateSelection();  // connected: scored or, with the option on, thrown away
    game.ToggleDie(0, 0);
    game.ToggleDie(0, 1);
    game.EvaluateSelection();
    game.Score = 35;
    game.ScoreHigh = 20;
    game.ToggleDie(4, 4);
    game.ToggleDie(4, 5);
    game.ToggleDie(5, 5);
    view.Take();
    EXPECT_EQ(game.Board[0][0], RemovedDie);
    EXPECT_EQ(game.Board[7][9], RemovedDie);
    EXPECT_EQ(game.SelectionCount, 3);
    EXPECT_EQ(game.Board, view.Shown());
  }

  // After the failure: the cells before the failing one show `before`, that one and the later
  // ones what they showed; every cell holds its picture's face; no selection, no frame.
  void ExpectConsistentAfterFailure(int failingCall, const Grid& before, const Grid& oldBoard,
                                    const Grid& oldSaved) {
    std::vector<std::string> expected;
    for (int i = 0; i < Rows * Columns; ++i) {
      const int row = i / Columns;
      const int col = i % Columns;
      if (i < failingCall - 1) {
        EXPECT_EQ(game.Board[row][col], before[row][col]) << "cell " << i;
        expected.push_back("ShowDieFace " + RecordingView::Cell(row, col) + " " +
                           std::to_string(before[row][col]));
      } else {
        EXPECT_EQ(game.Board[row][col], oldBoard[row][col]) << "cell " << i;
      }
    }
    EXPECT_THAT(view.Take(), ElementsAreArray(Then(expected, HideAllMarkers())));
    EXPECT_EQ(game.Board, view.Shown());
    EXPECT_EQ(game.SavedBoard, oldSaved);
    EXPECT_EQ(game.SelectionCount, 0);
    ExpectSelectionConsistent();
    EXPECT_EQ(game.Score, 35);
    EXPECT_EQ(game.ScoreHigh, 20);
  }
};

TEST_P(FailedDealTest, NewGameLeavesEveryCellAsItsPictureShowsIt) {
  const int failingCall = GetParam();
  // The deal that will be drawn: the same generator, in a game of its own, one deal further.
  RecordingView twinView;
  GameState twin(twinView);
  twin.Randomize(20231105);
  twin.NewGame();
  twin.NewGame();
  const Grid oldBoard = game.Board;
  const Grid oldSaved = game.SavedBoard;

  view.FailShowDieFaceCall(failingCall);
  EXPECT_THROW(game.NewGame(), test::PictureMissing);

  ExpectConsistentAfterFailure(failingCall, twin.Board, oldBoard, oldSaved);
  // A removed die from the failing cell on stays removed: its picture is still hidden.
  EXPECT_EQ(game.Board[7][9], RemovedDie);
  // The game goes on: the next deal, with the pictures back, is a whole one.
  game.NewGame();
  EXPECT_EQ(game.Board, view.Shown());
  EXPECT_EQ(game.SavedBoard, game.Board);
  EXPECT_EQ(game.Score, 0);
}

TEST_P(FailedDealTest, ResetGameLeavesEveryCellAsItsPictureShowsIt) {
  const int failingCall = GetParam();
  const Grid oldBoard = game.Board;
  const Grid oldSaved = game.SavedBoard;

  view.FailShowDieFaceCall(failingCall);
  EXPECT_THROW(game.ResetGame(), test::PictureMissing);

  ExpectConsistentAfterFailure(failingCall, oldSaved, oldBoard, oldSaved);
  EXPECT_EQ(game.Board[0][0], failingCall == 1 ? RemovedDie : oldSaved[0][0]);
  EXPECT_EQ(game.Board[7][9], RemovedDie);
  game.ResetGame();
  EXPECT_EQ(game.Board, oldSaved);
  EXPECT_EQ(game.Board, view.Shown());
  EXPECT_EQ(game.ScoreHigh, 35);
}

// The first cell, the second (the first after a removed die), one in the middle, the last one.
INSTANTIATE_TEST_SUITE_P(AtCall, FailedDealTest, ::testing::Values(1, 2, 37, 80));

}  // namespace
}  // namespace tessaline
