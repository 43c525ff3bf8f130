#include "pictures/picture_file.h"

#include <QByteArray>
#include <QFile>
#include <filesystem>
#include <optional>
#include <string>

#include "files/file_reader.h"
#include "pictures/jpeg_decoder.h"

namespace tessaline {
namespace {

QImage Load(const QString& path, std::optional<QSize> area) {
  const std::filesystem::path file(QFile::encodeName(path).toStdString());
  const QByteArray bytes = ReadWholeFile<QByteArray>(file, PictureFile);
  try {
    return area ? DecodeJpegPart(bytes, *area) : DecodeJpeg(bytes);
  } catch (const PictureError& error) {
    // The decoder knows no file: the message names the one that failed, as an open error does.
    throw PictureError("Unable to read picture \"" + path.toStdString() + "\": " + error.what());
  }
}

}  // namespace

QImage LoadPicture(const QString& path, QSize area) {
  return Load(path, area);
}

QImage LoadJpegFile(const QString& path) {
  return Load(path, std::nullopt);
}

}  // namespace tessaline
