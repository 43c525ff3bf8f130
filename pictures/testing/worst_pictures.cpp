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

// libjpeg's standard progression of a grey picture.
constexpr int GreyProgressiveScans = 6;
// The widest picture: 65 496 px, whole blocks.
constexpr int StripWidth = 65'496;

// The data of a block, by what it costs.
enum class Data {
  Empty,         // zeros: DC and end of block
  PlusMinusOne,  // +-1 in every coefficient, at random (Huffman's costliest byte)
  Noise,         // coefficients at random within Huffman's range
  LastOne,       // arithmetic: a last coefficient of 1, many decisions for next to no bytes
  LastLargest,   // arithmetic: a last coefficient of 32767
  AllLargest,    // arithmetic: DC alternating, every AC coefficient 32767
};

struct Shape {
  WorstCoding coding;
  int width;
  int height;
  int components;
  bool progressive;
  bool arithmetic;
  bool scanPerComponent;
  bool emptyData;  // the data of the scan ends at once
  Data cheap;      // the blocks after the costly ones
  Data costly;     // the first blocks, as many as the coded bytes leave room for
  std::int64_t maxBlocks;
};

Shape ShapeOf(WorstCoding coding) {
  Shape shape{};
  shape.coding = coding;
  shape.scanPerComponent =
      coding == WorstCoding::MultiScan || coding == WorstCoding::ArithmeticMultiScan;
  shape.components = shape.scanPerComponent ? 3 : 1;
  shape.progressive =
      coding == WorstCoding::Progressive || coding == WorstCoding::ArithmeticProgressive;
  shape.arithmetic = IsArithmetic(coding);
  shape.emptyData = coding == WorstCoding::ArithmeticEmptyData;
  shape.cheap = shape.arithmetic ? Data::LastOne : Data::Empty;
  shape.costly = coding == WorstCoding::Progressive             ? Data::Noise
                 : coding == WorstCoding::ArithmeticProgressive ? Data::LastLargest
                 : shape.arithmetic                             ? Data::AllLargest
                                                                : Data::PlusMinusOne;
  shape.maxBlocks = LimitsOf(shape.arithmetic, IsBuffered(coding)).scanBlocks;
  // Blocks a row of 8 pixels holds, over all the scans.
  const std::int64_t perPixelRow = shape.progressive ? GreyProgressiveScans : shape.components;
  std::int64_t columns = 8;
  if (coding == WorstCoding::HuffmanStrip) {
    columns = StripWidth / 8;
  } else {
    // A width of whole blocks near twice the height, then as many rows of blocks as fit.
    while (columns * 2 * columns * perPixelRow <= shape.maxBlocks) {
      columns *= 2;
    }
  }
  shape.width = static_cast<int>(columns * 8);
  shape.height = static_cast<int>(shape.maxBlocks / (columns * perPixelRow) * 8);
  return shape;
}

void FillBlock(Data data, bool odd, std::minstd_rand& random, JCOEF* block) {
  std::fill(block, block + 64, JCOEF{0});
  switch (data) {
    case Data::Empty:
      break;
    case Data::PlusMinusOne:
      for (int k = 0; k < 64; ++k) {
        block[k] = (random() & 1) != 0 ? 1 : -1;
      }
      break;
    case Data::Noise:
      for (int k = 0; k < 64; ++k) {
        block[k] = static_cast<JCOEF>(static_cast<int>(random() % 2047) - 1023);
      }
      block[0] = static_cast<JCOEF>(static_cast<int>(random() % 2001) - 1000);
      break;
    case Data::LastOne:
      block[63] = 1;
      break;
    case Data::LastLargest:
      block[63] = 32767;
      break;
    case Data::AllLargest:
      block[0] = odd ? 16000 : -16000;
      std::fill(block + 1, block + 64, JCOEF{32767});
      break;
  }
}

std::vector<jpeg_scan_info> ScanPerComponent(int components) {
  std::vector<jpeg_scan_info> scans(static_cast<std::size_t>(components));
  for (int c = 0; c < components; ++c) {
    scans[c] = {};
    scans[c].comps_in_scan = 1;
    scans[c].component_index[0] = c;
    scans[c].Se = 63;
  }
  return scans;
}

JpegWork Count(const std::string& jpeg) {
  return CountCodedData(QByteArrayView(jpeg.data(), static_cast<qsizetype>(jpeg.size())));
}

// The data of the scan taken out: the scan header followed at once by its restart markers, if
// any, and the end of the image.
std::string WithoutData(const std::string& jpeg, std::int64_t restarts) {
  const std::size_t scan = jpeg.rfind("\xff\xda", std::string::npos, 2);
  if (scan == std::string::npos) {
    throw std::runtime_error("no scan");
  }
  const std::size_t length =
      static_cast<unsigned char>(jpeg[scan + 2]) << 8 | static_cast<unsigned char>(jpeg[scan + 3]);
  std::string empty = jpeg.substr(0, scan + 2 + length);
  for (std::int64_t i = 0; i < restarts; ++i) {
    empty += '\xff';
    empty += static_cast<char>(0xd0 + i % 8);
  }
  return empty + "\xff\xd9";
}

std::string Encode(const Shape& shape, int height, int costlyBlocks, int restartInterval) {
  JpegOptions options;
  options.width = shape.width;
  options.height = height;
  options.components = shape.components;
  options.lumaH = 1;
  options.lumaV = 1;
  options.progressive = shape.progressive;
  options.arithmetic = shape.arithmetic;
  options.restartInterval = restartInterval;
  if (shape.scanPerComponent) {
    options.scans = ScanPerComponent(shape.components);
  }
  const int columns = shape.width / 8;
  std::minstd_rand random(1);
  const std::string jpeg =
      EncodeCoefficients(options, [&](int component, int row, int column, JCOEF* block) {
        const bool costly = component == 0 && row * columns + column < costlyBlocks;
        FillBlock(costly ? shape.costly : shape.cheap, ((row + column) & 1) != 0, random, block);
      });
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
  }
  return "";
}

bool IsArithmetic(WorstCoding coding) {
  return coding == WorstCoding::Arithmetic || coding == WorstCoding::ArithmeticEmptyData ||
         coding == WorstCoding::ArithmeticMultiScan || coding == WorstCoding::ArithmeticProgressive;
}

bool IsBuffered(WorstCoding coding) {
  return coding == WorstCoding::MultiScan || coding == WorstCoding::Progressive ||
         coding == WorstCoding::ArithmeticMultiScan || coding == WorstCoding::ArithmeticProgressive;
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
      "The arithmetic-coded picture's scans hold more than 12000 blocks in all"};
  static constexpr WorstRefusals ArithmeticMultiScan{
      3, "The multi-scan arithmetic-coded picture holds more than 4 KiB of coded data", Markers,
      "The multi-scan arithmetic-coded picture's scans hold more than 12000 blocks in all"};
  static constexpr WorstRefusals ArithmeticProgressive{
      6, "The progressive arithmetic-coded picture holds more than 4 KiB of coded data", Markers,
      "The progressive arithmetic-coded picture's scans hold more than 12000 blocks in all"};
  switch (coding) {
    case WorstCoding::Huffman:
    case WorstCoding::HuffmanStrip:
      return Huffman;
    case WorstCoding::MultiScan:
      return MultiScan;
    case WorstCoding::Progressive:
      return Progressive;
    case WorstCoding::Arithmetic:
    case WorstCoding::ArithmeticEmptyData:
      return Arithmetic;
    case WorstCoding::ArithmeticMultiScan:
      return ArithmeticMultiScan;
    case WorstCoding::ArithmeticProgressive:
      return ArithmeticProgressive;
  }
  return Huffman;
}

WorstPictures MakeWorstPictures(WorstCoding coding) {
  const Shape shape = ShapeOf(coding);
  const std::int64_t maxBytes = LimitsOf(shape.arithmetic, IsBuffered(coding)).codedBytes;
  // A restart marker every that many MCUs leaves some room below the marker limit for the
  // picture's own markers. Sequential scans of one component, and progressive grey ones, have an
  // MCU a block; an interleaved scan of several components one block of each.
  const std::int64_t mcus = shape.maxBlocks / (shape.progressive ? GreyProgressiveScans : 1);
  const int keep = 50;
  int restartInterval = static_cast<int>((mcus + MaxMarkers - keep - 1) / (MaxMarkers - keep));
  if (shape.progressive) {
    restartInterval = static_cast<int>((mcus * GreyProgressiveScans + MaxMarkers - keep - 1) /
                                       (MaxMarkers - keep));
  }

  // A few costly blocks first, then as many more as the bytes they gave leave room for (with
  // some to spare for the rounding), or half as many when they went beyond the limit.
  const int allBlocks = shape.width / 8 * (shape.height / 8);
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
  const std::int64_t fill = maxBytes - work.codedBytes;
  const std::string atLimits = WithFill(WithComments(jpeg, comments), fill);
  WorstPictures pictures{
      coding,
      WorstCodingName(coding),
      ToTheFileLimit(atLimits),
      ToTheFileLimit(WithFill(atLimits, 1)),
      ToTheFileLimit(WithComments(atLimits, 1)),
      ToTheFileLimit(Encode(shape, shape.height + 8, costlyBlocks, restartInterval)),
      shape.width,
      shape.height,
      restartInterval,
      comments,
      fill,
      static_cast<std::int64_t>(PictureFile.limit - atLimits.size())};
  return pictures;
}

}  // namespace tessaline::test
