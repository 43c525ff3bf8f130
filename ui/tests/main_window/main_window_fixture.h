// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <memory>
#include <string>

#include "pictures/testing/whole_picture.h"
#include "testsupport/qt/modal_box_answerer.h"
#include "testsupport/qt/qt_path.h"
#include "testsupport/qt/screen_density.h"
#include "testsupport/temp_dir.h"
#include "ui/app/game_application.h"
#include "ui/main_window/dice_image.h"
#include "ui/main_window/shape_widget.h"
#include "ui/main_window/tessaline.h"
#include "ui/platform/error_report.h"
#include "ui/testing/design_picture.h"

namespace tessaline::test {

// The file of a face's picture in the game's data folder.
inline std::string DiceFile(int face) {
  return "dices/dice" + std::to_string(face) + ".jpg";
}

// The three windows made as at start-up, in a temporary copy of the game's data folder.
class MainWindowTest : public ::testing::Test {
 protected:
  ~MainWindowTest() override {
    if (program) {
      program->fTessaline().hide();
    }
  }

  // Creates the windows and shows the main window, which starts the game at its first activation.
  void Start() {
    program = std::make_unique<Program>();
    Window().show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    QApplication::processEvents();
  }

  TfTessaline& Window() { return program->fTessaline(); }
  GameState& Game() { return Window().Game(); }

  template <typename T>
  T* Find(const char* name) {
    T* child = Window().findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  QAction* Entry(const char* name) { return Find<QAction>(name); }
  QLineEdit* Edit(const char* name) { return Find<QLineEdit>(name); }

  void ClickDie(int row, int col) {
    QTest::mouseClick(Window().DiceImageAt(row, col), Qt::LeftButton);
  }

  // The picture of a face as the data folder holds it.
  static QImage FacePicture(int face) {
    return LoadJpegFile(QStringLiteral("dices/dice%1.jpg").arg(face));
  }

  // What an image keeps of a 50 x 50 picture: all of it at 120 pixels per inch, its middle 40 x 40
  // in the 40 x 40 image at 96.
  static QImage AsShown(const QImage& picture) {
    EXPECT_EQ(picture.size(), QSize(50, 50));
    const int side = OnThisScreen(50, 40);
    const int margin = (50 - side) / 2;
    return picture.copy(margin, margin, side, side);
  }

  int VisibleBars() {
    int visible = 0;
    for (int slot = 0; slot < SlotCount; ++slot) {
      for (const FrameSide side : FrameSides) {
        visible += Window().Marker(slot, side)->isVisible() ? 1 : 0;
      }
    }
    return visible;
  }

  const TempDir folder{TempDir::GameWorkingDir};
  std::unique_ptr<Program> program;
};

}  // namespace tessaline::test
