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
constexpr int kPictureSize = 50;
constexpr double kBodyFrom = 7.0;
constexpr double kBodySize = 36.0;
constexpr double kEdgeWidth = 2.0;
constexpr double kCornerRadius = 7.0;

// Pips on three lines 10 pixels apart, the middle one through the centre.
constexpr double kCentre = kPictureSize / 2.0;
constexpr double kPipPitch = 10.0;
constexpr double kPipRadius = 4.0;

}  // namespace

QImage DrawDiePicture(int face) {
  QImage image(kPictureSize, kPictureSize, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);

  // The edge's pen is centred on the outline, so the outline is inset by half its width.
  const double inset = kEdgeWidth / 2;
  const QRectF outline(kBodyFrom + inset, kBodyFrom + inset, kBodySize - kEdgeWidth,
                       kBodySize - kEdgeWidth);
  QLinearGradient body(outline.topLeft(), outline.bottomRight());
  body.setColorAt(0, die_style::kBodyLight);
  body.setColorAt(1, die_style::kBodyDark);
  painter.setPen(QPen(die_style::kEdge, kEdgeWidth));
  painter.setBrush(body);
  painter.drawRoundedRect(outline, kCornerRadius - inset, kCornerRadius - inset);

  painter.setPen(Qt::NoPen);
  painter.setBrush(die_style::kPip);
  for (const QPointF& place : die_style::PipPlaces(face)) {
    painter.drawEllipse(QPointF(kCentre, kCentre) + place * kPipPitch, kPipRadius, kPipRadius);
  }
  return image;
}
