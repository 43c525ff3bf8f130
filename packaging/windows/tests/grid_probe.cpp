// SPDX-License-Identifier: MIT
// Reads the game's grid from what a real X server shows of its main window, at any density, for
// the installer's test under Wine (where no accessibility bus sees the window). The window is
// the main window's client area with its menu bar on top; the design places cell (row, col) at
// (24 + 52 col, 64 + 52 row), 50 x 50, below the menu bar, at 120 pixels per inch, scaled by
// DPI / 120 and rounded as the game does.
//
//   grid_probe dealt DPI WINDOW_ID [OUT.png]
//       waits (up to 20 s) until all 80 cells show a die and the grid is a dealt one (the design
//       before the first deal shows one pip in all 30 cells of the bottom three rows); prints
//       "pair R1 C1 X1 Y1 R2 C2 X2 Y2 done X Y": two side-neighbours showing the same face (a
//       pair, which scores), their centres and the centre of "Done", in window pixels
//   grid_probe emptied DPI WINDOW_ID R1 C1 R2 C2
//       waits (up to 10 s) until those two cells show no die while the 78 others still do
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QThread>
#include <QtMath>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "tools/dice_art/die_pixels.h"

namespace {

constexpr int Rows = 8;
constexpr int Columns = 10;

struct Layout {
  double scale;
  int menu;  // the menu bar's height: what the window has above the designed client area

  int operator()(int design) const { return qRound(design * scale); }
  QRect Cell(int row, int col) const {
    return QRect((*this)(24 + 52 * col), menu + (*this)(64 + 52 * row), (*this)(50), (*this)(50));
  }
};

// A die shows its amber edge all round: at least a side's length of edge pixels.
bool ShowsDie(const QImage& shot, const QRect& cell) {
  int edge = 0;
  for (int y = cell.top(); y <= cell.bottom(); ++y) {
    for (int x = cell.left(); x <= cell.right(); ++x) {
      edge += die_style::IsEdge(shot.pixel(x, y)) ? 1 : 0;
    }
  }
  return edge >= cell.width();
}

QImage Grab(WId window) {
  return QGuiApplication::primaryScreen()->grabWindow(window).toImage().convertToFormat(
      QImage::Format_RGB32);
}

// Grabs the window until `holds` is true for the shot, for up to `tries` tenths of a second.
bool WaitFor(WId window, double dpi, int tries,
             const std::function<bool(const QImage&, const Layout&)>& holds, QImage* last) {
  for (int attempt = 0; attempt < tries; ++attempt) {
    const QImage shot = Grab(window);
    const Layout layout{dpi / 120.0, shot.height() - qRound(532 * dpi / 120.0)};
    if (!shot.isNull() && layout.menu >= 0 &&
        layout.Cell(Rows - 1, Columns - 1).bottom() < shot.height() && holds(shot, layout)) {
      *last = shot;
      return true;
    }
    *last = shot;
    QThread::msleep(100);
  }
  return false;
}

bool AllDice(const QImage& shot, const Layout& layout) {
  for (int row = 0; row < Rows; ++row) {
    for (int col = 0; col < Columns; ++col) {
      if (!ShowsDie(shot, layout.Cell(row, col))) {
        return false;
      }
    }
  }
  return true;
}

bool Dealt(const QImage& shot, const Layout& layout) {
  if (!AllDice(shot, layout)) {
    return false;
  }
  const QImage design = shot.copy(layout.Cell(Rows - 3, 0));
  for (int row = Rows - 3; row < Rows; ++row) {
    for (int col = 0; col < Columns; ++col) {
      if (shot.copy(layout.Cell(row, col)) != design) {
        return true;
      }
    }
  }
  return false;
}

QPoint Centre(const QRect& rect) {
  return QPoint(rect.x() + rect.width() / 2, rect.y() + rect.height() / 2);
}

int Fail(const char* what) {
  std::fprintf(stderr, "grid_probe: %s\n", what);
  return EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
  // Screen pixels, one to one, whatever the screen's density.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  QGuiApplication application(argc, argv);
  const QStringList args = application.arguments();
  if (args.size() < 4) {
    return Fail("usage: grid_probe dealt|emptied DPI WINDOW_ID ...");
  }
  const double dpi = args[2].toDouble();
  bool ok = false;
  const WId window = args[3].toULongLong(&ok, 0);
  if (!ok || dpi <= 0) {
    return Fail("bad DPI or window id");
  }
  QImage shot;

  if (args[1] == QLatin1String("dealt") && args.size() <= 5) {
    const bool dealt = WaitFor(window, dpi, 200, Dealt, &shot);
    if (args.size() == 5) {
      shot.save(args[4], "PNG");
    }
    if (!dealt) {
      return Fail("the window shows no dealt grid of 80 dice");
    }
    const Layout layout{dpi / 120.0, shot.height() - qRound(532 * dpi / 120.0)};
    for (int row = 0; row < Rows; ++row) {
      for (int col = 0; col < Columns; ++col) {
        const QImage face = shot.copy(layout.Cell(row, col));
        for (const auto& [r, c] : {std::pair{row, col + 1}, std::pair{row + 1, col}}) {
          if (r < Rows && c < Columns && shot.copy(layout.Cell(r, c)) == face) {
            const QPoint a = Centre(layout.Cell(row, col));
            const QPoint b = Centre(layout.Cell(r, c));
            const QPoint done =
                Centre(QRect(layout(461), layout.menu + layout(494), layout(94), layout(33)));
            std::printf("pair %d %d %d %d %d %d %d %d done %d %d\n", row, col, a.x(), a.y(), r, c,
                        b.x(), b.y(), done.x(), done.y());
            return EXIT_SUCCESS;
          }
        }
      }
    }
    return Fail("no two side-neighbours show the same face");
  }

  if (args[1] == QLatin1String("emptied") && args.size() == 8) {
    const int r1 = args[4].toInt(), c1 = args[5].toInt(), r2 = args[6].toInt(),
              c2 = args[7].toInt();
    const auto emptied = [&](const QImage& image, const Layout& layout) {
      for (int row = 0; row < Rows; ++row) {
        for (int col = 0; col < Columns; ++col) {
          const bool picked = (row == r1 && col == c1) || (row == r2 && col == c2);
          if (ShowsDie(image, layout.Cell(row, col)) == picked) {
            return false;
          }
        }
      }
      return true;
    };
    if (!WaitFor(window, dpi, 100, emptied, &shot)) {
      return Fail("the two cells did not empty, or others did");
    }
    return EXIT_SUCCESS;
  }
  return Fail("usage: grid_probe dealt|emptied DPI WINDOW_ID ...");
}
