// SPDX-License-Identifier: MIT
// Saves what a real X server shows of one window as a PNG file, for the real-window test.
//
//   screen_grab WINDOW_ID OUT.png            the window as it is on screen now
//   screen_grab --dealt WINDOW_ID OUT.png    waits (up to 10 s) until the main window at 120
//                                            pixels per inch shows a dealt grid, then saves it
//
// A dealt grid is told from the stored design by its bottom three rows: the design shows one pip
// in all 30 of those cells, a deal gives them varied faces. The cells are found from the top-left
// die's amber edge, then lie 52 pixels apart.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "tools/dice_art/die_pixels.h"
#include "tools/dice_art/die_style.h"

namespace {

using die_style::BodyFrom;
using die_style::IsEdge;

constexpr int Rows = 8;
constexpr int Columns = 10;
constexpr int Pitch = 52;  // design pixels from one cell to the next, at 120 per inch
// At 120 per inch a cell is as large as a die picture, which fills it.
constexpr int CellSize = die_style::PictureSize;

// The top-left corner of the first cell's picture: the first edge pixel met column by column from
// the left lies on the left side of the first die's body; scanning down the middle of that die
// meets the top side of its body.
std::optional<QPoint> FirstCell(const QImage& shot) {
  const auto firstEdgeDown = [&](int x) -> std::optional<int> {
    for (int y = 0; y < shot.height(); ++y) {
      if (IsEdge(shot.pixel(x, y))) {
        return y;
      }
    }
    return std::nullopt;
  };
  for (int x = BodyFrom; x + CellSize / 2 < shot.width(); ++x) {
    if (firstEdgeDown(x)) {
      const int left = x - BodyFrom;
      const std::optional<int> top = firstEdgeDown(left + CellSize / 2);
      if (!top || *top < BodyFrom) {
        return std::nullopt;
      }
      // The body's other two sides must be where a die's are.
      const QPoint cell(left, *top - BodyFrom);
      const int far = CellSize - 1 - BodyFrom;
      const QPoint right = cell + QPoint(far, CellSize / 2);
      const QPoint bottom = cell + QPoint(CellSize / 2, far);
      if (!shot.rect().contains(right) || !shot.rect().contains(bottom) ||
          !IsEdge(shot.pixel(right)) || !IsEdge(shot.pixel(bottom))) {
        return std::nullopt;
      }
      return cell;
    }
  }
  return std::nullopt;
}

bool ShowsADeal(const QImage& shot) {
  const std::optional<QPoint> first = FirstCell(shot);
  if (!first || first->x() + (Columns - 1) * Pitch + CellSize > shot.width() ||
      first->y() + (Rows - 1) * Pitch + CellSize > shot.height()) {
    return false;
  }
  const auto cell = [&](int row, int col) {
    return shot.copy(first->x() + col * Pitch, first->y() + row * Pitch, CellSize, CellSize);
  };
  const QImage design = cell(Rows - 3, 0);
  for (int row = Rows - 3; row < Rows; ++row) {
    for (int col = 0; col < Columns; ++col) {
      if (cell(row, col) != design) {
        return true;
      }
    }
  }
  return false;
}

QImage Grab(WId window) {
  return QGuiApplication::primaryScreen()->grabWindow(window).toImage().convertToFormat(
      QImage::Format_RGB32);
}

}  // namespace

int main(int argc, char** argv) {
  const bool dealt = argc == 4 && QString::fromLocal8Bit(argv[1]) == QLatin1String("--dealt");
  if (argc != 3 && !dealt) {
    std::fprintf(stderr, "usage: screen_grab [--dealt] WINDOW_ID OUT.png\n");
    return EXIT_FAILURE;
  }
  // Screen pixels, one to one, whatever the screen's density.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  QGuiApplication application(argc, argv);
  bool ok = false;
  const WId window = QString::fromLocal8Bit(argv[argc - 2]).toULongLong(&ok, 0);
  if (!ok) {
    std::fprintf(stderr, "screen_grab: not a window id: %s\n", argv[argc - 2]);
    return EXIT_FAILURE;
  }
  QImage shot = Grab(window);
  for (int tries = 0; dealt && !ShowsADeal(shot); ++tries) {
    if (tries == 100) {
      std::fprintf(stderr, "screen_grab: the window shows no dealt grid\n");
      return EXIT_FAILURE;
    }
    QThread::msleep(100);
    shot = Grab(window);
  }
  if (shot.isNull() || !shot.save(QString::fromLocal8Bit(argv[argc - 1]), "PNG")) {
    std::fprintf(stderr, "screen_grab: cannot save %s\n", argv[argc - 1]);
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
