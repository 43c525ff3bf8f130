// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>

// The program's icon: a die showing five, on a transparent background.

// The icon drawn for a size x size pixel square (Format_ARGB32).
QImage DrawDieIcon(int size);

// The same drawing as a scalable SVG document, on a 256 x 256 canvas.
QByteArray DieIconSvg();
