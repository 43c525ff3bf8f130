// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <random>

#include "rules/game_view.h"
#include "rules/grid.h"
#include "rules/score_table.h"
#include "rules/selection.h"

namespace tessaline {

// The whole state of one game: the grid now and as dealt, the picked dice, the points of the
// running attempt and the best points on this grid. Every visible effect goes through the view.
class GameState {
 public:
  explicit GameState(GameView& view) : view_(view) {}

  // Seeds the game's one random generator; later deals go on with its sequence.
  void Randomize(std::uint32_t seed) { random_.seed(seed); }

  // Deals a new grid and starts a new attempt; the best points are forgotten.
  void NewGame();
  // Puts the dealt grid back and starts a new attempt; the best points are kept and shown.
  void ResetGame();
  // Picks the die in (row, col), or unpicks it when it is picked.
  void ToggleDie(std::int32_t row, std::int32_t col);
  // Empties the selection and hides all five frames.
  void ClearSelection();
  // The "Done" button: scores, throws away or refuses the picked dice.
  void EvaluateSelection();

  Grid Board{};                // faces 1 to 6, RemovedDie, or NoDieYet before the first deal
  Grid SavedBoard{};           // the grid as the last NewGame dealt it
  Grid SelectedBoard{};        // the face of each picked die, 0 elsewhere
  SelectionSlots Selection{};  // the picked dice, one per slot
  std::int32_t SelectionCount = 0;
  std::int32_t Score = 0;      // points of the running attempt
  std::int32_t ScoreHigh = 0;  // best Score of the earlier attempts on this grid
  bool RemoveInvalid = true;   // throw away a connected pick that forms no combination
  ScoreTable Scores{};         // filled once at start-up, read only afterwards

 private:
  void DealBoard();
  // Shows every die of Board over a grid that showed `shown`. When a picture fails, Board is
  // left holding what each picture shows, the selection is cleared and the error goes on; the
  // points and SavedBoard are not touched.
  void ShowBoard(const Grid& shown);
  void RemoveSelectedDice();

  GameView& view_;
  std::mt19937 random_;
};

}  // namespace tessaline
