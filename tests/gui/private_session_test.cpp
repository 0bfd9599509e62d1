// The front end's test programs see nothing of the session they were started from: ctest starts
// this one with a desktop session's variables set (tests/gui/CMakeLists.txt).
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QString>

namespace {

TEST(PrivateSession, TheUsersServersAreNotSeen) {
  for (const char* name :
       {"DBUS_SESSION_BUS_ADDRESS", "WAYLAND_DISPLAY", "DISPLAY", "PULSE_SERVER", "CUPS_SERVER", "PRINTER"}) {
    EXPECT_FALSE(qEnvironmentVariableIsSet(name)) << name << " = " << qgetenv(name).constData();
  }
}

TEST(PrivateSession, TheRunTimeFolderIsTheTestsOwn) {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  ASSERT_FALSE(runtime.isEmpty());
  EXPECT_NE(runtime, QStringLiteral("/tmp/users-session-runtime"));
  const QFileInfo info(runtime);
  EXPECT_TRUE(info.isDir());
  EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
  EXPECT_TRUE(QDir(runtime).isEmpty());
}

}  // namespace
