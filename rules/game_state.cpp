// SPDX-License-Identifier: MIT
#include "rules/game_state.h"

#include <string>

namespace tessaline {

namespace {

// A fair face from one 32-bit output: the top of the 64-bit product u * 6.
std::int32_t FaceFrom(std::uint32_t u) {
  return static_cast<std::int32_t>(1 + ((static_cast<std::uint64_t>(u) * 6) >> 32));
}

bool HoldsDie(std::int32_t cell) {
  return cell >= 1 && cell <= 6;
}

}  // namespace

void GameState::DealBoard() {
  // All 80 faces are drawn before the first one is shown.
  const Grid shown = Board;
  for (auto& row : Board) {
    for (auto& cell : row) {
      cell = FaceFrom(static_cast<std::uint32_t>(random_()));
    }
  }
  ShowBoard(shown);
}

void GameState::ShowBoard(const Grid& shown) {
  std::int32_t row = 0;
  std::int32_t col = 0;
  try {
    for (row = 0; row < Rows; ++row) {
      for (col = 0; col < Columns; ++col) {
        // Before the first deal there is no face to show; the pictures stay as they are.
        if (HoldsDie(Board[row][col])) {
          view_.ShowDieFace(row, col, Board[row][col]);
        }
      }
    }
  } catch (...) {
    // The failing cell and the ones after it still show what they showed before: they take
    // back those values, so that every cell holds the face its picture shows and "Done" can
    // only score what the player sees. The selection was made on the old grid: drop it.
    for (std::int32_t i = row * Columns + col; i < Rows * Columns; ++i) {
      Board[i / Columns][i % Columns] = shown[i / Columns][i % Columns];
    }
    ClearSelection();
    throw;
  }
}

void GameState::NewGame() {
  DealBoard();
  SavedBoard = Board;
  ClearSelection();
  Score = 0;
  ScoreHigh = 0;
  view_.SetScoreText("0");
  view_.SetScoreHighVisible(false);
  view_.SetScoringText("");
}

void GameState::ResetGame() {
  const Grid shown = Board;
  Board = SavedBoard;
  ShowBoard(shown);
  if (Score > ScoreHigh) {
    ScoreHigh = Score;
  }
  view_.SetScoreHighText(std::to_string(ScoreHigh));
  view_.SetScoreHighVisible(true);
  ClearSelection();
  Score = 0;
  view_.SetScoreText("0");
  view_.SetScoringText("");
}

void GameState::ClearSelection() {
  SelectedBoard = Grid{};
  Selection.fill(SelectionSlot{});
  SelectionCount = 0;
  for (std::int32_t slot = 0; slot < SlotCount; ++slot) {
    view_.HideMarker(slot);
  }
}

void GameState::ToggleDie(std::int32_t row, std::int32_t col) {
  // Only a die on the grid can be picked: an empty cell would put a face of 0 into the selection.
  if (!IsOnGrid(row, col) || !HoldsDie(Board[row][col])) {
    return;
  }

  if (SelectedBoard[row][col] != 0) {
    SelectedBoard[row][col] = 0;
    --SelectionCount;
    for (std::int32_t slot = 0; slot < SlotCount; ++slot) {
      SelectionSlot& s = Selection[slot];
      if (s.Row == row && s.Col == col) {
        s = SelectionSlot{};
        view_.HideMarker(slot);
        break;
      }
    }
    return;
  }

  if (SelectionCount >= SlotCount) {
    view_.ShowMessageBox("Invalid selection", "You cannot take more than 5 dices!",
                         MessageKind::Error);
    return;
  }

  SelectedBoard[row][col] = Board[row][col];
  ++SelectionCount;
  for (std::int32_t slot = 0; slot < SlotCount; ++slot) {
    if (!Selection[slot].IsOccupied()) {
      Selection[slot] = SelectionSlot{row, col, SelectedBoard[row][col]};
      view_.ShowMarker(slot, row, col);
      break;
    }
  }
}

}  // namespace tessaline
