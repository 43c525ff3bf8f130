// SPDX-License-Identifier: MIT
#include "pictures/picture_file.h"

#include <QByteArray>
#include <filesystem>
#include <string>

#include "files/file_reader.h"
#include "pictures/jpeg_decoder.h"

namespace tessaline {

QImage LoadPicture(const QString& path, QSize area) {
  // From UTF-16, so that every character of the path reaches the system: as UTF-8 on POSIX
  // systems, as the wide characters that Windows' file functions take (a folder named "Zoë").
  const std::filesystem::path file(path.toStdU16String());
  const QByteArray bytes = ReadWholeFile<QByteArray>(file, PictureFile);
  try {
    return DecodeJpegPart(bytes, area);
  } catch (const PictureError& error) {
    // The decoder knows no file: the message names the one that failed, as an open error does.
    throw PictureError("Unable to read picture \"" + path.toStdString() + "\": " + error.what());
  }
}

}  // namespace tessaline
