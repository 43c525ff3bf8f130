// SPDX-License-Identifier: MIT
// Checks a screenshot of the real main window, taken from the server (X11) or the compositor
// (Wayland), at a density in device pixels:
//
//   board_check SHOT.png DENSITY DICE_FOLDER [--window RATIO]
//
// It finds the board, then checks that each of the 80 cells shows one of the six faces'
// pictures (DICE_FOLDER/diceN.jpg, decoded as the game decodes them) one picture pixel per device
// pixel, centred in the cell and clipped; that the grid is dealt (not the stored design, six pips
// in row 0 down to one in rows 5 to 7); and that the board's outline, max(1, round(density / 120))
// pixels wide, is whole on all four sides, with no black just outside or inside it. With
// --window the shot is the window itself, menu bar included, at that device pixel ratio: its
// client area must be the designed 566 x 532 at that density (at a ratio above 1 within the one
// device pixel by which Qt's whole logical pixels may miss it). Prints the figures; ends with 1
// when any check fails.
#include <QColor>
#include <QImage>
#include <QString>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "pictures/testing/whole_picture.h"
#include "ui/tests/real_x/board_shot.h"

namespace {

using tessaline::test::Board;
using tessaline::test::Columns;
using tessaline::test::FaceAt;
using tessaline::test::FindClient;
using tessaline::test::Rows;

bool AllBlack(const QImage& shot, const QRect& band) {
  if (!shot.rect().contains(band)) {
    return false;
  }
  for (int y = band.top(); y <= band.bottom(); ++y) {
    for (int x = band.left(); x <= band.right(); ++x) {
      if (QColor(shot.pixel(x, y)) != Qt::black) {
        return false;
      }
    }
  }
  return true;
}

bool NoneBlack(const QImage& shot, const QRect& band) {
  const QRect inside = band & shot.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      if (QColor(shot.pixel(x, y)) == Qt::black) {
        return false;
      }
    }
  }
  return true;
}

// The side's outline is `width` lines of black, with none just outside and just inside it.
bool WholeSide(const QImage& shot, const QRect& board, int width, const char* side) {
  const QRect b = board;
  const int w = width;
  QRect outline, outside, inside;
  switch (side[0]) {
    case 't':
      outline = QRect(b.left(), b.top(), b.width(), w);
      outside = QRect(b.left(), b.top() - 1, b.width(), 1);
      inside = QRect(b.left() + w, b.top() + w, b.width() - 2 * w, 1);
      break;
    case 'b':
      outline = QRect(b.left(), b.bottom() + 1 - w, b.width(), w);
      outside = QRect(b.left(), b.bottom() + 1, b.width(), 1);
      inside = QRect(b.left() + w, b.bottom() - w, b.width() - 2 * w, 1);
      break;
    case 'l':
      outline = QRect(b.left(), b.top(), w, b.height());
      outside = QRect(b.left() - 1, b.top(), 1, b.height());
      inside = QRect(b.left() + w, b.top() + w, 1, b.height() - 2 * w);
      break;
    default:
      outline = QRect(b.right() + 1 - w, b.top(), w, b.height());
      outside = QRect(b.right() + 1, b.top(), 1, b.height());
      inside = QRect(b.right() - w, b.top() + w, 1, b.height() - 2 * w);
      break;
  }
  return AllBlack(shot, outline) && NoneBlack(shot, outside) && NoneBlack(shot, inside);
}

}  // namespace

int main(int argc, char** argv) {
  const bool window = argc == 6 && QString::fromLocal8Bit(argv[4]) == QLatin1String("--window");
  if (argc != 4 && !window) {
    std::fprintf(stderr, "usage: board_check SHOT.png DENSITY DICE_FOLDER [--window RATIO]\n");
    return EXIT_FAILURE;
  }
  const QImage shot = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
  const double density = QString::fromLocal8Bit(argv[2]).toDouble();
  const QString dice = QString::fromLocal8Bit(argv[3]);
  if (shot.isNull() || density <= 0) {
    std::fprintf(stderr, "board_check: no picture in %s, or no density\n", argv[1]);
    return EXIT_FAILURE;
  }
  const Board board(density);
  std::array<QImage, 6> cellsShowing;
  for (int face = 1; face <= 6; ++face) {
    cellsShowing[face - 1] = board.CellShowing(
        tessaline::test::LoadJpegFile(QStringLiteral("%1/dice%2.jpg").arg(dice).arg(face)));
  }

  bool ok = true;
  const std::optional<QPoint> client = FindClient(shot, board, cellsShowing);
  if (!client) {
    std::printf("no cell shows a face one to one: 0 of 80 cells matched\n");
    return EXIT_FAILURE;
  }
  std::printf("density %g: cells %d x %d device pixels, client area at %d,%d of the %d x %d shot\n",
              density, board.Cell(0, 0).width(), board.Cell(0, 0).height(), client->x(),
              client->y(), shot.width(), shot.height());

  int matched = 0;
  bool designed = true;  // every cell as the stored design shows it
  for (int row = 0; row < Rows; ++row) {
    for (int col = 0; col < Columns; ++col) {
      const int face = FaceAt(shot, *client + board.Cell(row, col).topLeft(), cellsShowing);
      matched += face != 0 ? 1 : 0;
      designed = designed && face == std::max(1, 6 - row);
      std::printf("%c", face != 0 ? char('0' + face) : '?');
    }
    std::printf("\n");
  }
  std::printf("cells matched one to one: %d of 80\n", matched);
  ok = ok && matched == Rows * Columns;
  if (designed) {
    std::printf("the grid is the stored design: not dealt\n");
    ok = false;
  }

  const QRect shape = board.Shape().translated(*client);
  const int outline = std::max(1, board.Device(1));
  for (const char* side : {"top", "bottom", "left", "right"}) {
    const bool whole = WholeSide(shot, shape, outline, side);
    std::printf("outline %s (%d px at %d,%d to %d,%d): %s\n", side, outline, shape.left(),
                shape.top(), shape.right(), shape.bottom(), whole ? "whole" : "NOT whole");
    ok = ok && whole;
  }

  if (window) {
    const double ratio = QString::fromLocal8Bit(argv[5]).toDouble();
    const int tolerance = ratio > 1 ? 1 : 0;
    const int width = shot.width() - client->x();
    const int height = shot.height() - client->y();
    const bool sized = std::abs(width - board.Device(566)) <= tolerance &&
                       std::abs(height - board.Device(532)) <= tolerance;
    std::printf("client area %d x %d device pixels, designed %d x %d at ratio %g: %s\n", width,
                height, board.Device(566), board.Device(532), ratio, sized ? "ok" : "WRONG");
    ok = ok && sized;
  }
  return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
