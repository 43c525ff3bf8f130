// SPDX-License-Identifier: MIT
#pragma once

// <cstdio> must come before <jpeglib.h>, which uses FILE without including it.
#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace tessaline::test {

// How a test picture is written. Colour pictures are stored as YCbCr with the luma sampled
// `lumaH` x `lumaV` times as densely as the chroma (2 x 2 is 4:2:0, 1 x 1 is 4:4:4).
struct JpegOptions {
  int width = 16;
  int height = 16;
  int components = 3;  // 1: grey, 3: colour
  int lumaH = 2;
  int lumaV = 2;
  int quality = 90;
  bool progressive = false;  // libjpeg's standard progression
  bool arithmetic = false;
  // Arithmetic conditioning of every table, written in the DAC segment; -1 keeps libjpeg's own
  // (L 0, U 1, Kx 5).
  int dcL = -1;
  int dcU = -1;
  int acK = -1;
  int restartRows = 0;                // a restart marker every that many MCU rows; 0: none
  int restartInterval = 0;            // or every that many MCUs, when not 0
  std::vector<jpeg_scan_info> scans;  // a scan script of its own, used when not empty
};

// Fills one row of `width * components` samples (R, G, B or grey) for row `y`.
using RowFiller = std::function<void(int y, unsigned char* row)>;

// Compresses a picture with libjpeg; throws std::runtime_error with libjpeg's text on a fault.
std::string EncodeJpeg(const JpegOptions& options, const RowFiller& fill);

// Fills the quantized coefficients of one block, in natural (row by row) order: of `component`,
// the block at `row`, `column` counted in blocks.
using BlockFiller = std::function<void(int component, int row, int column, JCOEF* block)>;

// Writes a picture of the coefficients that `fill` gives, with every quantizer 1, so that each
// coefficient is coded as it is given: data of any cost, which no picture of samples gives. The
// options' quality is not used. Throws std::runtime_error with libjpeg's text on a fault (Huffman
// coding takes AC coefficients within +-1023 and DC differences within +-2047).
std::string EncodeCoefficients(const JpegOptions& options, const BlockFiller& fill);

// Samples that vary from pixel to pixel in every channel, so that a misplaced row or column, a
// wrong crop or a different upsampling shows: a gradient with a pattern over it and some noise.
RowFiller BusyPattern(const JpegOptions& options, unsigned seed = 1);

// The picture with the size in its frame header (any SOFn marker) replaced: the data then runs
// out long before the claimed rows. Throws std::runtime_error when there is no frame header.
std::string WithClaimedSize(std::string jpeg, int width, int height);

// A sequential scan script that sends each of the components in a scan of its own: libjpeg then
// keeps every coefficient until the last scan, as for a progressive picture.
std::vector<jpeg_scan_info> ScanPerComponent(int components = 3);

// The coefficients of a block of a test picture, by what they cost the decoder.
enum class BlockData {
  Zeros,            // DC and end of block
  PlusMinusOne,     // +-1 in every coefficient, at random (Huffman's costliest byte)
  HuffmanNoise,     // coefficients at random within Huffman's range
  LastOne,          // arithmetic: a last coefficient of 1, many decisions for next to no bytes
  LastLargest,      // arithmetic: a last coefficient of 32767
  DcOnly,           // a DC of +-16000 only
  AllLargest,       // arithmetic: a DC of +-16000, every AC coefficient 32767
  ArithmeticNoise,  // coefficients at random within arithmetic coding's range
};

// Writes one block of `data` for EncodeCoefficients: `odd` gives a large DC its sign, `random`
// draws the coefficients of the random kinds.
void FillBlock(BlockData data, bool odd, std::minstd_rand& random, JCOEF* block);

// The picture with the data of its last scan replaced by `restarts` restart markers, then the end
// of the image: libjpeg decodes zeros, legally. Throws std::runtime_error when there is no scan.
std::string WithoutData(const std::string& jpeg, std::int64_t restarts = 0);

// A progressive scan script for one grey component of `scans` scans: the DC, then each AC
// coefficient on its own, first at a coarse precision, then refined a bit at a time, so that
// the scans add up as many an encoder allows (at most 694).
std::vector<jpeg_scan_info> ManyGreyScans(int scans);

}  // namespace tessaline::test
