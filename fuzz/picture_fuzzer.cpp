// SPDX-License-Identifier: MIT
// libFuzzer target: the JPEG picture decoder on arbitrary bytes.
//
// Every input is decoded twice: whole, and only the part that shows in an area chosen by the
// input's length (the game's cells of 50 and 40 pixels, no area, odd and lopsided ones). A
// PictureError is the expected answer to most inputs. Any other exception aborts, and so does a
// broken promise of the decoder:
// - a whole decode is a non-empty image in QImage::Format_RGB32;
// - the part is exactly the visible part of the whole decode, pixel for pixel, and a null image
//   where nothing shows;
// - a part fails only where the whole fails. (The whole may fail where the part does not: it
//   needs more of libjpeg's memory, which has a limit.)
// - the walk over the markers, which refuses a picture beyond the limits before libjpeg starts,
//   reads a picture that libjpeg decodes as libjpeg does: the same scans, blocks and coding.
#include <QByteArrayView>
#include <QImage>
#include <QRect>
#include <QSize>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <optional>

#include "pictures/jpeg_decoder.h"
#include "pictures/jpeg_work.h"
#include "pictures/picture_error.h"
#include "pictures/visible_part.h"

namespace {

void Check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

const QSize Areas[] = {{50, 50}, {40, 40}, {0, 0}, {1, 1}, {17, 33}, {33, 17}, {8000, 1}};

template <class DecodeFunction>
std::optional<QImage> Decoded(DecodeFunction decode) {
  try {
    return decode();
  } catch (const tessaline::PictureError&) {
    return std::nullopt;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QSize area = Areas[size % std::size(Areas)];
  tessaline::JpegWork work;
  const std::optional<QImage> whole = Decoded([&] { return tessaline::DecodeJpeg(bytes, &work); });
  const std::optional<QImage> part =
      Decoded([&] { return tessaline::DecodeJpegPart(bytes, area); });
  if (!whole) {
    return 0;
  }
  Check(!whole->isNull() && whole->width() > 0 && whole->height() > 0);
  Check(whole->format() == QImage::Format_RGB32);
  Check(part.has_value());
  const tessaline::JpegWork walked = tessaline::CountCodedData(bytes);
  Check(walked.scans == work.scans && walked.blocks == work.blocks);
  Check(walked.Buffered() == work.Buffered() && walked.arithmetic == work.arithmetic);

  const QRect visible = tessaline::VisiblePart(whole->size(), area);
  if (visible.isEmpty()) {
    Check(part->isNull());
    return 0;
  }
  Check(part->format() == QImage::Format_RGB32 && part->size() == visible.size());
  Check(*part == whole->copy(visible));
  return 0;
}
