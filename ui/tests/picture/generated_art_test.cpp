// SPDX-License-Identifier: MIT
// The committed art is what tools/dice_art draws: the die pictures in data/dices/, the icon in
// desktop/icons/hicolor/ and ui/platform/resources/tessaline.ico. A change to the generator
// without a fresh run of it (the build's target dice_art_outputs), or a hand-edited picture, fails
// here.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <chrono>
#include <iterator>

#include "pictures/testing/whole_picture.h"
#include "testsupport/qt/process_wait.h"
#include "testsupport/qt/qt_path.h"
#include "testsupport/temp_dir.h"
#include "tools/dice_art/die_style.h"

namespace tessaline {

using namespace tessaline::test;

namespace {

// The tests run the generator as a separate process that writes into a fresh temporary folder,
// then hold its output against the committed files. JPEG and PNG pictures are compared as decoded
// pixels, the SVG and the .ico byte for byte, and the committed .ico is also decoded and matched
// with the committed PNG icons. This constant is the icon files' base name in both folder trees.
const char* const IconName = "org.tessaline.Tessaline";

// Runs dice_art with the arguments and gives its exit code (-1 when it did not end normally).
int RunDiceArt(const QStringList& arguments) {
  QProcess process;
  // The generator's own messages go straight to the test's output, so the reason for a failed run
  // stands beside the failure.
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  process.start(QStringLiteral(DICE_ART), arguments);
  if (!WaitUntilFinished(process, std::chrono::seconds(30)) ||
      process.exitStatus() != QProcess::NormalExit) {
    // The exit code means nothing after a crash or a timeout. The tests expect 0 or 1, so -1 can
    // pass neither as success nor as a refusal.
    return -1;
  }
  return process.exitCode();
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  // A file that cannot be opened reads as empty, so two missing files would compare equal. Callers
  // must also check that the committed side has content.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(GeneratedArt, DiePicturesAreWhatTheGeneratorDraws) {
  const TempDir folder;
  const QString out = QtPath(folder.path());
  ASSERT_EQ(RunDiceArt({out}), 0);
  for (int face = 1; face <= 6; ++face) {
    const QString name = QStringLiteral("dice%1.jpg").arg(face);
    // Both sides go through the same decoder, so a difference in the JPEG's metadata alone does
    // not fail the test.
    const QImage drawn = LoadJpegFile(QDir(out).filePath(name));
    const QImage committed = LoadJpegFile(QStringLiteral(TESSALINE_DATA "/dices/") + name);
    EXPECT_EQ(drawn.size(), QSize(die_style::PictureSize, die_style::PictureSize))
        << name.toStdString();
    EXPECT_TRUE(drawn == committed) << name.toStdString();
  }
}

TEST(GeneratedArt, IconIsWhatTheGeneratorDraws) {
  const TempDir folder;
  const QString out = QtPath(folder.path());
  ASSERT_EQ(RunDiceArt({QStringLiteral("--icons"), out}), 0);
  for (const int size : die_style::IconSizes) {
    // One arg() call fills both %1 places: a size of 48 gives
    // 48x48/apps/org.tessaline.Tessaline.png.
    const QString file = QStringLiteral("%1x%1/apps/%2.png").arg(size).arg(IconName);
    const QImage drawn(QDir(out).filePath(file));
    const QImage committed(QStringLiteral(TESSALINE_ICONS "/") + file);
    // A picture that fails to load is null, with size 0 x 0. Stopping here keeps two null images
    // from comparing equal below.
    ASSERT_EQ(committed.size(), QSize(size, size)) << file.toStdString();
    // Images in different formats never compare equal, so both are brought to one format first.
    EXPECT_TRUE(drawn.convertToFormat(QImage::Format_ARGB32) ==
                committed.convertToFormat(QImage::Format_ARGB32))
        << file.toStdString();
    // A die on a transparent background: clear corners, an opaque middle.
    EXPECT_EQ(qAlpha(committed.pixel(0, 0)), 0) << file.toStdString();
    EXPECT_EQ(qAlpha(committed.pixel(size / 2, size / 2)), 255) << file.toStdString();
  }
  const QString svg = QStringLiteral("scalable/apps/%1.svg").arg(IconName);
  const QByteArray committedSvg = ReadAll(QStringLiteral(TESSALINE_ICONS "/") + svg);
  EXPECT_TRUE(committedSvg.startsWith("<?xml"));
  EXPECT_EQ(ReadAll(QDir(out).filePath(svg)), committedSvg);
}

TEST(GeneratedArt, WindowsIconIsWhatTheGeneratorDraws) {
  const TempDir folder;
  const QString out = QtPath(folder.path());
  const QString drawn = QDir(out).filePath(QStringLiteral("tessaline.ico"));
  // This option takes the path of the file to write, where --icons takes a folder.
  ASSERT_EQ(RunDiceArt({QStringLiteral("--windows-icon"), drawn}), 0);
  const QByteArray committed = ReadAll(QStringLiteral(TESSALINE_WINDOWS_ICON));
  ASSERT_FALSE(committed.isEmpty());
  EXPECT_TRUE(ReadAll(drawn) == committed);

  // Each size of the desktop's icon, with the same pixels, as Qt's own reader of icon files
  // decodes them.
  QImageReader reader(QStringLiteral(TESSALINE_WINDOWS_ICON), "ico");
  ASSERT_EQ(reader.imageCount(), static_cast<int>(std::size(die_style::IconSizes)))
      << reader.errorString().toStdString();
  // The .ico must hold its images in the order of IconSizes, as they are read one after another.
  for (const int size : die_style::IconSizes) {
    const QImage image = reader.read();
    ASSERT_EQ(image.size(), QSize(size, size)) << reader.errorString().toStdString();
    const QString file = QStringLiteral("%1x%1/apps/%2.png").arg(size).arg(IconName);
    const QImage png(QStringLiteral(TESSALINE_ICONS "/") + file);
    EXPECT_TRUE(image.convertToFormat(QImage::Format_ARGB32) ==
                png.convertToFormat(QImage::Format_ARGB32))
        << size;
    // For icon files read() stays on the current image, so without this step the first size would
    // be read again.
    reader.jumpToNextImage();
  }
}

TEST(GeneratedArt, TheGeneratorRefusesBadArguments) {
  const TempDir folder;
  const QString out = QtPath(folder.path());
  const QString missing = QDir(out).filePath(QStringLiteral("missing"));
  for (const QStringList& arguments :
       {QStringList{}, QStringList{QStringLiteral("--icons")}, QStringList{missing},
        QStringList{QStringLiteral("--icons"), missing}, QStringList{QStringLiteral("-x")},
        QStringList{QStringLiteral("--other"), out}}) {
    EXPECT_EQ(RunDiceArt(arguments), 1) << arguments.join(' ').toStdString();
  }
  // The last case passes this existing folder, and others a missing one inside it: a refused run
  // must neither write files nor create that folder.
  EXPECT_TRUE(QDir(out).isEmpty());
}

}  // namespace

}  // namespace tessaline
