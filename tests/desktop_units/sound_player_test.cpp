// The sound player: playing 8-bit PCM waves through PulseAudio without ever making the caller
// wait.
#include "front/desktop/sound/sound_player.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace zelmora {
namespace {

std::shared_ptr<const Wave> tone(double seconds, int rate = 11025, int channels = 1) {
  auto wave = std::make_shared<Wave>();
  wave->rate = rate;
  wave->channels = channels;
  wave->samples.resize(std::size_t(seconds * rate) * std::size_t(channels));
  for (std::size_t i = 0; i < wave->samples.size(); ++i) wave->samples[i] = (i / 10) % 2 ? 160 : 96;
  return wave;
}

// Client settings of its own for each test: no autospawn, no cookie written to the home folder.
class PulseEnvironment {
 public:
  PulseEnvironment() {
    const QString conf = dir_.filePath("client.conf");
    QFile f(conf);
    f.open(QIODevice::WriteOnly);
    f.write("autospawn = no\n");
    f.close();
    const QString cookie = dir_.filePath("cookie");
    QFile c(cookie);
    c.open(QIODevice::WriteOnly);
    c.write(QByteArray(256, 'k'));
    c.close();
    qputenv("PULSE_CLIENTCONFIG", conf.toLocal8Bit());
    qputenv("PULSE_COOKIE", cookie.toLocal8Bit());
  }
  ~PulseEnvironment() {
    qunsetenv("PULSE_CLIENTCONFIG");
    qunsetenv("PULSE_COOKIE");
    qunsetenv("PULSE_SERVER");
  }
  QString path(const char* name) const { return dir_.filePath(name); }

 private:
  QTemporaryDir dir_;
};

bool waitUntil(const std::function<bool()>& condition, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > ms) return false;
    QTest::qWait(10);
  }
  return true;
}

TEST(SoundPlayer, WithoutAServerPlayingReturnsAtOnceAndStaysSilent) {
  PulseEnvironment env;
  qputenv("PULSE_SERVER", ("unix:" + env.path("nobody-here")).toLocal8Bit());
  QElapsedTimer clock;
  clock.start();
  {
    SoundPlayer player;
    for (int i = 0; i < 20; ++i) player.play(i % 2, tone(2.0));
    // Forty seconds of sound asked for: a player that waited for the server or the sound would
    // take seconds here; a busy machine's scheduling takes far less than one.
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_TRUE(waitUntil([&] { return player.failed(); }, 2000));
    EXPECT_EQ(player.playing(), 0);
  }
  EXPECT_LT(clock.elapsed(), 2500);
}

TEST(SoundPlayer, AServerThatHangsUpIsNotAskedAgainAndAgain) {
  PulseEnvironment env;
  const QString socketPath = env.path("hangs-up");
  const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socketPath.toLocal8Bit().constData(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 16), 0);
  qputenv("PULSE_SERVER", ("unix:" + socketPath).toLocal8Bit());

  int connections = 0;
  const auto acceptAll = [&] {
    for (int fd; (fd = ::accept(listener, nullptr, nullptr)) >= 0;) {
      ++connections;
      ::close(fd);
    }
  };
  SoundPlayer player;
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 1500) {
    player.play(0, tone(1.0));
    QTest::qWait(20);
    acceptAll();
  }
  EXPECT_TRUE(player.failed());
  EXPECT_EQ(player.playing(), 0);
  EXPECT_EQ(connections, 1);
  ::close(listener);
}

// A private PulseAudio server with a null sink, as the sound end-to-end test uses.
class PrivateServer {
 public:
  explicit PrivateServer(PulseEnvironment& env) {
    const QString exe = QStandardPaths::findExecutable("pulseaudio");
    if (exe.isEmpty()) return;
    const QString socket = env.path("native");
    QDir().mkpath(env.path("home"));
    QDir().mkpath(env.path("runtime"));
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.remove("DISPLAY");
    e.insert("HOME", env.path("home"));
    e.insert("XDG_RUNTIME_DIR", env.path("runtime"));
    e.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + env.path("no-bus"));
    server_.setProcessEnvironment(e);
    server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server_.setStandardOutputFile(QProcess::nullDevice());
    server_.start(
        exe, {"-n", "--daemonize=no", "--use-pid-file=no", "--exit-idle-time=-1", "--realtime=no", "--high-priority=no",
              "--log-level=error", "-L", "module-null-sink sink_name=nullsink rate=44100 channels=2", "-L",
              "module-native-protocol-unix socket=" + socket + " auth-cookie=" + env.path("cookie")});
    if (!server_.waitForStarted(5000)) return;
    qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
    running_ = waitUntil([&] { return QFile::exists(socket); }, 5000);
  }
  ~PrivateServer() {
    if (server_.state() != QProcess::NotRunning) {
      server_.terminate();
      if (!server_.waitForFinished(5000)) server_.kill();
      server_.waitForFinished(2000);
    }
  }
  bool running() const { return running_; }

 private:
  QProcess server_;
  bool running_ = false;
};

// The server's playback streams, by index: a new stream gets a new index.
QStringList sinkInputs() {
  QProcess pactl;
  pactl.start("pactl", {"list", "short", "sink-inputs"});
  if (!pactl.waitForFinished(5000)) return {"pactl hangs"};
  QStringList indices;
  for (const QString& line : QString::fromLocal8Bit(pactl.readAllStandardOutput()).split('\n')) {
    if (!line.trimmed().isEmpty()) indices << line.section('\t', 0, 0);
  }
  return indices;
}

TEST(SoundPlayer, PlaysRestartsAndOverlapsOnARealServer) {
  PulseEnvironment env;
  PrivateServer server(env);
  if (!server.running()) GTEST_SKIP() << "no PulseAudio server to play on";
  if (QStandardPaths::findExecutable("pactl").isEmpty()) GTEST_SKIP() << "no pactl";

  SoundPlayer player;
  QElapsedTimer clock;
  clock.start();
  player.play(0, tone(3.0, 22050, 2));
  EXPECT_LT(clock.elapsed(), 1000);  // not the three seconds of the sound
  ASSERT_TRUE(waitUntil([&] { return player.playing() == 1; }, 3000));
  EXPECT_FALSE(player.failed());
  const QStringList first = sinkInputs();
  ASSERT_EQ(first.size(), 1) << first.join(' ').toStdString();

  // A second sound plays along with the first.
  player.play(1, tone(0.3));
  ASSERT_TRUE(waitUntil([&] { return player.playing() == 2; }, 2000));
  EXPECT_EQ(sinkInputs().size(), 2);

  // Sound 0 again: its stream is replaced by a new one that starts from the beginning, and
  // sound 1 plays on.
  player.play(0, tone(3.0, 22050, 2));
  EXPECT_TRUE(waitUntil(
      [&] {
        const QStringList now = sinkInputs();
        return now.size() == 2 && !now.contains(first.front());
      },
      2000))
      << sinkInputs().join(' ').toStdString();
  EXPECT_EQ(player.playing(), 2);
  // The short sound ends first, the restarted one later; then the server holds none of ours.
  EXPECT_TRUE(waitUntil([&] { return player.playing() == 1; }, 5000));
  EXPECT_TRUE(waitUntil([&] { return player.playing() == 0; }, 8000));
  EXPECT_TRUE(waitUntil([&] { return sinkInputs().isEmpty(); }, 2000));
}

// Held, plays only queue (the latest of a sound counts once); the release plays them.
TEST(SoundPlayer, HeldPlaysWaitForTheRelease) {
  PulseEnvironment env;
  PrivateServer server(env);
  if (!server.running()) GTEST_SKIP() << "no PulseAudio server to play on";

  SoundPlayer player;
  player.hold();
  player.play(0, tone(2.0));
  player.play(0, tone(2.0));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(player.playing(), 0);
  EXPECT_FALSE(player.failed());
  player.release();
  ASSERT_TRUE(waitUntil([&] { return player.playing() == 1; }, 3000));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(player.playing(), 1);
}

// Pause and mute: every sound stops at once, long before it would end, and the server holds
// none of ours; a sound asked for afterwards plays again.
TEST(SoundPlayer, StopAllEndsEverySoundAtOnce) {
  PulseEnvironment env;
  PrivateServer server(env);
  if (!server.running()) GTEST_SKIP() << "no PulseAudio server to play on";
  if (QStandardPaths::findExecutable("pactl").isEmpty()) GTEST_SKIP() << "no pactl";

  SoundPlayer player;
  player.play(0, tone(10.0, 22050, 2));
  player.play(1, tone(10.0));
  ASSERT_TRUE(waitUntil([&] { return player.playing() == 2; }, 3000));
  QElapsedTimer clock;
  clock.start();
  player.stopAll();
  EXPECT_TRUE(waitUntil([&] { return player.playing() == 0 && sinkInputs().isEmpty(); }, 3000))
      << sinkInputs().join(' ').toStdString();
  EXPECT_LT(clock.elapsed(), 3000);
  player.play(0, tone(1.0));
  EXPECT_TRUE(waitUntil([&] { return player.playing() == 1; }, 3000));
}

TEST(SoundPlayer, EndsAtOnceWhileSoundsPlay) {
  PulseEnvironment env;
  PrivateServer server(env);
  if (!server.running()) GTEST_SKIP() << "no PulseAudio server to play on";

  QElapsedTimer clock;
  {
    SoundPlayer player;
    player.play(0, tone(10.0, 22050, 2));
    player.play(1, tone(10.0));
    ASSERT_TRUE(waitUntil([&] { return player.playing() == 2; }, 3000));
    clock.start();
  }
  EXPECT_LT(clock.elapsed(), 500);
}

}  // namespace
}  // namespace zelmora
