// SPDX-License-Identifier: MIT
#include <windows.h>

#include "ui/app/start_up.h"

namespace tessaline {

// Windows always has a desktop, and Qt's windows platform opens on it or says itself why not.

bool PlatformReady() {
  // Held while the game runs, so that the installer and the uninstaller can tell that it does
  // (packaging/windows/tessaline.nsi): its files can be neither replaced nor removed then. The
  // handle is never closed; Windows releases the mutex when the process ends.
  CreateMutexW(nullptr, FALSE, L"Local\\org.tessaline.Tessaline.running");
  return true;
}

void OpenWindowing(const std::function<void()>& make) {
  make();
}

}  // namespace tessaline
