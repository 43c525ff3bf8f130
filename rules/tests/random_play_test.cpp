// SPDX-License-Identifier: MIT
// A long, seeded random play of GameState through every operation, with a view whose pictures
// sometimes fail as a missing file does. After each step the board, the selection, the frames
// and the points must be consistent with each other and with what the view shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "rules/game_state.h"
#include "rules/tests/recording_view.h"

namespace tessaline {

using namespace tessaline::test;

namespace {

using test::PictureMissing;
using test::RecordingView;

// The recording view that also keeps the frames and the points fields as they stand on screen.
class ScreenView : public RecordingView {
 public:
  // Where one slot's frame stands and whether it is on screen. The position starts at -1, which is
  // no cell, so a frame that was never shown cannot be taken for one on (0,0).
  struct Frame {
    bool visible = false;
    std::int32_t row = -1;
    std::int32_t col = -1;
  };

  void ShowMarker(std::int32_t slot, std::int32_t row, std::int32_t col) override {
    RecordingView::ShowMarker(slot, row, col);
    frames[slot] = Frame{true, row, col};
  }
  void HideMarker(std::int32_t slot) override {
    RecordingView::HideMarker(slot);
    // Only the visibility goes; row and col keep the last position, so they mean something only
    // while visible is true.
    frames[slot].visible = false;
  }
  void SetScoreText(const std::string& text) override {
    RecordingView::SetScoreText(text);
    scoreText = text;
  }
  void SetScoreHighText(const std::string& text) override {
    RecordingView::SetScoreHighText(text);
    scoreHighText = text;
  }
  void SetScoreHighVisible(bool visible) override {
    RecordingView::SetScoreHighVisible(visible);
    scoreHighVisible = visible;
  }

  // Indexed by slot, like the game's Selection, so that frame i can be compared with slot i
  // directly.
  std::array<Frame, SlotCount> frames{};
  std::string scoreText;
  std::string scoreHighText;
  bool scoreHighVisible = false;
};

enum class Step { Toggle, ToggleNear, PickMatch, ToggleRemoved, Done, Flip, Clear, Reset, New };

const char* Name(Step step) {
  switch (step) {
    case Step::Toggle:
      return "ToggleDie";
    case Step::ToggleNear:
      return "ToggleDie next to a picked die";
    case Step::PickMatch:
      return "ToggleDie on a die of a picked face";
    case Step::ToggleRemoved:
      return "ToggleDie on a removed die";
    case Step::Done:
      return "EvaluateSelection";
    case Step::Flip:
      return "RemoveInvalid flip";
    case Step::Clear:
      return "ClearSelection";
    case Step::Reset:
      return "ResetGame";
    case Step::New:
      return "NewGame";
  }
  return "?";
}

// The parameter seeds both the walk and the game's dice, so a failing seed can be run again. The
// two draw from separate generators: choosing a step does not shift the faces dealt.
class RandomPlay : public ::testing::TestWithParam<std::uint32_t> {
 protected:
  RandomPlay() : random_(GetParam()) {
    for (int k = 0; k < CategoryCount; ++k) {
      game.Scores[k] = ScoreEntry{"Category " + std::to_string(k), Combinations[k].Points, ""};
    }
    game.Randomize(GetParam());
  }

  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  // How often each step comes, in percent.
  Step NextStep() {
    struct Weight {
      int percent;
      Step step;
    };
    // The percentages must add up to 100 to cover every roll from 0 to 99. NextStep subtracts each
    // weight it passes: a roll of 25 becomes 15, then 5, which is below 30 and gives PickMatch.
    constexpr Weight Weights[] = {
        {10, Step::Toggle},       {10, Step::ToggleNear}, {30, Step::PickMatch},
        {5, Step::ToggleRemoved}, {20, Step::Done},       {5, Step::Flip},
        {8, Step::Clear},         {6, Step::Reset},       {6, Step::New},
    };
    int roll = Uniform(0, 99);
    for (const Weight& w : Weights) {
      if (roll < w.percent) {
        return w.step;
      }
      roll -= w.percent;
    }
    return Step::Done;
  }

  // A third of the deals and resets meet a missing picture somewhere among their 80 cells.
  bool ArmFailure() {
    if (Uniform(0, 2) != 0) {
      return false;
    }
    // The count stays within the 80 ShowDieFace calls of one full deal or reset, so the failure
    // falls inside the very next operation. A larger number would outlast it.
    view.FailShowDieFaceCall(Uniform(1, Rows * Columns));
    return true;
  }

  // Picks a die beside a picked one that shows the same face, or with nothing picked a die
  // with an equal neighbour, so that the walk often reaches a pick that scores.
  void PickMatch() {
    const int dr[] = {-1, 1, 0, 0};
    const int dc[] = {0, 0, -1, 1};
    // On true, nr and nc hold the free neighbour found, tried in the order up, down, left, right;
    // on false they hold the last cell tried and must not be used. The grid check comes first
    // because the indexing after it relies on it. Picked cells are skipped, since toggling one
    // would unpick it.
    const auto sameFaceNeighbour = [&](int row, int col, int& nr, int& nc) {
      for (int d = 0; d < 4; ++d) {
        nr = row + dr[d];
        nc = col + dc[d];
        if (IsOnGrid(nr, nc) && game.SelectedBoard[nr][nc] == 0 &&
            game.Board[nr][nc] == game.Board[row][col]) {
          return true;
        }
      }
      return false;
    };
    int nr = 0;
    int nc = 0;
    // With all five slots taken a match can still be found here; the toggle is then the refused
    // sixth pick, which the walk should meet too.
    for (const SelectionSlot& slot : game.Selection) {
      if (slot.IsOccupied() && sameFaceNeighbour(slot.Row, slot.Col, nr, nc)) {
        game.ToggleDie(nr, nc);
        return;
      }
    }
    // Reached with nothing picked, and also when no picked die has a free equal neighbour. The
    // loop above has tried every picked die, so the die toggled here is an unpicked one. After 40
    // draws without a pair the step does nothing.
    for (int tries = 0; tries < 40; ++tries) {
      const int row = Uniform(0, Rows - 1);
      const int col = Uniform(0, Columns - 1);
      // Removed cells all hold the same value, so without the first test two of them side by side
      // would count as a pair.
      if (game.Board[row][col] != RemovedDie && sameFaceNeighbour(row, col, nr, nc)) {
        game.ToggleDie(row, col);
        return;
      }
    }
  }

  // Runs one step; returns whether it raised the view's error.
  bool Run(Step step) {
    // Declared outside the try so that the handler can tell an armed failure from an unexpected
    // one.
    bool armed = false;
    try {
      switch (step) {
        case Step::Toggle:
          // Off-grid cells included: one row and column beyond every edge.
          game.ToggleDie(Uniform(-1, Rows), Uniform(-1, Columns));
          break;
        case Step::ToggleNear: {
          // The slot may be empty, and then any cell on the grid is toggled. The neighbour of a
          // picked die may be off the grid, removed or itself picked, in which case the toggle
          // unpicks it.
          const SelectionSlot& slot = game.Selection[Uniform(0, SlotCount - 1)];
          const int dr[] = {-1, 1, 0, 0};
          const int dc[] = {0, 0, -1, 1};
          const int d = Uniform(0, 3);
          if (slot.IsOccupied()) {
            game.ToggleDie(slot.Row + dr[d], slot.Col + dc[d]);
          } else {
            game.ToggleDie(Uniform(0, Rows - 1), Uniform(0, Columns - 1));
          }
          break;
        }
        case Step::PickMatch:
          PickMatch();
          break;
        case Step::ToggleRemoved:
          // Gives up after 20 draws, since there may be few removed dice or none; the step then
          // changes nothing.
          for (int tries = 0; tries < 20; ++tries) {
            const int row = Uniform(0, Rows - 1);
            const int col = Uniform(0, Columns - 1);
            if (game.Board[row][col] == RemovedDie) {
              game.ToggleDie(row, col);
              break;
            }
          }
          break;
        case Step::Done:
          game.EvaluateSelection();
          break;
        case Step::Flip:
          game.RemoveInvalid = !game.RemoveInvalid;
          break;
        case Step::Clear:
          game.ClearSelection();
          break;
        case Step::Reset:
          armed = ArmFailure();
          game.ResetGame();
          break;
        case Step::New:
          armed = ArmFailure();
          game.NewGame();
          break;
      }
    } catch (const PictureMissing&) {
      EXPECT_TRUE(armed) << "a picture failed that was not told to";
      return true;
    }
    EXPECT_FALSE(armed && (step == Step::Reset || step == Step::New))
        << "an armed failure did not happen";
    // Takes back a count that did not run out, so that it cannot strike in a later step. The
    // handler needs no such call: the count is already 0 when the view throws.
    view.FailShowDieFaceCall(0);
    return false;
  }

  // A board cell may be removed, but the dealt copy must hold a face from 1 to 6 everywhere,
  // because a reset restores the grid from it.
  void ExpectBoardAsShown() {
    for (int row = 0; row < Rows; ++row) {
      for (int col = 0; col < Columns; ++col) {
        const std::int32_t cell = game.Board[row][col];
        EXPECT_TRUE(cell == RemovedDie || (cell >= 1 && cell <= 6)) << cell;
        EXPECT_TRUE(game.SavedBoard[row][col] >= 1 && game.SavedBoard[row][col] <= 6);
      }
    }
    EXPECT_EQ(game.Board, view.Shown()) << "a cell holds another face than its picture shows";
  }

  // Rebuilds the selected grid and the count from the slots alone, then compares them with what
  // the game keeps.
  void ExpectSelectionAndFrames() {
    Grid expected{};
    std::int32_t occupied = 0;
    for (int slot = 0; slot < SlotCount; ++slot) {
      const SelectionSlot& s = game.Selection[slot];
      const ScreenView::Frame& frame = view.frames[slot];
      if (!s.IsOccupied()) {
        EXPECT_EQ(s, SelectionSlot{});
        EXPECT_FALSE(frame.visible) << "frame " << slot << " shown for an empty slot";
        continue;
      }
      ++occupied;
      // Leaves only this method, before an off-grid cell could index the grids below; the test
      // loop then stops through HasFailure.
      ASSERT_TRUE(IsOnGrid(s.Row, s.Col));
      EXPECT_EQ(expected[s.Row][s.Col], 0) << "a cell held by two slots";
      expected[s.Row][s.Col] = s.Value;
      EXPECT_EQ(s.Value, game.Board[s.Row][s.Col]) << "a picked die that is not on the grid";
      EXPECT_TRUE(frame.visible && frame.row == s.Row && frame.col == s.Col)
          << "frame " << slot << " is not on its die";
    }
    EXPECT_EQ(game.SelectionCount, occupied);
    EXPECT_EQ(game.SelectedBoard, expected);
  }

  void ExpectPoints(Step step, bool failed, const GameState& before) {
    EXPECT_EQ(view.scoreText, std::to_string(game.Score));
    // The text is compared only while shown: a new deal sets the best to 0 and hides the field
    // without rewriting it, so a hidden field may still read '35'.
    if (view.scoreHighVisible) {
      EXPECT_EQ(view.scoreHighText, std::to_string(game.ScoreHigh));
    }
    if (failed) {
      // A failed deal or reset changes no points, keeps the dealt copy and drops the selection.
      EXPECT_EQ(game.Score, before.Score);
      EXPECT_EQ(game.ScoreHigh, before.ScoreHigh);
      EXPECT_EQ(game.SavedBoard, before.SavedBoard);
      EXPECT_EQ(game.SelectionCount, 0);
      return;
    }
    switch (step) {
      case Step::New:
        EXPECT_EQ(game.Score, 0);
        EXPECT_EQ(game.ScoreHigh, 0);
        EXPECT_EQ(game.Board, game.SavedBoard);
        EXPECT_FALSE(view.scoreHighVisible);
        break;
      case Step::Reset:
        EXPECT_EQ(game.Score, 0);
        EXPECT_EQ(game.ScoreHigh, std::max(before.Score, before.ScoreHigh));
        EXPECT_EQ(game.Board, before.SavedBoard);
        EXPECT_TRUE(view.scoreHighVisible);
        break;
      case Step::Done: {
        EXPECT_EQ(game.ScoreHigh, before.ScoreHigh);
        const std::int32_t gained = game.Score - before.Score;
        // One evaluation may add the points of a single combination, not a sum of several. A gain
        // of 0 covers both a pick that stays and one thrown away without points.
        EXPECT_TRUE(gained == 0 || std::ranges::any_of(Combinations,
                                                       [&](const Combination& combination) {
                                                         return combination.Points == gained;
                                                       }))
            << gained;
        // Only picked dice leave the grid, and only all of them at once.
        const bool removed = game.Board != before.Board;
        for (int row = 0; row < Rows; ++row) {
          for (int col = 0; col < Columns; ++col) {
            if (before.SelectedBoard[row][col] != 0) {
              EXPECT_EQ(game.Board[row][col], removed ? RemovedDie : before.Board[row][col]);
            } else {
              EXPECT_EQ(game.Board[row][col], before.Board[row][col]);
            }
          }
        }
        // The reverse is not required: with RemoveInvalid on, dice may leave the grid without
        // scoring.
        if (gained != 0) {
          EXPECT_TRUE(removed) << "points scored for dice that stayed";
        }
        break;
      }
      // Toggles, the option flip and clearing must leave the points and the dealt copy alone.
      default:
        EXPECT_EQ(game.Score, before.Score);
        EXPECT_EQ(game.ScoreHigh, before.ScoreHigh);
        EXPECT_EQ(game.SavedBoard, before.SavedBoard);
        break;
    }
  }

  std::mt19937 random_;
  // Must stay declared before game, which is constructed with it; members are initialized in order
  // of declaration.
  ScreenView view;
  GameState game{view};
};

TEST_P(RandomPlay, EveryStepLeavesBoardSelectionAndPointsConsistent) {
  constexpr int StepCount = 20000;
  // The first deal may fail too; the main window's activation runs it with the same view.
  while (Run(Step::New)) {
  }
  // Deals and resets are 12 percent of the steps, about 2400 of 20000, and a third of them are
  // armed, so some 800 failures are expected, far above the minimum checked at the end.
  int failures = 0;
  int scored = 0;
  for (int i = 0; i < StepCount; ++i) {
    const Step step = NextStep();
    // Copied before the step runs, as ExpectPoints judges the step by the difference. The copy is
    // only read.
    const GameState before = game;
    const bool failed = Run(step);
    failures += failed ? 1 : 0;
    scored += game.Score > before.Score ? 1 : 0;
    ExpectBoardAsShown();
    ExpectSelectionAndFrames();
    ExpectPoints(step, failed, before);
    // Drops the recorded calls, which would otherwise pile up over the whole walk.
    view.Take();
    // Also sees the failures noted inside Run and the checks, so the walk ends at the first broken
    // step and the message names it.
    if (HasFailure()) {
      FAIL() << "seed " << GetParam() << ", step " << i << ": " << Name(step)
             << (failed ? " (a picture failed)" : "");
    }
  }
  // The walk must have reached the cases it is for.
  EXPECT_GT(failures, 50);
  EXPECT_GT(scored, 100);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlay, ::testing::Values(1u, 20231105u, 4242u));

}  // namespace
}  // namespace tessaline
