// SPDX-License-Identifier: MIT
// The JPEG decoder: the part that shows against a plain whole decode, pictures of every kind,
// and every way a picture can fail, the decoder's limits included.
#include "pictures/jpeg_decoder.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "pictures/jpeg_limits.h"
#include "pictures/jpeg_work.h"
#include "pictures/testing/jpeg_encoder.h"
#include "pictures/testing/worst_pictures.h"
#include "pictures/visible_part.h"
#include "testsupport/error_text.h"
#include "testsupport/fixture_path.h"

namespace tessaline {

using namespace tessaline::test;

namespace {

QByteArray FixtureBytes(const char* name) {
  QFile file(FixturePath(name));
  if (!file.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "cannot read fixture " << name;
    return {};
  }
  return file.readAll();
}

QByteArrayView View(const std::string& bytes) {
  return QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The reference every part is compared with: libjpeg's plain loop over every row of the whole
// picture, with libjpeg's defaults but for the output format.
struct ReferenceErrors {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  int warnings;
};

void ReferenceWarn(j_common_ptr info, int level) {
  if (level < 0) {
    ++reinterpret_cast<ReferenceErrors*>(info->err)->warnings;
  }
}

[[noreturn]] void ReferenceFail(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ReferenceErrors*>(info->err)->jump, 1);
}

bool ReferenceRows(jpeg_decompress_struct* info, const std::string& jpeg, QImage* image) {
  if (setjmp(reinterpret_cast<ReferenceErrors*>(info->err)->jump) != 0) {
    return false;
  }
  jpeg_create_decompress(info);
  jpeg_mem_src(info, reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size());
  jpeg_read_header(info, TRUE);
  info->out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
  jpeg_start_decompress(info);
  *image = QImage(static_cast<int>(info->output_width), static_cast<int>(info->output_height),
                  QImage::Format_RGB32);
  while (info->output_scanline < info->output_height) {
    JSAMPROW row = image->scanLine(static_cast<int>(info->output_scanline));
    jpeg_read_scanlines(info, &row, 1);
  }
  jpeg_finish_decompress(info);
  return true;
}

QImage ReferenceDecode(const std::string& jpeg) {
  jpeg_decompress_struct info{};
  ReferenceErrors errors{};
  info.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = ReferenceFail;
  QImage image;
  const bool done = ReferenceRows(&info, jpeg, &image);
  jpeg_destroy_decompress(&info);
  if (!done) {
    ADD_FAILURE() << "the reference decode failed";
    return {};
  }
  return image;
}

// Compares pixel by pixel (the opaque top byte included) and names the first difference.
::testing::AssertionResult SamePixels(const QImage& got, const QImage& want) {
  if (got.size() != want.size() || got.format() != want.format()) {
    return ::testing::AssertionFailure()
           << "got " << got.width() << " x " << got.height() << " format " << got.format()
           << ", want " << want.width() << " x " << want.height() << " format " << want.format();
  }
  for (int y = 0; y < want.height(); ++y) {
    const auto* g = reinterpret_cast<const quint32*>(got.constScanLine(y));
    const auto* w = reinterpret_cast<const quint32*>(want.constScanLine(y));
    for (int x = 0; x < want.width(); ++x) {
      if (g[x] != w[x]) {
        return ::testing::AssertionFailure()
               << "pixel " << x << "," << y << " is " << std::hex << g[x] << ", want " << w[x];
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// ---- Which part shows ------------------------------------------------------------------------

struct PartGeometry {
  QSize picture;
  QSize area;
  QRect part;
};

TEST(VisiblePart, IsTheMiddleOfALargerPictureAndAllOfASmallerOne) {
  const std::vector<PartGeometry> cases = {
      {{50, 50}, {50, 50}, {0, 0, 50, 50}},   // fills the cell at 120 DPI
      {{50, 50}, {40, 40}, {5, 5, 40, 40}},   // the same at 96 DPI
      {{21, 13}, {50, 50}, {0, 0, 21, 13}},   // smaller: all of it
      {{51, 51}, {50, 50}, {0, 0, 50, 50}},   // one more: the last column and row go
      {{53, 52}, {50, 50}, {1, 1, 50, 50}},   // odd: one more goes at the right than the left
      {{30, 80}, {50, 50}, {0, 15, 30, 50}},  // narrower and taller
      {{4000, 4000}, {40, 40}, {1980, 1980, 40, 40}},
      {{50, 50}, {0, 0}, {}},  // an empty area shows nothing
  };
  for (const PartGeometry& c : cases) {
    EXPECT_EQ(VisiblePart(c.picture, c.area), c.part)
        << c.picture.width() << "x" << c.picture.height() << " in " << c.area.width() << "x"
        << c.area.height();
  }
}

// ---- The part against a whole decode ---------------------------------------------------------

struct Kind {
  const char* name;
  int components;
  int lumaH;
  int lumaV;
  bool progressive;
  bool arithmetic;
  bool scanPerComponent = false;  // sequential, but one scan for each component
  int restartRows = 0;
  // Whether a 1001 x 998 picture stays within the blocks its coding may walk (jpeg_limits.h);
  // the tests of the work limits cover the pictures beyond.
  bool fitsLargest = true;
};

const Kind Kinds[] = {
    {"Grey", 1, 1, 1, false, false},
    {"GreyProgressive", 1, 1, 1, true, false},
    {"Colour420", 3, 2, 2, false, false},
    {"Colour420Progressive", 3, 2, 2, true, false, false, 0, false},
    {"Colour422", 3, 2, 1, false, false},
    {"Colour440", 3, 1, 2, false, false},
    {"Colour444Progressive", 3, 1, 1, true, false, false, 0, false},
    {"Colour411", 3, 4, 1, false, false},
    {"Colour420Arithmetic", 3, 2, 2, true, true, false, 0, false},
    {"Colour420ScanPerComponent", 3, 2, 2, false, false, true},
    {"Colour420Restarts", 3, 2, 2, false, false, false, 1},
    {"GreyProgressiveRestarts", 1, 1, 1, true, false, false, 2},
};

// Larger and smaller than the 40 and 50 pixel cells, odd and even, on and off iMCU boundaries.
const QSize Sizes[] = {{21, 13},  {40, 40},   {41, 39},  {50, 50},  {51, 53},   {64, 64},
                       {99, 101}, {200, 120}, {333, 47}, {47, 333}, {1001, 998}};

using PartCase = std::tuple<Kind, QSize, int>;

std::string CaseName(const PartCase& c) {
  const QSize size = std::get<1>(c);
  return std::string(std::get<0>(c).name) + "_" + std::to_string(size.width()) + "x" +
         std::to_string(size.height()) + "_in" + std::to_string(std::get<2>(c));
}

class PartDecode : public ::testing::TestWithParam<PartCase> {};

TEST_P(PartDecode, EqualsThatPartOfAWholeDecode) {
  const auto& [kind, size, cell] = GetParam();
  JpegOptions options;
  options.width = size.width();
  options.height = size.height();
  options.components = kind.components;
  options.lumaH = kind.lumaH;
  options.lumaV = kind.lumaV;
  options.progressive = kind.progressive;
  options.arithmetic = kind.arithmetic;
  options.restartRows = kind.restartRows;
  if (kind.scanPerComponent) {
    options.scans = ScanPerComponent();
  }
  // The busy pattern is nearly noise: a coarser quality keeps its data within the coded bytes its
  // coding may hold.
  std::string jpeg = EncodeJpeg(options, BusyPattern(options));
  const std::int64_t maxBytes =
      LimitsOf(kind.arithmetic, kind.progressive || kind.scanPerComponent).codedBytes;
  while (CountCodedData(View(jpeg)).codedBytes > maxBytes && options.quality > 5) {
    options.quality /= 2;
    jpeg = EncodeJpeg(options, BusyPattern(options));
  }
  const QImage whole = ReferenceDecode(jpeg);
  ASSERT_EQ(whole.size(), size);

  const QSize area(cell, cell);
  const QImage part = DecodeJpegPart(View(jpeg), area);
  EXPECT_TRUE(SamePixels(part, whole.copy(VisiblePart(size, area))));
  EXPECT_TRUE(SamePixels(DecodeJpeg(View(jpeg)), whole));
}

std::vector<PartCase> PartCases() {
  std::vector<PartCase> cases;
  for (const Kind& kind : Kinds) {
    for (const QSize size : Sizes) {
      for (const int cell : {40, 50}) {
        if (kind.fitsLargest || size.width() < 1000) {
          cases.emplace_back(kind, size, cell);
        }
      }
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Pictures, PartDecode, ::testing::ValuesIn(PartCases()),
                         [](const ::testing::TestParamInfo<PartCase>& info) {
                           return CaseName(info.param);
                         });

// ---- Fixtures: the decoded samples themselves ------------------------------------------------

quint32 RawPixel(const QImage& image, int x, int y) {
  return reinterpret_cast<const quint32*>(image.constScanLine(y))[x];
}

// 21 x 13 pixels in 3 x 2 flat blocks of 8 x 8 (cut short at the right and the bottom), one level
// or colour a block, written at quality 100 with full chroma so that each block decodes to its own.
constexpr int PatternLevels[2][3] = {{0x10, 0x40, 0x70}, {0xa0, 0xd0, 0xf0}};
constexpr QRgb PatternColours[2][3] = {{0xff2000, 0x00c000, 0x1030ff},
                                       {0xffff40, 0x60ffff, 0x800080}};

QByteArray PatternJpeg(int components) {
  JpegOptions options;
  options.width = 21;
  options.height = 13;
  options.components = components;
  options.lumaH = 1;
  options.lumaV = 1;
  options.quality = 100;
  const std::string jpeg = EncodeJpeg(options, [components](int y, unsigned char* row) {
    for (int x = 0; x < 21; ++x) {
      const QRgb colour = PatternColours[y / 8][x / 8];
      if (components == 1) {
        row[x] = static_cast<unsigned char>(PatternLevels[y / 8][x / 8]);
      } else {
        row[3 * x] = static_cast<unsigned char>(qRed(colour));
        row[3 * x + 1] = static_cast<unsigned char>(qGreen(colour));
        row[3 * x + 2] = static_cast<unsigned char>(qBlue(colour));
      }
    }
  });
  return QByteArray(jpeg.data(), static_cast<qsizetype>(jpeg.size()));
}

TEST(DecodeJpeg, GreyscalePictureBecomesOpaqueGreyPixels) {
  const QImage image = DecodeJpeg(PatternJpeg(1));
  ASSERT_EQ(image.size(), QSize(21, 13));
  ASSERT_EQ(image.format(), QImage::Format_RGB32);
  for (int y = 0; y < 13; ++y) {
    for (int x = 0; x < 21; ++x) {
      ASSERT_EQ(RawPixel(image, x, y),
                0xff000000u | static_cast<quint32>(PatternLevels[y / 8][x / 8]) * 0x010101u)
          << x << "," << y;
    }
  }
}

TEST(DecodeJpeg, ColourPictureKeepsItsChannels) {
  const QImage image = DecodeJpeg(PatternJpeg(3));
  ASSERT_EQ(image.size(), QSize(21, 13));
  ASSERT_EQ(image.format(), QImage::Format_RGB32);
  for (int y = 0; y < 13; ++y) {
    for (int x = 0; x < 21; ++x) {
      const quint32 raw = RawPixel(image, x, y);
      const QRgb want = PatternColours[y / 8][x / 8];
      ASSERT_EQ(raw >> 24, 0xffu) << x << "," << y;
      ASSERT_LE(std::abs(qRed(raw) - qRed(want)), 3) << "red at " << x << "," << y;
      ASSERT_LE(std::abs(qGreen(raw) - qGreen(want)), 3) << "green at " << x << "," << y;
      ASSERT_LE(std::abs(qBlue(raw) - qBlue(want)), 3) << "blue at " << x << "," << y;
    }
  }
}

// A progressive, arithmetic-coded 4:2:0 picture 1000 px wide that holds only a first DC scan, so
// that libjpeg smooths its blocks: in a 40 x 40 cell its part starts where the crop falls on a
// block boundary, and the smoothed blocks at the cut edge must still lie outside what shows. (As
// the fixture dc_scan_only_aligned_crop.jpg, 1000 px high, which is now beyond the block limit.)
TEST(DecodeJpegPart, SmoothedBlocksAtAnAlignedCutEdgeStayOutOfThePart) {
  JpegOptions options;
  options.width = 1000;
  options.height = 200;
  options.arithmetic = true;
  jpeg_scan_info dc{};
  dc.comps_in_scan = 3;
  dc.component_index[1] = 1;
  dc.component_index[2] = 2;
  options.scans = {dc};
  const std::string jpeg = EncodeJpeg(options, BusyPattern(options));
  const QByteArray bytes(jpeg.data(), static_cast<qsizetype>(jpeg.size()));
  const QImage whole = DecodeJpeg(QByteArrayView(bytes));
  for (const int cell : {40, 50}) {
    const QSize area(cell, cell);
    EXPECT_TRUE(SamePixels(DecodeJpegPart(QByteArrayView(bytes), area),
                           whole.copy(VisiblePart(whole.size(), area))))
        << cell;
  }
}

// A part is a picture of its own: it outlives the decoder, and changing it changes no other.
TEST(DecodeJpegPart, GivesAnImageThatOwnsItsPixels) {
  JpegOptions options;
  options.width = 300;
  options.height = 200;
  const std::string jpeg = EncodeJpeg(options, BusyPattern(options));
  QImage first = DecodeJpegPart(View(jpeg), QSize(40, 40));
  const QImage second = DecodeJpegPart(View(jpeg), QSize(40, 40));
  ASSERT_TRUE(SamePixels(first, second));
  first.setPixel(0, 0, 0xff123456u);
  EXPECT_EQ(first.pixel(0, 0), 0xff123456u);
  EXPECT_NE(second.pixel(0, 0), 0xff123456u);
  EXPECT_TRUE(SamePixels(second, ReferenceDecode(jpeg).copy(130, 80, 40, 40)));
}

// ---- Failures --------------------------------------------------------------------------------

std::string BusyJpeg(int width, int height, bool progressive = false, int components = 3) {
  JpegOptions options;
  options.width = width;
  options.height = height;
  options.progressive = progressive;
  options.components = components;
  return EncodeJpeg(options, BusyPattern(options));
}

// A picture of a die's size, 50 x 50, written as the game's die pictures are (baseline, 4:4:4).
std::string DieSizedJpeg() {
  JpegOptions options;
  options.width = 50;
  options.height = 50;
  options.lumaH = 1;
  options.lumaV = 1;
  return EncodeJpeg(options, BusyPattern(options));
}

std::string ProgressiveJpeg(int lumaH, int lumaV, bool arithmetic = false) {
  JpegOptions options;
  options.width = 64;
  options.height = 64;
  options.lumaH = lumaH;
  options.lumaV = lumaV;
  options.progressive = true;
  options.arithmetic = arithmetic;
  return EncodeJpeg(options, BusyPattern(options));
}

std::string GreyWithScans(int scans, int width = 64, int height = 48) {
  JpegOptions options;
  options.width = width;
  options.height = height;
  options.components = 1;
  options.scans = ManyGreyScans(scans);
  // Arithmetic coding needs no second pass to build tables: a large picture is written quickly.
  options.arithmetic = width > 64;
  return EncodeJpeg(options, [width](int y, unsigned char* row) {
    for (int x = 0; x < width; ++x) {
      row[x] = static_cast<unsigned char>((x + y) % 256);
    }
  });
}

// A sequential 4:2:0 picture of 64 x 64 with a scan per component.
std::string ScanPerComponentJpeg(bool arithmetic) {
  JpegOptions options;
  options.width = 64;
  options.height = 64;
  options.arithmetic = arithmetic;
  options.scans = ScanPerComponent();
  return EncodeJpeg(options, BusyPattern(options));
}

// A sequential 4:2:0 picture of zeros with a scan per component, but only the first scan kept.
std::string LumaScanOnly(int width, int height) {
  JpegOptions options;
  options.width = width;
  options.height = height;
  options.scans = ScanPerComponent();
  const std::string jpeg = EncodeCoefficients(
      options, [](int, int, int, JCOEF* block) { std::fill(block, block + 64, JCOEF{0}); });
  const std::size_t first = jpeg.find("\xff\xda");
  // The tables of the second scan, if any, come before its header: cut where they start.
  std::size_t second = jpeg.find("\xff\xda", first + 2);
  const std::size_t tables = jpeg.rfind("\xff\xc4", second);
  if (tables != std::string::npos && tables > first) {
    second = tables;
  }
  return jpeg.substr(0, second) + "\xff\xd9";
}

// 64 stray bytes before the header of the scan numbered `scan` (from 1), or before its tables.
std::string WithJunkBeforeScan(std::string jpeg, int scan) {
  std::size_t at = 0;
  for (int i = 0; i < scan; ++i) {
    at = jpeg.find("\xff\xda", at + 2);
  }
  const std::size_t tables = jpeg.rfind("\xff\xc4", at);
  const std::size_t previous = jpeg.rfind("\xff\xda", at - 1);
  if (tables != std::string::npos && tables > previous) {
    at = tables;
  }
  jpeg.insert(at, std::string(64, 'j'));
  return jpeg;
}

// The picture cut after `fraction` of its bytes.
std::string Cut(std::string jpeg, double fraction) {
  jpeg.resize(static_cast<std::size_t>(static_cast<double>(jpeg.size()) * fraction));
  return jpeg;
}

// Bytes that belong to no marker just before the end-of-image marker, after all the rows.
std::string WithBytesBeforeTheEnd(std::string jpeg) {
  jpeg.insert(jpeg.size() - 2, "junk");
  return jpeg;
}

struct FailureCase {
  std::string name;
  std::function<QByteArray()> bytes;
  QSize area;  // empty: the whole picture
  std::string message;
};

std::vector<FailureCase> FailureCases() {
  const auto fixture = [](const char* name) { return [name] { return FixtureBytes(name); }; };
  const auto bytes = [](std::function<std::string()> make) {
    return [make] {
      const std::string b = make();
      return QByteArray(b.data(), static_cast<qsizetype>(b.size()));
    };
  };
  const auto truncated = bytes([] { return Cut(DieSizedJpeg(), 0.5); });
  const QSize cell(40, 40);
  const std::string limitPixels = "pixels, more than the 32 million allowed";
  // libjpeg's reading of a segment too short to hold its own length.
  const auto afterStart = [](std::string segment) {
    return [segment] {
      std::string jpeg = DieSizedJpeg();
      jpeg.insert(2, segment);
      return QByteArray(jpeg.data(), static_cast<qsizetype>(jpeg.size()));
    };
  };
  return {
      {"TruncatedFile", truncated, {}, "Premature end of JPEG file"},
      {"TruncatedFileInACell", truncated, cell, "Premature end of JPEG file"},
      {"TruncatedFileInAnEmptyArea", truncated, QSize(0, 0), "Premature end of JPEG file"},
      // The rows that show are whole; the cut lies in the rows skipped below them.
      {"TruncatedBelowThePart", bytes([] { return Cut(BusyJpeg(400, 400), 0.85); }), cell,
       "Premature end of JPEG file"},
      {"TruncatedProgressive", bytes([] { return Cut(BusyJpeg(200, 200, true), 0.85); }), cell,
       "Premature end of JPEG file"},
      // The entropy decoder has already taken in two of the four bytes when the data ends.
      {"JunkAfterTheRows", bytes([] { return WithBytesBeforeTheEnd(BusyJpeg(400, 400)); }), cell,
       "Corrupt JPEG data: 2 extraneous bytes before marker 0xd9"},
      {"JunkAfterTheRowsOfAWholeDecode",
       bytes([] { return WithBytesBeforeTheEnd(BusyJpeg(400, 400)); }),
       {},
       "Corrupt JPEG data: 2 extraneous bytes before marker 0xd9"},
      {"ScanCutShortByEndMarker", bytes([] { return Cut(DieSizedJpeg(), 2.0 / 3) + "\xff\xd9"; }),
       cell, "Corrupt JPEG data: premature end of data segment"},
      {"TextFile", fixture("not_a_picture.jpg"), {}, "Not a JPEG file: starts with 0x54 0x68"},
      {"EmptyFile", fixture("empty.jpg"), cell, "Empty input file"},
      // The pixel limit, on the header alone.
      {"AbsurdSizeInHeader", bytes([] { return WithClaimedSize(BusyJpeg(16, 16), 65000, 65000); }),
       cell, "The picture has 65000 x 65000 " + limitPixels},
      {"JustOverThePixelLimit", bytes([] { return WithClaimedSize(BusyJpeg(16, 16), 8000, 4001); }),
       cell, "The picture has 8000 x 4001 " + limitPixels},
      // At the limit the size passes; the blocks of its scan do not.
      {"AtThePixelLimit", bytes([] { return WithClaimedSize(BusyJpeg(16, 16), 8000, 4000); }), cell,
       "The picture's scans hold more than 200000 blocks in all"},
      {"ArithmeticClaimingHugeSize",
       bytes([] { return WithClaimedSize(ProgressiveJpeg(2, 2, true), 65330, 969); }), cell,
       "The picture has 65330 x 969 " + limitPixels},
      // The scan limit: 100 scans decode (below), the 101st is refused.
      {"TooManyScans", bytes([] { return GreyWithScans(101); }), cell,
       "The picture has more than 100 scans"},
      {"FarTooManyScans", bytes([] { return GreyWithScans(694); }), cell,
       "The picture has more than 100 scans"},
      // The scans' blocks: 70 scans of 4096 x 4096 (262144 blocks each) are refused on the first
      // scan header, before any of their data is decoded. The picture itself is valid.
      {"ScansOverTheBlockLimit", bytes([] { return GreyWithScans(70, 4096, 4096); }), cell,
       "The progressive arithmetic-coded picture's scans hold more than 12000 blocks in all"},
      // A sequential colour picture with a scan per component: libjpeg keeps its coefficients,
      // so the limits of progressive pictures apply: 800 x 648 in 4:2:0 is 100 x 81 blocks of luma
      // and 50 x 41 of each chroma, 12200 in all.
      {"MultiScanArithmeticOverTheBlockLimit",
       bytes([] { return WithClaimedSize(ScanPerComponentJpeg(true), 800, 648); }), cell,
       "The multi-scan arithmetic-coded picture's scans hold more than 12000 blocks in all"},
      // 2400 x 2200: 300 x 275 + 2 x 150 x 138 = 123900 blocks.
      {"MultiScanOverTheBlockLimit",
       bytes([] { return WithClaimedSize(ScanPerComponentJpeg(false), 2400, 2200); }), cell,
       "The multi-scan picture's scans hold more than 120000 blocks in all"},
      // Only the luma of a 4:2:0 picture is sent, 320 x 312 blocks; libjpeg would still keep the
      // chroma's 2 x 160 x 156 blocks, 149760 in all.
      {"MultiScanWithoutItsChroma", bytes([] { return LumaScanOnly(2560, 2496); }), cell,
       "The multi-scan picture's scans hold more than 120000 blocks in all"},
      // 101 scans, and stray bytes before the 11th: the walk refuses the scans before libjpeg
      // reads the scans and meets the bytes.
      {"TooManyScansBeforeAnyIsRead",
       bytes([] { return WithJunkBeforeScan(GreyWithScans(101), 11); }), cell,
       "The picture has more than 100 scans"},
      {"JunkBeforeAScan", bytes([] { return WithJunkBeforeScan(GreyWithScans(100), 11); }), cell,
       // (libjpeg's entropy decoder has read 7 of them ahead as data)
       "Corrupt JPEG data: 57 extraneous bytes before marker 0xc4"},
      // A table or frame header too short for its length is refused by libjpeg.
      {"TableOfLengthZero", afterStart(std::string("\xff\xdb\x00\x00", 4)), cell,
       "Bogus marker length"},
      {"RestartIntervalOfLengthOne", afterStart(std::string("\xff\xdd\x00\x01", 4)), cell,
       "Bogus marker length"},
      // A progressive 4:4:4 picture claiming 4400 x 4400 would need 111 MiB for its coefficients;
      // its first scan is over the block limit long before that.
      {"ProgressiveClaimingFarMoreBlocks",
       bytes([] { return WithClaimedSize(ProgressiveJpeg(1, 1), 4400, 4400); }), cell,
       "The progressive picture's scans hold more than 120000 blocks in all"},
      // A sequential picture claiming 2000 x 2000 (93750 blocks) passes and runs out of data.
      {"SequentialUnderTheBlockLimit",
       bytes([] { return WithClaimedSize(BusyJpeg(64, 64), 2000, 2000); }), cell,
       "Corrupt JPEG data: premature end of data segment"},
  };
}

// Names the case in GoogleTest's output instead of dumping its bytes.
void PrintTo(const FailureCase& c, std::ostream* out) {
  *out << c.name;
}

class DecodeFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(DecodeFailure, FailsWithItsReason) {
  const FailureCase& c = GetParam();
  const QByteArray bytes = c.bytes();
  EXPECT_EQ(ErrorText<PictureError>([&] {
              if (c.area.isValid()) {
                DecodeJpegPart(bytes, c.area);
              } else {
                DecodeJpeg(bytes);
              }
            }),
            c.message);
}

INSTANTIATE_TEST_SUITE_P(Pictures, DecodeFailure, ::testing::ValuesIn(FailureCases()),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                           return info.param.name;
                         });

// ---- Work limits -----------------------------------------------------------------------------

// The worst pictures of one coding are made once for all the tests of this program.
const WorstPictures& Worst(WorstCoding coding) {
  static std::map<WorstCoding, WorstPictures> made;
  auto found = made.find(coding);
  if (found == made.end()) {
    found = made.emplace(coding, MakeWorstPictures(coding)).first;
  }
  return found->second;
}

// Every limit, written out here, so that a change to one of them is a change to this test too.
TEST(DecodeLimits, AreTheNumbersTheDocsGive) {
  EXPECT_EQ(MaxPicturePixels, 32'000'000);
  EXPECT_EQ(MaxPictureScans, 100);
  EXPECT_EQ(MaxMarkers, 1000);
  EXPECT_EQ(MaxDecoderMemory, 104'857'600);
  const struct {
    bool arithmetic;
    bool buffered;
    std::int64_t codedBytes;
    std::int64_t scanBlocks;
  } limits[] = {
      {false, false, 204'800, 200'000},
      {false, true, 65'536, 120'000},
      {true, false, 8'192, 6'000},
      {true, true, 4'096, 12'000},
  };
  for (const auto& l : limits) {
    SCOPED_TRACE(std::to_string(l.arithmetic) + std::to_string(l.buffered));
    EXPECT_EQ(LimitsOf(l.arithmetic, l.buffered).codedBytes, l.codedBytes);
    EXPECT_EQ(LimitsOf(l.arithmetic, l.buffered).scanBlocks, l.scanBlocks);
  }
}

std::size_t ScanDataStart(const std::string& jpeg, std::size_t from = 0) {
  const std::size_t scan = jpeg.find("\xff\xda", from);
  EXPECT_NE(scan, std::string::npos);
  return scan + 2 +
         (static_cast<unsigned char>(jpeg[scan + 2]) << 8 |
          static_cast<unsigned char>(jpeg[scan + 3]));
}

// The coded bytes of a picture of one scan as it was built, counted without the decoder's walk:
// everything from the end of the scan header to the end-of-image marker but the restart markers,
// whose number follows from the MCUs and the interval.
std::int64_t BuiltCodedBytes(const WorstPictures& worst) {
  const auto end = static_cast<std::int64_t>(worst.atLimits.size()) - worst.trailingZeros - 2;
  const std::int64_t mcus = worst.mcus;
  const std::int64_t restarts = worst.restartInterval > 0
                                    ? (mcus + worst.restartInterval - 1) / worst.restartInterval - 1
                                    : 0;
  return end - static_cast<std::int64_t>(ScanDataStart(worst.atLimits)) - 2 * restarts;
}

// Its markers: the start and end of the image, the restart markers and, hopping from one segment
// to the next by their lengths, those of the header up to the scan's data.
std::int64_t BuiltMarkers(const WorstPictures& worst) {
  const std::string& jpeg = worst.atLimits;
  const std::size_t data = ScanDataStart(jpeg);
  std::int64_t segments = 0;
  for (std::size_t at = 2; at < data; ++segments) {
    at += 2 + (static_cast<unsigned char>(jpeg[at + 2]) << 8 |
               static_cast<unsigned char>(jpeg[at + 3]));
  }
  const std::int64_t mcus = worst.mcus;
  const std::int64_t restarts = worst.restartInterval > 0
                                    ? (mcus + worst.restartInterval - 1) / worst.restartInterval - 1
                                    : 0;
  return 2 + segments + restarts;
}

class WorkLimits : public ::testing::TestWithParam<WorstCoding> {};

// At every work limit at once the picture still decodes, to the same pixels as a plain decode,
// and the decoder's counts show it went through exactly that much.
TEST_P(WorkLimits, APictureAtEveryLimitDecodes) {
  const WorstPictures& worst = Worst(GetParam());
  const WorstRefusals& texts = RefusalsOf(GetParam());
  const CodingLimits& limits = LimitsOf(IsArithmetic(GetParam()), IsBuffered(GetParam()));
  JpegWork work;
  const QImage part = DecodeJpegPart(View(worst.atLimits), QSize(50, 50), &work);
  EXPECT_EQ(work.arithmetic, IsArithmetic(GetParam()));
  EXPECT_EQ(work.Buffered(), IsBuffered(GetParam()));
  EXPECT_EQ(work.codedBytes, limits.codedBytes);
  EXPECT_EQ(work.markers, MaxMarkers);
  // Every scan of the picture goes through all the blocks of its components, of whole MCUs.
  EXPECT_EQ(work.scans, texts.scans);
  EXPECT_EQ(work.blocks, worst.blocks);
  EXPECT_LE(work.blocks, limits.scanBlocks);
  EXPECT_GT(work.blocks, limits.scanBlocks * 98 / 100);
  // Of one scan, the coded bytes and the markers follow from how the picture was built.
  if (texts.scans == 1) {
    EXPECT_EQ(BuiltCodedBytes(worst), limits.codedBytes);
    EXPECT_EQ(BuiltMarkers(worst), MaxMarkers);
  }
  const QImage whole = ReferenceDecode(worst.atLimits);
  EXPECT_TRUE(SamePixels(part, whole.copy(VisiblePart(whole.size(), QSize(50, 50)))));
}

// One step beyond any limit refuses the picture, naming the limit.
TEST_P(WorkLimits, OneStepBeyondALimitIsRefused) {
  const WorstPictures& worst = Worst(GetParam());
  const WorstRefusals& texts = RefusalsOf(GetParam());
  const CodingLimits& limits = LimitsOf(IsArithmetic(GetParam()), IsBuffered(GetParam()));
  const struct {
    const char* what;
    std::string jpeg;
    std::string message;
  } cases[] = {
      {"coded bytes", worst.overBytes, texts.bytes},
      {"markers", worst.overMarkers, texts.markers},
      {"blocks", worst.overBlocks, texts.blocks},
      // A comment whose length field says 0: libjpeg reads its two length bytes and goes on, and
      // so does the walk, which still sees every byte after it.
      {"coded bytes after a comment of length 0",
       worst.overBytes.substr(0, 2) + std::string("\xff\xfe\x00\x00", 4) +
           worst.overBytes.substr(2),
       texts.bytes},
      {"coded bytes after an APP1 of length 1",
       worst.overBytes.substr(0, 2) + std::string("\xff\xe1\x00\x01", 4) +
           worst.overBytes.substr(2),
       texts.bytes},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    JpegWork work;
    EXPECT_EQ(ErrorText<PictureError>([&] { DecodeJpegPart(View(c.jpeg), QSize(50, 50), &work); }),
              c.message);
    // Refused on the walk over the markers: libjpeg decoded no scan.
    EXPECT_LE(work.codedBytes, limits.codedBytes + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Codings, WorkLimits, ::testing::ValuesIn(WorstCodings),
                         [](const ::testing::TestParamInfo<WorstCoding>& info) {
                           std::string name = WorstCodingName(info.param);
                           std::erase_if(name, [](char c) { return c == ' ' || c == '-'; });
                           return name;
                         });

// The walk over the markers counts what libjpeg reads one byte at a time: fill bytes, stuffed
// zeros and the data around restart markers, but not the bytes of the segments it skips whole.
TEST(CountCodedData, CountsWhatIsReadByteByByte) {
  JpegOptions options;
  options.width = 64;
  options.height = 64;
  options.restartInterval = 4;
  const std::string plain = EncodeJpeg(options, BusyPattern(options));
  const JpegWork work = CountCodedData(View(plain));
  // SOI, APP0, DQT x 2, SOF0, DHT x 4, DRI, SOS, EOI and a restart marker every 4 of the 16
  // MCUs.
  EXPECT_EQ(work.markers, 12 + 3);
  EXPECT_EQ(work.scans, 1);
  EXPECT_EQ(work.blocks, 8 * 8 + 2 * 4 * 4);
  EXPECT_FALSE(work.arithmetic);
  EXPECT_FALSE(work.Buffered());
  // The scan's data: all from the scan header to the end of the image, but the 3 restart markers.
  EXPECT_EQ(work.codedBytes,
            static_cast<std::int64_t>(plain.size() - ScanDataStart(plain) - 2 - 2 * 3));

  std::string filled = plain;
  filled.insert(filled.size() - 2, 1000, '\xff');
  filled.insert(2, std::string("\xff\xfe\x00\x10", 4) + std::string(14, 'c'));  // 14 bytes said
  const JpegWork more = CountCodedData(View(filled));
  EXPECT_EQ(more.codedBytes, work.codedBytes + 1000);
  EXPECT_EQ(more.markers, work.markers + 1);

  EXPECT_EQ(CountCodedData(View("not a picture")).codedBytes, 0);
}

// An arithmetic-coded picture whose scan holds no data at all (libjpeg decodes zeros): its coded
// bytes are only what is put around it, known here byte by byte.
TEST(CountCodedData, CountsExactlyTheBytesPutIntoAPictureWithoutData) {
  JpegOptions options;
  options.width = 40;
  options.height = 24;
  options.components = 1;
  options.arithmetic = true;
  const std::string coded = EncodeCoefficients(
      options, [](int, int, int, JCOEF* block) { std::fill(block, block + 64, 0); });
  const std::string empty = coded.substr(0, ScanDataStart(coded)) + "\xff\xd9";
  EXPECT_EQ(CountCodedData(View(empty)).codedBytes, 0);
  EXPECT_TRUE(SamePixels(DecodeJpeg(View(empty)), ReferenceDecode(empty)));
  const struct {
    const char* what;
    std::string jpeg;
    std::int64_t codedBytes;
  } cases[] = {
      {"fill bytes", empty.substr(0, empty.size() - 2) + std::string(700, '\xff') + "\xff\xd9",
       700},
      {"stuffed zeros",
       empty.substr(0, empty.size() - 2) + std::string("\xff\x00\xff\x00", 4) + "\xff\xd9", 4},
      {"stray bytes before the frame", "\xff\xd8junk" + empty.substr(2), 4},
      {"FF 00 between segments", std::string("\xff\xd8\xff\x00", 4) + empty.substr(2), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CountCodedData(View(c.jpeg)).codedBytes, c.codedBytes);
  }
  // Stray bytes before the scan header, which libjpeg skips one at a time, up to the 8 KiB limit
  // and beyond: at the limit libjpeg refuses them itself, one more and the walk does.
  const std::size_t scan = empty.find("\xff\xda");
  const auto strays = [&](std::size_t count) {
    return empty.substr(0, scan) + std::string(count, 's') + empty.substr(scan);
  };
  EXPECT_EQ(ErrorText<PictureError>([&] { DecodeJpeg(View(strays(8192))); }),
            "Corrupt JPEG data: 8192 extraneous bytes before marker 0xda");
  for (const std::size_t count : {8193, 8194, 20000}) {
    SCOPED_TRACE(count);
    EXPECT_EQ(ErrorText<PictureError>([&] { DecodeJpeg(View(strays(count))); }),
              "The arithmetic-coded picture holds more than 8 KiB of coded data");
    EXPECT_EQ(CountCodedData(View(strays(count))).codedBytes, 8193);
  }
}

// The blocks of a picture's scans as libjpeg goes through them, for sizes of whole and partial
// blocks and MCUs and for every sampling, worked out by hand. A scan of one component goes through
// its samples rounded up to whole blocks: for 4:2:0, 21 x 13 has 3 x 2 luma blocks and chroma of
// 11 x 7 samples, 2 x 1 blocks. An interleaved scan goes through whole MCUs, also beyond the
// right and bottom edges: 21 x 13 in 4:2:0 is 2 x 1 MCUs of 16 x 16 pixels, 6 blocks each.
TEST(CountCodedData, CountsTheBlocksOfEverySampling) {
  const struct {
    int width;
    int height;
    int components;
    int lumaH;
    int lumaV;
    std::int64_t interleaved;   // all components in one scan
    std::int64_t perComponent;  // a scan per component
  } cases[] = {
      {16, 16, 1, 1, 1, 4, 4},
      {21, 13, 1, 1, 1, 3 * 2, 3 * 2},
      {21, 13, 3, 1, 1, (3 * 2) * 3, 3 * (3 * 2)},
      {21, 13, 3, 2, 2, (2 * 1) * 6, 3 * 2 + 2 * (2 * 1)},
      {21, 13, 3, 2, 1, (2 * 2) * 4, 3 * 2 + 2 * (2 * 2)},
      {21, 13, 3, 1, 2, (3 * 1) * 4, 3 * 2 + 2 * (3 * 1)},
      {33, 17, 3, 2, 2, (3 * 2) * 6, 5 * 3 + 2 * (3 * 2)},
      {17, 9, 3, 2, 1, (2 * 2) * 4, 3 * 2 + 2 * (2 * 2)},
      {100, 7, 3, 4, 1, (4 * 1) * 6, 13 * 1 + 2 * (4 * 1)},
      {8, 40, 3, 4, 2, (1 * 3) * 10, 1 * 5 + 2 * (1 * 3)},
      {64, 48, 3, 2, 2, (4 * 3) * 6, 8 * 6 + 2 * (4 * 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " +
                 std::to_string(c.lumaH) + "x" + std::to_string(c.lumaV));
    JpegOptions options;
    options.width = c.width;
    options.height = c.height;
    options.components = c.components;
    options.lumaH = c.lumaH;
    options.lumaV = c.lumaV;
    const std::string jpeg = EncodeJpeg(options, BusyPattern(options));
    EXPECT_EQ(CountCodedData(View(jpeg)).blocks, c.interleaved);
    JpegWork decoded;
    DecodeJpeg(View(jpeg), &decoded);
    EXPECT_EQ(decoded.blocks, c.interleaved);
    // With a scan per component each component's own blocks are gone through, one at a time.
    options.scans = ScanPerComponent();
    if (c.components == 3) {
      const std::string perComponent = EncodeJpeg(options, BusyPattern(options));
      const JpegWork walked = CountCodedData(View(perComponent));
      EXPECT_EQ(walked.blocks, c.perComponent);
      EXPECT_TRUE(walked.multiScan);
      EXPECT_EQ(walked.scans, 3);
      DecodeJpeg(View(perComponent), &decoded);
      EXPECT_EQ(decoded.blocks, c.perComponent);
      EXPECT_TRUE(decoded.multiScan);
    }
  }
}

// libjpeg's plain decode, and whether it goes through without an error or a warning.
bool LibjpegAccepts(const std::string& jpeg) {
  jpeg_decompress_struct info{};
  ReferenceErrors errors{};
  info.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = ReferenceFail;
  errors.pub.emit_message = ReferenceWarn;
  QImage image;
  const bool done = ReferenceRows(&info, jpeg, &image) && errors.warnings == 0;
  jpeg_destroy_decompress(&info);
  return done;
}

// The conditioning of a DAC segment is a table like any other: whatever its values, the walk skips
// the segment whole by its length, as libjpeg does, even where a value byte is FF (L = U = 15).
// Counted here without the walk: the coded bytes from the end of the scan header to the end of
// the image, the markers by hopping from segment to segment.
TEST(CountCodedData, SkipsADacSegmentWholeWhateverItsValues) {
  const struct {
    const char* what;
    int components;
    int dcL;
    int dcU;
    int acK;
    std::string dac;  // the segment as libjpeg writes it
  } cases[] = {
      {"grey, libjpeg's own", 1, -1, -1, -1, std::string("\xff\xcc\x00\x06\x00\x10\x10\x05", 8)},
      {"grey, Kx 63", 1, -1, -1, 63, std::string("\xff\xcc\x00\x06\x00\x10\x10\x3f", 8)},
      {"grey, L = U = 15", 1, 15, 15, -1, std::string("\xff\xcc\x00\x06\x00\xff\x10\x05", 8)},
      {"colour 4:2:0, L = U = 15, Kx 1", 3, 15, 15, 1,
       std::string("\xff\xcc\x00\x0a\x00\xff\x10\x01\x01\xff\x11\x01", 12)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    JpegOptions options;
    options.width = 48;
    options.height = 32;
    options.components = c.components;
    options.arithmetic = true;
    options.dcL = c.dcL;
    options.dcU = c.dcU;
    options.acK = c.acK;
    std::minstd_rand random(1);
    const std::string jpeg = EncodeCoefficients(options, [&](int, int, int, JCOEF* block) {
      std::generate(block, block + 64, [&] { return static_cast<JCOEF>(random() % 7) - 3; });
    });
    ASSERT_NE(jpeg.find(c.dac), std::string::npos);
    const std::size_t data = ScanDataStart(jpeg);
    std::int64_t segments = 0;
    for (std::size_t at = 2; at < data; ++segments) {
      at += 2 + (static_cast<unsigned char>(jpeg[at + 2]) << 8 |
                 static_cast<unsigned char>(jpeg[at + 3]));
    }
    JpegWork work;
    const QImage decoded = DecodeJpegPart(View(jpeg), QSize(48, 32), &work);
    EXPECT_EQ(work.markers, 2 + segments);
    EXPECT_EQ(work.codedBytes, static_cast<std::int64_t>(jpeg.size() - data - 2));
    EXPECT_EQ(work.blocks, c.components == 1 ? 6 * 4 : 6 * 4 + 2 * 3 * 2);
    EXPECT_TRUE(work.arithmetic);
    EXPECT_TRUE(SamePixels(decoded, ReferenceDecode(jpeg)));
  }
}

// Segments of every kind whose length field says 0, 1 or 2, right after the start of a valid
// picture: where libjpeg reads the picture, the walk reads it alike, no less (every byte of the
// scans counted, the segment one marker more) and the decoder gives libjpeg's pixels; where
// libjpeg refuses it, so does the decoder.
TEST(CountCodedData, ReadsShortSegmentsAsLibjpegDoes) {
  const std::string plain = DieSizedJpeg();
  const JpegWork plainWork = CountCodedData(View(plain));
  // APP0, APP1, APP14, APP15, COM, DNL, DQT, DHT, DRI, DAC, SOF0, SOF2, SOF9, SOS, JPG, JPG0,
  // DHP, EXP, a reserved code and TEM, which has no segment.
  const unsigned codes[] = {0xe0, 0xe1, 0xee, 0xef, 0xfe, 0xdc, 0xdb, 0xc4, 0xdd, 0xcc,
                            0xc0, 0xc2, 0xc9, 0xda, 0xc8, 0xf0, 0xde, 0xdf, 0x02, 0x01};
  int accepted = 0;
  for (const unsigned code : codes) {
    for (const int length : {0, 1, 2}) {
      SCOPED_TRACE(std::to_string(code) + " of length " + std::to_string(length));
      std::string jpeg = plain;
      jpeg.insert(2, std::string{'\xff', static_cast<char>(code), '\0', static_cast<char>(length)});
      const JpegWork work = CountCodedData(View(jpeg));
      if (LibjpegAccepts(jpeg)) {
        ++accepted;
        EXPECT_EQ(work.codedBytes, plainWork.codedBytes);
        EXPECT_EQ(work.markers, plainWork.markers + 1);
        EXPECT_EQ(work.blocks, plainWork.blocks);
        EXPECT_EQ(work.scans, plainWork.scans);
        EXPECT_TRUE(SamePixels(DecodeJpeg(View(jpeg)), ReferenceDecode(jpeg)));
      } else {
        EXPECT_FALSE(ErrorText<PictureError>([&] { DecodeJpeg(View(jpeg)); }).empty());
        // The walk stops no earlier than at the end of the scans it can see.
        EXPECT_GE(work.codedBytes, code == 0x01 ? plainWork.codedBytes + 2 : plainWork.codedBytes);
      }
    }
  }
  // APP0, APP1, APP14, APP15, COM and DNL, each of length 0, 1 and 2, and the empty tables of
  // DQT, DHT and DAC, of length 2.
  EXPECT_EQ(accepted, 6 * 3 + 3);
}

TEST(DecodeLimits, AHundredScansStillDecode) {
  const std::string jpeg = GreyWithScans(100);
  const QImage whole = ReferenceDecode(jpeg);
  EXPECT_TRUE(SamePixels(DecodeJpegPart(View(jpeg), QSize(40, 40)),
                         whole.copy(VisiblePart(whole.size(), QSize(40, 40)))));
}

}  // namespace
}  // namespace tessaline
