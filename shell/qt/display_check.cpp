/*
 * Judges from the environment whether a window can open, and holds Qt's messages in file-wide
 * state while a guard lives. The handler keeps the last connection failure so that a later fatal
 * message can name the display; otherwise the guard's destructor replays the queue. The state is
 * shared, so only one guard may exist at a time.
 */
#include "shell/qt/display_check.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <utility>
#include <vector>

namespace zelmora {

namespace {

bool isSet(const char* v) { return v && *v; }

// The first platform Qt would try: "xcb" from "xcb:option=1;wayland".
std::string firstPlatform(const char* platform) {
  std::string p = platform;
  // Without a separator this is npos, and substr then keeps the whole string.
  const auto end = p.find_first_of(";:");
  return p.substr(0, end);
}

QtMessageHandler previousHandler = nullptr;
std::vector<std::pair<QtMsgType, QString>> held;
std::string connectProblem;

void startupHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (message.contains(QStringLiteral("could not connect to display"))) {
    // The text after the last "display": "could not connect to display :0" gives ":0".
    const QString display = message.section(QStringLiteral("display"), -1).trimmed();
    connectProblem = display.isEmpty() ? "cannot connect to the display"
                                       : "cannot connect to display " + display.toStdString();
  }
  if (type == QtFatalMsg) {
    const std::string line = displayProblemLine(
        connectProblem.empty() ? "no usable Qt platform plugin" : connectProblem);
    std::fputs(line.c_str(), stderr);
    // _exit flushes no stdio buffers, so the line must be out before it.
    std::fflush(stderr);
    // Before Qt aborts: no core dump for a missing display.
    _exit(1);
  }
  held.emplace_back(type, message);
}

}  // namespace

std::string displayProblem(const char* platform, const char* display, const char* waylandDisplay) {
  if (isSet(platform)) {
    const std::string first = firstPlatform(platform);
    if (first == "xcb" && !isSet(display)) return "no display (DISPLAY is not set)";
    return "";  // offscreen, minimal, wayland, ...: Qt will tell if it fails
  }
  if (!isSet(display) && !isSet(waylandDisplay)) return "no display (DISPLAY is not set)";
  return "";
}

std::string displayProblemLine(const std::string& problem) {
  return "zelmora: cannot open a window: " + problem + "\n";
}

StartupGuard::StartupGuard() {
  held.clear();
  connectProblem.clear();
  previousHandler = qInstallMessageHandler(startupHandler);
}

StartupGuard::~StartupGuard() {
  // Restored before the replay, or the messages would land in the queue again.
  qInstallMessageHandler(previousHandler);
  auto pending = std::move(held);
  held.clear();
  for (const auto& [type, message] : pending) {
    switch (type) {
      case QtDebugMsg: qDebug("%s", qPrintable(message)); break;
      case QtInfoMsg: qInfo("%s", qPrintable(message)); break;
      case QtCriticalMsg: qCritical("%s", qPrintable(message)); break;
      // Only warnings get here, since a fatal message has already ended the process.
      default: qWarning("%s", qPrintable(message)); break;
    }
  }
}

}  // namespace zelmora
