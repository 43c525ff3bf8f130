// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace tessaline {

// Milliseconds since the system started, as an unsigned 32-bit number that wraps after 49 days:
// GetTickCount on Windows, the monotonic clock elsewhere (tick_count_win.cpp,
// tick_count_unix.cpp).
std::uint32_t TickCount();

}  // namespace tessaline
