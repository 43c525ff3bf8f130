// SPDX-License-Identifier: MIT
#include "testsupport/qt/process_wait.h"

#include <QEventLoop>
#include <QTimer>

namespace tessaline::test {

bool WaitUntilFinished(QProcess& process, std::chrono::milliseconds deadline) {
  // A process that has already ended sends no further finished signal, and the loop would then run
  // until the deadline.
  if (process.state() != QProcess::NotRunning) {
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(deadline, &loop, &QEventLoop::quit);
    loop.exec();
  }
  // The state is read again because the loop also quits at the deadline.
  return process.state() == QProcess::NotRunning && process.error() != QProcess::FailedToStart;
}

}  // namespace tessaline::test
