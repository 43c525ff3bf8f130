// SPDX-License-Identifier: MIT
#include "bench/first_paint.h"

#include <QEvent>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace tessaline {

long long MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

long PeakResidentKiB() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) {
    return -1;
  }
  long kib = -1;
  char line[256];
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::strncmp(line, "VmHWM:", 6) == 0) {
      // strtol skips the blanks after the colon and stops at the unit, so "VmHWM:   51200 kB"
      // gives 51200.
      kib = std::strtol(line + 6, nullptr, 10);
      break;
    }
  }
  std::fclose(status);
  return kib;
}

FirstPaintReporter::FirstPaintReporter(QWidget* widget, std::function<bool()> ready)
    : QObject(widget), ready_(std::move(ready)) {
  widget->installEventFilter(this);
}

bool FirstPaintReporter::eventFilter(QObject* watched, QEvent* event) {
  // Returning false passes the event on, so paints before `ready_()` holds go ahead as usual and
  // the filter waits for a later one.
  if (event->type() != QEvent::Paint || !ready_()) {
    return false;
  }
  // Let the widget paint first, then take the time.
  watched->event(event);
  const long long now = MonotonicNanoseconds();
  std::printf("FIRST-PAINT %lld %ld\n", now, PeakResidentKiB());
  std::fflush(stdout);
  // _Exit runs no destructors and need not flush stdio, so without the fflush above a line
  // buffered for a pipe could be lost.
  std::_Exit(0);
}

}  // namespace tessaline
