// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <exception>

namespace tessaline {

// Ends the program at once with exit code 0: the report's Abort and the end after a failed start.
[[noreturn]] void EndProgram();

// The report's text: the message with a full stop, a blank line and the two "Press ..." lines.
QString UnhandledErrorText(const QString& message);

// The report of an error that no code of the program handled: a modal error box whose caption is
// the program file's name. OK (the default, also Escape and the close box) goes on; Abort ends the
// program.
void ReportUnhandledError(const QString& message);

// Runs one event handler. An error that escapes it ends the handler where it was raised and is
// reported here, so that no exception ever crosses Qt's event loop.
template <typename Handler>
void RunGuarded(Handler&& handler) noexcept {
  try {
    handler();
  } catch (const std::exception& error) {
    ReportUnhandledError(QString::fromUtf8(error.what()));
  } catch (...) {
    ReportUnhandledError(QStringLiteral("Unknown error"));
  }
}

// Connects `signal` of `sender` to the event handler `handler` of `receiver`, which then runs
// inside RunGuarded with `arguments` (the signal's own arguments are not passed on). The
// connection ends with the receiver.
template <typename Sender, typename Signal, typename Receiver, typename... Parameters,
          typename... Arguments>
QMetaObject::Connection ConnectGuarded(Sender* sender, Signal signal, Receiver* receiver,
                                       void (Receiver::*handler)(Parameters...),
                                       Arguments... arguments) {
  return QObject::connect(sender, signal, receiver, [receiver, handler, arguments...] {
    RunGuarded([&] { (receiver->*handler)(arguments...); });
  });
}

}  // namespace tessaline
