#pragma once

#include <QImage>

// The test pictures of the picture tests (pictures/tests/fixtures): 21 x 13 pixels in 3 x 2 flat
// blocks of 8 x 8 (cut short at the right and the bottom), one level or colour a block, row by row.
// Flat blocks written at quality 100 come back (nearly) exactly, so the tests can check every
// pixel.
QImage DrawGreyPattern();
QImage DrawColourPattern();
