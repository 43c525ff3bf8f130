// Times what a deal or a reset costs in pictures: 80 LoadJpegFile calls, faces 1 to 6 in turn,
// each reading and decoding its file. Prints the figures; asserts nothing.
//
//   picture_benchmark [DATA_FOLDER]     (the folder holding dices/; the source tree's by default)
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <vector>

#include "pictures/jpeg_decoder.h"
#include "pictures/picture_file.h"

namespace {

constexpr int kPicturesPerDeal = 80;
constexpr int kRounds = 300;

QString PicturePath(const QString& data, int index) {
  return data + QStringLiteral("/dices/dice%1.jpg").arg(index % 6 + 1);
}

// Runs `deal` kRounds times after a few rounds of warming up; returns each round's milliseconds,
// sorted.
template <typename Deal>
std::vector<double> Time(Deal deal) {
  for (int i = 0; i < 5; ++i) {
    deal();
  }
  std::vector<double> ms;
  for (int round = 0; round < kRounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    deal();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    ms.push_back(took.count());
  }
  std::sort(ms.begin(), ms.end());
  return ms;
}

void Print(const char* what, const std::vector<double>& ms) {
  std::printf("%-44s median %.3f ms, fastest %.3f ms, 90th percentile %.3f ms\n", what,
              ms[ms.size() / 2], ms.front(), ms[ms.size() * 9 / 10]);
}

}  // namespace

int main(int argc, char** argv) {
  const QString data = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(TESSALINE_DATA);
  try {
    long long checksum = 0;  // keeps the work from being optimised away
    Print("80 x LoadJpegFile (read + decode):", Time([&] {
            for (int i = 0; i < kPicturesPerDeal; ++i) {
              checksum += tessaline::LoadJpegFile(PicturePath(data, i)).pixel(25, 25);
            }
          }));

    std::vector<QByteArray> files;
    for (int i = 0; i < 6; ++i) {
      QFile file(PicturePath(data, i));
      if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
        return 1;
      }
      files.push_back(file.readAll());
    }
    Print("80 x DecodeJpeg (from memory):", Time([&] {
            for (int i = 0; i < kPicturesPerDeal; ++i) {
              checksum += tessaline::DecodeJpeg(files[i % 6]).pixel(25, 25);
            }
          }));
    std::printf("(%d rounds each; checksum %lld)\n", kRounds, checksum);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "picture_benchmark: %s\n", error.what());
    return 1;
  }
  return 0;
}
