#pragma once

#include <QColor>
#include <QPointF>
#include <vector>

// What the board's die pictures and the program's icon share: the die's colours and where the pips
// of each face sit.
namespace die_style {

// An ivory body, lighter towards the top left, with an amber edge: the edge is neither white (it
// must show on the white board) nor dark (the black selection frame must show against it).
inline const QColor BodyLight(255, 250, 232);
inline const QColor BodyDark(236, 219, 178);
inline const QColor Edge(196, 142, 64);
inline const QColor Pip(28, 24, 22);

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

}  // namespace die_style
