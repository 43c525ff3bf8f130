#include "windows/platform/display_check.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace tessaline {

namespace {

constexpr char NeedsDesktop[] = "tessaline: this game needs a graphical desktop session; ";

// A message of the platform layer held back while the display is being opened.
struct HeldMessage {
  QtMsgType type;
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

// The name in Qt's message `Could not find the Qt platform plugin "xcb" in ""`, or empty.
QString QuotedPluginName(const QString& text) {
  const qsizetype open = text.indexOf(QLatin1Char('"'));
  const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char('"'), open + 1);
  return close < 0 ? QString() : text.mid(open + 1, close - open - 1);
}

// The one line for Qt's failure to open its windowing platform, from the messages held before
// it. Only a failed connection is the display's fault; a platform plugin that is missing, or that
// was found but did not load (a library of its own missing), is named as such, so that the
// player installs it instead of looking for a display that is there.
QByteArray PlatformFailureLine() {
  const auto said = [](const QString& words) {
    return std::any_of(held.begin(), held.end(), [&words](const HeldMessage& message) {
      return message.text.contains(words);
    });
  };
  // A plugin that tried to connect and could not (X11's "could not connect to display"); then
  // Qt's messages of plugins it could not find or not load are only about other platforms.
  if (!said(QStringLiteral("connect to display"))) {
    for (const HeldMessage& message : held) {
      const QString& text = message.text;
      const QString name = QuotedPluginName(text);
      if (text.startsWith(QStringLiteral("Could not find the Qt platform plugin"))) {
        // X11's plugin, the one a desktop needs, comes in a package of its own on Debian.
        const QString where = name == QStringLiteral("xcb")
                                  ? QStringLiteral(" (Debian's package qt6-qpa-plugins)")
                                  : QString();
        return QStringLiteral("tessaline: Qt's platform plugin \"%1\" is not installed%2.")
            .arg(name, where)
            .toLocal8Bit();
      }
      if (text.startsWith(QStringLiteral("Could not load the Qt platform plugin"))) {
        return QStringLiteral(
                   "tessaline: Qt's platform plugin \"%1\" is installed but could not "
                   "be loaded; a library it needs may be missing.")
            .arg(name)
            .toLocal8Bit();
      }
    }
  }
  return QByteArray(NeedsDesktop) + "no display could be opened.";
}

void WhileOpening(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  // Qt's fatal message when no platform could be opened names its plugins and offers a
  // reinstall; the player needs the one thing that is missing.
  if (type == QtFatalMsg && text.contains(QStringLiteral("platform plugin"))) {
    std::fprintf(stderr, "%s\n", PlatformFailureLine().constData());
    std::fflush(stderr);
    std::_Exit(1);
  }
  if (type != QtFatalMsg && IsPlatformCategory(context.category)) {
    held.push_back({type, QByteArray(context.category), text});
    return;
  }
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
  if (!open_) {
    return;
  }
  open_ = false;
  qInstallMessageHandler(previous_);
  PassHeld();
}

}  // namespace tessaline
