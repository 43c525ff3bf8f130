// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QSize>
#include <memory>
#include <string>
#include <vector>

namespace tessaline {

// Plain libjpeg work for the benchmark, without any of the game's code: the floor that the game's
// decoding is measured against.

// The bytes of the file at `path`, read whole. Throws std::runtime_error.
std::vector<unsigned char> ReadFileBytes(const std::string& path);

// A picture decoded by DecodeFully: 4-byte BGRX pixels, row after row.
struct DecodedPicture {
  QSize size;
  std::unique_ptr<unsigned char[]> pixels;
};

// Decodes a JPEG picture completely, every row and column, into pixels of its own (allocated
// without being cleared first, as an image's are). Throws std::runtime_error on any libjpeg
// error.
DecodedPicture DecodeFully(const std::vector<unsigned char>& bytes);

// The picture in `bytes` as a Format_RGB32 image, decoded as DecodeFully does.
QImage DecodeToImage(const std::vector<unsigned char>& bytes);

}  // namespace tessaline
