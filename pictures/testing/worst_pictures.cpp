#include "pictures/testing/worst_pictures.h"

#include <QByteArrayView>
#include <algorithm>
#include <cstdint>
#include <random>
#include <stdexcept>

#include "files/file_kind.h"
#include "pictures/jpeg_limits.h"
#include "pictures/jpeg_work.h"
#include "pictures/testing/jpeg_encoder.h"

namespace tessaline {
namespace {

// libjpeg's standard progression of a grey picture.
constexpr int GreyProgressiveScans = 6;

struct Shape {
  int width;
  int height;
  int components;
  bool progressive;
  bool arithmetic;
  std::int64_t maxBlocks;
};

Shape ShapeOf(WorstCoding coding) {
  const bool arithmetic =
      coding == WorstCoding::Arithmetic || coding == WorstCoding::ArithmeticProgressive;
  const bool progressive =
      coding == WorstCoding::Progressive || coding == WorstCoding::ArithmeticProgressive;
  const std::int64_t maxBlocks = LimitsOf(arithmetic, progressive).scanBlocks;
  Shape shape{};
  shape.components = progressive ? 1 : 3;
  shape.progressive = progressive;
  shape.arithmetic = arithmetic;
  shape.maxBlocks = maxBlocks;
  // Blocks a row of 8 pixels holds, over all the scans.
  const std::int64_t perPixelRow = progressive ? GreyProgressiveScans : 3;
  // A width of whole blocks near twice the height, then as many rows of blocks as fit.
  std::int64_t columns = 8;
  while (columns * 2 * columns * perPixelRow <= maxBlocks) {
    columns *= 2;
  }
  columns = std::max<std::int64_t>(columns, 1);
  shape.width = static_cast<int>(columns * 8);
  shape.height = static_cast<int>(maxBlocks / (columns * perPixelRow) * 8);
  return shape;
}

// Noise in the first `noisyBlocks` blocks of 8 x 8 pixels, row by row, one grey after them.
RowFiller NoisyBlocks(int width, int components, int noisyBlocks) {
  return [=](int y, unsigned char* row) {
    const int columns = width / 8;
    const int noisyInRow = std::clamp(noisyBlocks - y / 8 * columns, 0, columns);
    std::minstd_rand noise(static_cast<unsigned>(y) + 1);
    const auto noisy = static_cast<std::size_t>(noisyInRow) * 8 * components;
    for (std::size_t i = 0; i < noisy; ++i) {
      row[i] = static_cast<unsigned char>(noise() >> 7);
    }
    std::fill(row + noisy, row + static_cast<std::size_t>(width) * components,
              static_cast<unsigned char>(128));
  };
}

JpegWork Count(const std::string& jpeg) {
  return CountCodedData(QByteArrayView(jpeg.data(), static_cast<qsizetype>(jpeg.size())));
}

std::string Encode(const Shape& shape, int height, int noisyBlocks, int restartInterval) {
  JpegOptions options;
  options.width = shape.width;
  options.height = height;
  options.components = shape.components;
  options.lumaH = 1;
  options.lumaV = 1;
  options.quality = 100;
  options.progressive = shape.progressive;
  options.arithmetic = shape.arithmetic;
  options.restartInterval = restartInterval;
  return EncodeJpeg(options, NoisyBlocks(shape.width, shape.components, noisyBlocks));
}

// Empty comments right after the start-of-image marker.
std::string WithComments(std::string jpeg, std::int64_t count) {
  std::string comments;
  for (std::int64_t i = 0; i < count; ++i) {
    comments.append("\xff\xfe\x00\x02", 4);
  }
  jpeg.insert(2, comments);
  return jpeg;
}

// Fill bytes before the end-of-image marker, which the encoder writes last.
std::string WithFill(std::string jpeg, std::int64_t count) {
  jpeg.insert(jpeg.size() - 2, static_cast<std::size_t>(count), '\xff');
  return jpeg;
}

// Brings the markers and the coded bytes of `jpeg` to their limits exactly.
std::string ToTheLimits(const std::string& jpeg, const Shape& shape) {
  const JpegWork work = Count(jpeg);
  const std::int64_t maxBytes = LimitsOf(shape.arithmetic, shape.progressive).codedBytes;
  if (work.markers > MaxMarkers || work.codedBytes > maxBytes) {
    throw std::runtime_error("the worst picture's data went beyond the limits");
  }
  return WithFill(WithComments(jpeg, MaxMarkers - work.markers), maxBytes - work.codedBytes);
}

// Bytes after the end of the image, which libjpeg never reads but the file reader does, up to the
// picture file's byte limit.
std::string ToTheFileLimit(std::string jpeg) {
  if (jpeg.size() > PictureFile.limit) {
    throw std::runtime_error("the worst picture is larger than a picture file may be");
  }
  jpeg.resize(PictureFile.limit, '\0');
  return jpeg;
}

}  // namespace

const char* WorstCodingName(WorstCoding coding) {
  switch (coding) {
    case WorstCoding::Huffman:
      return "Huffman";
    case WorstCoding::Progressive:
      return "progressive";
    case WorstCoding::Arithmetic:
      return "arithmetic";
    case WorstCoding::ArithmeticProgressive:
      return "arithmetic progressive";
  }
  return "";
}

WorstPictures MakeWorstPictures(WorstCoding coding) {
  const Shape shape = ShapeOf(coding);
  const std::int64_t maxBytes = LimitsOf(shape.arithmetic, shape.progressive).codedBytes;
  // A restart marker every that many MCUs leaves some room below the marker limit for the
  // picture's own markers. Sequential scans are interleaved (one MCU of 8 x 8 pixels holds a
  // block of each component), the progressive grey scans have an MCU a block.
  const std::int64_t mcus = shape.progressive ? shape.maxBlocks : shape.maxBlocks / 3;
  int restartInterval = static_cast<int>((mcus + MaxMarkers - 101) / (MaxMarkers - 100));

  // A few noisy blocks first, then as many more as the bytes they gave leave room for (with some
  // to spare for the rounding), or half as many when they went beyond the limit.
  const int allBlocks = shape.width / 8 * (shape.height / 8);
  int noisyBlocks = 64;
  std::string jpeg = Encode(shape, shape.height, noisyBlocks, restartInterval);
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::int64_t bytes = Count(jpeg).codedBytes;
    const double room = 0.97 * static_cast<double>(maxBytes) / static_cast<double>(bytes);
    int next = noisyBlocks;
    if (bytes > maxBytes && noisyBlocks == 1) {
      // Even the grey blocks hold too much: each restart interval ends with a few bytes of its own.
      restartInterval *= 2;
    } else if (bytes > maxBytes) {
      next = noisyBlocks / 2;
    } else if (room > 1.1 && noisyBlocks < allBlocks) {
      next = std::min(allBlocks, static_cast<int>(noisyBlocks * room));
    }
    if (next == noisyBlocks && bytes <= maxBytes) {
      break;
    }
    noisyBlocks = std::max(1, next);
    jpeg = Encode(shape, shape.height, noisyBlocks, restartInterval);
  }

  const std::string atLimits = ToTheLimits(jpeg, shape);
  return {coding,
          WorstCodingName(coding),
          ToTheFileLimit(atLimits),
          ToTheFileLimit(WithFill(atLimits, 1)),
          ToTheFileLimit(WithComments(atLimits, 1)),
          ToTheFileLimit(Encode(shape, shape.height + 8, noisyBlocks, restartInterval))};
}

}  // namespace tessaline
