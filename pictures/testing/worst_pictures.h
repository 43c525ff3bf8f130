#pragma once

#include <string>
#include <vector>

namespace tessaline {

// The codings whose decoding costs differ, each with limits of its own (jpeg_limits.h).
enum class WorstCoding { Huffman, Progressive, Arithmetic, ArithmeticProgressive };

// The most expensive picture of one coding that the decoder still accepts, and the same picture
// pushed one step beyond each work limit. Valid pictures all: only a limit refuses them.
//
// The picture at the limits walks as many blocks as the coding allows (a 4:4:4 colour picture for
// sequential coding, a grey one with libjpeg's standard progression for progressive), holds noise
// in as many rows as the coded-byte limit leaves room for, a restart marker every few MCUs and
// empty comments up to the marker limit, and fill bytes before its end that bring the coded bytes
// to their limit exactly; after its end it holds zeros up to the picture file's byte limit, which
// the file reader reads and libjpeg does not.
struct WorstPictures {
  WorstCoding coding;
  const char* name;         // "Huffman", "progressive", "arithmetic", "arithmetic progressive"
  std::string atLimits;     // coded bytes, markers and blocks each exactly at its limit
  std::string overBytes;    // one fill byte more
  std::string overMarkers;  // one empty comment more
  std::string overBlocks;   // one row of blocks more
};

// "Huffman", "progressive", "arithmetic", "arithmetic progressive".
const char* WorstCodingName(WorstCoding coding);

// Makes the pictures of one coding; takes a second or two (the encoding of some million pixels,
// twice). Throws std::runtime_error when the encoder fails.
WorstPictures MakeWorstPictures(WorstCoding coding);

// All four codings.
inline constexpr WorstCoding WorstCodings[] = {WorstCoding::Huffman, WorstCoding::Progressive,
                                               WorstCoding::Arithmetic,
                                               WorstCoding::ArithmeticProgressive};

}  // namespace tessaline
