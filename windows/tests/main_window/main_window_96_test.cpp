// The main window on a 96 pixels per inch screen: everything scaled by 0.8, and every frame still
// lies on the edges of its picture, inside it.
#include <QPushButton>

#include "windows/tests/main_window/main_window_fixture.h"

namespace {

using tessaline::Columns;
using tessaline::Rows;

TEST_F(MainWindowTest, WindowControlsAndFontsScaleByFourFifths) {
  Start();
  // Each number is the designed one times 0.8, rounded to the nearest: a client area of 566 x 532
  // gives 452.8 x 425.6, so 453 x 426.
  EXPECT_EQ(Window().centralWidget()->size(), QSize(453, 426));
  EXPECT_EQ(Window().pos(), QPoint(238, 100));
  EXPECT_EQ(Find<QWidget>("Shape1")->geometry(), QRect(8, 42, 436, 347));
  EXPECT_EQ(Find<QWidget>("btAction")->geometry(), QRect(369, 395, 75, 26));
  EXPECT_EQ(Find<QWidget>("imDice1")->geometry(), QRect(19, 51, 40, 40));
  EXPECT_EQ(Find<QWidget>("imDice80")->geometry(), QRect(394, 342, 40, 40));
  // Font sizes round the same way: 18 gives 14.4, so 14, while 20 gives exactly 16.
  EXPECT_EQ(Window().font().pixelSize(), 14);
  EXPECT_EQ(Find<QWidget>("StaticText1")->font().pixelSize(), 16);
}

TEST_F(MainWindowTest, EveryFrameLiesOnTheEdgesOfItsPicture) {
  Start();
  for (int row = 0; row < Rows; ++row) {
    for (int col = 0; col < Columns; ++col) {
      const QRect image = Window().DiceImageAt(row, col)->geometry();
      // Picks take the slots in reading order, five to a round: die (1, 7) is number 17, so slot
      // 2.
      const int slot = (row * Columns + col) % 5;
      // Fill the slots in turn so that every slot's bars are placed somewhere.
      if (Game().SelectionCount == 5) {
        // Emptying the selection makes the next pick start at slot 0 again, as `slot` expects.
        Game().ClearSelection();
      }
      ClickDie(row, col);
      // Stops here if the pick went to another slot, since the bars read below would then frame
      // another die.
      ASSERT_EQ(Game().Selection[slot].Row, row);
      const QRect top = Window().Marker(slot, 0)->geometry();
      const QRect bottom = Window().Marker(slot, 1)->geometry();
      const QRect left = Window().Marker(slot, 2)->geometry();
      const QRect right = Window().Marker(slot, 3)->geometry();
      const QString at = QStringLiteral("%1,%2").arg(row).arg(col);
      EXPECT_EQ(top, QRect(image.left(), image.top(), image.width(), 2)) << at.toStdString();
      // QRect's bottom() is the last row inside the rectangle, so a bar two pixels high starts one
      // row above it: an image over rows 51 to 90 has its bar on 89 and 90. The right bar follows
      // the same rule.
      EXPECT_EQ(bottom, QRect(image.left(), image.bottom() - 1, image.width(), 2))
          << at.toStdString();
      EXPECT_EQ(left, QRect(image.left(), image.top(), 2, image.height())) << at.toStdString();
      EXPECT_EQ(right, QRect(image.right() - 1, image.top(), 2, image.height()))
          << at.toStdString();
      for (int side = 0; side < 4; ++side) {
        EXPECT_TRUE(image.contains(Window().Marker(slot, side)->geometry())) << at.toStdString();
        EXPECT_TRUE(Window().Marker(slot, side)->isVisible()) << at.toStdString();
      }
    }
  }
}

TEST_F(MainWindowTest, ALargerPictureIsClippedAroundItsCentre) {
  Start();
  // A 50 x 50 picture in a 40 x 40 image: its middle 40 x 40 shows, unscaled.
  QWidget* image = Window().DiceImageAt(0, 0);
  // Grabbing paints the widget, so the loop below checks the drawn pixels and not only the stored
  // picture.
  const QImage shot = image->grab().toImage();
  const QImage picture = FacePicture(Game().Board[0][0]);
  ASSERT_EQ(shot.size(), QSize(40, 40));
  // The margin is (50 - 40) / 2 = 5 on each side, so columns and rows 5 to 44 remain.
  EXPECT_EQ(Window().DiceImageAt(0, 0)->Picture(), picture.copy(5, 5, 40, 40));
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) {
      ASSERT_EQ(shot.pixel(x, y), picture.pixel(x + 5, y + 5)) << x << "," << y;
    }
  }
}

}  // namespace
