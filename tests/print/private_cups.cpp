/*
 * Runs a cupsd as a child process whose settings, spool, logs and socket lie under one folder, and
 * drives it in three ways: the CUPS command line tools set up the printer, signals halt or end the
 * server, and libcups asks for its jobs. The constructor writes the settings, starts the server
 * and returns once it answers or has failed. A failure leaves its reason in why_, and ok() is true
 * as long as that string is empty. pid_ ties the signals and the destructor to the child.
 */
#include "tests/print/private_cups.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

extern char** environ;

namespace zelmora::test {

namespace {

bool writeFile(const QString& path, const QByteArray& text) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

}  // namespace

PrivateCups::PrivateCups(const QString& folder) : folder_(folder) {
  for (const char* sub : {"etc", "spool/tmp", "cache", "state", "log"}) QDir().mkpath(folder_ + "/" + sub);
  // Filters run as the user lp when the server runs as root; they must reach the spool.
  ::chmod(QFile::encodeName(folder_).constData(), 0755);
  const QByteArray f = QFile::encodeName(folder_);
  const bool written =
      writeFile(folder_ + "/etc/cups-files.conf",
                "ServerRoot " + f +
                    "/etc\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                    "RequestRoot " +
                    f + "/spool\nTempDir " + f + "/spool/tmp\nCacheDir " + f +
                    "/cache\n"
                    "StateDir " +
                    f + "/state\nAccessLog " + f +
                    "/log/access_log\n"
                    "ErrorLog " +
                    f + "/log/error_log\nPageLog " + f +
                    "/log/page_log\n"
                    "Printcap " +
                    f + "/printcap\nSystemGroup root\nSandboxing Relaxed\nFileDevice Yes\n") &&
      writeFile(folder_ + "/etc/cupsd.conf",
                "Listen " + f +
                    "/cups.sock\nLogLevel info\nBrowsing No\nWebInterface No\n"
                    "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                    "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
  if (!written) {
    why_ = QStringLiteral("cannot write the server's settings in ") + folder_;
    return;
  }
  const QByteArray conf = f + "/etc/cupsd.conf";
  const QByteArray files = f + "/etc/cups-files.conf";
  const QByteArray log = f + "/log/cupsd.out";
  // With -f cupsd stays in the foreground, so the spawned pid is the server itself and signals
  // reach it. The list only points into conf and files, which must live until the spawn.
  std::vector<const char*> argv = {"/usr/sbin/cupsd", "-f", "-c", conf.constData(), "-s", files.constData(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Descriptor 1 is opened first and 2 is then copied from it, so output and errors share the log
  // that why_ quotes if the server never answers.
  posix_spawn_file_actions_addopen(&actions, 1, log.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, const_cast<char**>(argv.data()), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number. pid_ goes back to -1 so that the destructor has nothing
  // to signal or wait for.
  if (spawned != 0) {
    pid_ = -1;
    why_ = QStringLiteral("cannot start /usr/sbin/cupsd (scripts/install-deps installs cups-daemon)");
    return;
  }
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 15000) {
    QProcess lpstat;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CUPS_SERVER"), QFile::decodeName(socket()));
    lpstat.setProcessEnvironment(env);
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-r")});
    // A running server makes lpstat print "scheduler is running"; "is not running" does not
    // contain the text looked for.
    if (lpstat.waitForFinished(5000) && lpstat.readAllStandardOutput().contains("is running")) return;
    QThread::msleep(50);
  }
  QFile out(QFile::decodeName(log));
  out.open(QIODevice::ReadOnly);
  why_ = QStringLiteral("the private CUPS server did not start: ") + QString::fromUtf8(out.readAll());
}

PrivateCups::~PrivateCups() {
  // SIGCONT goes first: a stopped process would not act on SIGTERM, and waitpid would block.
  if (pid_ > 0) {
    ::kill(pid_, SIGCONT);
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
}

QByteArray PrivateCups::socket() const { return QFile::encodeName(folder_ + "/cups.sock"); }

bool PrivateCups::run(const QString& program, const QStringList& args) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("CUPS_SERVER"), QFile::decodeName(socket()));
  p.setProcessEnvironment(env);
  p.start(program, args);
  if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    why_ = program + QLatin1Char(' ') + args.join(QLatin1Char(' ')) + QStringLiteral(": ") +
           QString::fromUtf8(p.readAllStandardError()) + p.errorString();
    return false;
  }
  return true;
}

bool PrivateCups::addPrinter() {
  // Jobs sent to /dev/null complete without a device; cupsd accepts a file: address because
  // cups-files.conf says FileDevice Yes.
  const QString device = QStringLiteral("file:///dev/null");
  return run(QStringLiteral("lpadmin"), {"-p", kPrinter, "-E", "-v", device}) &&
         run(QStringLiteral("lpadmin"), {"-d", kPrinter});
}

bool PrivateCups::reject() { return run(QStringLiteral("cupsreject"), {kPrinter}); }

void PrivateCups::stop() { ::kill(pid_, SIGSTOP); }

void PrivateCups::resume() { ::kill(pid_, SIGCONT); }

void PrivateCups::kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  // The child is reaped and its number may be reused, so the destructor must no longer signal it.
  pid_ = -1;
}

std::vector<JobState> PrivateCups::jobs() const {
  std::vector<JobState> found;
  int cancel = 0;
  http_t* http =
      httpConnect2(socket().constData(), ippPort(), nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, 3000, &cancel);
  if (http == nullptr) return found;
  httpSetTimeout(http, 3.0, nullptr, nullptr);
  cups_job_t* list = nullptr;
  // No printer name and 0 for "my jobs" ask for the jobs of every printer and user. On an error n
  // is -1, the loop does not run and the result stays empty.
  const int n = cupsGetJobs2(http, &list, nullptr, 0, CUPS_WHICHJOBS_ALL);
  for (int i = 0; i < n; ++i) found.push_back({list[i].id, static_cast<int>(list[i].state)});
  cupsFreeJobs(n, list);
  httpClose(http);
  return found;
}

bool PrivateCups::settle(int ms) const {
  QElapsedTimer waited;
  waited.start();
  do {
    bool busy = false;
    // The states below IPP_JSTATE_STOPPED (6) are 3, 4 and 5. An empty list counts as settled, and
    // the do loop looks at least once, even with ms at 0.
    for (const JobState& job : jobs()) busy = busy || job.state < IPP_JSTATE_STOPPED;
    if (!busy) return true;
    QThread::msleep(50);
  } while (waited.elapsed() < ms);
  return false;
}

}  // namespace zelmora::test
