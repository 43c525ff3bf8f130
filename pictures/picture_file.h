// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace tessaline {

// Reads the JPEG file at `path`, anew on every call (nothing is cached), through the game's file
// reader (files/file_reader.h: never blocks, regular files only, at most PictureFile's limit),
// and decodes the part of it that shows centred in an area of `area` (DecodeJpegPart).
// Throws IoError "Unable to open file \"<path>\": <reason>" when the file cannot be opened or
// read, and PictureError "Unable to read picture \"<path>\": <reason>" when it cannot be decoded.
QImage LoadPicture(const QString& path, QSize area);

}  // namespace tessaline
