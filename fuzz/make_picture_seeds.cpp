// SPDX-License-Identifier: MIT
// Writes small JPEG pictures of the kinds the die pictures may come in, as seeds for the picture
// fuzz target: baseline and progressive, Huffman and arithmetic coding, grey and colour, 4:2:0
// and 4:4:4 sampling, sizes below, at and above a cell, and a few near the decoder's limits. Usage:
// make_picture_seeds FOLDER
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "pictures/testing/jpeg_encoder.h"

namespace {

struct Seed {
  const char* name;
  tessaline::test::JpegOptions options;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_picture_seeds FOLDER\n";
    return 2;
  }
  auto picture = [](int width, int height, int components, bool progressive, bool arithmetic,
                    int luma = 2) {
    tessaline::test::JpegOptions s;
    s.width = width;
    s.height = height;
    s.components = components;
    s.lumaH = luma;
    s.lumaV = luma;
    s.quality = 50;
    s.progressive = progressive;
    s.arithmetic = arithmetic;
    return s;
  };
  const Seed seeds[] = {
      {"baseline_colour_64x48.jpg", picture(64, 48, 3, false, false)},
      {"progressive_colour_61x53.jpg", picture(61, 53, 3, true, false)},
      {"arithmetic_grey_57x61.jpg", picture(57, 61, 1, false, true)},
      {"progressive_arithmetic_444_53x52.jpg", picture(53, 52, 3, true, true, 1)},
      {"progressive_grey_120x20.jpg", picture(120, 20, 1, true, false)},
      {"baseline_grey_8x8.jpg", picture(8, 8, 1, false, false)},
      {"baseline_colour_3x70.jpg", picture(3, 70, 3, false, false)},
  };
  auto write = [&](const char* name, const std::string& jpeg) {
    std::ofstream out(std::string(argv[1]) + "/" + name, std::ios::binary);
    out.write(jpeg.data(), static_cast<std::streamsize>(jpeg.size()));
    return static_cast<bool>(out);
  };
  bool written = true;
  for (const Seed& seed : seeds) {
    written &= write(seed.name, tessaline::test::EncodeJpeg(
                                    seed.options, tessaline::test::BusyPattern(seed.options)));
  }
  // Near the decoder's limits: a scan script of more scans than it takes and one just below,
  // and small pictures whose headers claim far more rows than their data holds.
  for (const int scans : {90, 120}) {
    tessaline::test::JpegOptions grey = picture(64, 64, 1, true, false);
    grey.scans = tessaline::test::ManyGreyScans(scans);
    const std::string name = "grey_64x64_" + std::to_string(scans) + "_scans.jpg";
    written &=
        write(name.c_str(), tessaline::test::EncodeJpeg(grey, tessaline::test::BusyPattern(grey)));
  }
  const tessaline::test::JpegOptions arithmetic = picture(32, 16, 3, true, true);
  written &=
      write("progressive_arithmetic_claiming_1000x1000.jpg",
            tessaline::test::WithClaimedSize(
                tessaline::test::EncodeJpeg(arithmetic, tessaline::test::BusyPattern(arithmetic)),
                1000, 1000));
  const tessaline::test::JpegOptions baseline = picture(16, 16, 3, false, false);
  written &=
      write("baseline_claiming_1200x900.jpg",
            tessaline::test::WithClaimedSize(
                tessaline::test::EncodeJpeg(baseline, tessaline::test::BusyPattern(baseline)), 1200,
                900));
  if (!written) {
    std::cerr << "cannot write the seeds into " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
