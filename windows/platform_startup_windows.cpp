#include "windows/platform_startup.h"

// Windows always has a desktop, and Qt's windows platform opens on it or says itself why not.

bool PlatformReady() {
  return true;
}

void OpenWindowing(const std::function<void()>& make) {
  make();
}
