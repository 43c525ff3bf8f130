// SPDX-License-Identifier: MIT
// Draws the game's die pictures and the program's icon.
//
//   dice_art OUTPUT_FOLDER              writes dice1.jpg to dice6.jpg, baseline JFIF files
//   dice_art --icons ICON_FOLDER        writes the icon into a hicolor tree:
//                                       NxN/apps/org.tessaline.Tessaline.png for N = 16 to 256
//                                       and scalable/apps/org.tessaline.Tessaline.svg
//   dice_art --windows-icon FILE.ico    writes the icon as a Windows icon file of the same sizes
//                                       (ui/platform/resources/tessaline.ico)
//
// The build's target dice_art_outputs runs all three into the source tree. Drawing needs no
// window system, so no application object is made.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "pictures/testing/image_encoder.h"
#include "tools/dice_art/die_icon.h"
#include "tools/dice_art/die_picture.h"
#include "tools/dice_art/die_style.h"
#include "tools/dice_art/ico_writer.h"

namespace {

constexpr int DieQuality = 95;
const char* const IconName = "org.tessaline.Tessaline";

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
    std::fprintf(stderr, "dice_art: cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

// Baseline JFIF files with full chroma resolution (4:4:4), so that the thin edge and the pips stay
// crisp.
bool WriteDice(const QDir& folder) {
  tessaline::test::JpegOptions options;
  options.lumaH = 1;
  options.lumaV = 1;
  options.quality = DieQuality;
  for (int face = 1; face <= 6; ++face) {
    const std::string jpeg = tessaline::test::EncodeImage(DrawDiePicture(face), options);
    if (!WriteFile(folder.filePath(QStringLiteral("dice%1.jpg").arg(face)),
                   QByteArray(jpeg.data(), static_cast<qsizetype>(jpeg.size())))) {
      return false;
    }
  }
  return true;
}

bool WriteIcons(const QDir& root) {
  for (const int size : die_style::IconSizes) {
    const QString folder = QStringLiteral("%1x%1/apps").arg(size);
    const QString path = root.filePath(folder + QStringLiteral("/%1.png").arg(IconName));
    if (!root.mkpath(folder) || !DrawDieIcon(size).save(path, "PNG")) {
      std::fprintf(stderr, "dice_art: cannot write %s\n", qPrintable(path));
      return false;
    }
  }
  const QString scalable = QStringLiteral("scalable/apps");
  return root.mkpath(scalable) &&
         WriteFile(root.filePath(scalable + QStringLiteral("/%1.svg").arg(IconName)), DieIconSvg());
}

bool WriteWindowsIcon(const QString& path) {
  std::vector<QImage> images;
  for (const int size : die_style::IconSizes) {
    images.push_back(DrawDieIcon(size));
  }
  return WriteFile(path, WindowsIcon(images));
}

int Usage() {
  std::fprintf(stderr,
               "usage: dice_art OUTPUT_FOLDER\n"
               "       dice_art --icons ICON_FOLDER\n"
               "       dice_art --windows-icon FILE.ico\n");
  return EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
  const QString mode = argc == 3 ? QString::fromLocal8Bit(argv[1]) : QString();
  const bool icons = mode == QLatin1String("--icons");
  const bool windowsIcon = mode == QLatin1String("--windows-icon");
  if (!icons && !windowsIcon && (argc != 2 || argv[1][0] == '-')) {
    return Usage();
  }
  if (windowsIcon) {
    const QString file = QString::fromLocal8Bit(argv[2]);
    if (!QFileInfo(file).dir().exists()) {
      std::fprintf(stderr, "dice_art: no folder for %s\n", argv[2]);
      return EXIT_FAILURE;
    }
    return WriteWindowsIcon(file) ? EXIT_SUCCESS : EXIT_FAILURE;
  }
  const QDir folder(QString::fromLocal8Bit(argv[argc - 1]));
  if (!folder.exists()) {
    std::fprintf(stderr, "dice_art: no folder %s\n", argv[argc - 1]);
    return EXIT_FAILURE;
  }
  try {
    return (icons ? WriteIcons(folder) : WriteDice(folder)) ? EXIT_SUCCESS : EXIT_FAILURE;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "dice_art: %s\n", error.what());
    return EXIT_FAILURE;
  }
}
