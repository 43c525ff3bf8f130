/*
 * Keeps Qt's platform messages back while the display is being opened. DisplayOpeningGuard
 * installs WhileOpening as the message handler, which queues those messages in held; Close() puts
 * the earlier handler back and then passes the queue on to it. The queue and the earlier handler
 * are file-level variables, so only one guard may be open at a time.
 */
#include "windows/display_check.h"

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr char NeedsDesktop[] = "tessaline: this game needs a graphical desktop session; ";

// A message of the platform layer held back while the display is being opened.
struct HeldMessage {
  QtMsgType type;
  // A copy, because the context's pointer need not outlive the handler call.
  QByteArray category;
  QString text;
};

QtMessageHandler previous_handler = nullptr;
std::vector<HeldMessage> held;

bool IsPlatformCategory(const char* category) {
  return category != nullptr && QByteArray(category).startsWith("qt.qpa");
}

void Pass(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (previous_handler != nullptr) {
    previous_handler(type, context, text);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
  }
}

void PassHeld() {
  for (const HeldMessage& message : held) {
    const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
    Pass(message.type, context, message.text);
  }
  held.clear();
}

void WhileOpening(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  // Qt's fatal message when no platform could be opened names its plugins; the player needs to
  // know that a desktop session is missing.
  if (type == QtFatalMsg && text.contains(QStringLiteral("platform plugin"))) {
    std::fprintf(stderr, "%sno display could be opened.\n", NeedsDesktop);
    std::fflush(stderr);
    // Ends the process without running destructors or exit handlers, so the held messages are
    // dropped and the line above is the last one printed.
    std::_Exit(1);
  }
  if (type != QtFatalMsg && IsPlatformCategory(context.category)) {
    held.push_back({type, QByteArray(context.category), text});
    return;
  }
  // The held messages go first, so that the output keeps the order in which they arose.
  PassHeld();
  Pass(type, context, text);
}

}  // namespace

bool DisplayNamed() {
  return !qEnvironmentVariableIsEmpty("DISPLAY") ||
         !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

void ReportNoDisplay() {
  std::fprintf(stderr, "%sno display was found.\n", NeedsDesktop);
}

DisplayOpeningGuard::DisplayOpeningGuard() : previous_(qInstallMessageHandler(WhileOpening)) {
  previous_handler = previous_;
}

DisplayOpeningGuard::~DisplayOpeningGuard() {
  Close();
}

void DisplayOpeningGuard::Close() {
  // The destructor calls this again after an explicit Close(); the second call must not reinstall
  // the handler.
  if (!open_) {
    return;
  }
  open_ = false;
  qInstallMessageHandler(previous_);
  PassHeld();
}
