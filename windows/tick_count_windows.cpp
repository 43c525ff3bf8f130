/*
 * Returns milliseconds since Windows started, wrapping to zero after about 49.7 days.
 */
#include <windows.h>

#include "windows/tick_count.h"

std::uint32_t TickCount() {
  return ::GetTickCount();
}
