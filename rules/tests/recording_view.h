// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "rules/game_view.h"
#include "rules/grid.h"

namespace tessaline::test {

// The error a ShowDieFace of the recording view raises when told to, as a missing picture does.
class PictureMissing : public std::runtime_error {
 public:
  PictureMissing() : std::runtime_error("picture missing") {}
};

// A GameView that records every call as one line of text, in order, so that a test can state the
// exact sequence of effects. It also keeps what each cell's picture shows.
class RecordingView : public GameView {
 public:
  void ShowDieFace(std::int32_t row, std::int32_t col, std::int32_t face) override {
    if (failCountdown_ > 0 && --failCountdown_ == 0) {
      throw PictureMissing();  // nothing recorded: the picture keeps what it showed
    }
    Record("ShowDieFace " + Cell(row, col) + " " + std::to_string(face));
    shown_[row][col] = face;
  }
  void HideDie(std::int32_t row, std::int32_t col) override {
    Record("HideDie " + Cell(row, col));
    shown_[row][col] = RemovedDie;
  }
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

  // Makes the n-th ShowDieFace from now (1 for the next one) throw PictureMissing, once;
  // 0 takes an armed failure back.
  void FailShowDieFaceCall(int n) { failCountdown_ = n; }

  // What each cell's picture shows after the calls so far: the face of its last ShowDieFace,
  // RemovedDie once hidden, NoDieYet before either.
  const Grid& Shown() const { return shown_; }

  // The calls since the last Take, and forgets them.
  std::vector<std::string> Take() { return std::exchange(calls_, {}); }

  static std::string Cell(std::int32_t row, std::int32_t col) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "(" + std::string at -O3.
    std::string cell = "(";
    cell += std::to_string(row);
    cell += ',';
    cell += std::to_string(col);
    cell += ')';
    return cell;
  }

 private:
  void Record(std::string call) { calls_.push_back(std::move(call)); }

  std::vector<std::string> calls_;
  Grid shown_{};
  int failCountdown_ = 0;
};

// The calls of ClearSelection: all five frames hidden, in slot order.
inline std::vector<std::string> HideAllMarkers() {
  return {"HideMarker 0", "HideMarker 1", "HideMarker 2", "HideMarker 3", "HideMarker 4"};
}

}  // namespace tessaline::test
