#include "die_picture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QRectF>

#include "die_style.h"

namespace {

// A picture fills a 50 x 50 cell at 120 pixels per inch. At 96 pixels per inch the cell is 40 x 40
// and shows only the picture's middle (pixels 5 to 44), so the whole die lies inside that middle:
// its body spans pixels 7 to 42, a 36 x 36 square. The two white pixels around it at 96 pixels per
// inch are where the 2-pixel selection frame falls, which then lies on white right up to the amber
// edge instead of merging into a dark outline.
constexpr int PictureSize = 50;
constexpr double BodyFrom = 7.0;
constexpr double BodySize = 36.0;
constexpr double EdgeWidth = 2.0;
constexpr double CornerRadius = 7.0;

// Pips on three lines 10 pixels apart, the middle one through the centre.
constexpr double Centre = PictureSize / 2.0;
constexpr double PipPitch = 10.0;
constexpr double PipRadius = 4.0;

}  // namespace

QImage DrawDiePicture(int face) {
  QImage image(PictureSize, PictureSize, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);

  // The edge's pen is centred on the outline, so the outline is inset by half its width.
  const double inset = EdgeWidth / 2;
  const QRectF outline(BodyFrom + inset, BodyFrom + inset, BodySize - EdgeWidth,
                       BodySize - EdgeWidth);
  QLinearGradient body(outline.topLeft(), outline.bottomRight());
  body.setColorAt(0, die_style::BodyLight);
  body.setColorAt(1, die_style::BodyDark);
  painter.setPen(QPen(die_style::Edge, EdgeWidth));
  painter.setBrush(body);
  painter.drawRoundedRect(outline, CornerRadius - inset, CornerRadius - inset);

  painter.setPen(Qt::NoPen);
  painter.setBrush(die_style::Pip);
  for (const QPointF& place : die_style::PipPlaces(face)) {
    painter.drawEllipse(QPointF(Centre, Centre) + place * PipPitch, PipRadius, PipRadius);
  }
  return image;
}
