// SPDX-License-Identifier: MIT
#include "bench/results_table.h"

#include <algorithm>
#include <cstdio>

namespace tessaline {

double Median(std::vector<double>& values) {
  if (values.empty()) {
    return 0;
  }
  std::sort(values.begin(), values.end());
  // With 5 sorted values this is index 2, the middle one; with 4 it is also 2, and the median is
  // the mean of indexes 1 and 2.
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

namespace {

std::string Figure(double value, const std::string& unit) {
  char text[64];
  // Larger figures get fewer decimals: 250 gives "250 ms", 42.53 "42.5 ms" and 3.14159 "3.14 ms".
  // The unrounded value picks the format, so 99.96 prints as "100.0 ms".
  const char* format = value >= 100 ? "%.0f %s" : value >= 10 ? "%.1f %s" : "%.2f %s";
  std::snprintf(text, sizeof text, format, value, unit.c_str());
  return text;
}

}  // namespace

void PrintTable(const std::vector<Result>& results) {
  std::printf("| %-50s | %-10s | %-28s | %-10s | %-11s | %-17s |\n", "Work", "Tessaline", "Floor",
              "Floor's", "Ratio", "Target");
  std::printf("|%s|%s|%s|%s|%s|%s|\n", std::string(52, '-').c_str(), std::string(12, '-').c_str(),
              std::string(30, '-').c_str(), std::string(12, '-').c_str(),
              std::string(13, '-').c_str(), std::string(19, '-').c_str());
  for (const Result& r : results) {
    char ratio[32];
    char target[48] = "-";
    // At most one target is shown: `limitAbove` comes first, then `maxValue`, then `maxRatio`, and
    // with none set the column keeps its "-". For a game figure of 60, a floor of 50 and a limit
    // of 16, the row reads "+10.0 MiB" and "<= +16 MiB met".
    if (r.limitAbove > 0) {
      const double above = r.game - r.floorValue;
      std::snprintf(ratio, sizeof ratio, "%+.1f MiB", above);
      std::snprintf(target, sizeof target, "<= +%.0f MiB %s", r.limitAbove,
                    above <= r.limitAbove ? "met" : "MISSED");
    } else {
      const double value = r.floorValue > 0 ? r.game / r.floorValue : 0;
      std::snprintf(ratio, sizeof ratio, "%.2fx", value);
      if (r.maxValue > 0) {
        std::snprintf(target, sizeof target, "<= %s %s", Figure(r.maxValue, r.unit).c_str(),
                      r.game <= r.maxValue ? "met" : "MISSED");
      } else if (r.maxRatio > 0) {
        // The unrounded ratio is compared, so 1.104 against 1.1 prints "1.10x" beside "<= 1.10x
        // MISSED".
        std::snprintf(target, sizeof target, "<= %.2fx %s", r.maxRatio,
                      value <= r.maxRatio ? "met" : "MISSED");
      }
    }
    std::printf("| %-50s | %-10s | %-28s | %-10s | %-11s | %-17s |\n", r.work.c_str(),
                Figure(r.game, r.unit).c_str(), r.floor.c_str(),
                Figure(r.floorValue, r.unit).c_str(), ratio, target);
  }
}

}  // namespace tessaline
