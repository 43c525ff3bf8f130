// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <chrono>

namespace tessaline::test {

// Waits at most `deadline` for a started process to end, running the event loop, and says whether
// it ran and ended (false also when it could not be started). Not QProcess::waitForFinished: on
// Windows that notices the end beside Qt's wait for it in the thread pool, and then deletes that
// wait; Wine may still run the wait's callback after that (when both saw the end at once), which
// then crashes the test program. Through the event loop, Qt deletes the wait only after its
// callback has run.
bool WaitUntilFinished(QProcess& process, std::chrono::milliseconds deadline);

}  // namespace tessaline::test
