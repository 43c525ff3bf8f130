// SPDX-License-Identifier: MIT
#include <time.h>

#include "ui/platform/tick_count.h"

namespace tessaline {

// Joins seconds and nanoseconds in 64 bits, so that only the final cast wraps, modulo 2^32.
std::uint32_t TickCount() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const auto ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                  static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
  return static_cast<std::uint32_t>(ms);
}

}  // namespace tessaline
