// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

namespace tessaline::test {

// The kinds of picture whose worst cases differ: each coding with limits of its own
// (jpeg_limits.h), and the shapes and data that cost the most within them.
enum class WorstCoding {
  Huffman,              // sequential, one scan: +-1 in every coefficient, then empty blocks
  HuffmanStrip,         // the same as a strip 65 496 px wide
  MultiScan,            // sequential colour 4:4:4 with a scan per component
  Progressive,          // grey, libjpeg's standard progression, noise then empty blocks
  Arithmetic,           // sequential: blocks that take many decisions for next to no bytes
  ArithmeticEmptyData,  // sequential, its data ending at once: libjpeg decodes zeros
  ArithmeticMultiScan,  // colour 4:4:4 with a scan per component
  ArithmeticProgressive,
  // Their variants in colour (sampled 4:2:0, or 4:4:4 where that differs) and with the
  // arithmetic conditioning of a DAC segment other than libjpeg's own.
  HuffmanColour420,  // sequential, one interleaved scan
  HuffmanColour444,
  MultiScan420,          // a scan per component
  ProgressiveColour420,  // libjpeg's standard progression of colour: 10 scans
  ArithmeticColour420,   // sequential, one interleaved scan
  ArithmeticColour444,
  ArithmeticMultiScan420,
  ArithmeticProgressiveColour420,
  ArithmeticDacKx1,   // grey, every AC coefficient past the first coded as a large one
  ArithmeticDacKx63,  // grey, every AC coefficient coded as a small one
  ArithmeticDacL15,   // grey, DC differences up to 2^15 counted as small (L = U = 15)
  // Colour 4 x 2 sampled, coded 32 px wide and claiming 8: each MCU holds 10 blocks, 6 of them
  // beyond the picture's edge, which libjpeg decodes too and the limits count.
  ArithmeticPaddedMcus,
};

// The most expensive picture of one kind that the decoder still accepts, and the same picture
// pushed one step beyond each work limit. Valid pictures all: only a limit refuses them.
//
// The picture at the limits walks as many blocks as its coding allows, holds the costliest data
// in as many blocks as the coded-byte limit leaves room for, a restart marker every few MCUs and
// empty comments up to the marker limit, and fill bytes before its end that bring the coded bytes
// to their limit exactly; after its end it holds zeros up to the picture file's byte limit, which
// the file reader reads and libjpeg does not.
struct WorstPictures {
  WorstCoding coding;
  const char* name;         // WorstCodingName
  std::string atLimits;     // coded bytes, markers and blocks each exactly at its limit
  std::string overBytes;    // one fill byte more
  std::string overMarkers;  // one empty comment more
  std::string overBlocks;   // one row of blocks more
  // How atLimits is built, for tests that count its bytes another way than the decoder does.
  int width;
  int height;
  int restartInterval;  // MCUs
  std::int64_t mcus;    // of its first scan
  std::int64_t blocks;  // of all its scans together
  std::int64_t comments;
  std::int64_t fillBytes;
  std::int64_t trailingZeros;  // after the end-of-image marker
};

// "Huffman", "Huffman strip", "multi-scan", "progressive", "arithmetic", "arithmetic empty data",
// "arithmetic multi-scan", "arithmetic progressive", then the variants' ("Huffman colour 420",
// "arithmetic DAC Kx 1"...).
const char* WorstCodingName(WorstCoding coding);

// Whether pictures of this kind are arithmetic-coded, and whether libjpeg buffers their
// coefficients (progressive or multi-scan): the limits that apply (LimitsOf).
bool IsArithmetic(WorstCoding coding);
bool IsBuffered(WorstCoding coding);

// What the decoder answers to each picture one step beyond a limit, and how many scans the
// worst picture has, written out here for the tests rather than taken from the decoder.
struct WorstRefusals {
  int scans;
  const char* bytes;
  const char* markers;
  const char* blocks;
};
const WorstRefusals& RefusalsOf(WorstCoding coding);

// Makes the pictures of one kind; takes a second or two. Throws std::runtime_error when the
// encoder fails.
WorstPictures MakeWorstPictures(WorstCoding coding);

// Every kind.
inline constexpr WorstCoding WorstCodings[] = {WorstCoding::Huffman,
                                               WorstCoding::HuffmanStrip,
                                               WorstCoding::MultiScan,
                                               WorstCoding::Progressive,
                                               WorstCoding::Arithmetic,
                                               WorstCoding::ArithmeticEmptyData,
                                               WorstCoding::ArithmeticMultiScan,
                                               WorstCoding::ArithmeticProgressive,
                                               WorstCoding::HuffmanColour420,
                                               WorstCoding::HuffmanColour444,
                                               WorstCoding::MultiScan420,
                                               WorstCoding::ProgressiveColour420,
                                               WorstCoding::ArithmeticColour420,
                                               WorstCoding::ArithmeticColour444,
                                               WorstCoding::ArithmeticMultiScan420,
                                               WorstCoding::ArithmeticProgressiveColour420,
                                               WorstCoding::ArithmeticDacKx1,
                                               WorstCoding::ArithmeticDacKx63,
                                               WorstCoding::ArithmeticDacL15,
                                               WorstCoding::ArithmeticPaddedMcus};

}  // namespace tessaline::test
