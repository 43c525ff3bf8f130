// SPDX-License-Identifier: MIT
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

namespace tessaline::test {
namespace {

// The widest picture: 65 496 px, whole blocks.
constexpr int StripWidth = 65'496;

struct Shape {
  WorstCoding coding;
  int width;
  int height;
  int components;
  int lumaH;  // 2 x 2 for 4:2:0, 1 x 1 for 4:4:4 and grey
  int lumaV;
  int codedWidth;  // the width of the coded data, wider than the frame's when its MCUs are padded
  bool progressive;
  bool arithmetic;
  bool scanPerComponent;
  bool emptyData;    // the data of the scan ends at once
  BlockData cheap;   // the blocks after the costly ones
  BlockData costly;  // the first blocks, as many as the coded bytes leave room for
  int dcL;           // arithmetic conditioning (JpegOptions), -1: libjpeg's own
  int dcU;
  int acK;
  std::int64_t maxBlocks;
  int unit;                 // pixels of the height of the smallest square of whole MCUs
  int unitWidth;            // and of its width
  std::int64_t unitBlocks;  // blocks that all the scans go through in such a square
  std::int64_t unitMcus;    // and MCUs
  std::int64_t firstMcus;   // MCUs a square holds in the first scan
};

bool IsColour420(WorstCoding coding) {
  return coding == WorstCoding::HuffmanColour420 || coding == WorstCoding::MultiScan420 ||
         coding == WorstCoding::ProgressiveColour420 ||
         coding == WorstCoding::ArithmeticColour420 ||
         coding == WorstCoding::ArithmeticMultiScan420 ||
         coding == WorstCoding::ArithmeticProgressiveColour420;
}

bool IsColour(WorstCoding coding) {
  return IsColour420(coding) || coding == WorstCoding::HuffmanColour444 ||
         coding == WorstCoding::MultiScan || coding == WorstCoding::ArithmeticColour444 ||
         coding == WorstCoding::ArithmeticMultiScan;
}

bool IsProgressive(WorstCoding coding) {
  return coding == WorstCoding::Progressive || coding == WorstCoding::ArithmeticProgressive ||
         coding == WorstCoding::ProgressiveColour420 ||
         coding == WorstCoding::ArithmeticProgressiveColour420;
}

bool IsScanPerComponent(WorstCoding coding) {
  return coding == WorstCoding::MultiScan || coding == WorstCoding::ArithmeticMultiScan ||
         coding == WorstCoding::MultiScan420 || coding == WorstCoding::ArithmeticMultiScan420;
}

Shape ShapeOf(WorstCoding coding) {
  Shape shape{};
  shape.coding = coding;
  shape.scanPerComponent = IsScanPerComponent(coding);
  shape.components = IsColour(coding) ? 3 : 1;
  const bool padded = coding == WorstCoding::ArithmeticPaddedMcus;
  shape.components = padded ? 3 : shape.components;
  shape.lumaH = padded ? 4 : IsColour420(coding) ? 2 : 1;
  shape.lumaV = padded ? 2 : shape.lumaH;
  shape.progressive = IsProgressive(coding);
  shape.arithmetic = IsArithmetic(coding);
  shape.emptyData = coding == WorstCoding::ArithmeticEmptyData;
  shape.cheap = shape.arithmetic ? BlockData::LastOne : BlockData::Zeros;
  shape.costly = !shape.progressive
                     ? (shape.arithmetic ? BlockData::AllLargest : BlockData::PlusMinusOne)
                 : shape.arithmetic ? BlockData::LastLargest
                                    : BlockData::HuffmanNoise;
  shape.dcL = -1;
  shape.dcU = -1;
  shape.acK = coding == WorstCoding::ArithmeticDacKx1    ? 1
              : coding == WorstCoding::ArithmeticDacKx63 ? 63
                                                         : -1;
  if (coding == WorstCoding::ArithmeticDacL15) {
    shape.dcL = 15;
    shape.dcU = 15;
  }
  shape.maxBlocks = LimitsOf(shape.arithmetic, IsBuffered(coding)).scanBlocks;
  // A square of whole MCUs: 8 x 8 px of one block a component, or 16 x 16 px of 4 luma blocks
  // and one of each chroma.
  shape.unit = 8 * shape.lumaV;
  shape.unitWidth = 8 * shape.lumaH;
  const std::int64_t luma = std::int64_t{shape.lumaH} * shape.lumaV;
  const std::int64_t chroma = shape.components == 3 ? 1 : 0;
  const std::int64_t mcuBlocks = luma + 2 * chroma;
  if (shape.progressive) {
    // Grey: 6 scans of one block each. Colour: 2 interleaved DC scans, 4 AC scans of the luma and
    // 2 of each chroma (jpeg_simple_progression).
    shape.unitBlocks = shape.components == 1 ? 6 : 2 * mcuBlocks + 4 * luma + 4 * chroma;
    shape.unitMcus = shape.components == 1 ? 6 : 2 + 4 * luma + 4 * chroma;
    shape.firstMcus = 1;
  } else if (shape.scanPerComponent) {
    shape.unitBlocks = mcuBlocks;
    shape.unitMcus = mcuBlocks;
    shape.firstMcus = luma;
  } else {
    shape.unitBlocks = mcuBlocks;
    shape.unitMcus = 1;
    shape.firstMcus = 1;
  }
  std::int64_t columns = 1;  // of squares
  if (padded) {
    // One MCU a row: 4 x 2 luma blocks and one of each chroma, 6 of the 10 beyond the edge.
    shape.unitBlocks = 10;
    shape.width = 8;
    shape.codedWidth = shape.unitWidth;
    shape.height = static_cast<int>(shape.maxBlocks / shape.unitBlocks * shape.unit);
    return shape;
  }
  if (coding == WorstCoding::HuffmanStrip) {
    columns = StripWidth / shape.unit;
  } else {
    // A width of whole squares near twice the height, then as many rows of squares as fit.
    while (columns * 2 * columns * shape.unitBlocks <= shape.maxBlocks) {
      columns *= 2;
    }
  }
  shape.width = static_cast<int>(columns * shape.unitWidth);
  shape.codedWidth = shape.width;
  shape.height = static_cast<int>(shape.maxBlocks / (columns * shape.unitBlocks) * shape.unit);
  return shape;
}

JpegWork Count(const std::string& jpeg) {
  return CountCodedData(QByteArrayView(jpeg.data(), static_cast<qsizetype>(jpeg.size())));
}

std::string Encode(const Shape& shape, int height, int costlyBlocks, int restartInterval) {
  JpegOptions options;
  options.width = shape.codedWidth;
  options.height = height;
  options.components = shape.components;
  options.lumaH = shape.lumaH;
  options.lumaV = shape.lumaV;
  options.progressive = shape.progressive;
  options.arithmetic = shape.arithmetic;
  options.dcL = shape.dcL;
  options.dcU = shape.dcU;
  options.acK = shape.acK;
  options.restartInterval = restartInterval;
  if (shape.scanPerComponent) {
    options.scans = ScanPerComponent(shape.components);
  }
  const int columns = shape.codedWidth / 8;
  std::minstd_rand random(1);
  const std::string jpeg =
      EncodeCoefficients(options, [&](int component, int row, int column, JCOEF* block) {
        const bool costly = component == 0 && row * columns + column < costlyBlocks;
        FillBlock(costly ? shape.costly : shape.cheap, ((row + column) & 1) != 0, random, block);
      });
  if (shape.codedWidth != shape.width) {
    return WithClaimedSize(jpeg, shape.width, height);
  }
  if (!shape.emptyData) {
    return jpeg;
  }
  const std::int64_t mcus = std::int64_t{columns} * (height / 8);
  return WithoutData(jpeg, restartInterval > 0 ? (mcus - 1) / restartInterval : 0);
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
    case WorstCoding::HuffmanStrip:
      return "Huffman strip";
    case WorstCoding::MultiScan:
      return "multi-scan";
    case WorstCoding::Progressive:
      return "progressive";
    case WorstCoding::Arithmetic:
      return "arithmetic";
    case WorstCoding::ArithmeticEmptyData:
      return "arithmetic empty data";
    case WorstCoding::ArithmeticMultiScan:
      return "arithmetic multi-scan";
    case WorstCoding::ArithmeticProgressive:
      return "arithmetic progressive";
    case WorstCoding::HuffmanColour420:
      return "Huffman colour 420";
    case WorstCoding::HuffmanColour444:
      return "Huffman colour 444";
    case WorstCoding::MultiScan420:
      return "multi-scan 420";
    case WorstCoding::ProgressiveColour420:
      return "progressive colour 420";
    case WorstCoding::ArithmeticColour420:
      return "arithmetic colour 420";
    case WorstCoding::ArithmeticColour444:
      return "arithmetic colour 444";
    case WorstCoding::ArithmeticMultiScan420:
      return "arithmetic multi-scan 420";
    case WorstCoding::ArithmeticProgressiveColour420:
      return "arithmetic progressive colour 420";
    case WorstCoding::ArithmeticDacKx1:
      return "arithmetic DAC Kx 1";
    case WorstCoding::ArithmeticDacKx63:
      return "arithmetic DAC Kx 63";
    case WorstCoding::ArithmeticDacL15:
      return "arithmetic DAC L 15 U 15";
    case WorstCoding::ArithmeticPaddedMcus:
      return "arithmetic padded MCUs";
  }
  return "";
}

bool IsArithmetic(WorstCoding coding) {
  switch (coding) {
    case WorstCoding::Arithmetic:
    case WorstCoding::ArithmeticEmptyData:
    case WorstCoding::ArithmeticMultiScan:
    case WorstCoding::ArithmeticProgressive:
    case WorstCoding::ArithmeticColour420:
    case WorstCoding::ArithmeticColour444:
    case WorstCoding::ArithmeticMultiScan420:
    case WorstCoding::ArithmeticProgressiveColour420:
    case WorstCoding::ArithmeticDacKx1:
    case WorstCoding::ArithmeticDacKx63:
    case WorstCoding::ArithmeticDacL15:
    case WorstCoding::ArithmeticPaddedMcus:
      return true;
    default:
      return false;
  }
}

bool IsBuffered(WorstCoding coding) {
  return IsProgressive(coding) || IsScanPerComponent(coding);
}

const WorstRefusals& RefusalsOf(WorstCoding coding) {
  static constexpr const char* Markers = "The picture has more than 1000 markers";
  static constexpr WorstRefusals Huffman{1, "The picture holds more than 200 KiB of coded data",
                                         Markers,
                                         "The picture's scans hold more than 200000 blocks in all"};
  static constexpr WorstRefusals MultiScan{
      3, "The multi-scan picture holds more than 64 KiB of coded data", Markers,
      "The multi-scan picture's scans hold more than 120000 blocks in all"};
  static constexpr WorstRefusals Progressive{
      6, "The progressive picture holds more than 64 KiB of coded data", Markers,
      "The progressive picture's scans hold more than 120000 blocks in all"};
  static constexpr WorstRefusals Arithmetic{
      1, "The arithmetic-coded picture holds more than 8 KiB of coded data", Markers,
      "The arithmetic-coded picture's scans hold more than 6000 blocks in all"};
  static constexpr WorstRefusals ArithmeticMultiScan{
      3, "The multi-scan arithmetic-coded picture holds more than 4 KiB of coded data", Markers,
      "The multi-scan arithmetic-coded picture's scans hold more than 12000 blocks in all"};
  static constexpr WorstRefusals ArithmeticProgressive{
      6, "The progressive arithmetic-coded picture holds more than 4 KiB of coded data", Markers,
      "The progressive arithmetic-coded picture's scans hold more than 12000 blocks in all"};
  static constexpr WorstRefusals MultiScan420{3, MultiScan.bytes, Markers, MultiScan.blocks};
  static constexpr WorstRefusals ProgressiveColour{10, Progressive.bytes, Markers,
                                                   Progressive.blocks};
  static constexpr WorstRefusals ArithmeticMultiScan420{3, ArithmeticMultiScan.bytes, Markers,
                                                        ArithmeticMultiScan.blocks};
  static constexpr WorstRefusals ArithmeticProgressiveColour{10, ArithmeticProgressive.bytes,
                                                             Markers, ArithmeticProgressive.blocks};
  switch (coding) {
    case WorstCoding::Huffman:
    case WorstCoding::HuffmanStrip:
    case WorstCoding::HuffmanColour420:
    case WorstCoding::HuffmanColour444:
      return Huffman;
    case WorstCoding::MultiScan:
      return MultiScan;
    case WorstCoding::MultiScan420:
      return MultiScan420;
    case WorstCoding::Progressive:
      return Progressive;
    case WorstCoding::ProgressiveColour420:
      return ProgressiveColour;
    case WorstCoding::Arithmetic:
    case WorstCoding::ArithmeticEmptyData:
    case WorstCoding::ArithmeticColour420:
    case WorstCoding::ArithmeticColour444:
    case WorstCoding::ArithmeticDacKx1:
    case WorstCoding::ArithmeticDacKx63:
    case WorstCoding::ArithmeticDacL15:
    case WorstCoding::ArithmeticPaddedMcus:
      return Arithmetic;
    case WorstCoding::ArithmeticMultiScan:
      return ArithmeticMultiScan;
    case WorstCoding::ArithmeticMultiScan420:
      return ArithmeticMultiScan420;
    case WorstCoding::ArithmeticProgressive:
      return ArithmeticProgressive;
    case WorstCoding::ArithmeticProgressiveColour420:
      return ArithmeticProgressiveColour;
  }
  return Huffman;
}

WorstPictures MakeWorstPictures(WorstCoding coding) {
  const Shape shape = ShapeOf(coding);
  const std::int64_t maxBytes = LimitsOf(shape.arithmetic, IsBuffered(coding)).codedBytes;
  // A restart marker every that many MCUs leaves some room below the marker limit for the
  // picture's own markers.
  const std::int64_t mcus = shape.maxBlocks / shape.unitBlocks * shape.unitMcus;
  const int keep = 50;
  int restartInterval = static_cast<int>((mcus + MaxMarkers - keep - 1) / (MaxMarkers - keep));

  // A few costly blocks first, then as many more as the bytes they gave leave room for (with
  // some to spare for the rounding), or half as many when they went beyond the limit.
  const int allBlocks = shape.codedWidth / 8 * (shape.height / 8);
  int costlyBlocks = shape.emptyData ? 0 : 16;
  std::string jpeg = Encode(shape, shape.height, costlyBlocks, restartInterval);
  for (int attempt = 0; attempt < 20 && !shape.emptyData; ++attempt) {
    const std::int64_t bytes = Count(jpeg).codedBytes;
    const double room = 0.98 * static_cast<double>(maxBytes) / static_cast<double>(bytes);
    int next = costlyBlocks;
    if (bytes > maxBytes && costlyBlocks <= 1) {
      // Even the cheap blocks hold too much: each restart interval ends with a few bytes of its
      // own.
      restartInterval *= 2;
      next = 1;
    } else if (bytes > maxBytes) {
      next = costlyBlocks / 2;
    } else if (room > 1.05 && costlyBlocks < allBlocks) {
      next = std::min(allBlocks,
                      costlyBlocks + std::max(1, static_cast<int>(costlyBlocks * (room - 1))));
    }
    if (next == costlyBlocks && bytes <= maxBytes) {
      break;
    }
    costlyBlocks = std::max(1, next);
    jpeg = Encode(shape, shape.height, costlyBlocks, restartInterval);
  }

  const JpegWork work = Count(jpeg);
  if (work.markers > MaxMarkers || work.codedBytes > maxBytes) {
    throw std::runtime_error("the worst picture's data went beyond the limits");
  }
  const std::int64_t comments = MaxMarkers - work.markers;
  const std::int64_t squares = std::int64_t{(shape.width + shape.unitWidth - 1) / shape.unitWidth} *
                               (shape.height / shape.unit);
  const std::int64_t fill = maxBytes - work.codedBytes;
  const std::string atLimits = WithFill(WithComments(jpeg, comments), fill);
  WorstPictures pictures{
      coding,
      WorstCodingName(coding),
      ToTheFileLimit(atLimits),
      ToTheFileLimit(WithFill(atLimits, 1)),
      ToTheFileLimit(WithComments(atLimits, 1)),
      ToTheFileLimit(Encode(shape, shape.height + shape.unit, costlyBlocks, restartInterval)),
      shape.width,
      shape.height,
      restartInterval,
      squares * shape.firstMcus,
      squares * shape.unitBlocks,
      comments,
      fill,
      static_cast<std::int64_t>(PictureFile.limit - atLimits.size())};
  return pictures;
}

}  // namespace tessaline::test
