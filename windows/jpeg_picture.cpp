#include "windows/jpeg_picture.h"

// <cstdio> must come before <jpeglib.h>, which uses FILE without including it.
#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on

#include <QFile>
#include <QString>
#include <QtGlobal>
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <string>

#include "files/file_reader.h"

namespace {

// The byte order of a Format_RGB32 pixel in memory: 0xffRRGGBB as a native 32-bit word.
constexpr J_COLOR_SPACE kRgb32ColorSpace =
    Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// Pictures whose pixels would take more than this are refused before anything is allocated, so
// that a damaged header claiming tens of thousands of pixels a side cannot exhaust the memory.
constexpr std::int64_t kMaxPictureBytes = std::int64_t{256} * 1024 * 1024;

// libjpeg's error manager comes first, so that libjpeg's pointer to it is also a pointer to the
// whole struct. A fault jumps back to the stage that set `jump`, with libjpeg's text in `message`.
struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// Everything libjpeg keeps while one picture is decoded. Plain data only: longjmp crosses the
// frames that work on it.
struct Decoder {
  jpeg_decompress_struct info;
  ErrorManager errors;
};

[[noreturn]] void FailWithMessage(j_common_ptr info) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, errors->message);
  std::longjmp(errors->jump, 1);
}

// libjpeg only warns about a truncated file or corrupt data and fills what is missing with grey;
// such a picture is refused like any other fault. Trace messages (level 0 and up) are ignored.
void EmitMessage(j_common_ptr info, int level) {
  if (level < 0) {
    ++info->err->num_warnings;
    FailWithMessage(info);
  }
}

// Nothing is printed: every message reaches the caller through the error.
void OutputNothing(j_common_ptr /*info*/) {}

// First stage: reads the header and fixes the output format. False on a fault, with libjpeg's text
// in decoder->errors.message. No object with a destructor lives here or below.
bool ReadHeader(Decoder* decoder, const unsigned char* data, unsigned long size) {
  if (setjmp(decoder->errors.jump) != 0) {
    return false;
  }
  jpeg_create_decompress(&decoder->info);
  jpeg_mem_src(&decoder->info, data, size);
  jpeg_read_header(&decoder->info, TRUE);
  decoder->info.out_color_space = kRgb32ColorSpace;
  jpeg_calc_output_dimensions(&decoder->info);
  return true;
}

// Second stage: decodes every row into `bits`, rows `stride` bytes apart, and reads the rest of
// the file. False on a fault, as above.
bool ReadRows(Decoder* decoder, unsigned char* bits, std::size_t stride) {
  if (setjmp(decoder->errors.jump) != 0) {
    return false;
  }
  jpeg_start_decompress(&decoder->info);
  while (decoder->info.output_scanline < decoder->info.output_height) {
    JSAMPROW row = bits + std::size_t{decoder->info.output_scanline} * stride;
    jpeg_read_scanlines(&decoder->info, &row, 1);
  }
  jpeg_finish_decompress(&decoder->info);
  return true;
}

// Frees libjpeg's memory on every way out of DecodeJpeg, which longjmp never crosses.
struct DecoderRelease {
  Decoder* decoder;
  ~DecoderRelease() { jpeg_destroy_decompress(&decoder->info); }
};

}  // namespace

// Makes the pictures compiled into the static windows library known to Qt's resource system.
// Outside any namespace, as Q_INIT_RESOURCE requires.
static bool InitDesignPictures() {
  Q_INIT_RESOURCE(design_pictures);
  return true;
}

QImage DecodeJpeg(const QByteArray& bytes) {
  Decoder decoder{};
  decoder.info.err = jpeg_std_error(&decoder.errors.pub);
  decoder.errors.pub.error_exit = FailWithMessage;
  decoder.errors.pub.emit_message = EmitMessage;
  decoder.errors.pub.output_message = OutputNothing;
  DecoderRelease release{&decoder};

  const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
  if (!ReadHeader(&decoder, data, static_cast<unsigned long>(bytes.size()))) {
    throw PictureError(decoder.errors.message);
  }
  const JDIMENSION width = decoder.info.output_width;
  const JDIMENSION height = decoder.info.output_height;
  QImage image;
  if (decoder.info.output_components == 4 &&
      std::int64_t{width} * std::int64_t{height} * 4 <= kMaxPictureBytes) {
    image = QImage(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
  }
  if (image.isNull()) {
    throw PictureError("Insufficient memory for a picture of " + std::to_string(width) + " x " +
                       std::to_string(height) + " pixels");
  }
  if (!ReadRows(&decoder, image.bits(), static_cast<std::size_t>(image.bytesPerLine()))) {
    throw PictureError(decoder.errors.message);
  }
  return image;
}

QImage LoadJpegFile(const QString& path) {
  return DecodeJpeg(
      tessaline::ReadWholeFile<QByteArray>(path.toStdString(), tessaline::PictureFile));
}

QImage DesignPicture(int face) {
  if (face < 1 || face > 6) {
    throw std::out_of_range("No die picture for face " + std::to_string(face));
  }
  static const bool initialised = InitDesignPictures();
  (void)initialised;
  QFile file(QStringLiteral(":/design/dice%1.jpg").arg(face));
  if (!file.open(QIODevice::ReadOnly)) {
    throw PictureError("The built-in picture of face " + std::to_string(face) + " is missing");
  }
  return DecodeJpeg(file.readAll());
}
