// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace tessaline {

// The start-up measure shared by the game's start and the bare window: the time on the monotonic
// clock (which every process shares, so the benchmark can subtract the moment it started the
// process) and the peak resident memory so far.

long long MonotonicNanoseconds();

// VmHWM of this process in KiB, from /proc/self/status; -1 when it cannot be read.
long PeakResidentKiB();

// Watches `widget` until it has painted while `ready()` holds; then prints one line,
// "FIRST-PAINT <monotonic ns> <VmHWM KiB>", and ends the process at once, so that nothing after
// the first paint is counted.
class FirstPaintReporter : public QObject {
 public:
  FirstPaintReporter(QWidget* widget, std::function<bool()> ready);
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<bool()> ready_;
};

}  // namespace tessaline
