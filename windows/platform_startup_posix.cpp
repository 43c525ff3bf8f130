/*
 * Refuses a start without a named display, and holds the guard open only while make runs.
 */
#include "windows/display_check.h"
#include "windows/platform_startup.h"

bool PlatformReady() {
  if (!DisplayNamed()) {
    ReportNoDisplay();
    return false;
  }
  return true;
}

void OpenWindowing(const std::function<void()>& make) {
  DisplayOpeningGuard opening;
  make();
  opening.Close();
}
