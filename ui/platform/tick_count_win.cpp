// SPDX-License-Identifier: MIT
#include <windows.h>

#include "ui/platform/tick_count.h"

namespace tessaline {

std::uint32_t TickCount() {
  return ::GetTickCount();
}

}  // namespace tessaline
