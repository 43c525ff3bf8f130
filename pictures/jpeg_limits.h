// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace tessaline {

// What the decoder accepts of a JPEG picture. Pictures are never cached, so a deal decodes a
// face's file for every cell that shows it, 80 decodes in all: the limits bound the work of one
// decode so that 80 of the worst picture within them take at most half a second on an idle
// machine, and refuse what lies beyond before that work is done. A die picture is drawn 50 x 50
// design pixels, so anything near these is already far more than a cell shows; baseline drawings
// of some 2400 x 2400 px (the benchmark's largest set, quality 90) still lie within them.
//
// The costs beside them were measured on the development machine (15 cores, the other
// engineers' builds and two fuzzers running; Release build, libjpeg-turbo 2.1.5 of Debian 12):
// the least of three runs of 80 decodes of the part a 50 x 50 cell shows, with pictures whose
// coefficients were written one by one (EncodeCoefficients in pictures/testing/jpeg_encoder.h), by
// build/bench/bench/picture_costs. scripts/bench.sh prints the deal through the main window of
// the worst picture of each kind at these limits (MakeWorstPictures), grey and in colour, with
// DAC conditioning, as all six faces and as one, against the 0.5 s target; the same deals on two
// cores (taskset -c 0,1) measure the same, as a decode uses one.

// Pixels (width x height) of a picture: checked on its header, before anything is allocated.
// 32 million lets an 8000 x 4000 picture's header through and stops an 8000 x 8000 one; the
// blocks below are what bounds the work.
inline constexpr std::int64_t MaxPicturePixels = 32'000'000;

// Scans of a progressive (or multi-scan) picture. An encoder's usual scripts use 6 to 10 and
// the most a picture needs is a few dozen.
inline constexpr int MaxPictureScans = 100;

// The work limits of one coding. A deal may take 0.5 s on an idle machine, 6.25 ms a decode:
// the blocks, the coded bytes and the markers of the worst picture together stay below that, with
// room for a loaded machine.
struct CodingLimits {
  // Bytes of entropy-coded data, with fill bytes and stray bytes: all that libjpeg reads one at a
  // time. Each is priced at the most a byte of data can cost beyond its blocks' own cost (below).
  std::int64_t codedBytes;
  // Blocks of 8 x 8 samples that all the scans together go through: each scan walks every block
  // of its components again, however little data it holds, an interleaved one every block of its
  // MCUs, those that pad them beyond the picture's edges too. Each is priced at the most that a
  // block costs whose data takes next to no bytes.
  std::int64_t scanBlocks;
};

// Sequential Huffman coding, one scan: a block of zeros (DC and end of block) costs 7 to 14 ns
// (14 in a strip 65 496 px wide), noise 4 ns a byte; +-1 in every coefficient costs 16 to 18 ns
// a byte, the most of any data. The 4000 x 4000 4:2:0 drawings of quality 90 (375 000 blocks,
// 455 KB) cost 6.4 ms a decode, 0.51 s a deal: beyond the target by themselves, so they are
// refused now.
// 200 000 blocks x 14.5 ns + 200 KiB x 16 ns + 1000 markers x 270 ns = 6.4 ms by these prices,
// which count the blocks that hold the costly bytes twice; the worst picture (+-1 data, then
// empty blocks) measures 4.5 ms, a deal 370 ms (the strip 381).
inline constexpr CodingLimits HuffmanLimits{200 * 1024, 200'000};

// Buffered Huffman coding: progressive pictures and sequential ones whose first scan holds fewer
// components than the frame (a scan per component), for both of which libjpeg keeps every
// coefficient until the last scan. A scan of zeros costs 20 ns a block (sequential) to 26 ns
// (progressive), +-1 in every coefficient 19 ns a byte, noise in progressive scans 37 ns.
// 120 000 blocks x 26 ns + 64 KiB x 37 ns + 1000 markers x 270 ns = 5.8 ms by these prices; the
// worst pictures measure 3.8 ms (progressive, noise) and 2.9 ms (a scan per component), a deal
// 318 and 249 ms.
inline constexpr CodingLimits BufferedLimits{64 * 1024, 120'000};

// Arithmetic coding decodes one decision at a time, and decisions that its statistics foresee
// cost next to no bytes: a block of zeros but a last coefficient of 1 takes some 65 decisions
// for 0.1 bit and costs 252 ns (363 ns at 32767, for a byte). Beyond that a byte costs at most
// 140 ns (noise: 15.4 us a block of 137 bytes; every coefficient 32767: 8 us a block of 58). A
// scan whose data ends at once decodes zeros, legally, for 40 to 55 ns a block. The conditioning
// of a DAC segment (Kx 1 or 63, L = U = 0 or 15) changes which statistics a decision takes, not
// how many decisions a block has: the same costs within 1 %. An interleaved scan also decodes the
// blocks that pad its MCUs beyond the picture's edge, and the block count counts them: sampled
// 4 x 2, coded 32 px wide and claiming 8, an MCU of 10 blocks, 6 of them beyond the edge, costs
// 243 ns a block (604 ns when only the blocks inside the edge were counted, for which this limit
// was set).
// 6000 blocks x 660 ns + 8 KiB x 140 ns + 1000 markers x 430 ns = 5.5 ms by these prices; the
// worst pictures measure 1.8 ms (padded MCUs, 4:4:4), a deal 145 to 150 ms (22 ms with data that
// ends at once), through the main window 156 and 154 ms (load average 2 to 4).
inline constexpr CodingLimits ArithmeticLimits{8 * 1024, 6'000};

// Buffered arithmetic coding, progressive or a scan per component: a block of a scan is priced as
// an unpadded sequential block (260 ns; 65 to 134 ns in libjpeg's progression), a byte at the
// 410 ns that data costs in progressive scans whose blocks hold one coefficient of 32767 each. A
// scan of one component has no padding; the colour variants (4:2:0, a scan per component or
// libjpeg's progression of 10 scans) deal in 263 and 85 ms.
// 12 000 blocks x 260 ns + 4 KiB x 410 ns + 1000 markers x 430 ns = 5.2 ms by these prices; the
// worst pictures measure 3.2 ms (a scan per component) and 0.9 ms (progressive), a deal 267 and
// 86 ms.
inline constexpr CodingLimits BufferedArithmeticLimits{4 * 1024, 12'000};

// `buffered`: progressive, or sequential with more than one scan (JpegWork::Buffered).
constexpr const CodingLimits& LimitsOf(bool arithmetic, bool buffered) {
  if (arithmetic) {
    return buffered ? BufferedArithmeticLimits : ArithmeticLimits;
  }
  return buffered ? BufferedLimits : HuffmanLimits;
}

// Markers of every kind, restart markers included: an empty comment or table costs some 25 ns,
// a restart marker 150 to 270 ns with Huffman coding and up to 430 ns with arithmetic coding,
// which starts its statistics anew. A picture needs a few dozen, one more each restart interval
// (a restart each row of MCUs stays far below).
inline constexpr std::int64_t MaxMarkers = 1'000;

// libjpeg's own memory for one picture. A buffered picture keeps every DCT coefficient until its
// last scan, 128 bytes a block: 15.4 MB at the block limit, in a buffer that the decoder keeps
// from one decode to the next, so that it is not mapped and faulted in each time.
inline constexpr long MaxDecoderMemory = 100L * 1024 * 1024;

}  // namespace tessaline
