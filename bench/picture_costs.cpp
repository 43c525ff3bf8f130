// SPDX-License-Identifier: MIT
// Measures what each kind of JPEG data costs the decoder, the figures beside the limits in
// pictures/jpeg_limits.h: for each case, the least of three runs of 80 decodes (a deal's) of the
// part a 50 x 50 cell shows, per block of all the scans and per coded byte; then the same for the
// worst picture of each kind at every limit (MakeWorstPictures). The pictures' coefficients are
// written one by one, so that the data is exactly of its kind. Built with the benchmark:
//
//   build/bench/bench/picture_costs
#include <QByteArrayView>
#include <QSize>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <random>
#include <string>
#include <vector>

#include "pictures/jpeg_decoder.h"
#include "pictures/jpeg_work.h"
#include "pictures/testing/jpeg_encoder.h"
#include "pictures/testing/worst_pictures.h"

namespace tessaline {

using namespace tessaline::test;

namespace {

constexpr int Decodes = 80;

struct Case {
  const char* name;
  int width;
  int height;
  bool arithmetic;
  bool progressive;
  bool scanPerComponent;  // colour 4:4:4, a scan per component
  BlockData data;
  // The arithmetic conditioning of the DAC segment (JpegOptions), -1: libjpeg's own.
  int acK = -1;
  int dcL = -1;
  int dcU = -1;
  // Colour of one interleaved scan, sampled lumaH x lumaV to 1 x 1, when lumaH is not 0.
  int lumaH = 0;
  int lumaV = 0;
  int claimedWidth = 0;     // the width in the frame header, when not 0: narrower than coded
  bool endsAtOnce = false;  // the scan's data taken out: libjpeg decodes zeros
};

const Case Cases[] = {
    {"Huffman, zeros", 1024, 1024, false, false, false, BlockData::Zeros},
    {"Huffman, zeros, a strip 65496 px wide", 65496, 48, false, false, false, BlockData::Zeros},
    {"Huffman, +-1 in every coefficient", 256, 256, false, false, false, BlockData::PlusMinusOne},
    {"Huffman, noise", 256, 256, false, false, false, BlockData::HuffmanNoise},
    {"Huffman, scan per component, zeros", 512, 512, false, false, true, BlockData::Zeros},
    {"Huffman, scan per component, +-1", 256, 256, false, false, true, BlockData::PlusMinusOne},
    {"Huffman progressive, zeros", 512, 512, false, true, false, BlockData::Zeros},
    {"Huffman progressive, +-1", 256, 256, false, true, false, BlockData::PlusMinusOne},
    {"arithmetic, zeros", 512, 512, true, false, false, BlockData::Zeros},
    {.name = "arithmetic, data that ends at once",
     .width = 512,
     .height = 512,
     .arithmetic = true,
     .progressive = false,
     .scanPerComponent = false,
     .data = BlockData::Zeros,
     .endsAtOnce = true},
    {"arithmetic, last coefficient 1", 512, 512, true, false, false, BlockData::LastOne},
    {"arithmetic, last coefficient 32767", 512, 512, true, false, false, BlockData::LastLargest},
    {"arithmetic, DC alternating +-16000", 256, 256, true, false, false, BlockData::DcOnly},
    {"arithmetic, every coefficient 32767", 128, 64, true, false, false, BlockData::AllLargest},
    {"arithmetic, noise of 15 bits", 64, 32, true, false, false, BlockData::ArithmeticNoise},
    {"arithmetic, last coefficient 1, DAC Kx 1", 512, 512, true, false, false, BlockData::LastOne,
     1},
    {"arithmetic, last coefficient 1, DAC Kx 63", 512, 512, true, false, false, BlockData::LastOne,
     63},
    {"arithmetic, last coefficient 32767, DAC Kx 1", 512, 512, true, false, false,
     BlockData::LastLargest, 1},
    {"arithmetic, last coefficient 32767, DAC Kx 63", 512, 512, true, false, false,
     BlockData::LastLargest, 63},
    {"arithmetic, DC alternating, DAC L 0 U 0", 256, 256, true, false, false, BlockData::DcOnly, -1,
     0, 0},
    {"arithmetic, DC alternating, DAC L 15 U 15", 256, 256, true, false, false, BlockData::DcOnly,
     -1, 15, 15},
    {"arithmetic, every coefficient 32767, DAC Kx 1", 128, 64, true, false, false,
     BlockData::AllLargest, 1},
    {"arithmetic, every coefficient 32767, DAC Kx 63", 128, 64, true, false, false,
     BlockData::AllLargest, 63},
    {"arithmetic, every coefficient 32767, DAC L 15 U 15", 128, 64, true, false, false,
     BlockData::AllLargest, -1, 15, 15},
    {"arithmetic, noise of 15 bits, DAC Kx 1", 64, 32, true, false, false,
     BlockData::ArithmeticNoise, 1},
    {"arithmetic, noise of 15 bits, DAC Kx 63", 64, 32, true, false, false,
     BlockData::ArithmeticNoise, 63},
    // Interleaved scans also code the blocks that pad each MCU beyond the picture's edge.
    {"Huffman, zeros, 4:2:0, 8 px wide", 8, 32768, false, false, false, BlockData::Zeros, -1, -1,
     -1, 2, 2},
    {"Huffman, zeros, 4 x 2 sampled, 8 px wide", 8, 32768, false, false, false, BlockData::Zeros,
     -1, -1, -1, 4, 2},
    {"arithmetic, last coefficient 1, 4:2:0, 8 px wide", 8, 8192, true, false, false,
     BlockData::LastOne, -1, -1, -1, 2, 2},
    {"arithmetic, last coefficient 1, 4 x 2 sampled, 8 px wide", 8, 8192, true, false, false,
     BlockData::LastOne, -1, -1, -1, 4, 2},
    {"arithmetic, last coefficient 1, 4 x 2, 32 px coded as 8", 32, 8192, true, false, false,
     BlockData::LastOne, -1, -1, -1, 4, 2, 8},
    {"arithmetic progressive, last coefficient 1", 256, 256, true, true, false, BlockData::LastOne},
    {"arithmetic progressive, last coefficient 32767", 256, 256, true, true, false,
     BlockData::LastLargest},
};

std::string Picture(const Case& c) {
  JpegOptions options;
  options.width = c.width;
  options.height = c.height;
  options.components = c.scanPerComponent || c.lumaH > 0 ? 3 : 1;
  options.lumaH = std::max(1, c.lumaH);
  options.lumaV = std::max(1, c.lumaV);
  options.arithmetic = c.arithmetic;
  options.progressive = c.progressive;
  options.acK = c.acK;
  options.dcL = c.dcL;
  options.dcU = c.dcU;
  if (c.scanPerComponent) {
    options.scans = ScanPerComponent();
  }
  std::minstd_rand random(1);
  const std::string jpeg = EncodeCoefficients(options, [&](int, int row, int column, JCOEF* block) {
    FillBlock(c.data, ((row + column) & 1) != 0, random, block);
  });
  const std::string claimed =
      c.claimedWidth > 0 ? WithClaimedSize(jpeg, c.claimedWidth, c.height) : jpeg;
  return c.endsAtOnce ? WithoutData(claimed) : claimed;
}

// The milliseconds of a deal's decodes of `jpeg`, the least of three runs, with the work of one.
double DealMilliseconds(const std::string& jpeg, JpegWork* work) {
  const QByteArrayView bytes(jpeg.data(), static_cast<qsizetype>(jpeg.size()));
  double least = 0;
  for (int run = 0; run < 3; ++run) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Decodes; ++i) {
      DecodeJpegPart(bytes, QSize(50, 50), work);
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    least = run == 0 ? ms : std::min(least, ms);
  }
  return least;
}

void PrintRow(const char* name, const std::string& jpeg) {
  JpegWork work;
  try {
    const double ms = DealMilliseconds(jpeg, &work);
    const double decodeNs = ms * 1e6 / Decodes;
    std::printf("| %-48s | %8lld | %8lld | %9.1f | %10.1f | %9.1f |\n", name,
                static_cast<long long>(work.blocks), static_cast<long long>(work.codedBytes), ms,
                decodeNs / static_cast<double>(std::max<std::int64_t>(1, work.blocks)),
                decodeNs / static_cast<double>(std::max<std::int64_t>(1, work.codedBytes)));
  } catch (const std::exception& error) {
    std::printf("| %-48s | refused: %s |\n", name, error.what());
  }
  std::fflush(stdout);
}

}  // namespace
}  // namespace tessaline

int main() {
  using namespace tessaline;
  try {
    std::printf("| %-48s | %8s | %8s | %9s | %10s | %9s |\n", "Data", "blocks", "bytes", "deal ms",
                "ns a block", "ns a byte");
    std::printf("|%s|%s|%s|%s|%s|%s|\n", std::string(50, '-').c_str(), std::string(10, '-').c_str(),
                std::string(10, '-').c_str(), std::string(11, '-').c_str(),
                std::string(12, '-').c_str(), std::string(11, '-').c_str());
    for (const Case& c : Cases) {
      PrintRow(c.name, Picture(c));
    }
    for (const WorstCoding coding : WorstCodings) {
      const std::string name = std::string("worst ") + WorstCodingName(coding) + " at its limits";
      PrintRow(name.c_str(), MakeWorstPictures(coding).atLimits);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "picture_costs: %s\n", error.what());
    return 1;
  }
  return 0;
}
