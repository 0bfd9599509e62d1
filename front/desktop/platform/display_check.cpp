// A missing display found before Qt aborts over it, and told in one line.
#include "front/desktop/platform/display_check.h"

#include <QString>
#include <QtGlobal>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "front/desktop/platform/terminal_message.h"

namespace zelmora {

namespace {

bool isSet(const char* v) { return v && *v; }

// The first platform Qt would try: "xcb" from "xcb:option=1;wayland".
std::string firstPlatform(const char* platform) {
  std::string p = platform;
  const auto end = p.find_first_of(";:");
  return p.substr(0, end);
}

QtMessageHandler previousHandler = nullptr;
std::vector<std::pair<QtMsgType, QString>> held;
std::string connectProblem;

void startupHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (message.contains(QStringLiteral("could not connect to display"))) {
    const QString display = message.section(QStringLiteral("display"), -1).trimmed();
    connectProblem =
        display.isEmpty() ? "keine Verbindung zur Anzeige" : "keine Verbindung zur Anzeige " + display.toStdString();
  }
  if (type == QtFatalMsg) {
    tellTerminal(
        displayProblemMessage(connectProblem.empty() ? "kein brauchbares Qt-Plattform-Plugin" : connectProblem));
    // Before Qt aborts: no core dump for a missing display.
    _exit(1);
  }
  held.emplace_back(type, message);
}

}  // namespace

std::string displayProblem(const char* platform, const char* display, const char* waylandDisplay) {
  if (isSet(platform)) {
    const std::string first = firstPlatform(platform);
    if (first == "xcb" && !isSet(display)) return "keine Anzeige (DISPLAY ist nicht gesetzt)";
    return "";  // offscreen, minimal, wayland, ...: Qt will tell if it fails
  }
  if (!isSet(display) && !isSet(waylandDisplay)) return "keine Anzeige (DISPLAY ist nicht gesetzt)";
  return "";
}

std::string displayProblemMessage(const std::string& problem) { return "kein Fenster möglich: " + problem; }

// Waits beside the making of the application object, whose connection to the display blocks
// for good on a server that takes it and never answers.
struct StartupGuard::Watch {
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  std::thread thread;

  explicit Watch(int seconds) : thread([this, seconds] { run(seconds); }) {}

  void run(int seconds) {
    std::unique_lock lock(mutex);
    if (done.wait_for(lock, std::chrono::seconds(seconds), [this] { return finished; })) return;
    const char* display = std::getenv("DISPLAY");
    const std::string problem = display != nullptr && *display != '\0'
                                    ? "keine Anzeige (DISPLAY=" + std::string(display) + " antwortet nicht)"
                                    : "keine Anzeige (die Anzeige antwortet nicht)";
    tellTerminal(displayProblemMessage(problem));
    _exit(1);
  }

  ~Watch() {
    {
      std::lock_guard lock(mutex);
      finished = true;
    }
    done.notify_one();
    thread.join();
  }
};

StartupGuard::StartupGuard(int answerWithin) {
  held.clear();
  connectProblem.clear();
  previousHandler = qInstallMessageHandler(startupHandler);
  watch_ = std::make_unique<Watch>(answerWithin);
}

StartupGuard::~StartupGuard() {
  watch_.reset();
  qInstallMessageHandler(previousHandler);
  auto pending = std::move(held);
  held.clear();
  for (const auto& [type, message] : pending) {
    switch (type) {
      case QtDebugMsg: qDebug("%s", qPrintable(message)); break;
      case QtInfoMsg: qInfo("%s", qPrintable(message)); break;
      case QtCriticalMsg: qCritical("%s", qPrintable(message)); break;
      default: qWarning("%s", qPrintable(message)); break;
    }
  }
}

}  // namespace zelmora
