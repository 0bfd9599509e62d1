#pragma once
// A CUPS server of the test's own: its settings, spool and socket in a folder of the test, and
// one raw printer. A job it completed is a printed one. It can be stopped (SIGSTOP), let go on and
// killed, to play a printer system that hangs or dies.
#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace zelmora::test {

struct JobState {
  int id;
  int state;  // IPP job state: 3 pending, 4 held, 5 processing, 7 canceled, 8 aborted, 9 completed
};

class PrivateCups {
 public:
  static constexpr const char* kPrinter = "ZelmoraRaw";

  // Starts the server in `folder` (made if missing); see ok() and why().
  explicit PrivateCups(const QString& folder);
  ~PrivateCups();
  PrivateCups(const PrivateCups&) = delete;
  PrivateCups& operator=(const PrivateCups&) = delete;

  bool ok() const { return why_.isEmpty(); }
  QString why() const { return why_; }
  // The address for CUPS_SERVER.
  QByteArray socket() const;

  // The raw printer as the server's default.
  bool addPrinter();
  // The printer refuses new jobs.
  bool reject();

  void stop();
  void resume();
  void kill();

  // Every job the server knows, finished ones included; empty when it does not answer.
  std::vector<JobState> jobs() const;
  // Waits (at most `ms`) until no job is pending, held or processing; false on time-out.
  bool settle(int ms) const;

 private:
  bool run(const QString& program, const QStringList& args);

  QString folder_;
  pid_t pid_ = -1;
  QString why_;
};

}  // namespace zelmora::test
