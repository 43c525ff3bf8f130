#pragma once

#include <cstdint>

namespace tessaline {

// What the decoder accepts of a JPEG picture. Pictures are never cached, so a deal decodes a
// face's file for every cell that shows it, 80 decodes in all: the limits bound the work of one
// decode so that 80 of the worst picture within them stay near a second, and refuse what lies
// beyond before that work is done. A die picture is drawn 50 x 50 design pixels, so anything near
// these is already far more than a cell shows; the 4000 x 4000 pictures of the benchmark (baseline,
// quality 90, about 520 KB and 375 000 blocks) are the largest kind they are meant to let through.
//
// The costs beside them were measured on the development machine (Release build, libjpeg-turbo
// 2.1.5 of Debian 12), one decode of the part a cell shows; scripts/bench.sh prints the deal of
// the worst picture of each coding at these limits next to the shipped deal.

// Pixels (width x height) of a picture: checked on its header, before anything is allocated.
// 32 million lets an 8000 x 4000 picture's header through and stops an 8000 x 8000 one; the
// blocks below are what bounds the work.
inline constexpr std::int64_t MaxPicturePixels = 32'000'000;

// Scans of a progressive (or multi-scan) picture. An encoder's usual scripts use 6 to 10 and
// the most a picture needs is a few dozen.
inline constexpr int MaxPictureScans = 100;

// The work limits of one coding.
struct CodingLimits {
  // Bytes of entropy-coded data, with fill bytes and stray bytes: all that libjpeg reads one at a
  // time. Noise costs 7.5 ns a byte in a sequential Huffman-coded picture, 37 ns in a progressive
  // one, whose refinement scans are slow, and 240 ns (sequential) to 390 ns (progressive) with
  // arithmetic coding. Fill bytes cost 1 ns each.
  std::int64_t codedBytes;
  // Blocks of 8 x 8 samples that all the scans together go through: each scan walks every block
  // of its components again, however little data it holds. A sequential scan of blocks that hold
  // almost nothing costs about 20 ns a block with Huffman coding, a progressive scan 9 ns;
  // arithmetic coding 31 and 18 ns.
  std::int64_t scanBlocks;
};

// Sequential Huffman coding, the common kind: the 4000 x 4000 pictures above (colour 4:2:0, 375 000
// blocks) are the most it lets through.
inline constexpr CodingLimits HuffmanLimits{576 * 1024, 400'000};
inline constexpr CodingLimits ProgressiveLimits{64 * 1024, 128'000};
inline constexpr CodingLimits ArithmeticLimits{16 * 1024, 100'000};
inline constexpr CodingLimits ArithmeticProgressiveLimits{8 * 1024, 40'000};

constexpr const CodingLimits& LimitsOf(bool arithmetic, bool progressive) {
  if (arithmetic) {
    return progressive ? ArithmeticProgressiveLimits : ArithmeticLimits;
  }
  return progressive ? ProgressiveLimits : HuffmanLimits;
}

// Markers of every kind, restart markers included: an empty comment or table costs some 25 ns,
// a restart marker 150 to 270 ns with Huffman coding and up to 430 ns with arithmetic coding,
// which starts its statistics anew. A picture needs a few dozen, one more each restart interval.
inline constexpr std::int64_t MaxMarkers = 4'000;

// libjpeg's own memory for one picture. A progressive picture keeps every DCT coefficient until
// its last scan (2 bytes a sample: 48 MiB for a 4000 x 4000 colour 4:2:0 picture, 96 MiB for
// 4:4:4), which this bounds.
inline constexpr long MaxDecoderMemory = 100L * 1024 * 1024;

}  // namespace tessaline
