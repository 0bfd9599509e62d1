// Printing through libcups on a thread of its own, so that a printer system that does not answer
// costs the player a bounded wait and never a hung window. The page goes to CUPS as a PDF, as
// Qt's own printer support would send it, but straight through libcups: Qt's printer support
// library would be loaded with the program and cost every start, printing or not.
#include "front/desktop/print/cups_print.h"

#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>

#include "front/desktop/print/cups_library.h"
#include "front/desktop/print/printer_paper.h"
#include "front/desktop/print/printing.h"

namespace zelmora {

namespace {

// libcups would ask for a password on the terminal, if any; a queue that wants one refuses
// instead, and the PDF takes over.
const char* noPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

// How often a wait on the server looks whether the player's wait is over.
constexpr double kPollSeconds = 0.1;
// How long a cancellation may wait for the server. A request written in that time is read
// when a stopped server goes on, even after the connection is gone.
constexpr int kCancelPatienceMs = 2000;
// The thread's own deadline comes this much before the end of the player's wait, so that a
// release under way has ended when the wait does.
constexpr int kDeadlineMarginMs = 200;

// One print, shared by the GUI thread that waits and the thread that talks to CUPS, which may
// outlive the wait.
struct Attempt {
  QByteArray recording;
  QSize pixels;
  QString title;
  int timeoutMs = 0;
  std::function<void(JobStage)> stageReached;

  // The thread stops waiting on the server here, a little before the player's wait ends.
  std::chrono::steady_clock::time_point deadline;

  // Running, then either Releasing (the job is whole and is being let go) or GivenUp (by the
  // GUI thread at the end of the wait); Done when the thread's result stands.
  enum State { Running, Releasing, GivenUp, Done };
  std::atomic<int> state{Running};
  int cancelConnect = 0;  // libcups's own flag for a connection under way
  std::mutex mutex;
  PrintResult result;  // under `mutex`

  bool overdue() const { return state.load() == GivenUp || std::chrono::steady_clock::now() >= deadline; }
};

// libcups asks this whenever the server keeps it waiting; 0 ends the wait.
int keepWaiting(http_t*, void* data) { return static_cast<Attempt*>(data)->overdue() ? 0 : 1; }

// The connection to the printer system the user's settings name (CUPS_SERVER, client.conf, else
// the local one).
http_t* connectToServer(int timeoutMs, int* cancel) {
  const CupsCalls& c = *CupsCalls::load();  // loaded before the job began
  return c.httpConnect2(c.cupsServer(), c.ippPort(), nullptr, AF_UNSPEC, c.cupsEncryption(), 1, timeoutMs, cancel);
}

// Cancels a job on a connection of its own: the one it came on may be broken. A server that does
// not answer gets the request anyway, and reads it when it goes on.
void cancelJob(const char* printer, int job) {
  const CupsCalls& c = *CupsCalls::load();  // loaded before the job began
  http_t* http = connectToServer(kCancelPatienceMs, nullptr);
  if (http == nullptr) return;  // no server any more: nothing of it can print
  c.httpSetTimeout(http, kCancelPatienceMs / 1000.0, nullptr, nullptr);
  c.cupsCancelJob2(http, printer, job, 0);
  c.httpClose(http);
}

// Lets a held job print.
bool releaseJob(http_t* http, int job) {
  const CupsCalls& c = *CupsCalls::load();  // loaded before the job began
  ipp_t* request = c.ippNewRequest(IPP_OP_RELEASE_JOB);
  const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(job);
  c.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
  c.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, c.cupsUser());
  ipp_t* response = c.cupsDoRequest(http, request, "/jobs/");
  if (response != nullptr) c.ippDelete(response);
  return response != nullptr && c.cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE && c.httpError(http) == 0;
}

// Why a request on `http` failed: the player gave up waiting, the connection broke, or the
// server said no.
PrintOutcome failure(const Attempt& a, http_t* http) {
  const CupsCalls& c = *CupsCalls::load();  // loaded before the job began
  if (a.overdue()) return PrintOutcome::TimedOut;
  const ipp_status_t status = c.cupsLastError();
  if (c.httpError(http) != 0 || status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || status == IPP_STATUS_ERROR_INTERNAL) {
    return PrintOutcome::BrokeOff;
  }
  return PrintOutcome::Refused;
}

// Runs on its own thread: libcups waits on the server in blocking calls.
PrintOutcome runAttempt(Attempt& a) {
  const CupsCalls* calls = CupsCalls::load();
  if (calls == nullptr) return PrintOutcome::NoPrinter;
  const CupsCalls& c = *calls;
  // A server that goes away under a write must not end the game with SIGPIPE; the signal of a
  // failed write goes to the thread that wrote.
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
  c.cupsSetPasswordCB2(noPassword, nullptr);

  http_t* http = connectToServer(a.timeoutMs, &a.cancelConnect);
  if (http == nullptr) return a.overdue() ? PrintOutcome::TimedOut : PrintOutcome::NoPrinter;
  // Dropping the connection is how a wait given up on ends.
  const auto closeConnection = qScopeGuard([&] { c.httpClose(http); });
  c.httpSetTimeout(http, kPollSeconds, keepWaiting, &a);

  // The user's default printer: their own choice (lpoptions, $PRINTER), else the system's.
  cups_dest_t* dest = c.cupsGetNamedDest(http, nullptr, nullptr);
  if (dest == nullptr) {
    if (a.overdue()) return PrintOutcome::TimedOut;
    return c.httpError(http) != 0 ? PrintOutcome::BrokeOff : PrintOutcome::NoPrinter;
  }
  const auto freeDest = qScopeGuard([&] { c.cupsFreeDests(1, dest); });
  {
    const std::lock_guard lock(a.mutex);
    a.result.printer = QString::fromUtf8(dest->name);
  }

  QPicture recording;
  recording.setData(a.recording.constData(), static_cast<uint>(a.recording.size()));
  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  if (!drawPdf(pdf, recording, a.pixels, a.title, printerPage(http, dest))) {
    return a.overdue() ? PrintOutcome::TimedOut : PrintOutcome::PageFailed;
  }
  if (a.overdue()) return PrintOutcome::TimedOut;

  // The printer's settings (an instance's, the user's) go with the job, as `lp` sends them. The
  // job waits on hold until it is whole, unless the user holds their jobs anyway.
  int numOptions = 0;
  cups_option_t* options = nullptr;
  for (int i = 0; i < dest->num_options; ++i) {
    numOptions = c.cupsAddOption(dest->options[i].name, dest->options[i].value, numOptions, &options);
  }
  // The printer's own default comes as an option too, mostly "no-hold".
  const char* usersHold = c.cupsGetOption("job-hold-until", numOptions, options);
  const bool hold = usersHold == nullptr || std::strcmp(usersHold, "no-hold") == 0;
  if (hold) numOptions = c.cupsAddOption("job-hold-until", "indefinite", numOptions, &options);
  const QByteArray docName = a.title.toUtf8();
  const int job = c.cupsCreateJob(http, dest->name, docName.constData(), numOptions, options);
  c.cupsFreeOptions(numOptions, options);
  if (job == 0) return failure(a, http);
  if (a.stageReached) a.stageReached(JobStage::Created);

  const QByteArray& bytes = pdf.data();
  bool sent = false;
  if (c.cupsStartDocument(http, dest->name, job, docName.constData(), CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE) {
    c.cupsWriteRequestData(http, bytes.constData(), static_cast<size_t>(bytes.size()));
    // The server's answer comes with the end of the document, a refusal of it included. A wait
    // cut short leaves the last answer as it was: the connection tells.
    sent = c.cupsFinishDocument(http, dest->name) <= IPP_STATUS_OK_EVENTS_COMPLETE && c.httpError(http) == 0;
  }
  if (sent && hold) {
    // From here the GUI thread waits for the answer instead of giving up: the release ends by
    // the deadline, and a job released in time must not be reported as failed.
    int running = Attempt::Running;
    sent = !a.overdue() && a.state.compare_exchange_strong(running, Attempt::Releasing) && releaseJob(http, job);
  }
  if (!sent) {
    const PrintOutcome why = failure(a, http);
    cancelJob(dest->name, job);
    return why;
  }
  return PrintOutcome::Printed;
}

}  // namespace

PrintResult printOnDefaultPrinter(const QPicture& recording, QSize pixels, const QString& title,
                                  const PrintAttempt& attempt) {
  auto a = std::make_shared<Attempt>();
  // A copy of the bytes: playing a picture moves its read position, and the caller plays it
  // too, after a time-out, while this attempt may still be ending.
  a->recording = QByteArray(recording.data(), recording.size());
  a->pixels = pixels;
  a->title = title;
  a->timeoutMs = attempt.timeoutMs;
  a->stageReached = attempt.stageReached;
  a->deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, attempt.timeoutMs - kDeadlineMarginMs));

  QEventLoop loop;
  QThread* thread = QThread::create([a] {
    const PrintOutcome outcome = runAttempt(*a);
    {
      const std::lock_guard lock(a->mutex);
      a->result.outcome = outcome;
    }
    int releasing = Attempt::Releasing;
    if (!a->state.compare_exchange_strong(releasing, Attempt::Done)) {
      int running = Attempt::Running;
      a->state.compare_exchange_strong(running, Attempt::Done);
    }
  });
  QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
  QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
  QTimer::singleShot(attempt.timeoutMs, &loop, &QEventLoop::quit);
  thread->start();
  // Repaints go on meanwhile; clicks and keys wait, as they do behind a message box.
  if (a->state.load() != Attempt::Done) loop.exec(QEventLoop::ExcludeUserInputEvents);
  int running = Attempt::Running;
  if (a->state.compare_exchange_strong(running, Attempt::GivenUp)) {
    // The thread drops its connection at its next look and cancels what it handed over.
    std::atomic_ref(a->cancelConnect).store(1);
    const std::lock_guard lock(a->mutex);
    return {PrintOutcome::TimedOut, a->result.printer};
  }
  // A release under way ends by the thread's deadline, moments away.
  while (a->state.load() != Attempt::Done) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QThread::msleep(2);
  }
  const std::lock_guard lock(a->mutex);
  return a->result;
}

}  // namespace zelmora
