// SPDX-License-Identifier: MIT
#include "pictures/jpeg_decoder.h"

// <cstdio> must come before <jpeglib.h>, which uses FILE without including it.
#include <cstdio>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <QRect>
#include <QtGlobal>
#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <string>

#include "pictures/jpeg_limits.h"
#include "pictures/jpeg_work.h"
#include "pictures/visible_part.h"

namespace tessaline {
namespace {

// The byte order of a Format_RGB32 pixel in memory: 0xffRRGGBB as a native 32-bit word. libjpeg
// sets the X byte to 0xff.
constexpr J_COLOR_SPACE Rgb32ColorSpace =
    Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
constexpr int BytesPerPixel = 4;

// libjpeg's error manager comes first, so that libjpeg's pointer to it is also a pointer to the
// whole struct. A fault jumps back to the stage that set `jump`, with the text in `message`.
struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// Counts the work of the scans as libjpeg reaches them: its progress monitor comes first, so that
// libjpeg's pointer to it is also a pointer to the whole struct.
struct ScanCounter {
  jpeg_progress_mgr pub;
  int lastScan;
  JpegWork* work;  // its blocks and scans: of all the scans begun so far
};

// One component's coefficients of a buffered picture: rows of blocks in the coefficient pool.
struct BlockArray {
  JDIMENSION columns;
  JDIMENSION rows;
  bool zeroed;           // libjpeg wants its blocks zero before it writes them
  std::size_t firstRow;  // of the pool's row pointers
};

// The coefficients of buffered pictures, kept from one decode to the next on each thread: libjpeg
// would allocate them anew for every decode, and an array of some megabytes is mapped, faulted in
// and unmapped each time. Only libjpeg's callbacks below use it, and only during a decode.
struct CoefficientPool {
  JBLOCK* blocks = nullptr;
  std::size_t blockCapacity = 0;
  JBLOCKROW* rows = nullptr;
  std::size_t rowCapacity = 0;
  ~CoefficientPool() {
    std::free(blocks);
    std::free(rows);
  }
};

thread_local CoefficientPool coefficientPool;

// Everything libjpeg keeps while one picture is decoded. Plain data only: longjmp crosses the
// frames that work on it. `info` comes first, so that libjpeg's pointer to it is also a pointer
// to the whole struct.
struct Decoder {
  jpeg_decompress_struct info;
  ErrorManager errors;
  ScanCounter scans;
  BlockArray arrays[MAX_COMPONENTS];
  int arrayCount;
  void (*realizeOwnArrays)(j_common_ptr);  // libjpeg's, for its arrays of samples
};

// The kind of picture whose limits a text names.
std::string PictureKind(bool arithmetic, bool progressive, bool multiScan) {
  const std::string coding = arithmetic ? "arithmetic-coded picture" : "picture";
  return progressive ? "progressive " + coding : multiScan ? "multi-scan " + coding : coding;
}

std::string BlockLimitText(bool arithmetic, bool progressive, bool multiScan) {
  return "The " + PictureKind(arithmetic, progressive, multiScan) + "'s scans hold more than " +
         std::to_string(LimitsOf(arithmetic, progressive || multiScan).scanBlocks) +
         " blocks in all";
}

// The texts that libjpeg's callbacks fail with, made before any decode: longjmp, which leaves
// those callbacks, must pass over no object with a destructor.
struct LimitTexts {
  std::string scans = "The picture has more than " + std::to_string(MaxPictureScans) + " scans";
  std::string memory = "Decoding the picture needs more than " +
                       std::to_string(MaxDecoderMemory >> 20) + " MiB of memory";
  // By arithmetic coding, then progressive, multi-scan or neither.
  std::string blocks[2][3] = {
      {BlockLimitText(false, true, false), BlockLimitText(false, false, true),
       BlockLimitText(false, false, false)},
      {BlockLimitText(true, true, false), BlockLimitText(true, false, true),
       BlockLimitText(true, false, false)}};

  const std::string& Blocks(bool arithmetic, bool progressive, bool multiScan) const {
    return blocks[arithmetic ? 1 : 0][progressive ? 0 : multiScan ? 1 : 2];
  }
};

const LimitTexts& Texts() {
  static const LimitTexts texts;
  return texts;
}

[[noreturn]] void FailWithText(j_common_ptr info, const char* text) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  std::snprintf(errors->message, sizeof errors->message, "%s", text);
  std::longjmp(errors->jump, 1);
}

[[noreturn]] void FailWithMessage(j_common_ptr info) {
  // libjpeg reports its memory limit as a missing backing store (it would spill to a file).
  const int code = info->err->msg_code;
  if (code == JERR_NO_BACKING_STORE || code == JERR_OUT_OF_MEMORY) {
    FailWithText(info, Texts().memory.c_str());
  }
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

// libjpeg's memory manager asks for an array of blocks: it is recorded, and made by RealizeArrays.
jvirt_barray_ptr RequestBlocks(j_common_ptr info, int /*pool*/, boolean preZero, JDIMENSION columns,
                               JDIMENSION rows, JDIMENSION /*maxAccess*/) {
  auto* decoder = reinterpret_cast<Decoder*>(info);
  if (decoder->arrayCount == MAX_COMPONENTS) {
    ERREXIT(info, JERR_VIRTUAL_BUG);
  }
  BlockArray& array = decoder->arrays[decoder->arrayCount++];
  array = {columns, rows, preZero != FALSE, 0};
  // libjpeg's own handle is opaque: this one is only ever handed back to AccessBlocks.
  return reinterpret_cast<jvirt_barray_ptr>(&array);
}

// Makes every array requested, in the pool, which grows to the largest picture's need.
// Refuses a picture whose components together hold more blocks than its scans may go through:
// libjpeg keeps, zeroes and outputs them all, also those of a component that no scan sends.
void RealizeArrays(j_common_ptr info) {
  auto* decoder = reinterpret_cast<Decoder*>(info);
  std::int64_t frameBlocks = 0;
  for (int i = 0; i < decoder->info.num_components; ++i) {
    const jpeg_component_info& component = decoder->info.comp_info[i];
    frameBlocks += std::int64_t{component.width_in_blocks} * component.height_in_blocks;
  }
  const bool arithmetic = decoder->info.arith_code != FALSE;
  const bool progressive = decoder->info.progressive_mode != FALSE;
  if (decoder->arrayCount > 0 && frameBlocks > LimitsOf(arithmetic, true).scanBlocks) {
    FailWithText(info, Texts().Blocks(arithmetic, progressive, !progressive).c_str());
  }
  decoder->realizeOwnArrays(info);
  std::size_t blocks = 0;
  std::size_t rows = 0;
  for (int i = 0; i < decoder->arrayCount; ++i) {
    const BlockArray& array = decoder->arrays[i];
    blocks += std::size_t{array.columns} * array.rows;
    rows += array.rows;
  }
  if (blocks > static_cast<std::size_t>(MaxDecoderMemory) / sizeof(JBLOCK)) {
    FailWithText(info, Texts().memory.c_str());
  }
  CoefficientPool& pool = coefficientPool;
  if (pool.blockCapacity < blocks) {
    std::free(pool.blocks);
    pool.blockCapacity = 0;
    pool.blocks = static_cast<JBLOCK*>(std::malloc(blocks * sizeof(JBLOCK)));
    if (pool.blocks == nullptr) {
      FailWithText(info, Texts().memory.c_str());
    }
    pool.blockCapacity = blocks;
  }
  if (pool.rowCapacity < rows) {
    std::free(pool.rows);
    pool.rowCapacity = 0;
    pool.rows = static_cast<JBLOCKROW*>(std::malloc(rows * sizeof(JBLOCKROW)));
    if (pool.rows == nullptr) {
      FailWithText(info, Texts().memory.c_str());
    }
    pool.rowCapacity = rows;
  }
  JBLOCK* next = pool.blocks;
  std::size_t row = 0;
  for (int i = 0; i < decoder->arrayCount; ++i) {
    BlockArray& array = decoder->arrays[i];
    array.firstRow = row;
    const std::size_t size = std::size_t{array.columns} * array.rows;
    if (array.zeroed) {
      std::memset(next, 0, size * sizeof(JBLOCK));
    }
    for (JDIMENSION r = 0; r < array.rows; ++r) {
      pool.rows[row++] = next + std::size_t{r} * array.columns;
    }
    next += size;
  }
}

JBLOCKARRAY AccessBlocks(j_common_ptr info, jvirt_barray_ptr handle, JDIMENSION first,
                         JDIMENSION count, boolean /*writable*/) {
  const auto* array = reinterpret_cast<const BlockArray*>(handle);
  if (first > array->rows || count > array->rows - first) {
    ERREXIT(info, JERR_BAD_VIRTUAL_ACCESS);
  }
  return coefficientPool.rows + array->firstRow + first;
}

// Called before each step of reading the scans (and for each group of output rows): refuses a
// picture as soon as it begins a scan beyond the limits, before that scan's data is decoded.
void CountScans(j_common_ptr info) {
  const auto decoder = reinterpret_cast<j_decompress_ptr>(info);
  auto* counter = reinterpret_cast<ScanCounter*>(decoder->progress);
  if (decoder->input_scan_number == counter->lastScan) {
    return;
  }
  counter->lastScan = decoder->input_scan_number;
  JpegWork& work = *counter->work;
  work.scans = decoder->input_scan_number;
  if (decoder->input_scan_number > MaxPictureScans) {
    FailWithText(info, Texts().scans.c_str());
  }
  // Each scan walks every block of its components again, however little data it holds: an
  // interleaved one also the blocks that pad its MCUs beyond the picture's edges.
  if (decoder->comps_in_scan == 1) {
    const jpeg_component_info* component = decoder->cur_comp_info[0];
    work.blocks += std::int64_t{component->width_in_blocks} * component->height_in_blocks;
  } else {
    std::int64_t mcuBlocks = 0;
    for (int i = 0; i < decoder->comps_in_scan; ++i) {
      mcuBlocks += std::int64_t{decoder->cur_comp_info[i]->h_samp_factor} *
                   decoder->cur_comp_info[i]->v_samp_factor;
    }
    work.blocks +=
        InterleavedScanBlocks(decoder->image_width, decoder->image_height,
                              decoder->max_h_samp_factor, decoder->max_v_samp_factor, mcuBlocks);
  }
  // The coding as libjpeg reads it, which the walk over the markers should have seen too.
  work.arithmetic = decoder->arith_code != FALSE;
  work.progressive = decoder->progressive_mode != FALSE;
  work.multiScan = !work.progressive && jpeg_has_multiple_scans(decoder) != FALSE;
  if (work.blocks > LimitsOf(work.arithmetic, work.Buffered()).scanBlocks) {
    FailWithText(info, Texts().Blocks(work.arithmetic, work.progressive, work.multiScan).c_str());
  }
}

// First stage: reads the header and fixes the output format and the limits. False on a fault,
// with the text in decoder->errors.message. No object with a destructor lives here or below.
bool ReadHeader(Decoder* decoder, const unsigned char* data, unsigned long size) {
  if (setjmp(decoder->errors.jump) != 0) {
    return false;
  }
  jpeg_create_decompress(&decoder->info);
  decoder->info.mem->max_memory_to_use = MaxDecoderMemory;
  decoder->realizeOwnArrays = decoder->info.mem->realize_virt_arrays;
  decoder->info.mem->request_virt_barray = RequestBlocks;
  decoder->info.mem->realize_virt_arrays = RealizeArrays;
  decoder->info.mem->access_virt_barray = AccessBlocks;
  decoder->scans.pub.progress_monitor = CountScans;
  decoder->info.progress = &decoder->scans.pub;
  jpeg_mem_src(&decoder->info, data, size);
  jpeg_read_header(&decoder->info, TRUE);
  // Everything else keeps libjpeg's defaults, which the part decode relies on: fancy upsampling
  // (without it libjpeg merges upsampling and colour conversion, which gives other pixels and
  // which skipping handles differently) and no colour quantization (skipping refuses two-pass
  // quantization). A progressive picture is still read whole by jpeg_start_decompress: only its
  // output is cropped and skipped.
  decoder->info.out_color_space = Rgb32ColorSpace;
  jpeg_calc_output_dimensions(&decoder->info);
  return true;
}

// Second stage: reads every scan of a progressive picture, and narrows the columns decoded to
// [*left, *left + *width), which libjpeg widens to its left to a whole iMCU. False on a fault.
bool Start(Decoder* decoder, JDIMENSION* left, JDIMENSION* width) {
  if (setjmp(decoder->errors.jump) != 0) {
    return false;
  }
  jpeg_start_decompress(&decoder->info);
  if (*width > 0 && *width < decoder->info.output_width) {
    jpeg_crop_scanline(&decoder->info, left, width);
  }
  return true;
}

// Last stage: skips the rows above `top`, decodes `rows` rows into `bits`, `stride` bytes apart,
// skips the rest and reads the file to its end. `bits` has room for one row more, which takes the
// last row of the picture when the part ends above it. False on a fault.
bool ReadRows(Decoder* decoder, JDIMENSION top, JDIMENSION rows, unsigned char* bits,
              std::size_t stride) {
  if (setjmp(decoder->errors.jump) != 0) {
    return false;
  }
  jpeg_decompress_struct& info = decoder->info;
  if (top > 0) {
    jpeg_skip_scanlines(&info, top);
  }
  const JDIMENSION end = top + rows;
  while (info.output_scanline < end) {
    JSAMPROW row = bits + std::size_t{info.output_scanline - top} * stride;
    jpeg_read_scanlines(&info, &row, 1);
  }
  // Skipping to the very end would take libjpeg to the end of the image without decoding the
  // rest of the data, so a truncated or corrupt file would pass: the last row is decoded instead.
  if (info.output_scanline + 1 < info.output_height) {
    jpeg_skip_scanlines(&info, info.output_height - 1 - info.output_scanline);
  }
  if (info.output_scanline < info.output_height) {
    JSAMPROW scratch = bits + std::size_t{rows} * stride;
    jpeg_read_scanlines(&info, &scratch, 1);
  }
  jpeg_finish_decompress(&info);
  return true;
}

// Frees libjpeg's memory on every way out of Decode, which longjmp never crosses.
struct DecoderRelease {
  Decoder* decoder;
  ~DecoderRelease() { jpeg_destroy_decompress(&decoder->info); }
};

// The rows libjpeg writes: `stride` bytes each, of which the image shows `width` pixels from the
// `pad`th on. Handed over to the image, which frees it.
struct RowBuffer {
  unsigned char* bytes = nullptr;
  ~RowBuffer() { std::free(bytes); }
};

void FreeRows(void* bytes) {
  std::free(bytes);
}

[[noreturn]] void ThrowTooLarge(JDIMENSION width, JDIMENSION height) {
  throw PictureError("The picture has " + std::to_string(width) + " x " + std::to_string(height) +
                     " pixels, more than the " + std::to_string(MaxPicturePixels / 1'000'000) +
                     " million allowed");
}

// Refuses a picture whose counted work goes beyond the limits, before libjpeg starts on it.
void CheckWork(const JpegWork& work) {
  const CodingLimits& limits = LimitsOf(work.arithmetic, work.Buffered());
  if (work.codedBytes > limits.codedBytes) {
    throw PictureError("The " + PictureKind(work.arithmetic, work.progressive, work.multiScan) +
                       " holds more than " + std::to_string(limits.codedBytes / 1024) +
                       " KiB of coded data");
  }
  if (work.markers > MaxMarkers) {
    throw PictureError("The picture has more than " + std::to_string(MaxMarkers) + " markers");
  }
  if (work.scans > MaxPictureScans) {
    throw PictureError(Texts().scans);
  }
  if (work.blocks > limits.scanBlocks) {
    throw PictureError(Texts().Blocks(work.arithmetic, work.progressive, work.multiScan));
  }
}

// Decodes the part that shows in `area`, or the whole picture without one.
QImage Decode(QByteArrayView bytes, std::optional<QSize> area, JpegWork* counted) {
  JpegWork ownWork;
  JpegWork& work = counted != nullptr ? *counted : ownWork;
  // The walk over the markers refuses most pictures beyond the limits before any decoding; the
  // scan counter then counts the scans and blocks again as libjpeg reaches them.
  work = CountCodedData(bytes);
  if (std::int64_t{work.width} * work.height > MaxPicturePixels) {
    ThrowTooLarge(static_cast<JDIMENSION>(work.width), static_cast<JDIMENSION>(work.height));
  }
  CheckWork(work);
  Texts();  // made here, outside libjpeg's frames
  work.scans = 0;
  work.blocks = 0;

  Decoder decoder{};
  decoder.scans.work = &work;
  decoder.info.err = jpeg_std_error(&decoder.errors.pub);
  decoder.errors.pub.error_exit = FailWithMessage;
  decoder.errors.pub.emit_message = EmitMessage;
  decoder.errors.pub.output_message = OutputNothing;
  DecoderRelease release{&decoder};

  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  if (!ReadHeader(&decoder, data, static_cast<unsigned long>(bytes.size()))) {
    throw PictureError(decoder.errors.message);
  }
  const JDIMENSION fullWidth = decoder.info.output_width;
  const JDIMENSION fullHeight = decoder.info.output_height;
  if (std::int64_t{fullWidth} * fullHeight > MaxPicturePixels) {
    ThrowTooLarge(fullWidth, fullHeight);
  }
  if (decoder.info.output_components != BytesPerPixel) {
    throw PictureError("Unsupported color conversion request");
  }
  const QSize size(static_cast<int>(fullWidth), static_cast<int>(fullHeight));
  const QRect part = area ? VisiblePart(size, *area) : QRect(QPoint(0, 0), size);

  // libjpeg treats the cut edges of a crop as picture edges: fancy upsampling changes the outer
  // pixel of each side, and the block smoothing of a progressive picture whose scans leave some
  // coefficients coarse changes two blocks, which upsampling then reads one pixel further in.
  // Decoding that much more on either side keeps every pixel that shows as in a whole decode.
  const JDIMENSION margin =
      jpeg_has_multiple_scans(&decoder.info)
          ? 3 * static_cast<JDIMENSION>(decoder.info.max_h_samp_factor * DCTSIZE)
          : 1;
  const auto wantedLeft = static_cast<JDIMENSION>(part.x());
  const auto wantedRight = static_cast<JDIMENSION>(part.x() + part.width());
  JDIMENSION left = 0;
  JDIMENSION width = 0;  // nothing to crop: the whole width or no row at all
  if (!part.isEmpty()) {
    left = wantedLeft > margin ? wantedLeft - margin : 0;
    width = std::min(wantedRight + margin, fullWidth) - left;
  }
  if (!Start(&decoder, &left, &width)) {
    throw PictureError(decoder.errors.message);
  }
  if (width == 0 || width == fullWidth) {
    left = 0;
    width = fullWidth;
  }

  const std::size_t stride = std::size_t{width} * BytesPerPixel;
  const auto rows = static_cast<JDIMENSION>(part.height());
  RowBuffer buffer;
  buffer.bytes = static_cast<unsigned char*>(std::malloc(stride * (rows + 1)));
  if (buffer.bytes == nullptr) {
    throw PictureError("Insufficient memory for a picture of " + std::to_string(fullWidth) + " x " +
                       std::to_string(fullHeight) + " pixels");
  }
  if (!ReadRows(&decoder, static_cast<JDIMENSION>(part.y()), rows, buffer.bytes, stride)) {
    throw PictureError(decoder.errors.message);
  }
  if (part.isEmpty()) {
    return {};
  }
  unsigned char* first = buffer.bytes + std::size_t{wantedLeft - left} * BytesPerPixel;
  QImage image(first, part.width(), part.height(), static_cast<qsizetype>(stride),
               QImage::Format_RGB32, FreeRows, buffer.bytes);
  if (!image.isNull()) {
    buffer.bytes = nullptr;  // the image frees it now
  }
  return image;
}

}  // namespace

QImage DecodeJpegPart(QByteArrayView bytes, QSize area, JpegWork* work) {
  return Decode(bytes, area, work);
}

QImage DecodeJpeg(QByteArrayView bytes, JpegWork* work) {
  return Decode(bytes, std::nullopt, work);
}

}  // namespace tessaline
