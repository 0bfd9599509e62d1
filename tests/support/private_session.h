#pragma once
// The offscreen test programs reach nothing of the desktop session they were started from: no
// session bus, display, sound or print server of the user's, and a run-time folder of their own
// (gone when the returned folder is). A test that needs a server starts its own.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace zelmora::test {

inline std::unique_ptr<QTemporaryDir> privateSession() {
  for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "WAYLAND_DISPLAY", "DISPLAY", "PULSE_SERVER", "PULSE_COOKIE",
                           "PULSE_RUNTIME_PATH", "PULSE_STATE_PATH", "CUPS_SERVER", "PRINTER", "LPDEST"}) {
    qunsetenv(name);
  }
  auto runtime = std::make_unique<QTemporaryDir>();
  if (runtime->isValid()) {
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
  } else {
    qunsetenv("XDG_RUNTIME_DIR");
  }
  return runtime;
}

}  // namespace zelmora::test
