// SPDX-License-Identifier: MIT
#include "ui/app/display_check.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// A message of Qt's platform layer: the platform plugins', and the Wayland plugin's own failure
// to connect, which it logs without a category.
bool IsPlatformMessage(const char* category, const QString& text) {
  return (category != nullptr && QByteArray(category).startsWith("qt.qpa")) ||
         text.startsWith(QStringLiteral("Failed to create wl_display"));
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

// Whether a Wayland compositor accepts a connection where a client looks for it: the socket
// WAYLAND_DISPLAY names (wayland-0 when unset), in XDG_RUNTIME_DIR unless it is an absolute path.
// A socket handed over in WAYLAND_SOCKET is taken as reachable.
bool WaylandReachable() {
  if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET")) {
    return true;
  }
  QByteArray path = qgetenv("WAYLAND_DISPLAY");
  if (path.isEmpty()) {
    path = "wayland-0";
  }
  if (!path.startsWith('/')) {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty()) {
      return false;
    }
    path = runtime + '/' + path;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (std::size_t(path.size()) >= sizeof(address.sun_path)) {
    return false;
  }
  std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    return false;
  }
  const bool connected =
      ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  ::close(fd);
  return connected;
}

// The line for a platform plugin that Qt could not find.
QByteArray NotInstalledLine(const QString& name) {
  // X11's and Wayland's plugins come in packages of their own on Debian.
  QString where;
  if (name == QStringLiteral("xcb")) {
    where = QStringLiteral(" (Debian's package qt6-qpa-plugins)");
  } else if (name.startsWith(QStringLiteral("wayland"))) {
    where = QStringLiteral(" (Debian's package qt6-wayland)");
  }
  return QStringLiteral("tessaline: Qt's platform plugin \"%1\" is not installed%2.")
      .arg(name, where)
      .toLocal8Bit();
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
  const QString notFound = QStringLiteral("Could not find the Qt platform plugin");
  // A compositor that listens while Wayland's plugin is missing: that plugin is what is missing,
  // whatever the other platforms that Qt tried after it said.
  for (const HeldMessage& message : held) {
    const QString name = QuotedPluginName(message.text);
    if (message.text.startsWith(notFound) && name.startsWith(QStringLiteral("wayland")) &&
        WaylandReachable()) {
      return NotInstalledLine(name);
    }
  }
  // A plugin that tried to connect and could not (X11's "could not connect to display", Wayland's
  // "Failed to create wl_display"); then Qt's messages of plugins it could not find or not load
  // are only about other platforms.
  if (!said(QStringLiteral("connect to display")) &&
      !said(QStringLiteral("Failed to create wl_display"))) {
    for (const HeldMessage& message : held) {
      const QString& text = message.text;
      const QString name = QuotedPluginName(text);
      if (text.startsWith(notFound)) {
        return NotInstalledLine(name);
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
  if (type != QtFatalMsg && IsPlatformMessage(context.category, text)) {
    held.push_back({type, QByteArray(context.category), text});
    return;
  }
  PassHeld();
  Pass(type, context, text);
}

bool IsWaylandPlatform(const QByteArray& entry) {
  return entry.startsWith("wayland");
}

void ReportNoDisplayOpened() {
  std::fprintf(stderr, "%sno display could be opened.\n", NeedsDesktop);
}

}  // namespace

bool SkipUnreachableWayland() {
  // The platforms Qt tries, in its order: those of QT_QPA_PLATFORM, or else Wayland first where
  // WAYLAND_DISPLAY is set or the session is a Wayland one, then X11 where DISPLAY is set.
  const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
  QByteArrayList platforms;
  if (!chosen.isEmpty()) {
    platforms = chosen.split(';');
  } else {
    // Qt tries Wayland also where WAYLAND_DISPLAY is set but empty (its default socket then).
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland") {
      platforms.append("wayland");
    }
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
      platforms.append("xcb");
    }
  }
  if (std::none_of(platforms.begin(), platforms.end(), IsWaylandPlatform) || WaylandReachable()) {
    return true;
  }
  platforms.erase(std::remove_if(platforms.begin(), platforms.end(), IsWaylandPlatform),
                  platforms.end());
  if (platforms.isEmpty()) {
    ReportNoDisplayOpened();
    return false;
  }
  qputenv("QT_QPA_PLATFORM", platforms.join(';'));
  return true;
}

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
