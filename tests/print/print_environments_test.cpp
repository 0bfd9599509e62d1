// The print button's way through printers and folders that misbehave: for each environment, what
// the player is told and where the PDF lands. Printer systems are a private CUPS server (working,
// refusing, stopped, killed), a socket that never answers, or none; the documents folder is a real
// folder, on a tiny or read-only tmpfs where that is the point.
// Its tables are laid out by hand, a row a line.
// clang-format off
#include <cups/ipp.h>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "front/desktop/print/printing.h"
#include "tests/print/private_cups.h"
#include "tests/print/test_support.h"

namespace zelmora {
namespace {

using test::PrivateCups;

// A server that takes connections and never answers: the kernel accepts into the backlog of a
// socket nobody reads. Over TCP on the loopback, or on a unix socket.
class SilentServer {
 public:
  explicit SilentServer(const QByteArray& unixPath = {}) {
    if (unixPath.isEmpty()) {
      fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in addr{};
      addr.sin_family = AF_INET;
      addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      socklen_t len = sizeof addr;
      if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) == 0 && ::listen(fd_, 16) == 0 &&
          ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
        address_ = "127.0.0.1:" + QByteArray::number(ntohs(addr.sin_port));
      }
    } else {
      fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un addr{};
      addr.sun_family = AF_UNIX;
      if (unixPath.size() >= static_cast<qsizetype>(sizeof addr.sun_path)) return;
      std::copy(unixPath.begin(), unixPath.end(), addr.sun_path);
      if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && ::listen(fd_, 16) == 0) {
        address_ = unixPath;
      }
    }
  }
  ~SilentServer() {
    if (fd_ >= 0) ::close(fd_);
  }
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;
  QByteArray address() const { return address_; }

 private:
  int fd_ = -1;
  QByteArray address_;
};

enum class Server { None, Working, NoPrinter, Refusing, SilentTcp, SilentUnix, StoppedBefore, StoppedOnceMade, KilledMidJob };

enum class Docs { Home, Missing, AFile, Full, ReadOnly, HomeUnset, HomeEmpty, HomeRelative, HomeNotUtf8, UserDirsRelative };

constexpr int kTimeoutMs = 1500;

// The first sentence of the message; nullptr: printed, nothing said.
const char* const kNoPrinter = "Es ist kein Drucker da.";
const char* const kTimedOut =
    "Das Drucken hat nicht geklappt (der Drucker hat in 1,5 s nicht geantwortet, es wird nichts gedruckt).";
const char* const kTimedOutOnPrinter =
    "Das Drucken auf ZelmoraRaw hat nicht geklappt (der Drucker hat in 1,5 s nicht geantwortet, es wird "
    "nichts gedruckt).";
const char* const kRefused = "Das Drucken auf ZelmoraRaw hat nicht geklappt (der Drucker hat den Auftrag abgelehnt).";
const char* const kBrokeOff =
    "Das Drucken auf ZelmoraRaw hat nicht geklappt (der Druckdienst hat mittendrin abgebrochen).";

struct Said {
  const char* printing;  // see above
  const char* notSaved;  // why the PDF is not there (%1: the folder); nullptr: saved
};

struct EnvCase {
  const char* what;
  Server server;
  Docs docs;
  Said first, second;
  const char* lands;  // the folder the PDFs land in, under the case's root
  int pdfs;           // how many land there
  int printed;        // jobs the printer completed
};

const char* const kFull = "in den Ordner %1 lässt sich nicht schreiben (auf dem Datenträger ist kein Platz mehr)";
const char* const kReadOnly = "in den Ordner %1 lässt sich nicht schreiben (der Datenträger ist schreibgeschützt)";
const char* const kNotAFolder = "%1 ist kein Ordner";

const EnvCase kCases[] = {
    {"no printer system", Server::None, Docs::Home, {kNoPrinter, nullptr}, {kNoPrinter, nullptr}, "home/Documents", 2, 0},
    {"a printer system without printers", Server::NoPrinter, Docs::Home, {kNoPrinter, nullptr}, {kNoPrinter, nullptr},
     "home/Documents", 2, 0},
    {"a working printer", Server::Working, Docs::Home, {nullptr, nullptr}, {nullptr, nullptr}, "home/Documents", 0, 2},
    {"a printer that refuses jobs", Server::Refusing, Docs::Home, {kRefused, nullptr}, {kRefused, nullptr},
     "home/Documents", 2, 0},
    {"a TCP socket that never answers", Server::SilentTcp, Docs::Home, {kTimedOut, nullptr}, {kTimedOut, nullptr},
     "home/Documents", 2, 0},
    {"a unix socket that never answers", Server::SilentUnix, Docs::Home, {kTimedOut, nullptr}, {kTimedOut, nullptr},
     "home/Documents", 2, 0},
    {"printer system stopped, then resumed", Server::StoppedBefore, Docs::Home, {kTimedOut, nullptr},
     {nullptr, nullptr}, "home/Documents", 1, 1},
    {"printer system stopped once the job is made, then resumed", Server::StoppedOnceMade, Docs::Home,
     {kTimedOutOnPrinter, nullptr}, {nullptr, nullptr}, "home/Documents", 1, 1},
    {"printer system killed in the middle of the job", Server::KilledMidJob, Docs::Home, {kBrokeOff, nullptr},
     {kNoPrinter, nullptr}, "home/Documents", 2, 0},
    {"documents folder full", Server::None, Docs::Full, {kNoPrinter, kFull}, {kNoPrinter, kFull}, "home/Documents", 0, 0},
    {"documents folder read-only", Server::None, Docs::ReadOnly, {kNoPrinter, kReadOnly}, {kNoPrinter, kReadOnly},
     "home/Documents", 0, 0},
    {"documents folder missing", Server::None, Docs::Missing, {kNoPrinter, nullptr}, {kNoPrinter, nullptr},
     "home/Documents", 2, 0},
    {"documents folder is a file", Server::None, Docs::AFile, {kNoPrinter, kNotAFolder}, {kNoPrinter, kNotAFolder},
     "home/Documents", 0, 0},
    {"HOME unset", Server::None, Docs::HomeUnset, {kNoPrinter, nullptr}, {kNoPrinter, nullptr}, "account/Documents", 2, 0},
    {"HOME empty", Server::None, Docs::HomeEmpty, {kNoPrinter, nullptr}, {kNoPrinter, nullptr}, "account/Documents", 2, 0},
    {"HOME relative", Server::None, Docs::HomeRelative, {kNoPrinter, nullptr}, {kNoPrinter, nullptr},
     "account/Documents", 2, 0},
    {"HOME not UTF-8", Server::None, Docs::HomeNotUtf8, {kNoPrinter, nullptr}, {kNoPrinter, nullptr},
     "h\xe4me/Documents", 2, 0},
    {"relative documents folder in user-dirs", Server::None, Docs::UserDirsRelative, {kNoPrinter, nullptr},
     {kNoPrinter, nullptr}, "home/Documents", 2, 0},
};

bool mountTmpfs(const QByteArray& where, const char* options, unsigned long flags = 0) {
  return ::mount("tmpfs", where.constData(), "tmpfs", flags, options) == 0;
}

QString expectedMessage(const Said& said, const QByteArray& folder, const char* file) {
  if (said.printing == nullptr) return {};
  QString message = QString::fromUtf8(said.printing);
  if (said.notSaved != nullptr) {
    return message + QStringLiteral(" Das Ergebnis konnte auch nicht gespeichert werden: ") +
           QString::fromUtf8(said.notSaved).arg(QString::fromUtf8(folder)) + QLatin1Char('.');
  }
  return message + QStringLiteral(" Das Ergebnis steht jetzt als PDF in:\n") + QString::fromUtf8(folder + '/' + file);
}

// The PDF holds the score sheet: read through a copy, for names that are not UTF-8.
void expectScoreSheet(const QByteArray& path, const ScratchDir& scratch) {
  const QByteArray copy = scratch.path() + "/copy.pdf";
  ASSERT_TRUE(writeBytes(copy, readBytes(path)));
  const std::vector<Word> words = pdfWords(QFile::decodeName(copy));
  EXPECT_NE(findWord(words, QStringLiteral("4711")), nullptr);
  EXPECT_NE(findWord(words, QStringLiteral("Punkte:")), nullptr);
}

TEST(PrintEnvironments, WhatThePlayerIsToldAndWhereTheFileLands) {
  const bool root = ::geteuid() == 0;
  SheetScreen screen;
  for (const EnvCase& c : kCases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray base = dir.path();

    // --- The printer system.
    std::unique_ptr<PrivateCups> cups;
    std::unique_ptr<SilentServer> silent;
    QByteArray server = base + "/kein-cupsd.sock";
    switch (c.server) {
      case Server::None:
        break;
      case Server::SilentTcp:
        silent = std::make_unique<SilentServer>();
        break;
      case Server::SilentUnix:
        silent = std::make_unique<SilentServer>(base + "/silent.sock");
        break;
      default:
        cups = std::make_unique<PrivateCups>(dir.qpath() + QStringLiteral("/cups"));
        ASSERT_TRUE(cups->ok()) << cups->why().toStdString();
        if (c.server != Server::NoPrinter) { ASSERT_TRUE(cups->addPrinter()) << cups->why().toStdString(); }
        if (c.server == Server::Refusing) { ASSERT_TRUE(cups->reject()) << cups->why().toStdString(); }
        server = cups->socket();
        break;
    }
    if (silent) {
      ASSERT_FALSE(silent->address().isEmpty());
      server = silent->address();
    }
    ScopedEnv cupsServer("CUPS_SERVER", server);
    ScopedEnv printer("PRINTER", std::nullopt);
    ScopedEnv lpdest("LPDEST", std::nullopt);

    // --- The folders.
    const QByteArray home = base + (c.docs == Docs::HomeNotUtf8 ? "/h\xe4me" : "/home");
    const QByteArray account = base + "/account";
    ASSERT_EQ(::mkdir(home.constData(), 0755), 0);
    ASSERT_EQ(::mkdir(account.constData(), 0755), 0);
    const QByteArray docs = base + '/' + c.lands;
    std::optional<QByteArray> homeVar = home;
    if (c.docs == Docs::HomeUnset) homeVar.reset();
    if (c.docs == Docs::HomeEmpty) homeVar = QByteArray();
    if (c.docs == Docs::HomeRelative) homeVar = QByteArray("relhome");
    ScopedEnv homeEnv("HOME", homeVar);
    ScopedEnv configEnv("XDG_CONFIG_HOME", std::nullopt);
    if (c.docs == Docs::UserDirsRelative) {
      ASSERT_EQ(::mkdir(home + "/.config", 0755), 0);
      ASSERT_TRUE(writeBytes(home + "/.config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"Ablage\"\n"));
    }
    if (c.docs == Docs::AFile) {
      ASSERT_TRUE(writeBytes(docs, "kein Ordner"));
    }
    bool mounted = false;
    if (c.docs == Docs::Full || c.docs == Docs::ReadOnly) {
      ASSERT_EQ(::mkdir(docs.constData(), 0755), 0);
      mounted = mountTmpfs(docs, c.docs == Docs::Full ? "size=8k" : "size=64k",
                           c.docs == Docs::ReadOnly ? MS_RDONLY : 0);
      if (!mounted && !root) {
        std::printf("skipped \"%s\": mounting a tmpfs needs root\n", c.what);
        continue;
      }
      ASSERT_TRUE(mounted) << "mount tmpfs on " << docs.toStdString() << ": " << std::strerror(errno);
    }
    const auto unmount = qScopeGuard([&] {
      if (mounted) ::umount2(docs.constData(), MNT_DETACH);
    });
    if (c.docs == Docs::Home || c.docs == Docs::HomeNotUtf8 || c.docs == Docs::UserDirsRelative) {
      ASSERT_EQ(::mkdir(docs.constData(), 0755), 0);
    }

    PrintOptions options;
    options.timeoutMs = kTimeoutMs;
    options.dirs = UserDirs::fromProcess();
    // The password database's home folder of this user, played by a folder of the case.
    options.dirs->accountHome = account;
    options.when = QDateTime(QDate(2026, 12, 13), QTime(15, 40, 12));
    if (c.server == Server::StoppedOnceMade) {
      options.stageReached = [&](JobStage) { cups->stop(); };
    } else if (c.server == Server::KilledMidJob) {
      options.stageReached = [&](JobStage) { cups->kill(); };
    }
    if (c.server == Server::StoppedBefore) cups->stop();

    QElapsedTimer timer;
    timer.start();
    const QString first = printOrSave(screen.window(), options);
    const qint64 firstMs = timer.restart();
    if (cups) cups->resume();
    options.stageReached = nullptr;
    const QString second = printOrSave(screen.window(), options);
    const qint64 secondMs = timer.elapsed();

    // --- What the player is told. The second PDF made gets the second name.
    int saved = 0;
    const auto fileFor = [&](const Said& said) -> const char* {
      if (said.printing == nullptr || said.notSaved != nullptr) return nullptr;
      return saved++ == 0 ? "Zelmora-Ergebnis-2026-12-13_15-40-12.pdf" : "Zelmora-Ergebnis-2026-12-13_15-40-12-2.pdf";
    };
    EXPECT_EQ(first, expectedMessage(c.first, docs, fileFor(c.first)));
    EXPECT_EQ(second, expectedMessage(c.second, docs, fileFor(c.second)));

    // --- How long the player waited: at most the time-out, and every print tries afresh.
    for (const auto& [said, ms] : {std::pair{c.first, firstMs}, std::pair{c.second, secondMs}}) {
      const bool timedOut = said.printing == kTimedOut || said.printing == kTimedOutOnPrinter;
      if (timedOut) { EXPECT_GE(ms, kTimeoutMs - 250); }
      EXPECT_LT(ms, kTimeoutMs + 5000);
    }

    // --- Where the files are: exactly the PDFs in the documents folder, nothing half-written.
    const std::vector<QByteArray> names = namesIn(docs);
    EXPECT_EQ(static_cast<int>(names.size()), c.pdfs);
    for (const QByteArray& name : names) {
      EXPECT_TRUE(name.startsWith("Zelmora-Ergebnis-2026-12-13_15-40-12") && name.endsWith(".pdf"))
          << name.toStdString();
      expectScoreSheet(docs + '/' + name, dir);
    }
    // Never a folder under a relative name, nor one with a replacement character.
    for (const char* stray : {"relhome", "Ablage", "Documents"}) {
      EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath(QString::fromUtf8(stray)))) << stray;
    }
    for (const QByteArray& name : namesIn(base)) EXPECT_FALSE(name.contains("\xef\xbf\xbd")) << name.toStdString();

    // --- What the printer printed: every job it was told failed is cancelled and never prints.
    if (cups && c.server != Server::KilledMidJob) {
      EXPECT_TRUE(cups->settle(10000)) << "a job still waits at the printer";
      int completed = 0;
      for (const test::JobState& job : cups->jobs()) {
        if (job.state == IPP_JSTATE_COMPLETED) ++completed;
        EXPECT_TRUE(job.state == IPP_JSTATE_COMPLETED || job.state == IPP_JSTATE_CANCELED)
            << "job " << job.id << " in state " << job.state;
      }
      EXPECT_EQ(completed, c.printed);
    }
  }
}

// While the print waits the game shows the busy pointer; it is gone when the message comes.
TEST(PrintEnvironments, BusyPointerWhileThePrinterKeepsTheGameWaiting) {
  SilentServer silent;
  ASSERT_FALSE(silent.address().isEmpty());
  ScopedEnv cupsServer("CUPS_SERVER", silent.address());
  ScratchDir dir;
  ASSERT_TRUE(dir.isValid());
  SheetScreen screen;
  PrintOptions options;
  options.timeoutMs = kTimeoutMs;
  options.dirs = UserDirs{dir.path(), {}, {}};
  std::vector<int> shapes;
  QTimer probe;
  QObject::connect(&probe, &QTimer::timeout, [&] {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    shapes.push_back(cursor ? cursor->shape() : -1);
  });
  probe.start(100);
  const QString message = printOrSave(screen.window(), options);
  probe.stop();
  EXPECT_TRUE(message.startsWith(QString::fromUtf8(kTimedOut))) << message.toStdString();
  // The windows kept working meanwhile: the probe ran all along, and saw the busy pointer.
  EXPECT_GE(shapes.size(), 5u);
  for (int shape : shapes) EXPECT_EQ(shape, Qt::WaitCursor);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace zelmora
