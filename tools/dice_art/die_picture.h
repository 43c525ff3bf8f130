// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

// The board's picture of a die face (1 to 6): 50 x 50 pixels, Format_RGB32.
QImage DrawDiePicture(int face);
