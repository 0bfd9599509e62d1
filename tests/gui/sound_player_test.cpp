// The sound player: reading 8-bit PCM waves, and playing them through PulseAudio without ever
// making the caller wait.
#include "shell/qt/sound_player.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QDir>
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

#include "assets/catalogue.h"
#include "assets/qt_assets.h"

namespace zelmora {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as RIFF stores its numbers: 0xFFFE goes in as FE FF. Higher bits of the int are
// cut off.
void put16(Bytes& b, int v) {
  b.push_back(std::uint8_t(v));
  b.push_back(std::uint8_t(v >> 8));
}
// Little-endian too, lowest byte first: a rate of 8000 (0x1F40) becomes 40 1F 00 00.
void put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
}
// Reads exactly four characters, so a shorter name has to be filled with blanks, as in "fmt ".
void putTag(Bytes& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(tag[i]));
}

// A chunk with its pad byte when the body is odd.
void chunk(Bytes& b, const char* tag, const Bytes& body, bool pad = true) {
  putTag(b, tag);
  // The size counts the body alone. A three-byte body is stored as 3 but takes up four bytes with
  // its pad, and a reader has to step over that extra byte by itself.
  put32(b, std::uint32_t(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  if (pad && body.size() % 2) b.push_back(0);
}

// Builds the 16-byte body of a format chunk. A negative blockAlign means "work it out"; the broken
// cases pass their own, so that a single field is wrong at a time.
Bytes format(int tag, int channels, std::uint32_t rate, int bits, int blockAlign = -1) {
  Bytes f;
  put16(f, tag);
  put16(f, channels);
  put32(f, rate);
  // Bytes in one frame: two channels of 8 bits give 2. With no channels this would come to 0,
  // which is why that case passes 1.
  const int align = blockAlign >= 0 ? blockAlign : channels * bits / 8;
  put32(f, rate * std::uint32_t(align));
  put16(f, align);
  put16(f, bits);
  return f;
}

// Wraps whatever `chunks` appends in a RIFF WAVE header. The callback gets the whole buffer,
// header included, and may only append, since the size is patched in at a fixed place afterwards.
Bytes riff(const std::function<void(Bytes&)>& chunks) {
  Bytes b;
  putTag(b, "RIFF");
  put32(b, 0);
  putTag(b, "WAVE");
  chunks(b);
  // The size leaves out the tag and the size field itself. A 16-byte format chunk and six data
  // bytes make 12 + 24 + 14 = 50 bytes, so 42 is stored, over the zero written at bytes 4 to 7.
  const std::uint32_t size = std::uint32_t(b.size() - 8);
  for (int i = 0; i < 4; ++i) b[4 + i] = std::uint8_t(size >> (8 * i));
  return b;
}

// Neighbouring samples differ, so a sample lost, doubled or read from the wrong offset shows up in
// a comparison. Values run from 100 and would wrap to 0 at the 157th sample.
Bytes ramp(std::size_t n) {
  Bytes s(n);
  for (std::size_t i = 0; i < n; ++i) s[i] = std::uint8_t(100 + i);
  return s;
}

// A file with this format chunk and eight samples of data.
Bytes withFormat(const Bytes& fmt) {
  return riff([&fmt](Bytes& b) {
    chunk(b, "fmt ", fmt);
    chunk(b, "data", ramp(8));
  });
}

// --- Reading waves ----------------------------------------------------------------------------

struct GoodCase {
  const char* name;
  Bytes file;
  int rate;
  int channels;
  // What the parser should hand back, which is not always the data chunk's body: pad bytes and
  // partial frames are left out.
  Bytes samples;
};

TEST(WaveFile, ReadsGoodFiles) {
  const GoodCase cases[] = {
      {"mono", riff([](Bytes& b) {
         chunk(b, "fmt ", format(1, 1, 11025, 8));
         chunk(b, "data", ramp(6));
       }),
       11025, 1, ramp(6)},
      {"stereo after an odd chunk and its pad byte", riff([](Bytes& b) {
         chunk(b, "fmt ", format(1, 2, 22050, 8));
         chunk(b, "LIST", Bytes{'I', 'N', 'F'});
         chunk(b, "data", ramp(8));
       }),
       22050, 2, ramp(8)},
      {"odd data with its pad byte, then another chunk", riff([](Bytes& b) {
         chunk(b, "fmt ", format(1, 1, 8000, 8));
         chunk(b, "data", ramp(5));
         chunk(b, "note", Bytes{1, 2});
       }),
       8000, 1, ramp(5)},
      {"odd data last, pad byte missing", riff([](Bytes& b) {
         chunk(b, "fmt ", format(1, 1, 8000, 8));
         chunk(b, "data", ramp(7), false);
       }),
       8000, 1, ramp(7)},
      {"a partial last frame is dropped", riff([](Bytes& b) {
         chunk(b, "fmt ", format(1, 2, 44100, 8));
         // Five bytes in two channels are two whole frames and one byte over, so four samples are
         // expected.
         chunk(b, "data", ramp(5));
       }),
       44100, 2, ramp(4)},
      {"format after the data, longer format chunk", riff([](Bytes& b) {
         chunk(b, "data", ramp(4));
         Bytes f = format(1, 1, 11025, 8);
         put16(f, 0);  // the extra size field some writers add
         chunk(b, "fmt ", f);
       }),
       11025, 1, ramp(4)},
  };
  for (const GoodCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Filled beforehand to prove that a successful parse empties the reason; an untouched string
    // would fail the check below.
    std::string why = "stale";
    const auto wave = parseWave(c.file, &why);
    ASSERT_TRUE(wave.has_value()) << why;
    EXPECT_EQ(why, "");
    EXPECT_EQ(wave->rate, c.rate);
    EXPECT_EQ(wave->channels, c.channels);
    EXPECT_EQ(wave->samples, c.samples);
  }
}

// `why` is compared with the parser's message word for word, so a message reworded there has to be
// changed here too.
struct BrokenCase {
  const char* name;
  Bytes file;
  const char* why;
};

TEST(WaveFile, RefusesBrokenFilesAndSaysWhy) {
  Bytes notWave = riff([](Bytes& b) { chunk(b, "data", ramp(4)); });
  // Bytes 8 to 11 hold the form type, straight after the RIFF tag and the size.
  std::memcpy(notWave.data() + 8, "AVI ", 4);
  Bytes truncatedHeader = riff([](Bytes& b) { chunk(b, "fmt ", format(1, 1, 8000, 8)); });
  // Ten bytes end in the middle of the "WAVE" tag.
  truncatedHeader.resize(10);
  const BrokenCase cases[] = {
      {"empty", {}, "not a RIFF WAVE file"},
      {"cut inside the RIFF header", truncatedHeader, "not a RIFF WAVE file"},
      {"not WAVE", notWave, "not a RIFF WAVE file"},
      {"float samples", withFormat(format(3, 1, 8000, 32)), "not PCM"},
      {"extensible format", withFormat(format(0xFFFE, 1, 8000, 8)), "not PCM"},
      {"16-bit", withFormat(format(1, 1, 8000, 16)), "not 8 bits a sample"},
      {"no channels", withFormat(format(1, 0, 8000, 8, 1)), "bad channel count"},
      {"rate zero", withFormat(format(1, 1, 0, 8)), "bad sample rate"},
      {"block size not the channel count", withFormat(format(1, 2, 8000, 8, 4)),
       "block size does not fit the channels"},
      {"short format chunk", withFormat(Bytes{1, 0, 1, 0, 0x40, 0x1f, 0, 0}),
       "the format chunk is too short"},
      {"truncated data", [] {
         Bytes b = riff([](Bytes& w) {
           chunk(w, "fmt ", format(1, 1, 8000, 8));
           chunk(w, "data", ramp(100));
         });
         // The data chunk still announces 100 bytes while only 90 are left.
         b.resize(b.size() - 10);
         return b;
       }(),
       "a chunk runs past the end of the file"},
      {"no format chunk", riff([](Bytes& b) { chunk(b, "data", ramp(8)); }), "no format chunk"},
      {"no data chunk", riff([](Bytes& b) { chunk(b, "fmt ", format(1, 1, 8000, 8)); }),
       "no data chunk"},
      {"less than one frame", riff([](Bytes& b) {
         chunk(b, "fmt ", format(1, 2, 8000, 8));
         // One byte is half a stereo frame. Once the partial frame is dropped nothing remains,
         // which counts as an error and not as an empty wave.
         chunk(b, "data", ramp(1));
       }),
       "no samples"},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    EXPECT_FALSE(parseWave(c.file, &why).has_value());
    EXPECT_EQ(why, c.why);
  }
}

// Gives nothing both when the resource can't be opened and when it doesn't parse; the caller sees
// no difference.
std::optional<Wave> embedded(SoundId id) {
  // QFile names resources as ":/path" and doesn't take a URL, so the colon is put before the URL's
  // path.
  QFile file(QLatin1Char(':') + QUrl(soundResource(id)).path());
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  return parseWave({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                    static_cast<std::size_t>(bytes.size())});
}

TEST(WaveFile, ReadsThePackedSoundsAsCatalogued) {
  for (const SoundEntry& entry : soundCatalogue()) {
    SCOPED_TRACE(entry.fileName);
    const auto wave = embedded(entry.id);
    ASSERT_TRUE(wave.has_value());
    EXPECT_EQ(wave->rate, entry.rate);
    EXPECT_EQ(wave->channels, entry.channels);
    // The catalogue counts frames, the wave counts samples: one byte for each channel of each
    // frame.
    EXPECT_EQ(wave->samples.size(), std::size_t(entry.frames) * std::size_t(entry.channels));
  }
}

// --- Playing ----------------------------------------------------------------------------------

std::shared_ptr<const Wave> tone(double seconds, int rate = 11025, int channels = 1) {
  auto wave = std::make_shared<Wave>();
  wave->rate = rate;
  wave->channels = channels;
  // For example, 2.0 seconds at 11025 in mono are 22050 samples; a fraction of a sample is cut
  // off.
  wave->samples.resize(std::size_t(seconds * rate) * std::size_t(channels));
  // A square wave that changes every ten samples, 32 below and 32 above 128, the silent level of
  // unsigned 8-bit sound. Ten is even, so both channels of a stereo frame get the same value.
  for (std::size_t i = 0; i < wave->samples.size(); ++i) wave->samples[i] = (i / 10) % 2 ? 160 : 96;
  return wave;
}

// Client settings of its own for each test: no autospawn, no cookie written to the home folder.
class PulseEnvironment {
 public:
  // Changes the environment of the whole process, so it has to exist before the player or server
  // that reads it. The tests declare it first, which also makes it the last to be destroyed.
  PulseEnvironment() {
    const QString conf = dir_.filePath("client.conf");
    QFile f(conf);
    f.open(QIODevice::WriteOnly);
    // Otherwise the client library could start a server of its own when it finds none, and the
    // test without a server would not see a failure.
    f.write("autospawn = no\n");
    f.close();
    const QString cookie = dir_.filePath("cookie");
    QFile c(cookie);
    c.open(QIODevice::WriteOnly);
    // PrivateServer gives its server this same file as auth-cookie, so both sides hold equal
    // cookies.
    c.write(QByteArray(256, 'k'));
    c.close();
    qputenv("PULSE_CLIENTCONFIG", conf.toLocal8Bit());
    qputenv("PULSE_COOKIE", cookie.toLocal8Bit());
  }
  ~PulseEnvironment() {
    qunsetenv("PULSE_CLIENTCONFIG");
    qunsetenv("PULSE_COOKIE");
    // Set by the tests and by PrivateServer, not by the constructor; removed here so that the next
    // test doesn't inherit a dead address.
    qunsetenv("PULSE_SERVER");
  }
  QString path(const char* name) const { return dir_.filePath(name); }

 private:
  QTemporaryDir dir_;
};

// Checks first and waits afterwards, so a condition that already holds costs no time. qWait keeps
// the event loop running between checks. The limit is only looked at after a failed check, so a
// slow condition can overrun it.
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
  // Nothing is ever created at this path, so connecting has to fail.
  qputenv("PULSE_SERVER", ("unix:" + env.path("nobody-here")).toLocal8Bit());
  QElapsedTimer clock;
  clock.start();
  {
    SoundPlayer player;
    // Twenty plays taking turns between two sounds; the limit below is for all of them together.
    for (int i = 0; i < 20; ++i) player.play(i % 2, tone(2.0));
    EXPECT_LT(clock.elapsed(), 50);
    EXPECT_TRUE(waitUntil([&] { return player.failed(); }, 2000));
    EXPECT_EQ(player.playing(), 0);
  }
  // Measured after the inner scope, so the player's destructor counts too: it must not hang on the
  // failed connection.
  EXPECT_LT(clock.elapsed(), 2500);
}

TEST(SoundPlayer, AServerThatHangsUpIsNotAskedAgainAndAgain) {
  PulseEnvironment env;
  const QString socketPath = env.path("hangs-up");
  // Non-blocking, so that accept returns -1 once no connection is waiting; acceptAll relies on
  // that to end its loop.
  const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The address was zeroed and the last byte is never written, so the path stays terminated.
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
  // Plays about every 20 ms for a second and a half, hanging up on whoever connects. A player that
  // tried again for each play would raise the count far above the one connection expected below.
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
  // Each early return leaves running_ false, and the tests then skip instead of failing on a
  // machine without PulseAudio.
  explicit PrivateServer(PulseEnvironment& env) {
    const QString exe = QStandardPaths::findExecutable("pulseaudio");
    if (exe.isEmpty()) return;
    const QString socket = env.path("native");
    QDir().mkpath(env.path("home"));
    QDir().mkpath(env.path("runtime"));
    // A copy for the child alone: the server gets a home and runtime folder inside the test's
    // directory and a bus address where nobody listens, while this process keeps its own.
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.remove("DISPLAY");
    e.insert("HOME", env.path("home"));
    e.insert("XDG_RUNTIME_DIR", env.path("runtime"));
    e.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + env.path("no-bus"));
    server_.setProcessEnvironment(e);
    server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server_.setStandardOutputFile(QProcess::nullDevice());
    // With -n the default script isn't loaded, so the two modules named here are all it starts
    // with. The negative idle time keeps it from quitting while no client is connected.
    server_.start(exe, {"-n", "--daemonize=no", "--use-pid-file=no", "--exit-idle-time=-1",
                        "--realtime=no", "--high-priority=no", "--log-level=error",
                        "-L", "module-null-sink sink_name=nullsink rate=44100 channels=2",
                        "-L", "module-native-protocol-unix socket=" + socket +
                                  " auth-cookie=" + env.path("cookie")});
    if (!server_.waitForStarted(5000)) return;
    qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
    // A started process doesn't accept clients yet; the socket file appears only when the protocol
    // module has loaded.
    running_ = waitUntil([&] { return QFile::exists(socket); }, 5000);
  }
  // Asks first and kills only after five seconds. The last wait lets the process be gone before
  // the QProcess member is destroyed.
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
  // pactl inherits PULSE_SERVER and so asks the private server; PrivateServer has to be running by
  // then.
  pactl.start("pactl", {"list", "short", "sink-inputs"});
  // A list with one telling entry, so that a failed query isn't taken for a server without streams
  // and the text shows in the failure message.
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
  // Long enough to be still playing through the steps that follow.
  player.play(0, tone(3.0, 22050, 2));
  EXPECT_LT(clock.elapsed(), 50);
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
  // Two streams alone would prove nothing, as there were two before; the first index must also be
  // gone.
  EXPECT_TRUE(waitUntil([&] {
    const QStringList now = sinkInputs();
    return now.size() == 2 && !now.contains(first.front());
  }, 2000)) << sinkInputs().join(' ').toStdString();
  EXPECT_EQ(player.playing(), 2);
  // The short sound ends first, the restarted one later; then the server holds none of ours.
  EXPECT_TRUE(waitUntil([&] { return player.playing() == 1; }, 5000));
  EXPECT_TRUE(waitUntil([&] { return player.playing() == 0; }, 8000));
  // The server's own list is asked apart from the player's count, so it gets some time to catch
  // up.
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
  // Time in which a play that ignored the hold would have connected and begun.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(player.playing(), 0);
  EXPECT_FALSE(player.failed());
  player.release();
  ASSERT_TRUE(waitUntil([&] { return player.playing() == 1; }, 3000));
  // Leaves room for a second stream to turn up, should both queued plays of sound 0 have been
  // started side by side.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(player.playing(), 1);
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
    // Started last in the scope, so that only the player's destructor is timed. Waiting for the
    // ten-second tones to finish would go far past the limit.
    clock.start();
  }
  EXPECT_LT(clock.elapsed(), 500);
}

}  // namespace
}  // namespace zelmora
