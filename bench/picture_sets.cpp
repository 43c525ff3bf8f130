// SPDX-License-Identifier: MIT
#include "bench/picture_sets.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <stdexcept>
#include <string>

#include "bench/jpeg_files.h"
#include "pictures/testing/image_encoder.h"

namespace tessaline {

using namespace tessaline::test;

namespace {

void CopyFile(const QString& from, const QString& to) {
  // QFile::copy refuses to overwrite, so an older file has to go first. When there is none, remove
  // just returns false, which does not matter here.
  QFile::remove(to);
  if (!QFile::copy(from, to)) {
    throw std::runtime_error("cannot copy " + from.toStdString());
  }
}

void CopyTextFiles(const QString& data, const QString& folder) {
  // mkpath also makes the missing parents and succeeds when the path already exists, so this one
  // call provides both `folder` and its dices/ before anything is copied or written there.
  if (!QDir().mkpath(folder + QStringLiteral("/dices"))) {
    throw std::runtime_error("cannot make " + folder.toStdString());
  }
  for (const QString& name : {QStringLiteral("Scores.txt"), QStringLiteral("help.txt")}) {
    CopyFile(data + QLatin1Char('/') + name, folder + QLatin1Char('/') + name);
  }
}

void WriteBytes(const QString& path, const std::string& bytes) {
  QFile file(path);
  // QFile buffers what it is given, so a full disk may show only at the flush; the close in the
  // destructor could not report it.
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
          static_cast<qint64>(bytes.size()) ||
      !file.flush()) {
    throw std::runtime_error("cannot write " + path.toStdString());
  }
}

QString DicePath(const QString& folder, int face) {
  return folder + QStringLiteral("/dices/dice%1.jpg").arg(face);
}

}  // namespace

void CopyGameData(const QString& data, const QString& folder) {
  CopyTextFiles(data, folder);
  for (int face = 1; face <= 6; ++face) {
    CopyFile(DicePath(data, face), DicePath(folder, face));
  }
}

void MakePictureSet(const QString& data, const QString& folder, int side) {
  CopyTextFiles(data, folder);
  for (int face = 1; face <= 6; ++face) {
    const QImage shipped = DecodeToImage(ReadFileBytes(DicePath(data, face).toStdString()));
    // The aspect ratio is ignored so that the result is exactly `side` x `side`, even from a
    // picture that is not square.
    const QImage scaled =
        shipped.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Baseline at quality 90, with 4:2:0 chroma, as a camera or an image editor writes them.
    WriteBytes(DicePath(folder, face), EncodeImage(scaled, JpegOptions{}));
  }
}

}  // namespace tessaline
