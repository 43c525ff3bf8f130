// SPDX-License-Identifier: MIT
// Writes the hostile die pictures that the decoder's limits are measured against:
//
//   hostile_pictures <folder>
//
// Each is a JPEG file that a player could drop into dices/ and that once held the game:
//   scans694_8192.jpg    a valid progressive grey 8192 x 8192 picture of 694 scans (about 200 KB)
//   arith_65330x969.jpg  a progressive arithmetic-coded picture of under a KiB claiming 65330 x 969
//   photo_8000.jpg       an 8000 x 8000 photo-like picture (a gradient with noise)
// and, inside the pixel limit, so that the other limits are the ones that answer:
//   scans694_4096.jpg    the same 694 scans at 4096 x 4096 (the scan limit)
//   arith_5600x5600.jpg  the arithmetic picture claiming 5600 x 5600 (data that never ends)
//   progressive_5600.jpg a 4:4:4 progressive picture claiming 5600 x 5600 (the memory limit)
//   arith_empty_57x59651.jpg  an arithmetic-coded grey picture of 153 bytes whose data ends at
//                        once (libjpeg decodes zeros, legally): 59 656 blocks, the block limit
// and, for each coding, the worst picture at every work limit and the same one step beyond each:
//   worst_<coding>.jpg, worst_<coding>_over_bytes.jpg, _over_markers.jpg, _over_blocks.jpg
//   with <coding> huffman, huffman_strip, multi_scan, progressive, arithmetic,
//   arithmetic_empty_data, arithmetic_multi_scan, arithmetic_progressive
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <fstream>
#include <random>
#include <string>

#include "pictures/testing/jpeg_encoder.h"
#include "pictures/testing/worst_pictures.h"

namespace {

using tessaline::test::EncodeJpeg;
using tessaline::test::JpegOptions;

void Write(const std::string& folder, const char* name, const std::string& bytes) {
  const std::string path = folder + "/" + name;
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    throw std::runtime_error("cannot write " + path);
  }
  std::printf("%-40s %10zu bytes\n", name, bytes.size());
}

// A smooth grey ramp: nearly every AC coefficient is zero, so each of the many scans is tiny.
std::string ManyScans(int side) {
  JpegOptions options;
  options.width = side;
  options.height = side;
  options.components = 1;
  options.scans = tessaline::test::ManyGreyScans(694);
  return EncodeJpeg(options, [side](int y, unsigned char* row) {
    for (int x = 0; x < side; ++x) {
      row[x] = static_cast<unsigned char>((x / 64 + y / 64) % 2 == 0 ? 96 : 160);
    }
  });
}

// A 32 x 16 colour picture (763 bytes), progressive and arithmetic-coded, then claiming another
// size: the decoder runs out of data at once, and arithmetic decoding then goes on with zeros,
// legally.
std::string ArithmeticClaiming(int width, int height) {
  JpegOptions options;
  options.width = 32;
  options.height = 16;
  options.progressive = true;
  options.arithmetic = true;
  return tessaline::test::WithClaimedSize(
      EncodeJpeg(options, tessaline::test::BusyPattern(options)), width, height);
}

std::string ProgressiveClaiming(int width, int height) {
  JpegOptions options;
  options.width = 64;
  options.height = 64;
  options.lumaH = 1;
  options.lumaV = 1;
  options.progressive = true;
  return tessaline::test::WithClaimedSize(
      EncodeJpeg(options, tessaline::test::BusyPattern(options)), width, height);
}

// A grey arithmetic-coded picture of zeros whose scan holds no data at all.
std::string ArithmeticWithoutData(int width, int height) {
  JpegOptions options;
  options.width = width;
  options.height = height;
  options.components = 1;
  options.arithmetic = true;
  const std::string jpeg = tessaline::test::EncodeCoefficients(
      options, [](int, int, int, JCOEF* block) { std::fill(block, block + 64, JCOEF{0}); });
  const std::size_t scan = jpeg.rfind("\xff\xda", std::string::npos, 2);
  const std::size_t length =
      static_cast<unsigned char>(jpeg[scan + 2]) << 8 | static_cast<unsigned char>(jpeg[scan + 3]);
  return jpeg.substr(0, scan + 2 + length) + "\xff\xd9";
}

// Light, sky and grain: compresses like a photo of a few megabytes, not like noise.
std::string Photo(int side) {
  JpegOptions options;
  options.width = side;
  options.height = side;
  options.quality = 85;
  return EncodeJpeg(options, [side](int y, unsigned char* row) {
    std::minstd_rand grain(static_cast<unsigned>(y) + 1);
    for (int x = 0; x < side; ++x) {
      const int noise = static_cast<int>(grain() % 9) - 4;
      const int shade = (x + y) * 200 / (2 * side);
      unsigned char* p = row + 3 * x;
      p[0] = static_cast<unsigned char>(40 + shade + noise);
      p[1] = static_cast<unsigned char>(60 + shade / 2 + noise);
      p[2] = static_cast<unsigned char>(200 - shade / 2 + noise);
    }
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: hostile_pictures <folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  try {
    Write(folder, "arith_65330x969.jpg", ArithmeticClaiming(65330, 969));
    Write(folder, "arith_5600x5600.jpg", ArithmeticClaiming(5600, 5600));
    Write(folder, "progressive_5600.jpg", ProgressiveClaiming(5600, 5600));
    Write(folder, "scans694_4096.jpg", ManyScans(4096));
    Write(folder, "scans694_8192.jpg", ManyScans(8192));
    Write(folder, "photo_8000.jpg", Photo(8000));
    Write(folder, "arith_empty_57x59651.jpg", ArithmeticWithoutData(57, 59651));
    for (const tessaline::test::WorstCoding coding : tessaline::test::WorstCodings) {
      const tessaline::test::WorstPictures worst = tessaline::test::MakeWorstPictures(coding);
      std::string name = std::string("worst_") + worst.name;
      for (char& c : name) {
        c = c == ' ' || c == '-' ? '_'
                                 : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      }
      Write(folder, (name + ".jpg").c_str(), worst.atLimits);
      Write(folder, (name + "_over_bytes.jpg").c_str(), worst.overBytes);
      Write(folder, (name + "_over_markers.jpg").c_str(), worst.overMarkers);
      Write(folder, (name + "_over_blocks.jpg").c_str(), worst.overBlocks);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "hostile_pictures: %s\n", error.what());
    return 1;
  }
  return 0;
}
