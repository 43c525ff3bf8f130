// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

namespace tessaline {

enum class MessageKind { Error, Information };

// What the game rules ask of the main window. Every operation takes effect at once.
// Texts are UTF-8.
class GameView {
 public:
  virtual ~GameView() = default;

  // The cell's picture shows that face (1 to 6) and is visible.
  virtual void ShowDieFace(std::int32_t row, std::int32_t col, std::int32_t face) = 0;
  // The cell's picture is hidden: the die has left the grid.
  virtual void HideDie(std::int32_t row, std::int32_t col) = 0;
  // The frame of `slot` (0 to 4) moves onto the edges of the cell's picture and shows.
  virtual void ShowMarker(std::int32_t slot, std::int32_t row, std::int32_t col) = 0;
  virtual void HideMarker(std::int32_t slot) = 0;
  virtual void SetScoreText(const std::string& text) = 0;
  virtual void SetScoreHighText(const std::string& text) = 0;
  virtual void SetScoreHighVisible(bool visible) = 0;
  virtual void SetScoringText(const std::string& text) = 0;
  // A modal box with one OK button; returns when the player has closed it.
  virtual void ShowMessageBox(const std::string& caption, const std::string& text,
                              MessageKind kind) = 0;
};

}  // namespace tessaline
