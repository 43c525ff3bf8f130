// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayView>
#include <cstdint>

namespace tessaline {

// The work one decode of a JPEG picture goes through, as the decoder counts it: what the limits of
// jpeg_limits.h bound. A refused picture's counts stop where the decoder stopped.
struct JpegWork {
  // Bytes that libjpeg reads one at a time: the entropy-coded data of the scans (with its stuffed
  // zeros), fill bytes before markers and stray bytes between segments.
  std::int64_t codedBytes = 0;
  // Markers of every kind, restart markers within the scans included.
  std::int64_t markers = 0;
  // Blocks of 8 x 8 samples that all the scans together go through, those that pad the MCUs of an
  // interleaved scan beyond the picture's edges included.
  std::int64_t blocks = 0;
  int scans = 0;
  int width = 0;  // the size in the frame header
  int height = 0;
  bool arithmetic = false;   // arithmetic coding (SOF9 to SOF15) instead of Huffman
  bool progressive = false;  // a progressive frame (SOF2, SOF6, SOF10, SOF14)
  // A sequential frame whose first scan holds fewer components than the frame: libjpeg then keeps
  // every coefficient until the last scan, as for a progressive one.
  bool multiScan = false;

  // Whether libjpeg buffers the coefficients: the limits of jpeg_limits.h that apply.
  bool Buffered() const { return progressive || multiScan; }
};

// The blocks that an interleaved scan (of more than one component) goes through: its MCUs of
// maxH x maxV blocks of 8 x 8 pixels, also where they reach beyond the picture's right or bottom
// edge, times the blocks of an MCU. libjpeg decodes the blocks that pad an MCU beyond the edge
// like the others. A scan of one component goes through its own blocks only.
std::int64_t InterleavedScanBlocks(std::int64_t width, std::int64_t height, std::int64_t maxH,
                                   std::int64_t maxV, std::int64_t mcuBlocks);

// Walks the markers and the entropy-coded data of `bytes` up to the end-of-image marker without
// decoding anything, and fills in every count and the kind of coding, the blocks and scans from
// the frame and scan headers as libjpeg will go through them. Stops as soon as a count goes beyond
// its limit, so that the walk itself stays within them. Does not judge the picture: where the
// bytes are no JPEG or stop early it stops too, and libjpeg reports the fault. A segment length
// below 2 is read as libjpeg reads it: the two bytes of the length, and the next marker after.
JpegWork CountCodedData(QByteArrayView bytes);

}  // namespace tessaline
