// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace tessaline {

// One start of a program that reports its first paint (game_start or bare_window).
struct StartUp {
  double milliseconds = 0;  // from just before the process was started to its first paint
  double peakMiB = 0;       // its VmHWM at that moment
};

// Starts `program` in `folder` on Qt's offscreen platform and waits for its report. Throws
// std::runtime_error when it ends without one.
StartUp RunStartUp(const QString& program, const QString& folder);

}  // namespace tessaline
