// Draws the game's die pictures and the program's icon.
//
//   dice_art OUTPUT_FOLDER              writes dice1.jpg to dice6.jpg, baseline JFIF files
//   dice_art --icons ICON_FOLDER        writes the icon into a hicolor tree:
//                                       NxN/apps/org.tessaline.Tessaline.png for N = 16 to 256
//                                       and scalable/apps/org.tessaline.Tessaline.svg
//   dice_art --windows-icon FILE.ico     writes the icon as a Windows icon file of the same sizes
//                                       (windows/platform/resources/tessaline.ico)
//   dice_art --test-patterns FOLDER     writes the test pictures grey_pattern.jpg and
//                                       colour_pattern.jpg of the picture tests
//                                       (pictures/tests/fixtures)
//
// Drawing needs no window system, so no application object is made.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "die_icon.h"
#include "die_picture.h"
#include "ico_writer.h"
#include "jpeg_writer.h"
#include "test_patterns.h"

namespace {

constexpr int DieQuality = 95;
constexpr int IconSizes[] = {16, 24, 32, 48, 64, 128, 256};
const char* const IconName = "org.tessaline.Tessaline";

bool WriteDice(const QDir& folder) {
  for (int face = 1; face <= 6; ++face) {
    if (!WriteJpeg(DrawDiePicture(face), folder.filePath(QStringLiteral("dice%1.jpg").arg(face)),
                   DieQuality)) {
      return false;
    }
  }
  return true;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
    std::fprintf(stderr, "dice_art: cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

bool WriteIcons(const QDir& root) {
  for (const int size : IconSizes) {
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
  for (const int size : IconSizes) {
    images.push_back(DrawDieIcon(size));
  }
  return WriteFile(path, WindowsIcon(images));
}

bool WritePatterns(const QDir& folder) {
  return WriteJpeg(DrawGreyPattern(), folder.filePath(QStringLiteral("grey_pattern.jpg")), 100) &&
         WriteJpeg(DrawColourPattern(), folder.filePath(QStringLiteral("colour_pattern.jpg")), 100);
}

int Usage() {
  std::fprintf(stderr,
               "usage: dice_art OUTPUT_FOLDER\n"
               "       dice_art --icons ICON_FOLDER\n"
               "       dice_art --windows-icon FILE.ico\n"
               "       dice_art --test-patterns FOLDER\n");
  return EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
  const QString mode = argc == 3 ? QString::fromLocal8Bit(argv[1]) : QString();
  const bool icons = mode == QLatin1String("--icons");
  const bool patterns = mode == QLatin1String("--test-patterns");
  const bool windowsIcon = mode == QLatin1String("--windows-icon");
  if (!icons && !patterns && !windowsIcon && (argc != 2 || argv[1][0] == '-')) {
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
  const bool written = icons      ? WriteIcons(folder)
                       : patterns ? WritePatterns(folder)
                                  : WriteDice(folder);
  return written ? EXIT_SUCCESS : EXIT_FAILURE;
}
