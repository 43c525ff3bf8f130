// SPDX-License-Identifier: MIT
#pragma once

#include <QMainWindow>
#include <array>
#include <memory>

#include "rules/game_state.h"
#include "rules/game_view.h"
#include "ui/main_window/dice_names.h"
#include "ui/platform/design_scale.h"
#include "ui/platform/screen_follower.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tessaline {

class DiceImage;
class ShapeWidget;
class TfHelp;
class TfScores;

// The sides of a selection frame, one bar each, in the order that ShowMarker places them.
enum FrameSide : int { TopSide, BottomSide, LeftSide, RightSide };
inline constexpr std::array<FrameSide, 4> FrameSides = {TopSide, BottomSide, LeftSide, RightSide};

// The main window: the 80 dice, the selection frames, the points fields, "Done" and the menus.
// It turns clicks into calls of the game rules and carries out what the rules ask of the screen.
class TfTessaline : public QMainWindow, public GameView {
 public:
  TfTessaline();
  ~TfTessaline() override;

  // The secondary windows exist only after the main window; start-up hands them over.
  void SetScoresAndHelp(TfScores* scores, TfHelp* help);

  GameState& Game() { return *game_; }
  DiceImage* DiceImageAt(int row, int col) const { return DiceImages[row][col]; }
  ShapeWidget* Marker(int slot, FrameSide side) const { return Markers[slot][side]; }

  // GameView
  void ShowDieFace(std::int32_t row, std::int32_t col, std::int32_t face) override;
  void HideDie(std::int32_t row, std::int32_t col) override;
  void ShowMarker(std::int32_t slot, std::int32_t row, std::int32_t col) override;
  void HideMarker(std::int32_t slot) override;
  void SetScoreText(const std::string& text) override;
  void SetScoreHighText(const std::string& text) override;
  void SetScoreHighVisible(bool visible) override;
  void SetScoringText(const std::string& text) override;
  void ShowMessageBox(const std::string& caption, const std::string& text,
                      MessageKind kind) override;

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildDesign();
  void BuildMenu();
  void LayOut();
  void ResizeToDesign();
  void SizeMarkers();
  void ShowPictureAgain(int row, int col);
  void FollowScreenDensity();
  void Rescale();
  // Moves the bars of the slot's frame onto the edges of the cell's image and shows them.
  void PlaceMarker(int slot, int row, int col);
  void FormCreate();
  void FormActivate();

  // imDice1Click to imDice80Click: a click on the image of cell (row, col).
  void imDiceClick(int row, int col);
  void btActionClick();
  void mGameNewClick();
  void mGameResetClick();
  void mGameExitClick();
  void mOptionsRemoveClick();
  void mHelpHelpClick();
  void mHelpScoresClick();
  void mHelpAboutClick();

  // The controls, the handlers above, DiceImages, Markers and FirstActivation carry the names
  // that the window's design gives them; the members the program adds are named lowerCamelCase_.
  ShapeWidget* Shape1 = nullptr;
  QLabel* StaticText1 = nullptr;
  QLineEdit* edScore = nullptr;
  QPushButton* btAction = nullptr;
  QLineEdit* edScoring = nullptr;
  QLineEdit* edScoreHigh = nullptr;

  QAction* mGameNew = nullptr;
  QAction* mGameReset = nullptr;
  QAction* mGameExit = nullptr;
  QAction* mOptionsRemove = nullptr;
  QAction* mHelpHelp = nullptr;
  QAction* mHelpScores = nullptr;
  QAction* mHelpAbout = nullptr;

  // The designed images imDice1 to imDice80, by cell.
  std::array<std::array<DiceImage*, Columns>, Rows> DiceImages{};
  std::array<std::array<ShapeWidget*, FrameSides.size()>, SlotCount> Markers{};
  bool FirstActivation = false;

  DesignScale scale_;
  // What each cell shows, to decode it again for another density: the face of the picture file,
  // or minus the face of the stored design's picture.
  std::array<std::array<int, Columns>, Rows> pictureFaces_{};
  ScreenFollower screenFollower_{[this] { Rescale(); }};
  // The dice's accessible names, following what the game view operations show.
  DiceNames diceNames_;
  std::unique_ptr<GameState> game_;
  TfScores* scoresWindow_ = nullptr;
  TfHelp* helpWindow_ = nullptr;
};

}  // namespace tessaline
