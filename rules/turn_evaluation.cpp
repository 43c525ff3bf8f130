// SPDX-License-Identifier: MIT
// The "Done" button: judge the picked dice, score them or reject them.
#include <cstdint>
#include <string>

#include "rules/combination_rules.h"
#include "rules/game_state.h"

namespace tessaline {

namespace {

// Points add up in two's complement: a sum past the int32 range wraps instead of overflowing.
std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

void GameState::EvaluateSelection() {
  std::string error;

  if (SelectionCount < 2) {
    error = "You must take at least 2 dices!";
  } else if (!IsConnected(Selection, SelectedBoard)) {
    error = "The dices have to be adjacent to each other!";
  }

  if (error.empty()) {
    const Category category = FindCategory(Selection);
    if (category == NoCategory) {
      if (RemoveInvalid) {
        view_.SetScoringText("Your selection isn't a valid combination");
      } else {
        error = "Your selection isn't a valid combination!";
      }
    } else {
      const ScoreEntry& entry = Scores[category];
      view_.SetScoringText(entry.Name + ": " + std::to_string(entry.Points));
      Score = WrappingAdd(Score, entry.Points);
      view_.SetScoreText(std::to_string(Score));
    }
    if (category != NoCategory || RemoveInvalid) {
      RemoveSelectedDice();
      ClearSelection();
    }
  }

  // The box comes last, after every change to the state.
  if (!error.empty()) {
    view_.ShowMessageBox("User error", error, MessageKind::Error);
  }
}

void GameState::RemoveSelectedDice() {
  for (const SelectionSlot& slot : Selection) {
    if (slot.IsOccupied()) {
      view_.HideDie(slot.Row, slot.Col);
      Board[slot.Row][slot.Col] = RemovedDie;
    }
  }
}

}  // namespace tessaline
