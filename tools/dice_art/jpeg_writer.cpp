/*
 * Feeds an image to libjpeg row by row and writes the result through a C stream, which this code
 * opens and closes itself.
 */
#include "jpeg_writer.h"

// <cstdio> must come before <jpeglib.h>, which uses FILE without including it.
#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on

#include <QDir>
#include <QtGlobal>

bool WriteJpeg(const QImage& image, const QString& path, int quality) {
  std::FILE* out = std::fopen(QDir::toNativeSeparators(path).toLocal8Bit().constData(), "wb");
  if (out == nullptr) {
    std::perror(qPrintable(path));
    return false;
  }
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  // The error handler must be in place before jpeg_create_compress, which may already report
  // through it.
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, out);

  const bool grey = image.format() == QImage::Format_Grayscale8;
  info.image_width = static_cast<JDIMENSION>(image.width());
  info.image_height = static_cast<JDIMENSION>(image.height());
  info.input_components = grey ? 1 : 4;
  // Format_RGB32 holds each pixel as a native 32-bit 0xffRRGGBB, so its bytes lie as B, G, R, X on
  // little-endian machines and X, R, G, B on others.
  info.in_color_space =
      grey ? JCS_GRAYSCALE : (Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB);
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  // jpeg_set_defaults halves the chroma of colour images both ways, so this has to come after it
  // and before the compression starts.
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
  // Buffered bytes may reach the disk only here, so a full disk can first show up as a failed
  // close.
  if (std::fclose(out) != 0) {
    std::perror(qPrintable(path));
    return false;
  }
  return true;
}
