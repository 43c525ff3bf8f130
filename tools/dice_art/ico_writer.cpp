// SPDX-License-Identifier: MIT
#include "tools/dice_art/ico_writer.h"

#include <QtEndian>
#include <cstdint>

namespace {

void Put16(QByteArray& bytes, std::uint16_t value) {
  const std::uint16_t little = qToLittleEndian(value);
  bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
}

void Put32(QByteArray& bytes, std::uint32_t value) {
  const std::uint32_t little = qToLittleEndian(value);
  bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
}

// One image as the icon format stores it: a BITMAPINFOHEADER of twice the height (the colour
// rows, then the mask rows), the BGRA rows from the bottom up, then the 1-bit mask rows, each
// padded to 32 bits, in which a set bit is a transparent pixel.
QByteArray IconBitmap(const QImage& source) {
  const QImage image = source.convertToFormat(QImage::Format_ARGB32);
  const int width = image.width();
  const int height = image.height();
  const int maskStride = ((width + 31) / 32) * 4;
  QByteArray bytes;
  Put32(bytes, 40);  // header size
  Put32(bytes, static_cast<std::uint32_t>(width));
  Put32(bytes, static_cast<std::uint32_t>(2 * height));
  Put16(bytes, 1);   // planes
  Put16(bytes, 32);  // bits per pixel
  Put32(bytes, 0);   // BI_RGB
  Put32(bytes, static_cast<std::uint32_t>(width * height * 4 + maskStride * height));
  for (int i = 0; i < 4; ++i) {
    Put32(bytes, 0);  // resolution and colour table: unused
  }
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      Put32(bytes, image.pixel(x, y));  // 0xAARRGGBB is B, G, R, A in memory order
    }
  }
  for (int y = height - 1; y >= 0; --y) {
    QByteArray row(maskStride, '\0');
    for (int x = 0; x < width; ++x) {
      if (qAlpha(image.pixel(x, y)) == 0) {
        row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
      }
    }
    bytes += row;
  }
  return bytes;
}

}  // namespace

QByteArray WindowsIcon(const std::vector<QImage>& images) {
  QByteArray file;
  Put16(file, 0);  // reserved
  Put16(file, 1);  // an icon
  Put16(file, static_cast<std::uint16_t>(images.size()));
  std::vector<QByteArray> bitmaps;
  for (const QImage& image : images) {
    bitmaps.push_back(IconBitmap(image));
  }
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    // 0 stands for 256 in the one-byte width and height.
    file.append(static_cast<char>(images[i].width() & 0xff));
    file.append(static_cast<char>(images[i].height() & 0xff));
    file.append('\0');  // no palette
    file.append('\0');  // reserved
    Put16(file, 1);     // planes
    Put16(file, 32);    // bits per pixel
    Put32(file, static_cast<std::uint32_t>(bitmaps[i].size()));
    Put32(file, offset);
    offset += static_cast<std::uint32_t>(bitmaps[i].size());
  }
  for (const QByteArray& bitmap : bitmaps) {
    file += bitmap;
  }
  return file;
}
