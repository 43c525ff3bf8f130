#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <stdexcept>

// A JPEG picture could not be decoded. The message is libjpeg's own description of the fault.
class PictureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Decodes a JPEG picture held in memory with libjpeg into an image of the picture's own pixel
// size in QImage::Format_RGB32, from greyscale and colour pictures alike. Every libjpeg warning
// (a truncated file, corrupt data) fails like an error, so a damaged file never gives a picture
// that is partly grey or half drawn. Throws PictureError.
QImage DecodeJpeg(const QByteArray& bytes);

// Reads the JPEG file at `path` and decodes it, anew on every call (nothing is cached). Throws
// tessaline::IoError when the file cannot be opened or read, is not a regular file or is larger
// than tessaline::PictureFile allows (files/file_reader.h), and PictureError when it cannot be
// decoded.
QImage LoadJpegFile(const QString& path);

// The picture of die face `face` (1 to 6) built into the program: the die the main window shows
// before the first deal. Throws std::out_of_range for any other face.
QImage DesignPicture(int face);
