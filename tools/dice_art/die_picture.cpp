// SPDX-License-Identifier: MIT
#include "tools/dice_art/die_picture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QRectF>

#include "tools/dice_art/die_style.h"

// Paints the ground, then the body with its edge, then the pips, all measured by die_style. With
// an inset of 1 the outline starts at 8 and is 34 wide, so the 2-pixel pen covers the body's
// outermost pixels, from 7 to 42. A face outside 1 to 5 gets the layout of six.
QImage DrawDiePicture(int face) {
  using namespace die_style;
  QImage image(PictureSize, PictureSize, QImage::Format_RGB32);
  image.fill(Ground);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);

  // The edge's pen is centred on the outline, so the outline is inset by half its width.
  const double inset = EdgeWidth / 2.0;
  const QRectF outline(BodyFrom + inset, BodyFrom + inset, BodySize - EdgeWidth,
                       BodySize - EdgeWidth);
  QLinearGradient body(outline.topLeft(), outline.bottomRight());
  body.setColorAt(0, BodyLight);
  body.setColorAt(1, BodyDark);
  painter.setPen(QPen(Edge, EdgeWidth));
  painter.setBrush(body);
  painter.drawRoundedRect(outline, CornerRadius - inset, CornerRadius - inset);

  painter.setPen(Qt::NoPen);
  painter.setBrush(Pip);
  for (const QPointF& centre : PipCentres(face)) {
    painter.drawEllipse(centre, PipRadius, PipRadius);
  }
  return image;
}
