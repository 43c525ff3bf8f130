// SPDX-License-Identifier: MIT
#include "tools/dice_art/die_icon.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <QString>
#include <algorithm>
#include <cmath>

#include "tools/dice_art/die_style.h"

namespace {

// Draws the same die twice over, once as pixels with QPainter and once as SVG text. Both take
// their measures from IconGeometry and their colours and pip places from die_style, so a change
// there reaches both. The layers themselves, shadow first, then body, then pips, are written out
// in each function, so a change to one drawing has to be repeated in the other.
constexpr int IconFace = 5;
constexpr int SvgSize = 256;

// The icon's measures at one size, in pixels. The margin, the edge, the body's place and the pips'
// centres fall on whole pixels and the pips' diameters are even, so that the small sizes stay
// crisp.
struct IconGeometry {
  // The lower bounds keep thin parts visible at small sizes: at 16 the shadow drop rounds to 0 and
  // becomes 1, and the pip radius rounds to 1 and becomes 1.2. At 256 the margin is 16, the edge
  // 9, the pip radius 22 and the drop 6.
  explicit IconGeometry(int size)
      : size(size),
        margin(std::max(1.0, std::round(size / 16.0))),
        edge(std::max(1.0, std::round(size / 30.0))),
        corner(size * 0.17),
        pipPitch(size * 0.25),
        pipRadius(std::max(1.2, std::round(size * 0.085))),
        shadowDrop(std::max(1.0, std::round(size / 40.0))) {}

  // The body's outline, inset by half the edge so that the edge's pen lies inside the body.
  QRectF Outline() const {
    // The body moves up by half the shadow's drop, rounded down to whole pixels, to share the room
    // with the shadow below. At 256 the outline starts at (20.5, 17.5) and is 215 wide and high.
    const double from = margin + edge / 2;
    const double extent = size - 2 * margin - edge;
    return QRectF(from, from - std::floor(shadowDrop / 2), extent, extent);
  }
  // Follows the raised body, not the canvas: (128, 125) at 256.
  QPointF Centre() const { return Outline().center(); }

  int size;
  double margin;
  double edge;
  double corner;
  double pipPitch;
  double pipRadius;
  double shadowDrop;  // how far below the body its shadow shows
};

const QColor Shadow(0, 0, 0, 70);

// Leaves out the alpha, which is why the SVG shadow states its opacity separately.
QString Hex(const QColor& colour) {
  return colour.name(QColor::HexRgb);
}

}  // namespace

QImage DrawDieIcon(int size) {
  const IconGeometry g(size);
  QImage image(size, size, QImage::Format_ARGB32);
  // A new QImage holds uninitialised pixels, so it is cleared before anything is blended onto it.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);

  const QRectF outline = g.Outline();
  painter.setPen(Qt::NoPen);
  painter.setBrush(Shadow);
  // Grown by half the edge on each side, the shadow matches the body's outer size, pen included.
  // It therefore takes the full corner radius, while the outline, running mid-pen, takes half an
  // edge less.
  painter.drawRoundedRect(outline.translated(0, g.shadowDrop)
                              .adjusted(-g.edge / 2, -g.edge / 2, g.edge / 2, g.edge / 2),
                          g.corner, g.corner);

  QLinearGradient body(outline.topLeft(), outline.bottomRight());
  body.setColorAt(0, die_style::BodyLight);
  body.setColorAt(1, die_style::BodyDark);
  painter.setPen(QPen(die_style::Edge, g.edge));
  painter.setBrush(body);
  painter.drawRoundedRect(outline, g.corner - g.edge / 2, g.corner - g.edge / 2);

  painter.setPen(Qt::NoPen);
  painter.setBrush(die_style::Pip);
  for (const QPointF& place : die_style::PipPlaces(IconFace)) {
    painter.drawEllipse(g.Centre() + place * g.pipPitch, g.pipRadius, g.pipRadius);
  }
  return image;
}

QByteArray DieIconSvg() {
  const IconGeometry g(SvgSize);
  const QRectF outline = g.Outline();
  const QRectF shadow = outline.translated(0, g.shadowDrop)
                            .adjusted(-g.edge / 2, -g.edge / 2, g.edge / 2, g.edge / 2);
  const auto rect = [](const QRectF& r, double corner) {
    return QStringLiteral("x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\"")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .arg(corner);
  };
  // One arg() call replaces every %1, so the canvas size is given once. The gradient's 0 to 1
  // coordinates span the shape's box without its stroke, the same diagonal as in DrawDieIcon.
  QString svg = QStringLiteral(
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                    "viewBox=\"0 0 %1 %1\">\n"
                    "  <defs>\n"
                    "    <linearGradient id=\"body\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\">\n"
                    "      <stop offset=\"0\" stop-color=\"%2\"/>\n"
                    "      <stop offset=\"1\" stop-color=\"%3\"/>\n"
                    "    </linearGradient>\n"
                    "  </defs>\n")
                    .arg(SvgSize)
                    .arg(Hex(die_style::BodyLight), Hex(die_style::BodyDark));
  svg += QStringLiteral("  <rect %1 fill=\"#000000\" fill-opacity=\"%2\"/>\n")
             .arg(rect(shadow, g.corner))
             .arg(Shadow.alphaF(), 0, 'f', 3);
  svg += QStringLiteral("  <rect %1 fill=\"url(#body)\" stroke=\"%2\" stroke-width=\"%3\"/>\n")
             .arg(rect(outline, g.corner - g.edge / 2), Hex(die_style::Edge))
             .arg(g.edge);
  for (const QPointF& place : die_style::PipPlaces(IconFace)) {
    const QPointF centre = g.Centre() + place * g.pipPitch;
    svg += QStringLiteral("  <circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\"/>\n")
               .arg(centre.x())
               .arg(centre.y())
               .arg(g.pipRadius)
               .arg(Hex(die_style::Pip));
  }
  svg += QStringLiteral("</svg>\n");
  return svg.toUtf8();
}
