// SPDX-License-Identifier: MIT
#pragma once

// What a screenshot of the real main window shows of its board, at a given density in device
// pixels, for the tests in real servers (X11 and Wayland). Every designed measure is the design
// value times density / 120, rounded in device pixels, from the client area's top-left corner;
// the board is found by its top-left cell, the first place, line by line, that shows one of the
// six faces one to one.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QtMath>
#include <array>
#include <cstring>
#include <optional>
#include <string>

#include "tools/dice_art/die_pixels.h"
#include "tools/dice_art/die_style.h"

namespace tessaline::test {

constexpr int Rows = 8;
constexpr int Columns = 10;

class Board {
 public:
  explicit Board(double density) : density_(density) {}

  int Device(int design) const { return qRound(design * density_ / 120.0); }
  QRect DeviceRect(int left, int top, int width, int height) const {
    return QRect(Device(left), Device(top), Device(width), Device(height));
  }
  // A cell and the board's white rectangle, in the client area's device pixels.
  QRect Cell(int row, int col) const { return DeviceRect(24 + 52 * col, 64 + 52 * row, 50, 50); }
  QRect Shape() const { return DeviceRect(10, 52, 545, 434); }
  // Where a picture of the die's size lies in a cell: centred, the left (top) pixel more where it
  // overhangs by an odd number.
  int PictureOffset() const { return (Device(50) - die_style::PictureSize) / 2; }

  // What a cell shows of a face's picture: the picture at its own pixel size, centred, clipped,
  // on white.
  QImage CellShowing(const QImage& picture) const {
    const QSize size = Cell(0, 0).size();
    QImage cell(size, QImage::Format_RGB32);
    cell.fill(Qt::white);
    const int offset = (size.width() - picture.width()) / 2;
    for (int y = 0; y < size.height(); ++y) {
      for (int x = 0; x < size.width(); ++x) {
        if (picture.rect().contains(x - offset, y - offset)) {
          cell.setPixel(x, y, picture.pixel(x - offset, y - offset));
        }
      }
    }
    return cell;
  }

 private:
  double density_;
};

// The face (1 to 6) whose picture the cell shows one to one, or 0.
// The face (1 to 6) whose picture `shot` shows one to one in the cell of `cellsShowing`' size at
// `at`, or 0. The middle line, where the pips are, is compared first.
inline int FaceAt(const QImage& shot, QPoint at, const std::array<QImage, 6>& cellsShowing) {
  const QSize size = cellsShowing[0].size();
  if (!shot.rect().contains(QRect(at, size))) {
    return 0;
  }
  const auto sameLine = [&](const QImage& cell, int y) {
    return std::memcmp(shot.constScanLine(at.y() + y) + at.x() * 4, cell.constScanLine(y),
                       std::size_t(size.width()) * 4) == 0;
  };
  for (int face = 1; face <= 6; ++face) {
    const QImage& cell = cellsShowing[face - 1];
    if (!sameLine(cell, size.height() / 2)) {
      continue;
    }
    bool same = true;
    for (int y = 0; y < size.height() && same; ++y) {
      same = sameLine(cell, y);
    }
    if (same) {
      return face;
    }
  }
  return 0;
}

// The client area's top-left corner: where the top-left cell lies, the first place line by line
// that shows a face one to one, less the cell's place.
inline std::optional<QPoint> FindClient(const QImage& shot, const Board& board,
                                        const std::array<QImage, 6>& cellsShowing) {
  const QSize size = cellsShowing[0].size();
  for (int y = 0; y + size.height() <= shot.height(); ++y) {
    for (int x = 0; x + size.width() <= shot.width(); ++x) {
      if (FaceAt(shot, QPoint(x, y), cellsShowing) != 0) {
        return QPoint(x, y) - board.Cell(0, 0).topLeft();
      }
    }
  }
  return std::nullopt;
}

}  // namespace tessaline::test
