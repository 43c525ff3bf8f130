#include "windows/platform/platform_startup.h"

namespace tessaline {

// Windows always has a desktop, and Qt's windows platform opens on it or says itself why not.

bool PlatformReady() {
  return true;
}

void OpenWindowing(const std::function<void()>& make) {
  make();
}

}  // namespace tessaline
