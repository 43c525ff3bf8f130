#pragma once

#include <string>
#include <utility>
#include <vector>

#include "rules/game_view.h"

namespace tessaline::testing {

// A GameView that records every call as one line of text, in order, so that a test can state the
// exact sequence of effects.
class RecordingView : public GameView {
 public:
  void ShowDieFace(std::int32_t row, std::int32_t col, std::int32_t face) override {
    Record("ShowDieFace " + Cell(row, col) + " " + std::to_string(face));
  }
  void HideDie(std::int32_t row, std::int32_t col) override { Record("HideDie " + Cell(row, col)); }
  void ShowMarker(std::int32_t slot, std::int32_t row, std::int32_t col) override {
    Record("ShowMarker " + std::to_string(slot) + " " + Cell(row, col));
  }
  void HideMarker(std::int32_t slot) override { Record("HideMarker " + std::to_string(slot)); }
  void SetScoreText(const std::string& text) override { Record("SetScoreText '" + text + "'"); }
  void SetScoreHighText(const std::string& text) override {
    Record("SetScoreHighText '" + text + "'");
  }
  void SetScoreHighVisible(bool visible) override {
    Record(std::string("SetScoreHighVisible ") + (visible ? "true" : "false"));
  }
  void SetScoringText(const std::string& text) override { Record("SetScoringText '" + text + "'"); }
  void ShowMessageBox(const std::string& caption, const std::string& text,
                      MessageKind kind) override {
    Record("ShowMessageBox '" + caption + "' '" + text + "' " +
           (kind == MessageKind::Error ? "error" : "information"));
  }

  // The calls since the last Take, and forgets them.
  std::vector<std::string> Take() { return std::exchange(calls_, {}); }

  static std::string Cell(std::int32_t row, std::int32_t col) {
    return "(" + std::to_string(row) + "," + std::to_string(col) + ")";
  }

 private:
  void Record(std::string call) { calls_.push_back(std::move(call)); }

  std::vector<std::string> calls_;
};

// The calls of ClearSelection: all five frames hidden, in slot order.
inline std::vector<std::string> HideAllMarkers() {
  return {"HideMarker 0", "HideMarker 1", "HideMarker 2", "HideMarker 3", "HideMarker 4"};
}

}  // namespace tessaline::testing
