// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>

namespace tessaline {

// How long `work` takes, in milliseconds.
template <typename Work>
double Milliseconds(Work work) {
  QElapsedTimer timer;
  timer.start();
  work();
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

}  // namespace tessaline
