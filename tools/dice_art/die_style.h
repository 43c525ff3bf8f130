// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QPointF>
#include <vector>

// The die as the board's pictures and the program's icon draw it: its colours, the geometry of the
// board's 50 x 50 picture, the icon's sizes and where the pips of each face sit. The generator
// draws from these alone, and the tests that look at pixels read them from here.
namespace die_style {

// An ivory body, lighter towards the top left, with an amber edge: the edge is neither white (it
// must show on the white board) nor dark (the black selection frame must show against it).
inline const QColor Ground(255, 255, 255);  // around the die: the board's white
inline const QColor BodyLight(255, 250, 232);
inline const QColor BodyDark(236, 219, 178);
inline const QColor Edge(196, 142, 64);
inline const QColor Pip(28, 24, 22);

// A picture fills a 50 x 50 cell at 120 pixels per inch. At 96 pixels per inch the cell is 40 x 40
// and shows only the picture's middle (pixels 5 to 44), so the whole die lies inside that middle:
// its body spans pixels 7 to 42, a 36 x 36 square. The two white pixels around it at 96 pixels per
// inch are where the 2-pixel selection frame falls, which then lies on white right up to the amber
// edge instead of merging into a dark outline. The edge covers the body's outermost two pixels.
inline constexpr int PictureSize = 50;
inline constexpr int BodyFrom = 7;
inline constexpr int BodySize = 36;
inline constexpr int BodyLast = BodyFrom + BodySize - 1;
inline constexpr int EdgeWidth = 2;
inline constexpr int CornerRadius = 7;

// Pips on three lines 10 pixels apart, the middle one through the centre.
inline constexpr double Centre = PictureSize / 2.0;
inline constexpr double PipPitch = 10.0;
inline constexpr double PipRadius = 4.0;

// The sizes the icon is drawn at, in pixels: the desktop's hicolor sizes, and the images of the
// Windows icon file.
inline constexpr int IconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// The pips of a face on a grid of three by three places, -1, 0 or +1 across and down, in the
// usual layouts: two and three along the diagonal from the top left, six in two columns.
inline std::vector<QPointF> PipPlaces(int face) {
  const QPointF centre(0, 0);
  const QPointF topLeft(-1, -1);
  const QPointF topRight(1, -1);
  const QPointF bottomLeft(-1, 1);
  const QPointF bottomRight(1, 1);
  switch (face) {
    case 1:
      return {centre};
    case 2:
      return {topLeft, bottomRight};
    case 3:
      return {topLeft, centre, bottomRight};
    case 4:
      return {topLeft, topRight, bottomLeft, bottomRight};
    case 5:
      return {topLeft, topRight, centre, bottomLeft, bottomRight};
    default:
      return {topLeft, QPointF(-1, 0), bottomLeft, topRight, QPointF(1, 0), bottomRight};
  }
}

// The centres of a face's pips on the board's picture, in pixel coordinates (0, 0 is the top-left
// corner of the first pixel).
inline std::vector<QPointF> PipCentres(int face) {
  std::vector<QPointF> centres;
  for (const QPointF& place : PipPlaces(face)) {
    centres.push_back(QPointF(Centre, Centre) + place * PipPitch);
  }
  return centres;
}

}  // namespace die_style
