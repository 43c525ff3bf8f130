// SPDX-License-Identifier: MIT
// The main window on screens where Qt applies a device pixel ratio besides the logical DPI, as a
// Wayland output's scale, QT_SCALE_FACTOR and QT_SCREEN_SCALE_FACTORS make it: every designed
// measure is scaled by the density in device pixels (logical DPI times the ratio) and rounded in
// device pixels, each die picture shows one picture pixel per device pixel, centred in its cell and
// clipped, and the board's outline and the frame bars lie whole on device pixels. CTest names the
// density in device pixels in TESSALINE_SCREEN_DPI; the screens' ratios are 1, 1.25, 1.5 and 2.
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QtMath>
#include <string>

#include "ui/tests/main_window/main_window_fixture.h"

namespace tessaline {

using namespace tessaline::test;

namespace {

class DevicePixelsTest : public MainWindowTest {
 protected:
  static double Density() { return qEnvironmentVariableIntValue("TESSALINE_SCREEN_DPI"); }
  static double Ratio() { return QGuiApplication::primaryScreen()->devicePixelRatio(); }
  // A designed measure in device pixels.
  static int Device(int design) { return qRound(design * Density() / 120.0); }
  static QRect DeviceRect(int left, int top, int width, int height) {
    return QRect(Device(left), Device(top), Device(width), Device(height));
  }

  // The window in device pixels, as the screen shows it.
  QImage Shot() {
    const QPixmap pixmap = Window().grab();
    EXPECT_EQ(pixmap.devicePixelRatio(), Ratio());
    return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
  }
  // The client area's top-left corner in the window's device pixels.
  QPoint ClientOrigin() {
    const QPoint logical = Window().centralWidget()->mapTo(&Window(), QPoint(0, 0));
    return QPoint(qRound(logical.x() * Ratio()), qRound(logical.y() * Ratio()));
  }
  QRect Cell(int row, int col) {
    return DeviceRect(24 + 52 * col, 64 + 52 * row, 50, 50).translated(ClientOrigin());
  }

  // What a cell of `size` shows of a picture: the picture at its own pixel size, centred (the
  // left or top pixel more where the picture overhangs by an odd number), clipped, on white.
  static QImage CellShowing(const QImage& picture, QSize size) {
    QImage cell(size, QImage::Format_RGB32);
    cell.fill(Qt::white);
    const int left = (size.width() - picture.width()) / 2;
    const int top = (size.height() - picture.height()) / 2;
    for (int y = 0; y < size.height(); ++y) {
      for (int x = 0; x < size.width(); ++x) {
        if (picture.rect().contains(x - left, y - top)) {
          cell.setPixel(x, y, picture.pixel(x - left, y - top));
        }
      }
    }
    return cell;
  }

  // The rows (or columns) of `shot` in `band` that are black over the whole band.
  static bool AllBlack(const QImage& shot, const QRect& band) {
    for (int y = band.top(); y <= band.bottom(); ++y) {
      for (int x = band.left(); x <= band.right(); ++x) {
        if (!shot.rect().contains(x, y) || QColor(shot.pixel(x, y)) != Qt::black) {
          return false;
        }
      }
    }
    return true;
  }
  static bool NoneBlack(const QImage& shot, const QRect& band) {
    for (int y = band.top(); y <= band.bottom(); ++y) {
      for (int x = band.left(); x <= band.right(); ++x) {
        if (QColor(shot.pixel(x, y)) == Qt::black) {
          return false;
        }
      }
    }
    return true;
  }
};

TEST_F(DevicePixelsTest, TheScreenHasTheDensityTheTestIsFor) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(qRound(screen->logicalDotsPerInch() * screen->devicePixelRatio()), Density());
}

TEST_F(DevicePixelsTest, WindowAndControlsAreScaledByTheDensityInDevicePixels) {
  Start();
  // Qt sizes windows in whole logical pixels: the client area is the nearest it can make.
  const QSize client = Window().centralWidget()->size();
  EXPECT_EQ(client, QSize(qRound(Device(566) / Ratio()), qRound(Device(532) / Ratio())));
  EXPECT_LE(qAbs(client.width() * Ratio() - Device(566)), Ratio() / 2);
  EXPECT_LE(qAbs(client.height() * Ratio() - Device(532)), Ratio() / 2);
  EXPECT_EQ(Window().font().pixelSize(), qRound(Device(18) / Ratio()));
  EXPECT_EQ(Find<QWidget>("btAction")->geometry().topLeft(),
            QPoint(qRound(Device(461) / Ratio()), qRound(Device(494) / Ratio())));
  // The board's widgets hold their rectangles in device pixels, and cover them.
  const auto onDevicePixels = [](const DevicePlacedWidget* widget, const QRect& device) {
    EXPECT_EQ(widget->DeviceRect(), device) << widget->objectName().toStdString();
    const QRect covered(QPoint(qFloor(device.left() / Ratio()), qFloor(device.top() / Ratio())),
                        QPoint(qCeil((device.right() + 1) / Ratio()) - 1,
                               qCeil((device.bottom() + 1) / Ratio()) - 1));
    EXPECT_EQ(widget->geometry(), covered) << widget->objectName().toStdString();
  };
  onDevicePixels(Find<ShapeWidget>("Shape1"), DeviceRect(10, 52, 545, 434));
  for (int row = 0; row < Rows; ++row) {
    for (int col = 0; col < Columns; ++col) {
      onDevicePixels(Window().DiceImageAt(row, col),
                     DeviceRect(24 + 52 * col, 64 + 52 * row, 50, 50));
    }
  }
}

TEST_F(DevicePixelsTest, EveryCellShowsItsPictureOneToOne) {
  Start();
  const QImage shot = Shot();
  int matched = 0;
  for (int row = 0; row < Rows; ++row) {
    for (int col = 0; col < Columns; ++col) {
      const QRect cell = Cell(row, col);
      const QImage expected = CellShowing(FacePicture(Game().Board[row][col]), cell.size());
      const bool same = shot.copy(cell) == expected;
      EXPECT_TRUE(same) << "cell " << row << "," << col << " at " << cell.x() << "," << cell.y();
      matched += same ? 1 : 0;
    }
  }
  EXPECT_EQ(matched, Rows * Columns);
}

TEST_F(DevicePixelsTest, TheBoardsOutlineIsWholeOnAllFourSides) {
  Start();
  const QImage shot = Shot();
  const QRect board = DeviceRect(10, 52, 545, 434).translated(ClientOrigin());
  const int width = std::max(1, Device(1));
  const struct {
    const char* side;
    QRect outline;  // the outline's pixels on this side
    QRect outside;  // the line of pixels just outside it
    QRect inside;   // the line just inside it, white along the gap before the first die
  } sides[] = {
      {"top", QRect(board.left(), board.top(), board.width(), width),
       QRect(board.left(), board.top() - 1, board.width(), 1),
       QRect(board.left() + width, board.top() + width, board.width() - 2 * width, 1)},
      {"bottom", QRect(board.left(), board.bottom() + 1 - width, board.width(), width),
       QRect(board.left(), board.bottom() + 1, board.width(), 1),
       QRect(board.left() + width, board.bottom() - width, board.width() - 2 * width, 1)},
      {"left", QRect(board.left(), board.top(), width, board.height()),
       QRect(board.left() - 1, board.top(), 1, board.height()),
       QRect(board.left() + width, board.top() + width, 1, board.height() - 2 * width)},
      {"right", QRect(board.right() + 1 - width, board.top(), width, board.height()),
       QRect(board.right() + 1, board.top(), 1, board.height()),
       QRect(board.right() - width, board.top() + width, 1, board.height() - 2 * width)},
  };
  for (const auto& side : sides) {
    EXPECT_TRUE(AllBlack(shot, side.outline)) << side.side;
    EXPECT_TRUE(NoneBlack(shot, side.outside)) << side.side;
    EXPECT_TRUE(NoneBlack(shot, side.inside)) << side.side;
  }
}

TEST_F(DevicePixelsTest, APickedDiesFrameLiesOnItsCellsEdges) {
  Start();
  ClickDie(7, 9);
  ClickDie(3, 6);
  QApplication::processEvents();
  const QImage shot = Shot();
  const int t = Device(2);
  for (const QPoint at : {QPoint(9, 7), QPoint(6, 3)}) {
    const QRect cell = Cell(at.y(), at.x());
    const std::string where = std::to_string(at.y()) + "," + std::to_string(at.x());
    EXPECT_TRUE(AllBlack(shot, QRect(cell.left(), cell.top(), cell.width(), t))) << where;
    EXPECT_TRUE(AllBlack(shot, QRect(cell.left(), cell.bottom() + 1 - t, cell.width(), t)))
        << where;
    EXPECT_TRUE(AllBlack(shot, QRect(cell.left(), cell.top(), t, cell.height()))) << where;
    EXPECT_TRUE(AllBlack(shot, QRect(cell.right() + 1 - t, cell.top(), t, cell.height()))) << where;
    // Inside the bars the picture shows as it did, and nothing of the frame lies outside.
    const QRect within = cell.adjusted(t, t, -t, -t);
    const QImage picture = CellShowing(FacePicture(Game().Board[at.y()][at.x()]), cell.size());
    EXPECT_EQ(shot.copy(within), picture.copy(within.translated(-cell.topLeft()))) << where;
    EXPECT_TRUE(NoneBlack(shot, QRect(cell.left() - 1, cell.top(), 1, cell.height()))) << where;
    EXPECT_TRUE(NoneBlack(shot, QRect(cell.left(), cell.bottom() + 1, cell.width(), 1))) << where;
  }
}

}  // namespace

}  // namespace tessaline
