#pragma once

#include <cstdint>

namespace tessaline {

// What the decoder accepts of a JPEG picture. They bound the time and the memory a decode can
// take without a clock: a die picture is drawn 50 x 50 design pixels, so anything near these is
// already far more than a cell shows. Together with the picture file's own byte limit they keep
// a decode below about 100 MiB and, for the pictures they refuse, the refusal comes before the
// work.

// Pixels (width x height) of a picture: checked on its header, before anything is allocated.
// 32 million lets an 8000 x 4000 photo through and stops an 8000 x 8000 one.
inline constexpr std::int64_t MaxPicturePixels = 32'000'000;

// Scans of a progressive (or multi-scan) picture. An encoder's usual scripts use 6 to 10 and
// the most a picture needs is a few dozen.
inline constexpr int MaxPictureScans = 100;

// Blocks of 8 x 8 samples that all the scans together go through: each scan walks every block
// of its components again, however little data it holds, at some 13 ns a block. The usual 10
// scans of a 32-million-pixel colour picture take about 4 million, those of a 4:4:4 picture at the
// memory limit below about 4 million; 100 scans of a 4096 x 4096 grey picture would take 26
// million. This bounds the worst to about 0.2 s.
inline constexpr std::int64_t MaxScanBlocks = 16'000'000;

// libjpeg's own memory for one picture. A progressive picture keeps every DCT coefficient until
// its last scan (2 bytes a sample: 48 MiB for a 4000 x 4000 colour 4:2:0 picture, 96 MiB for
// 4:4:4), which this bounds.
inline constexpr long MaxDecoderMemory = 100L * 1024 * 1024;

}  // namespace tessaline
