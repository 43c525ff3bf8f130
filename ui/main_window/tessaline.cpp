// SPDX-License-Identifier: MIT
#include "ui/main_window/tessaline.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string>

#include "files/io_error.h"
#include "pictures/picture_file.h"
#include "scoretable/read_scores.h"
#include "ui/main_window/design_pictures.h"
#include "ui/main_window/dice_image.h"
#include "ui/main_window/dice_image_accessible.h"
#include "ui/main_window/shape_widget.h"
#include "ui/platform/error_report.h"
#include "ui/platform/on_screen.h"
#include "ui/platform/tick_count.h"
#include "ui/platform/working_directory.h"
#include "ui/secondary/help.h"
#include "ui/secondary/scores.h"

namespace tessaline {

namespace {

// Why the working directory has no path, when QDir::currentPath() gives none.
std::string MissingWorkingDirectoryReason() {
  const int error = WorkingDirectoryError();
  if (error == 0) {
    return "the working directory has no path";
  }
  if (error == ENOENT) {
    return "the working directory no longer exists";  // the folder the game runs in was deleted
  }
  return std::strerror(error);
}

// The picture file of a face, in the "dices" folder of the working directory as it is now.
QString DieFacePath(std::int32_t face) {
  const QString name = QStringLiteral("dices/dice%1.jpg").arg(face);
  const QString folder = QDir::currentPath();
  if (folder.isEmpty()) {
    // An empty folder would make "/dices/dice1.jpg", a file that was never meant.
    throw IoError("Unable to open file \"" + name.toStdString() +
                  "\": " + MissingWorkingDirectoryReason());
  }
  return QDir::toNativeSeparators(folder + QLatin1Char('/') + name);
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, const QString& text) {
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

}  // namespace

TfTessaline::TfTessaline()
    : scale_(DesignScale::ForPrimaryScreen()),
      diceNames_([this](int row, int col) { return DiceImages[row][col]; }) {
  setObjectName(QStringLiteral("fTessaline"));
  InstallDiceImageAccessibility();
  BuildDesign();
  BuildMenu();
  LayOut();
  PlaceOnScreen(*this, QPoint(scale_(297), scale_(125)));
  RunGuarded([this] { FormCreate(); });
}

TfTessaline::~TfTessaline() = default;

void TfTessaline::SetScoresAndHelp(TfScores* scores, TfHelp* help) {
  scoresWindow_ = scores;
  helpWindow_ = help;
}

// The stored design: the window and its controls, in creation order, so that later controls lie
// above earlier ones.
void TfTessaline::BuildDesign() {
  setWindowTitle(QStringLiteral("Tessaline"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("ClientArea"));
  setCentralWidget(client);

  Shape1 = new ShapeWidget(Qt::white, client);
  Shape1->setObjectName(QStringLiteral("Shape1"));

  StaticText1 = new QLabel(QStringLiteral("Tessaline."), client);
  StaticText1->setObjectName(QStringLiteral("StaticText1"));
  StaticText1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

  // Before the first deal the board shows six pips in row 0 down to one pip in rows 5 to 7.
  // imDice1 to imDice80, row by row: DiceImages[row][col] is imDice(Columns * row + col + 1).
  for (int row = 0; row < Rows; ++row) {
    for (int col = 0; col < Columns; ++col) {
      auto* image = new DiceImage(client);
      image->setObjectName(QStringLiteral("imDice%1").arg(Columns * row + col + 1));
      const int face = std::max(1, 6 - row);
      pictureFaces_[row][col] = -face;
      ConnectGuarded(image, &DiceImage::clicked, this, &TfTessaline::imDiceClick, row, col);
      DiceImages[row][col] = image;
      diceNames_.FaceShown(row, col, face);
    }
  }

  edScore = MakeEdit(client, "edScore", QStringLiteral("0"));
  edScore->setAlignment(Qt::AlignCenter);
  QPalette scorePalette = edScore->palette();
  scorePalette.setColor(QPalette::Base, Qt::black);
  scorePalette.setColor(QPalette::Text, Qt::white);
  edScore->setPalette(scorePalette);
  edScore->setAccessibleName(QStringLiteral("Points"));
  edScore->setAccessibleDescription(QStringLiteral("The points of this attempt on the grid"));

  btAction = new QPushButton(QStringLiteral("Done"), client);
  btAction->setObjectName(QStringLiteral("btAction"));
  btAction->setAccessibleName(QStringLiteral("Done"));
  btAction->setAccessibleDescription(QStringLiteral("Scores the picked dice"));
  // Enter presses the button while it holds the focus, as Space does.
  btAction->setAutoDefault(true);
  ConnectGuarded(btAction, &QPushButton::clicked, this, &TfTessaline::btActionClick);

  edScoring = MakeEdit(client, "edScoring", QString());
  edScoring->setReadOnly(true);
  edScoring->setAccessibleName(QStringLiteral("Scoring"));
  edScoring->setAccessibleDescription(QStringLiteral("What the last turn scored"));
  edScoring->setFocusPolicy(Qt::ClickFocus);  // skipped by the Tab key

  edScoreHigh = MakeEdit(client, "edScoreHigh", QStringLiteral("0"));
  edScoreHigh->setAlignment(Qt::AlignCenter);
  edScoreHigh->setAccessibleName(QStringLiteral("Best points on this grid"));
  edScoreHigh->setAccessibleDescription(
      QStringLiteral("The best points of the earlier attempts on this grid"));

  // "Done" first, so that it holds the focus when the window opens.
  setTabOrder(btAction, edScore);
  setTabOrder(edScore, edScoreHigh);
  btAction->setFocus();
}

// The designed geometry and fonts at the window's scale, the board's pictures for its cells' size
// and the frame bars' places: at creation, and again when the window comes to a screen of
// another density.
void TfTessaline::LayOut() {
  setFont(scale_.Font(QApplication::font(), 18));
  Shape1->PlaceOnDevicePixels(scale_.DeviceRect(10, 52, 545, 434), scale_);
  Shape1->SetOutlineWidth(scale_.Device(1));
  StaticText1->setGeometry(scale_.Rect(10, 10, 545, 33));
  QFont titleFont = scale_.Font(font(), 20);
  titleFont.setBold(true);
  StaticText1->setFont(titleFont);
  QFont boldFont = font();
  boldFont.setBold(true);
  edScore->setGeometry(scale_.Rect(455, 10, 100, 33));
  edScore->setFont(boldFont);
  btAction->setGeometry(scale_.Rect(461, 494, 94, 33));
  edScoring->setGeometry(scale_.Rect(10, 494, 422, 33));
  edScoreHigh->setGeometry(scale_.Rect(10, 10, 100, 33));
  edScoreHigh->setFont(boldFont);

  for (int row = 0; row < Rows; ++row) {
    for (int col = 0; col < Columns; ++col) {
      DiceImage* image = DiceImages[row][col];
      image->PlaceOnDevicePixels(scale_.DeviceRect(24 + 52 * col, 64 + 52 * row, 50, 50), scale_);
      ShowPictureAgain(row, col);
    }
  }
  SizeMarkers();
  for (int slot = 0; slot < SlotCount; ++slot) {
    if (game_ != nullptr && game_->Selection[slot].IsOccupied()) {
      PlaceMarker(slot, game_->Selection[slot].Row, game_->Selection[slot].Col);
    }
  }
  ResizeToDesign();
}

// The client area has its designed size below the menu bar. Until the window is shown the menu
// bar's height is its size hint; once shown, the window grows or shrinks by what the client area
// lacks or has too much (under Wine the shown menu bar is not as high as its hint).
void TfTessaline::ResizeToDesign() {
  const QSize designed(scale_(566), scale_(532));
  if (!isVisible()) {
    resize(designed.width(), designed.height() + menuBar()->sizeHint().height());
  } else if (centralWidget()->size() != designed) {
    resize(size() + designed - centralWidget()->size());
  }
}

// The frame bars' sizes: 50 x 2 designed pixels across the top and bottom, 2 x 50 down the sides.
void TfTessaline::SizeMarkers() {
  const int t = std::max(1, scale_.Device(2));
  const int length = scale_.Device(50);
  for (int slot = 0; slot < SlotCount; ++slot) {
    for (const FrameSide side : FrameSides) {
      if (ShapeWidget* bar = Markers[slot][side]) {
        const bool across = side == TopSide || side == BottomSide;
        bar->PlaceOnDevicePixels(QRect(0, 0, across ? length : t, across ? t : length), scale_);
      }
    }
  }
}

// The picture that a cell shows, decoded again for its cell's size: the stored design's, or the
// face's file. A file that can no longer be read leaves the cell with what it showed; an error
// box in the middle of a move to another screen would serve nobody, and the next deal reports it.
void TfTessaline::ShowPictureAgain(int row, int col) {
  DiceImage* image = DiceImages[row][col];
  const int face = pictureFaces_[row][col];
  const QSize cell = image->DeviceRect().size();
  try {
    image->SetPicture(face < 0 ? DesignPicturePart(-face, cell)
                               : LoadPicture(DieFacePath(face), cell));
  } catch (const std::exception&) {
    image->SetPicture(image->Picture());
  }
}

// Follows the density of the screen that the shown window is on. Once shown, the client area
// gets its designed size, whatever the menu bar's height became.
void TfTessaline::FollowScreenDensity() {
  if (screenFollower_.Follow(*this)) {
    QMetaObject::invokeMethod(
        this, [this] { ResizeToDesign(); }, Qt::QueuedConnection);
  }
}

void TfTessaline::Rescale() {
  const DesignScale scale = DesignScale::ForScreen(windowHandle()->screen());
  if (scale == scale_) {
    return;
  }
  scale_ = scale;
  LayOut();
  // On Windows the move to a monitor of another DPI ends with Qt giving the window the size that
  // Windows suggests, its old size times the change of DPI, after the screen change that brought
  // this layout: the designed size is given again once that is done.
  QMetaObject::invokeMethod(
      this, [this] { ResizeToDesign(); }, Qt::QueuedConnection);
}

void TfTessaline::BuildMenu() {
  QMenuBar* mMenu = menuBar();
  mMenu->setObjectName(QStringLiteral("mMenu"));
  mMenu->setFont(QApplication::font());

  const auto addEntry = [this](QMenu* menu, const char* name, const QString& text,
                               void (TfTessaline::*handler)()) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    ConnectGuarded(action, &QAction::triggered, this, handler);
    return action;
  };

  QMenu* mGame = mMenu->addMenu(QStringLiteral("Game"));
  mGame->setObjectName(QStringLiteral("mGame"));
  mGameNew = addEntry(mGame, "mGameNew", QStringLiteral("New"), &TfTessaline::mGameNewClick);
  mGameReset =
      addEntry(mGame, "mGameReset", QStringLiteral("Reset"), &TfTessaline::mGameResetClick);
  mGameExit = addEntry(mGame, "mGameExit", QStringLiteral("Exit"), &TfTessaline::mGameExitClick);

  QMenu* mOptions = mMenu->addMenu(QStringLiteral("Options"));
  mOptions->setObjectName(QStringLiteral("mOptions"));
  mOptionsRemove =
      addEntry(mOptions, "mOptionsRemove", QStringLiteral("Remove invalid combinations"),
               &TfTessaline::mOptionsRemoveClick);
  mOptionsRemove->setCheckable(true);
  mOptionsRemove->setChecked(true);

  QMenu* mHelp = mMenu->addMenu(QStringLiteral("Help"));
  mHelp->setObjectName(QStringLiteral("mHelp"));
  mHelpHelp = addEntry(mHelp, "mHelpHelp", QStringLiteral("Help"), &TfTessaline::mHelpHelpClick);
  mHelpScores =
      addEntry(mHelp, "mHelpScores", QStringLiteral("Scores"), &TfTessaline::mHelpScoresClick);
  mHelpAbout =
      addEntry(mHelp, "mHelpAbout", QStringLiteral("About"), &TfTessaline::mHelpAboutClick);
}

void TfTessaline::FormCreate() {
  // DiceImages already holds the images: the stored design makes each one in its cell.

  // The frame bars, made after every designed control so that they lie above the images. They
  // let clicks through to the die below.
  for (int slot = 0; slot < SlotCount; ++slot) {
    for (const FrameSide side : FrameSides) {
      auto* bar = new ShapeWidget(Qt::black, centralWidget());
      bar->setObjectName(QStringLiteral("Marker%1Side%2").arg(slot).arg(side));
      bar->setAttribute(Qt::WA_TransparentForMouseEvents);
      bar->hide();
      Markers[slot][side] = bar;
    }
  }
  SizeMarkers();

  game_ = std::make_unique<GameState>(*this);
  FirstActivation = true;
}

bool TfTessaline::event(QEvent* event) {
  const bool handled = QMainWindow::event(event);
  if (event->type() == QEvent::Show) {
    FollowScreenDensity();
  }
  if (event->type() == QEvent::WindowActivate) {
    // Run from the event loop rather than inside the platform's activation: the first activation
    // may open modal boxes, and no nested event loop should run within a window being shown.
    QMetaObject::invokeMethod(
        this, [this] { RunGuarded([this] { FormActivate(); }); }, Qt::QueuedConnection);
  }
  return handled;
}

void TfTessaline::FormActivate() {
  if (!FirstActivation) {
    return;
  }
  // Cleared before anything can open a box: the activation after the box closes does nothing.
  FirstActivation = false;

  const std::string error =
      ReadScores(game_->Scores, [this](Category category, const std::string& text) {
        if (scoresWindow_ != nullptr) {
          scoresWindow_->ShowCategoryPoints(category, QString::fromStdString(text));
        }
      });
  if (!error.empty()) {
    ShowMessageBox("File error", error, MessageKind::Error);
    EndProgram();
  }
  game_->Randomize(TickCount());
  mGameNew->trigger();
}

void TfTessaline::closeEvent(QCloseEvent* event) {
  QMainWindow::closeEvent(event);
  // Closing the main window ends the program, whatever other window is still open.
  QCoreApplication::quit();
}

void TfTessaline::imDiceClick(int row, int col) {
  game_->ToggleDie(row, col);
}

void TfTessaline::btActionClick() {
  game_->EvaluateSelection();
}

void TfTessaline::mGameNewClick() {
  game_->NewGame();
}

void TfTessaline::mGameResetClick() {
  game_->ResetGame();
}

void TfTessaline::mGameExitClick() {
  close();
}

void TfTessaline::mOptionsRemoveClick() {
  // The menu entry has already flipped its check mark; the option follows it.
  game_->RemoveInvalid = mOptionsRemove->isChecked();
}

void TfTessaline::mHelpHelpClick() {
  if (helpWindow_ != nullptr) {
    helpWindow_->Toggle();
  }
}

void TfTessaline::mHelpScoresClick() {
  if (scoresWindow_ != nullptr) {
    scoresWindow_->Toggle();
  }
}

void TfTessaline::mHelpAboutClick() {
  ShowMessageBox("About \"Tessaline\"",
                 "Vorquill-based dice game for 1 player.\r\n\r\nVersion 1.0, May 2023",
                 MessageKind::Information);
}

void TfTessaline::ShowDieFace(std::int32_t row, std::int32_t col, std::int32_t face) {
  // Read and decoded anew every time; on failure the image keeps its picture and visibility.
  DiceImage* image = DiceImages[row][col];
  image->SetPicture(LoadPicture(DieFacePath(face), image->DeviceRect().size()));
  pictureFaces_[row][col] = face;
  image->show();
  diceNames_.FaceShown(row, col, face);
}

void TfTessaline::HideDie(std::int32_t row, std::int32_t col) {
  DiceImages[row][col]->hide();
  diceNames_.Removed(row, col);
}

void TfTessaline::ShowMarker(std::int32_t slot, std::int32_t row, std::int32_t col) {
  PlaceMarker(slot, row, col);
  diceNames_.Picked(slot, row, col);
}

void TfTessaline::PlaceMarker(int slot, int row, int col) {
  // In device pixels, where the image and the bars lie on whole pixels.
  const QRect image = DiceImages[row][col]->DeviceRect();
  const int t = Markers[slot][TopSide]->DeviceRect().height();
  std::array<QPoint, FrameSides.size()> corners;
  corners[TopSide] = image.topLeft();
  corners[BottomSide] = QPoint(image.x(), image.y() + image.height() - t);
  corners[LeftSide] = image.topLeft();
  corners[RightSide] = QPoint(image.x() + image.width() - t, image.y());
  for (const FrameSide side : FrameSides) {
    ShapeWidget* bar = Markers[slot][side];
    bar->PlaceOnDevicePixels(QRect(corners[side], bar->DeviceRect().size()), scale_);
    bar->show();
  }
}

void TfTessaline::HideMarker(std::int32_t slot) {
  for (ShapeWidget* bar : Markers[slot]) {
    bar->hide();
  }
  diceNames_.Unpicked(slot);
}

void TfTessaline::SetScoreText(const std::string& text) {
  edScore->setText(QString::fromStdString(text));
}

void TfTessaline::SetScoreHighText(const std::string& text) {
  edScoreHigh->setText(QString::fromStdString(text));
}

void TfTessaline::SetScoreHighVisible(bool visible) {
  edScoreHigh->setVisible(visible);
}

void TfTessaline::SetScoringText(const std::string& text) {
  edScoring->setText(QString::fromStdString(text));
}

void TfTessaline::ShowMessageBox(const std::string& caption, const std::string& text,
                                 MessageKind kind) {
  const QMessageBox::Icon icon =
      kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::Information;
  QMessageBox box(icon, QString::fromStdString(caption), QString::fromStdString(text),
                  QMessageBox::Ok, this);
  box.setDefaultButton(QMessageBox::Ok);
  box.exec();
}

}  // namespace tessaline
