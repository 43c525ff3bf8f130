// Draws the game's six die pictures and writes them as baseline JFIF files with libjpeg.
//
//   dice_art OUTPUT_FOLDER              writes dice1.jpg to dice6.jpg into the folder
//   dice_art --test-patterns FOLDER     writes the test pictures grey_pattern.jpg and
//                                       colour_pattern.jpg of the windows tests
//
// Each die is 50 x 50 pixels, the size of a cell of the board: a white die with rounded corners
// and a grey edge, so that it stands out on the white board, and round black pips in the usual
// layouts. Drawing needs no window system, so no application object is made.

// <cstdio> must come before <jpeglib.h>, which uses FILE without including it.
#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QtGlobal>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kDieSize = 50;
constexpr int kDieQuality = 90;

// The die's body: inset by half the edge width so that the edge covers the outermost two pixels.
constexpr double kEdgeWidth = 2.0;
constexpr double kCornerRadius = 8.0;
const QColor kEdgeColour(128, 128, 128);

// Pips: their centres lie on three lines 12 pixels apart, the middle one through the die's centre.
constexpr double kNear = 13.0;
constexpr double kMiddle = 25.0;
constexpr double kFar = 37.0;
constexpr double kPipRadius = 4.5;

std::vector<QPointF> PipCentres(int face) {
  const QPointF centre(kMiddle, kMiddle);
  const QPointF topLeft(kNear, kNear);
  const QPointF topRight(kFar, kNear);
  const QPointF bottomLeft(kNear, kFar);
  const QPointF bottomRight(kFar, kFar);
  switch (face) {
    case 1:
      return {centre};
    case 2:
      return {topLeft, bottomRight};
    case 3:
      return {topLeft, centre, bottomRight};
    case 4:
      return {topLeft, topRight, bottomLeft, bottomRight};
    case 5:
      return {topLeft, topRight, centre, bottomLeft, bottomRight};
    default:
      return {topLeft,  QPointF(kNear, kMiddle), bottomLeft,
              topRight, QPointF(kFar, kMiddle),  bottomRight};
  }
}

QImage DrawDie(int face) {
  QImage image(kDieSize, kDieSize, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);

  const double inset = kEdgeWidth / 2;
  painter.setPen(QPen(kEdgeColour, kEdgeWidth));
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(QRectF(inset, inset, kDieSize - kEdgeWidth, kDieSize - kEdgeWidth),
                          kCornerRadius, kCornerRadius);

  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  for (const QPointF& centre : PipCentres(face)) {
    painter.drawEllipse(centre, kPipRadius, kPipRadius);
  }
  return image;
}

// The test pictures of the windows tests: 21 x 13 pixels in 3 x 2 flat blocks of 8 x 8 (cut short
// at the right and the bottom), one level or colour a block, row by row. Flat blocks written at
// quality 100 come back (nearly) exactly, so the tests can check every pixel.
QImage DrawGreyPattern() {
  static constexpr int kLevels[2][3] = {{0x10, 0x40, 0x70}, {0xa0, 0xd0, 0xf0}};
  QImage image(21, 13, QImage::Format_Grayscale8);
  for (int y = 0; y < image.height(); ++y) {
    uchar* line = image.scanLine(y);
    for (int x = 0; x < image.width(); ++x) {
      line[x] = static_cast<uchar>(kLevels[y / 8][x / 8]);
    }
  }
  return image;
}

QImage DrawColourPattern() {
  static constexpr QRgb kColours[2][3] = {{0xff2000, 0x00c000, 0x1030ff},
                                          {0xffff40, 0x60ffff, 0x800080}};
  QImage image(21, 13, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      image.setPixel(x, y, kColours[y / 8][x / 8]);
    }
  }
  return image;
}

// Writes a Format_RGB32 or Format_Grayscale8 image as a baseline JFIF file, colour with full
// chroma resolution (4:4:4) so that the thin edge and the pips stay crisp. libjpeg's default
// error handler prints the fault and ends the program, which is all this tool needs.
bool WriteJpeg(const QImage& image, const QString& path, int quality) {
  std::FILE* out = std::fopen(QDir::toNativeSeparators(path).toLocal8Bit().constData(), "wb");
  if (out == nullptr) {
    std::perror(qPrintable(path));
    return false;
  }
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, out);

  const bool grey = image.format() == QImage::Format_Grayscale8;
  info.image_width = static_cast<JDIMENSION>(image.width());
  info.image_height = static_cast<JDIMENSION>(image.height());
  info.input_components = grey ? 1 : 4;
  info.in_color_space =
      grey ? JCS_GRAYSCALE : (Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB);
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  for (int c = 0; c < info.num_components; ++c) {
    info.comp_info[c].h_samp_factor = 1;
    info.comp_info[c].v_samp_factor = 1;
  }
  info.optimize_coding = TRUE;

  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // libjpeg only reads the rows it is given.
    JSAMPROW row = const_cast<JSAMPROW>(image.constScanLine(static_cast<int>(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  if (std::fclose(out) != 0) {
    std::perror(qPrintable(path));
    return false;
  }
  return true;
}

int Usage() {
  std::fprintf(stderr,
               "usage: dice_art OUTPUT_FOLDER\n"
               "       dice_art --test-patterns FOLDER\n");
  return EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
  const bool patterns =
      argc == 3 && QString::fromLocal8Bit(argv[1]) == QLatin1String("--test-patterns");
  if (!patterns && (argc != 2 || argv[1][0] == '-')) {
    return Usage();
  }
  const QDir folder(QString::fromLocal8Bit(argv[argc - 1]));
  if (!folder.exists()) {
    std::fprintf(stderr, "dice_art: no folder %s\n", argv[argc - 1]);
    return EXIT_FAILURE;
  }
  if (patterns) {
    const bool written =
        WriteJpeg(DrawGreyPattern(), folder.filePath(QStringLiteral("grey_pattern.jpg")), 100) &&
        WriteJpeg(DrawColourPattern(), folder.filePath(QStringLiteral("colour_pattern.jpg")), 100);
    return written ? EXIT_SUCCESS : EXIT_FAILURE;
  }
  for (int face = 1; face <= 6; ++face) {
    if (!WriteJpeg(DrawDie(face), folder.filePath(QStringLiteral("dice%1.jpg").arg(face)),
                   kDieQuality)) {
      return EXIT_FAILURE;
    }
  }
  return EXIT_SUCCESS;
}
