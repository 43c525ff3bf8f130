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
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <ostream>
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
};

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

// A sequential scan script that sends each of the three components in a scan of its own: libjpeg
// then keeps every coefficient until the last scan, as for a progressive picture.
std::vector<jpeg_scan_info> ScanPerComponent() {
  std::vector<jpeg_scan_info> scans(3);
  for (int c = 0; c < 3; ++c) {
    scans[c].comps_in_scan = 1;
    scans[c].component_index[0] = c;
    scans[c].Ss = 0;
    scans[c].Se = 63;
  }
  return scans;
}

const Kind Kinds[] = {
    {"Grey", 1, 1, 1, false, false},
    {"GreyProgressive", 1, 1, 1, true, false},
    {"Colour420", 3, 2, 2, false, false},
    {"Colour420Progressive", 3, 2, 2, true, false},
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
  const std::int64_t maxBytes = LimitsOf(kind.arithmetic, kind.progressive).codedBytes;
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

// A progressive, arithmetic-coded picture 1000 px wide that holds only a first DC scan, so that
// libjpeg smooths its blocks: in a 40 x 40 cell its part starts where the crop falls on a block
// boundary, and the smoothed blocks at the cut edge must still lie outside what shows.
TEST(DecodeJpegPart, SmoothedBlocksAtAnAlignedCutEdgeStayOutOfThePart) {
  const QByteArray bytes = FixtureBytes("dc_scan_only_aligned_crop.jpg");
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
       "The picture's scans hold more than 400000 blocks in all"},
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
       "The progressive arithmetic-coded picture's scans hold more than 40000 blocks in all"},
      // A progressive 4:4:4 picture claiming 4400 x 4400 would need 111 MiB for its coefficients;
      // its first scan is over the block limit long before that.
      {"ProgressiveClaimingFarMoreBlocks",
       bytes([] { return WithClaimedSize(ProgressiveJpeg(1, 1), 4400, 4400); }), cell,
       "The progressive picture's scans hold more than 128000 blocks in all"},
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

class WorkLimits : public ::testing::TestWithParam<WorstCoding> {};

// At every work limit at once the picture still decodes, to the same pixels as a plain decode,
// and the decoder's counts show it went through exactly that much.
TEST_P(WorkLimits, APictureAtEveryLimitDecodes) {
  const WorstPictures& worst = Worst(GetParam());
  const bool arithmetic =
      GetParam() == WorstCoding::Arithmetic || GetParam() == WorstCoding::ArithmeticProgressive;
  const bool progressive =
      GetParam() == WorstCoding::Progressive || GetParam() == WorstCoding::ArithmeticProgressive;
  const CodingLimits& limits = LimitsOf(arithmetic, progressive);
  JpegWork work;
  const QImage part = DecodeJpegPart(View(worst.atLimits), QSize(50, 50), &work);
  EXPECT_EQ(work.arithmetic, arithmetic);
  EXPECT_EQ(work.progressive, progressive);
  EXPECT_EQ(work.codedBytes, limits.codedBytes);
  EXPECT_EQ(work.markers, MaxMarkers);
  EXPECT_LE(work.blocks, limits.scanBlocks);
  EXPECT_GT(work.blocks, limits.scanBlocks * 99 / 100);
  EXPECT_EQ(work.scans, progressive ? 6 : 1);
  const QImage whole = ReferenceDecode(worst.atLimits);
  EXPECT_TRUE(SamePixels(part, whole.copy(VisiblePart(whole.size(), QSize(50, 50)))));
}

// One step beyond any limit refuses the picture, naming the limit.
TEST_P(WorkLimits, OneStepBeyondALimitIsRefused) {
  const WorstPictures& worst = Worst(GetParam());
  const std::string kind = GetParam() == WorstCoding::Huffman       ? "picture"
                           : GetParam() == WorstCoding::Progressive ? "progressive picture"
                           : GetParam() == WorstCoding::Arithmetic
                               ? "arithmetic-coded picture"
                               : "progressive arithmetic-coded picture";
  const bool arithmetic =
      GetParam() == WorstCoding::Arithmetic || GetParam() == WorstCoding::ArithmeticProgressive;
  const bool progressive =
      GetParam() == WorstCoding::Progressive || GetParam() == WorstCoding::ArithmeticProgressive;
  const CodingLimits& limits = LimitsOf(arithmetic, progressive);
  const struct {
    const char* what;
    const std::string& jpeg;
    std::string message;
  } cases[] = {
      {"coded bytes", worst.overBytes,
       "The " + kind + " holds more than " + std::to_string(limits.codedBytes / 1024) +
           " KiB of coded data"},
      {"markers", worst.overMarkers, "The picture has more than 4000 markers"},
      {"blocks", worst.overBlocks,
       "The " + kind + "'s scans hold more than " + std::to_string(limits.scanBlocks) +
           " blocks in all"},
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
                           std::string name = Worst(info.param).name;
                           std::erase(name, ' ');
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
  EXPECT_FALSE(work.progressive);
  EXPECT_GT(work.codedBytes, 0);

  std::string filled = plain;
  filled.insert(filled.size() - 2, 1000, '\xff');
  filled.insert(2, std::string("\xff\xfe\x00\x10", 4) + std::string(14, 'c'));  // 14 bytes said
  const JpegWork more = CountCodedData(View(filled));
  EXPECT_EQ(more.codedBytes, work.codedBytes + 1000);
  EXPECT_EQ(more.markers, work.markers + 1);

  EXPECT_EQ(CountCodedData(View("not a picture")).codedBytes, 0);
}

TEST(DecodeLimits, AHundredScansStillDecode) {
  const std::string jpeg = GreyWithScans(100);
  const QImage whole = ReferenceDecode(jpeg);
  EXPECT_TRUE(SamePixels(DecodeJpegPart(View(jpeg), QSize(40, 40)),
                         whole.copy(VisiblePart(whole.size(), QSize(40, 40)))));
}

}  // namespace
}  // namespace tessaline
