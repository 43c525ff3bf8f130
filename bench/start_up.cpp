// SPDX-License-Identifier: MIT
#include "bench/start_up.h"

#include <QProcess>
#include <QStringList>
#include <stdexcept>

#include "bench/first_paint.h"

namespace tessaline {

StartUp RunStartUp(const QString& program, const QString& folder) {
  QProcess child;
  child.setProgram(program);
  child.setWorkingDirectory(folder);
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // Taken before start(), so that creating the process counts too. The child's figure comes from
  // the same monotonic clock, which makes the two comparable.
  const long long started = MonotonicNanoseconds();
  child.start();
  if (!child.waitForFinished(60000)) {
    child.kill();
    child.waitForFinished();
    throw std::runtime_error(program.toStdString() + " did not finish");
  }
  // simplified() turns line breaks into single spaces, so the report is found by its marker word
  // even among other output, with the two figures right after it.
  const QStringList words =
      QString::fromUtf8(child.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
  const int at = words.indexOf(QStringLiteral("FIRST-PAINT"));
  if (at < 0 || at + 2 >= words.size()) {
    throw std::runtime_error(program.toStdString() + " reported no first paint");
  }
  StartUp result;
  // Nanoseconds become milliseconds here, and KiB become MiB below.
  result.milliseconds = (words[at + 1].toLongLong() - started) / 1e6;
  result.peakMiB = words[at + 2].toDouble() / 1024.0;
  return result;
}

}  // namespace tessaline
