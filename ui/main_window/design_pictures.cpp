// SPDX-License-Identifier: MIT
#include "ui/main_window/design_pictures.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <stdexcept>
#include <string>

#include "pictures/jpeg_decoder.h"

// Makes the pictures compiled into the static windows library known to Qt's resource system.
// Outside any namespace, as Q_INIT_RESOURCE requires.
static bool InitDesignPictures() {
  Q_INIT_RESOURCE(design_pictures);
  return true;
}

namespace tessaline {

namespace {

QByteArray DesignBytes(int face) {
  if (face < 1 || face > 6) {
    throw std::out_of_range("No die picture for face " + std::to_string(face));
  }
  static const bool initialised = InitDesignPictures();
  (void)initialised;
  QFile file(QStringLiteral(":/design/dice%1.jpg").arg(face));
  if (!file.open(QIODevice::ReadOnly)) {
    throw PictureError("The built-in picture of face " + std::to_string(face) + " is missing");
  }
  return file.readAll();
}

}  // namespace

QImage DesignPicturePart(int face, QSize area) {
  return DecodeJpegPart(DesignBytes(face), area);
}

}  // namespace tessaline
