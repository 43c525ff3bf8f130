// SPDX-License-Identifier: MIT
#include <csignal>

#include "ui/app/display_check.h"
#include "ui/app/start_up.h"

namespace tessaline {

bool PlatformReady() {
  // A write to a pipe whose reader has gone raises SIGPIPE, which would end the game at once and
  // silently the first time Qt prints a warning on such a standard error; ignored, the write
  // fails with EPIPE instead, which Qt's message output ignores.
  std::signal(SIGPIPE, SIG_IGN);
  if (!DisplayNamed()) {
    ReportNoDisplay();
    return false;
  }
  return SkipUnreachableWayland();
}

void OpenWindowing(const std::function<void()>& make) {
  DisplayOpeningGuard opening;
  make();
  opening.Close();
}

}  // namespace tessaline
