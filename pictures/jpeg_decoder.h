// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QSize>

#include "pictures/jpeg_work.h"
#include "pictures/picture_error.h"

namespace tessaline {

// Decodes the part of a JPEG picture held in memory that shows when the picture is drawn at its
// own pixel size, centred in an area of `area` and clipped to it (VisiblePart): only those rows
// and columns are decoded, straight into the returned image, in QImage::Format_RGB32, from
// greyscale and colour pictures alike. Its pixels are those of the same part of a whole decode.
//
// The whole picture is still read to its end: every libjpeg warning (a truncated file, corrupt
// data, also where nothing shows) fails like an error, so a damaged file never gives a picture.
// A picture beyond the limits of jpeg_limits.h is refused, as far as possible before the work they
// bound is done. An empty area gives a null image once the picture has been read. Throws
// PictureError with libjpeg's text or the limit. When `work` is given it receives what the decode
// went through, also when it fails.
QImage DecodeJpegPart(QByteArrayView bytes, QSize area, JpegWork* work = nullptr);

// Decodes the whole picture: DecodeJpegPart with an area as large as the picture.
QImage DecodeJpeg(QByteArrayView bytes, JpegWork* work = nullptr);

}  // namespace tessaline
