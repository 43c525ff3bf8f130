/*
 * Fills two small images from 2 x 3 tables, picking the table entry by dividing the pixel's
 * position by 8.
 */
#include "test_patterns.h"

QImage DrawGreyPattern() {
  static constexpr int Levels[2][3] = {{0x10, 0x40, 0x70}, {0xa0, 0xd0, 0xf0}};
  QImage image(21, 13, QImage::Format_Grayscale8);
  for (int y = 0; y < image.height(); ++y) {
    uchar* line = image.scanLine(y);
    for (int x = 0; x < image.width(); ++x) {
      // The last pixel, x = 20 and y = 12, takes Levels[1][2], 0xf0.
      line[x] = static_cast<uchar>(Levels[y / 8][x / 8]);
    }
  }
  return image;
}

QImage DrawColourPattern() {
  // The values leave out the alpha byte, which Format_RGB32 ignores.
  static constexpr QRgb Colours[2][3] = {{0xff2000, 0x00c000, 0x1030ff},
                                         {0xffff40, 0x60ffff, 0x800080}};
  QImage image(21, 13, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      image.setPixel(x, y, Colours[y / 8][x / 8]);
    }
  }
  return image;
}
