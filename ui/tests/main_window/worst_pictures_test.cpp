// SPDX-License-Identifier: MIT
// The worst pictures within the decoder's work limits, each coding's as all six faces: a deal
// shows them in every cell, and one step beyond a limit gives the box that names the file and the
// limit. The work is bounded by the decoder's counts, never by a clock.
#include <QByteArray>
#include <QDir>
#include <QRegularExpression>
#include <string>

#include "pictures/jpeg_decoder.h"
#include "pictures/jpeg_limits.h"
#include "pictures/testing/worst_pictures.h"
#include "rules/grid.h"
#include "ui/tests/main_window/main_window_fixture.h"

namespace tessaline {

using namespace tessaline::test;

namespace {

QByteArray Bytes(const std::string& jpeg) {
  return QByteArray(jpeg.data(), static_cast<qsizetype>(jpeg.size()));
}

class WorstPictureDeal : public MainWindowTest, public ::testing::WithParamInterface<WorstCoding> {
 protected:
  void PutAsAllFaces(const std::string& jpeg) {
    for (int face = 1; face <= 6; ++face) {
      folder.Write(DiceFile(face), jpeg);
    }
  }
};

TEST_P(WorstPictureDeal, AtTheLimitsEveryCellShowsItsFaceAndBeyondThemTheBoxNamesTheLimit) {
  const WorstPictures pictures = MakeWorstPictures(GetParam());
  Start();
  PutAsAllFaces(pictures.atLimits);
  {
    ModalBoxAnswerer answerer;
    Entry("mGameNew")->trigger();
    EXPECT_TRUE(answerer.Seen().empty());
  }
  // Each cell holds what a decode of its part gives, and that decode stays within the limits.
  const QSize cell = Window().DiceImageAt(0, 0)->size();
  JpegWork work;
  const QImage expected = DecodeJpegPart(Bytes(pictures.atLimits), cell, &work);
  ASSERT_FALSE(expected.isNull());
  const CodingLimits& limits = LimitsOf(work.arithmetic, work.Buffered());
  EXPECT_EQ(work.codedBytes, limits.codedBytes);
  EXPECT_EQ(work.markers, MaxMarkers);
  EXPECT_LE(work.blocks, limits.scanBlocks);
  for (int row = 0; row < Rows; ++row) {
    for (int col = 0; col < Columns; ++col) {
      EXPECT_EQ(Window().DiceImageAt(row, col)->Picture(), expected) << row << ", " << col;
    }
  }

  const WorstRefusals& refusals = RefusalsOf(GetParam());
  const struct {
    const std::string& jpeg;
    const char* reason;
  } beyondLimits[] = {{pictures.overBytes, refusals.bytes},
                      {pictures.overMarkers, refusals.markers},
                      {pictures.overBlocks, refusals.blocks}};
  for (const auto& [jpeg, reason] : beyondLimits) {
    PutAsAllFaces(jpeg);
    ModalBoxAnswerer answerer;
    Entry("mGameNew")->trigger();
    ASSERT_FALSE(answerer.Seen().empty());
    // The first cell read is of a face of the new deal.
    const QString pattern =
        QRegularExpression::escape(
            UnhandledErrorText(
                QStringLiteral("Unable to read picture \"%1\": %2")
                    .arg(QDir::toNativeSeparators(QtPath(folder / "dices/diceF.jpg")),
                         QString::fromUtf8(reason))))
            .replace(QStringLiteral("diceF"), QStringLiteral("dice[1-6]"));
    EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(pattern))
                    .match(answerer.Seen()[0].text)
                    .hasMatch())
        << answerer.Seen()[0].text.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Codings, WorstPictureDeal, ::testing::ValuesIn(WorstCodings));

}  // namespace

}  // namespace tessaline
