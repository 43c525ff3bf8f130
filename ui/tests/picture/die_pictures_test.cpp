// SPDX-License-Identifier: MIT
// The die pictures as the game reads them: the data files' own look, the pictures built into the
// program, reading a file anew each time, and how a failed picture file is reported.
#include "pictures/picture_file.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointF>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "files/file_kind.h"
#include "files/io_error.h"
#include "pictures/testing/whole_picture.h"
#include "testsupport/error_text.h"
#include "testsupport/fixture_path.h"
#include "testsupport/qt/qt_path.h"
#include "testsupport/sparse_file.h"
#include "testsupport/system_text.h"
#include "testsupport/temp_dir.h"
#include "tools/dice_art/die_pixels.h"
#include "tools/dice_art/die_style.h"
#include "ui/testing/design_picture.h"

namespace tessaline {

using namespace tessaline::test;

namespace {

QString DataPicture(int face) {
  return QString::fromUtf8(TESSALINE_DATA "/dices/dice%1.jpg").arg(face);
}

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "cannot read " << path.toStdString();
    return {};
  }
  return file.readAll();
}

// The raw 32-bit word of a Format_RGB32 pixel, alpha byte included.
quint32 RawPixel(const QImage& image, int x, int y) {
  return reinterpret_cast<const quint32*>(image.constScanLine(y))[x];
}

struct Blob {
  int pixels = 0;
  QPointF centre;  // mean of the pixel centres, in picture coordinates
};

// The 4-connected groups of pip-coloured pixels: the pips, found from the decoded pixels alone.
std::vector<Blob> DarkBlobs(const QImage& image) {
  const int width = image.width();
  const int height = image.height();
  std::vector<char> seen(static_cast<std::size_t>(width * height), 0);
  std::vector<Blob> blobs;
  for (int y0 = 0; y0 < height; ++y0) {
    for (int x0 = 0; x0 < width; ++x0) {
      if (seen[y0 * width + x0] || !die_style::IsPip(image.pixel(x0, y0))) {
        continue;
      }
      Blob blob;
      double sumX = 0;
      double sumY = 0;
      std::vector<QPoint> stack{{x0, y0}};
      seen[y0 * width + x0] = 1;
      while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        ++blob.pixels;
        sumX += p.x() + 0.5;
        sumY += p.y() + 0.5;
        for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
          const QPoint q = p + step;
          if (q.x() < 0 || q.y() < 0 || q.x() >= width || q.y() >= height ||
              seen[q.y() * width + q.x()] || !die_style::IsPip(image.pixel(q))) {
            continue;
          }
          seen[q.y() * width + q.x()] = 1;
          stack.push_back(q);
        }
      }
      blob.centre = QPointF(sumX / blob.pixels, sumY / blob.pixels);
      blobs.push_back(blob);
    }
  }
  return blobs;
}

class DiePicture : public ::testing::TestWithParam<int> {};

TEST_P(DiePicture, DecodesToItsSizeShowingItsFace) {
  const int face = GetParam();
  const QImage image = LoadJpegFile(DataPicture(face));
  ASSERT_EQ(image.size(), QSize(die_style::PictureSize, die_style::PictureSize));
  ASSERT_EQ(image.format(), QImage::Format_RGB32);

  // A pip's solid core lies within the drawn disc; its rim blends into the body.
  const double area = std::numbers::pi * die_style::PipRadius * die_style::PipRadius;
  const std::vector<Blob> pips = DarkBlobs(image);
  ASSERT_EQ(pips.size(), static_cast<std::size_t>(face)) << "pips in dice" << face;
  for (const Blob& pip : pips) {
    EXPECT_GE(pip.pixels, area / 2)
        << "a speck, not a pip, at " << pip.centre.x() << "," << pip.centre.y();
    EXPECT_LE(pip.pixels, area) << "pips run together at " << pip.centre.x() << ","
                                << pip.centre.y();
  }
  for (const QPointF& expected : die_style::PipCentres(face)) {
    const bool found = std::any_of(pips.begin(), pips.end(), [&](const Blob& pip) {
      return std::hypot(pip.centre.x() - expected.x(), pip.centre.y() - expected.y()) < 1.0;
    });
    EXPECT_TRUE(found) << "no pip at " << expected.x() << "," << expected.y();
  }

  // Every pixel is opaque: the word's top byte is 0xff, as Format_RGB32 requires.
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      ASSERT_EQ(RawPixel(image, x, y) >> 24, 0xffu) << x << "," << y;
    }
  }
}

// At 96 pixels per inch a cell is 40 x 40 and shows only the middle of the picture, and the
// selection frame covers its outer two pixels. So the whole die lies inside the frame: the ground
// all around it, then the edge, then the body.
TEST_P(DiePicture, TheWholeDieLiesInsideTheFrameAtNinetySixWithItsEdgeAround) {
  using namespace die_style;
  const QImage image = LoadJpegFile(DataPicture(GetParam()));
  ASSERT_EQ(image.size(), QSize(PictureSize, PictureSize));
  const int frameAt96 = (PictureSize - 40) / 2 + 2;  // the first pixel inside the frame
  ASSERT_GE(BodyFrom, frameAt96) << "the die reaches under the frame at 96 pixels per inch";
  const int last = PictureSize - 1;
  for (int y = 0; y < PictureSize; ++y) {
    for (int x = 0; x < PictureSize; ++x) {
      if (x < BodyFrom || x > BodyLast || y < BodyFrom || y > BodyLast) {
        ASSERT_TRUE(IsGround(image.pixel(x, y))) << "around the die " << x << "," << y;
      }
    }
  }
  // Along the straight part of each side (past the rounded corners) the edge is its full width,
  // and inside it lies the body, clear of the pips.
  const int inside = BodyFrom + EdgeWidth;
  ASSERT_LT(inside, Centre - PipPitch - PipRadius) << "the pips reach the edge";
  for (int t = BodyFrom + CornerRadius + 1; t < last - BodyFrom - CornerRadius; ++t) {
    for (int depth = BodyFrom; depth < inside; ++depth) {
      EXPECT_TRUE(IsEdge(image.pixel(t, depth))) << "top " << t << "," << depth;
      EXPECT_TRUE(IsEdge(image.pixel(t, last - depth))) << "bottom " << t << "," << last - depth;
      EXPECT_TRUE(IsEdge(image.pixel(depth, t))) << "left " << depth << "," << t;
      EXPECT_TRUE(IsEdge(image.pixel(last - depth, t))) << "right " << last - depth << "," << t;
    }
    EXPECT_TRUE(IsBody(image.pixel(t, inside))) << "inside top " << t;
    EXPECT_TRUE(IsBody(image.pixel(t, last - inside))) << "inside bottom " << t;
    EXPECT_TRUE(IsBody(image.pixel(inside, t))) << "inside left " << t;
    EXPECT_TRUE(IsBody(image.pixel(last - inside, t))) << "inside right " << t;
  }
}

TEST_P(DiePicture, BuiltInPictureEqualsTheDataFile) {
  const int face = GetParam();
  const QImage builtIn = DesignPicture(face);
  EXPECT_EQ(builtIn.size(), QSize(die_style::PictureSize, die_style::PictureSize));
  EXPECT_TRUE(builtIn == LoadJpegFile(DataPicture(face)));
}

INSTANTIATE_TEST_SUITE_P(Faces, DiePicture, ::testing::Range(1, 7),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Face" + std::to_string(info.param);
                         });

TEST(DesignPicturePart, RefusesFacesOutsideOneToSix) {
  EXPECT_THROW(DesignPicturePart(0, QSize(50, 50)), std::out_of_range);
  EXPECT_THROW(DesignPicturePart(7, QSize(50, 50)), std::out_of_range);
}

// Every call reads the file again: a picture replaced or removed on disk shows at the next load.
TEST(LoadJpegFile, ReadsTheFileAnewOnEveryCall) {
  const TempDir folder;
  const QString path = QtPath(folder / "dice.jpg");
  const auto put = [&](int face) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(ReadBytes(DataPicture(face))), QFile(DataPicture(face)).size());
  };
  put(2);
  EXPECT_TRUE(LoadJpegFile(path) == LoadJpegFile(DataPicture(2)));
  put(6);
  EXPECT_TRUE(LoadJpegFile(path) == LoadJpegFile(DataPicture(6)));
  ASSERT_TRUE(QFile::remove(path));
  EXPECT_THROW(LoadJpegFile(path), IoError);
}

// A game folder whose path has letters outside ASCII, such as a user folder "Zoë", and outside
// any one code page: its pictures read, and a missing one is named with the same letters.
TEST(LoadJpegFile, ReadsThroughFoldersWithNonAsciiNames) {
  const TempDir folder;
  const QString dices =
      QDir(QtPath(folder.path()))
          .filePath(QString::fromUtf8("Zo\u00EB/\u0434\u0430\u0439\u0441 \u30C0\u30A4\u30B9"));
  ASSERT_TRUE(QDir().mkpath(dices));
  const QString path = QDir(dices).filePath(QStringLiteral("dice4.jpg"));
  ASSERT_TRUE(QFile::copy(DataPicture(4), path));
  EXPECT_TRUE(LoadJpegFile(path) == LoadJpegFile(DataPicture(4)));
  EXPECT_EQ(LoadPicture(path, QSize(40, 40)).size(), QSize(40, 40));
  const QString missing = QDir(dices).filePath(QStringLiteral("dice5.jpg"));
  EXPECT_EQ(QString::fromStdString(ErrorText<IoError>([&] { LoadJpegFile(missing); })),
            QStringLiteral("Unable to open file \"%1\": %2")
                .arg(missing, QString::fromStdString(MissingFileText())));
}

// Every failure of a picture file names the file with its full path.
struct FailureCase {
  std::string name;
  const char* file;     // a fixture, or the name of the file made of `madeSize` bytes
  std::string message;  // with %1 for the file's full path
  // When not 0: the file is made in a temporary folder, this many bytes of holes, which the
  // reader refuses by its size before reading any.
  std::uintmax_t madeSize = 0;
};

std::vector<FailureCase> FailureCases() {
  return {
      {"TruncatedFile", "truncated_dice5.jpg",
       "Unable to read picture \"%1\": Premature end of JPEG file"},
      {"TextFile", "not_a_picture.jpg",
       "Unable to read picture \"%1\": Not a JPEG file: starts with 0x54 0x68"},
      {"EmptyFile", "empty.jpg", "Unable to read picture \"%1\": Empty input file"},
      {"MissingFile", "no_such_picture.jpg", "Unable to open file \"%1\": " + MissingFileText()},
      // A picture may take up to 2 MiB, half of what the help text may.
      {"LargerThanTwoMiB", "dice1.jpg", "Unable to open file \"%1\": larger than 2 MiB",
       2 * MiB + 1},
  };
}

// Names the case in GoogleTest's output.
void PrintTo(const FailureCase& c, std::ostream* out) {
  *out << c.name;
}

class LoadFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(LoadFailure, NamesTheFileWithItsFullPath) {
  const FailureCase& c = GetParam();
  const TempDir folder;
  const std::filesystem::path made = folder / c.file;
  const QString path = QtPath(c.madeSize == 0 ? FixturePath(c.file) : made);
  if (c.madeSize != 0) {
    MakeSparseFile(made, c.madeSize);
  }
  const std::string want = QString::fromStdString(c.message).arg(path).toStdString();
  for (const QSize area : {QSize(40, 40), QSize(50, 50)}) {
    EXPECT_EQ(ErrorText<std::runtime_error>([&] { LoadPicture(path, area); }), want)
        << "in " << area.width() << " x " << area.height();
  }
  EXPECT_EQ(ErrorText<std::runtime_error>([&] { LoadJpegFile(path); }), want);
}

INSTANTIATE_TEST_SUITE_P(Pictures, LoadFailure, ::testing::ValuesIn(FailureCases()),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                           return info.param.name;
                         });

}  // namespace

}  // namespace tessaline
