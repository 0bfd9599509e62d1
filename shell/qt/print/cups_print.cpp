// Printing through libcups on a thread of its own, so that a printer system that does not answer
// costs the player a bounded wait and never a hung window.
#include "shell/qt/print/cups_print.h"

#include <cups/cups.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>

#include "shell/qt/print/printing.h"
#include "shell/qt/platform/runtime_library.h"

namespace zelmora {

namespace {

// The page goes to CUPS as a PDF, as Qt's own printer support would send it, but straight
// through libcups: Qt's printer support library would be loaded with the program and cost every
// start, printing or not. libcups itself is loaded when the first print starts: it brings GnuTLS
// and more, which would cost start-up time and memory in every game that never prints.
struct CupsCalls {
  decltype(&cupsSetPasswordCB2) setPasswordCB2 = nullptr;
  decltype(&cupsServer) server = nullptr;
  decltype(&ippPort) port = nullptr;
  decltype(&cupsEncryption) encryption = nullptr;
  decltype(&cupsUser) user = nullptr;
  decltype(&httpConnect2) connect = nullptr;
  decltype(&httpSetTimeout) setTimeout = nullptr;
  decltype(&httpError) connectionError = nullptr;
  decltype(&httpClose) close = nullptr;
  decltype(&cupsGetNamedDest) getNamedDest = nullptr;
  decltype(&cupsFreeDests) freeDests = nullptr;
  decltype(&cupsAddOption) addOption = nullptr;
  decltype(&cupsFreeOptions) freeOptions = nullptr;
  decltype(&cupsCopyDestInfo) copyDestInfo = nullptr;
  decltype(&cupsFreeDestInfo) freeDestInfo = nullptr;
  decltype(&cupsGetOption) getOption = nullptr;
  decltype(&cupsFindDestDefault) findDestDefault = nullptr;
  decltype(&ippGetString) ippString = nullptr;
  decltype(&cupsGetDestMediaByName) getDestMediaByName = nullptr;
  decltype(&pwgMediaForPWG) mediaForPwg = nullptr;
  decltype(&pwgMediaForPPD) mediaForPpd = nullptr;
  decltype(&pwgMediaForLegacy) mediaForLegacy = nullptr;
  decltype(&cupsCreateJob) createJob = nullptr;
  decltype(&cupsStartDocument) startDocument = nullptr;
  decltype(&cupsWriteRequestData) writeRequestData = nullptr;
  decltype(&cupsFinishDocument) finishDocument = nullptr;
  decltype(&ippNewRequest) newRequest = nullptr;
  decltype(&ippAddString) addString = nullptr;
  decltype(&ippAddInteger) addInteger = nullptr;
  decltype(&cupsDoRequest) doRequest = nullptr;
  decltype(&ippDelete) deleteIpp = nullptr;
  decltype(&cupsCancelJob2) cancelJob2 = nullptr;
  decltype(&cupsLastError) lastError = nullptr;
  bool loaded = false;
};

const CupsCalls& cups() {
  static const CupsCalls calls = [] {
    CupsCalls c;
    const LibrarySymbol symbols[] = {
        {"cupsSetPasswordCB2", c.setPasswordCB2},
        {"cupsServer", c.server},
        {"ippPort", c.port},
        {"cupsEncryption", c.encryption},
        {"cupsUser", c.user},
        {"httpConnect2", c.connect},
        {"httpSetTimeout", c.setTimeout},
        {"httpError", c.connectionError},
        {"httpClose", c.close},
        {"cupsGetNamedDest", c.getNamedDest},
        {"cupsFreeDests", c.freeDests},
        {"cupsAddOption", c.addOption},
        {"cupsFreeOptions", c.freeOptions},
        {"cupsCopyDestInfo", c.copyDestInfo},
        {"cupsFreeDestInfo", c.freeDestInfo},
        {"cupsGetOption", c.getOption},
        {"cupsFindDestDefault", c.findDestDefault},
        {"ippGetString", c.ippString},
        {"cupsGetDestMediaByName", c.getDestMediaByName},
        {"pwgMediaForPWG", c.mediaForPwg},
        {"pwgMediaForPPD", c.mediaForPpd},
        {"pwgMediaForLegacy", c.mediaForLegacy},
        {"cupsCreateJob", c.createJob},
        {"cupsStartDocument", c.startDocument},
        {"cupsWriteRequestData", c.writeRequestData},
        {"cupsFinishDocument", c.finishDocument},
        {"ippNewRequest", c.newRequest},
        {"ippAddString", c.addString},
        {"ippAddInteger", c.addInteger},
        {"cupsDoRequest", c.doRequest},
        {"ippDelete", c.deleteIpp},
        {"cupsCancelJob2", c.cancelJob2},
        {"cupsLastError", c.lastError},
    };
    c.loaded = loadRuntimeLibrary({"libcups.so.2"}, symbols);
    return c;
  }();
  return calls;
}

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

// The paper the printer will use, with what it cannot print at the edges: the user's choice for
// this printer, else the printer's own default (its PPD's, say). libcups's ready-made default
// would fall back to US Letter instead of asking the printer. The local paper with no edges when
// the printer does not say.
QPageLayout printerPage(http_t* http, cups_dest_t* dest) {
  const CupsCalls& c = cups();
  cups_size_t size{};
  bool known = false;
  if (cups_dinfo_t* info = c.copyDestInfo(http, dest)) {
    const char* media = c.getOption("media", dest->num_options, dest->options);
    if (media == nullptr) {
      if (ipp_attribute_t* fallback = c.findDestDefault(http, dest, info, "media")) {
        media = c.ippString(fallback, 0, nullptr);
      }
    }
    const auto lookUp = [&](const char* name) {
      return name != nullptr &&
             c.getDestMediaByName(http, dest, info, name, CUPS_MEDIA_FLAGS_DEFAULT, &size) != 0 &&
             size.width > 0 && size.length > 0;
    };
    known = lookUp(media);
    if (!known && media != nullptr) {
      // A user's "Letter" or "A4" is a PPD's name for a paper; the printer knows it by its
      // standard name. A paper the printer does not list still has its size, without edges.
      const pwg_media_t* paper = c.mediaForPwg(media);
      if (paper == nullptr) paper = c.mediaForPpd(media);
      if (paper == nullptr) paper = c.mediaForLegacy(media);
      if (paper != nullptr) known = lookUp(paper->pwg);
      if (paper != nullptr && !known && paper->width > 0 && paper->length > 0) {
        size = cups_size_t{};
        size.width = paper->width;
        size.length = paper->length;
        known = true;
      }
    }
    c.freeDestInfo(info);
  }
  if (!known) return QPageLayout(localPaper(), QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter);
  // CUPS measures paper and edges in hundredths of a millimetre.
  const QPageSize paper(QSizeF(size.width / 100.0, size.length / 100.0), QPageSize::Millimeter,
                        QString(), QPageSize::FuzzyMatch);
  const QMarginsF edges(size.left / 100.0, size.top / 100.0, size.right / 100.0, size.bottom / 100.0);
  return QPageLayout(paper, QPageLayout::Portrait, edges, QPageLayout::Millimeter);
}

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

  bool overdue() const {
    return state.load() == GivenUp || std::chrono::steady_clock::now() >= deadline;
  }
};

// libcups asks this whenever the server keeps it waiting; 0 ends the wait.
int keepWaiting(http_t*, void* data) { return static_cast<Attempt*>(data)->overdue() ? 0 : 1; }

// The connection to the printer system the user's settings name (CUPS_SERVER, client.conf, else
// the local one).
http_t* connectToServer(int timeoutMs, int* cancel) {
  const CupsCalls& c = cups();
  return c.connect(c.server(), c.port(), nullptr, AF_UNSPEC, c.encryption(), 1, timeoutMs, cancel);
}

// Cancels a job on a connection of its own: the one it came on may be broken. A server that does
// not answer gets the request anyway, and reads it when it goes on.
void cancelJob(const char* printer, int job) {
  const CupsCalls& c = cups();
  http_t* http = connectToServer(kCancelPatienceMs, nullptr);
  if (http == nullptr) return;  // no server any more: nothing of it can print
  c.setTimeout(http, kCancelPatienceMs / 1000.0, nullptr, nullptr);
  c.cancelJob2(http, printer, job, 0);
  c.close(http);
}

// Lets a held job print.
bool releaseJob(http_t* http, int job) {
  const CupsCalls& c = cups();
  ipp_t* request = c.newRequest(IPP_OP_RELEASE_JOB);
  const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(job);
  c.addString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
  c.addString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, c.user());
  ipp_t* response = c.doRequest(http, request, "/jobs/");
  if (response != nullptr) c.deleteIpp(response);
  return response != nullptr && c.lastError() <= IPP_STATUS_OK_EVENTS_COMPLETE && c.connectionError(http) == 0;
}

// Why a request on `http` failed: the player gave up waiting, the connection broke, or the
// server said no.
PrintOutcome failure(const Attempt& a, http_t* http) {
  const CupsCalls& c = cups();
  if (a.overdue()) return PrintOutcome::TimedOut;
  const ipp_status_t status = c.lastError();
  if (c.connectionError(http) != 0 || status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE ||
      status == IPP_STATUS_ERROR_INTERNAL) {
    return PrintOutcome::BrokeOff;
  }
  return PrintOutcome::Refused;
}

// Runs on its own thread: libcups waits on the server in blocking calls.
PrintOutcome runAttempt(Attempt& a) {
  const CupsCalls& c = cups();
  if (!c.loaded) return PrintOutcome::NoPrinter;
  // A server that goes away under a write must not end the game with SIGPIPE; the signal of a
  // failed write goes to the thread that wrote.
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
  c.setPasswordCB2(noPassword, nullptr);

  http_t* http = connectToServer(a.timeoutMs, &a.cancelConnect);
  if (http == nullptr) return a.overdue() ? PrintOutcome::TimedOut : PrintOutcome::NoPrinter;
  // Dropping the connection is how a wait given up on ends.
  const auto closeConnection = qScopeGuard([&] { c.close(http); });
  c.setTimeout(http, kPollSeconds, keepWaiting, &a);

  // The user's default printer: their own choice (lpoptions, $PRINTER), else the system's.
  cups_dest_t* dest = c.getNamedDest(http, nullptr, nullptr);
  if (dest == nullptr) {
    if (a.overdue()) return PrintOutcome::TimedOut;
    return c.connectionError(http) != 0 ? PrintOutcome::BrokeOff : PrintOutcome::NoPrinter;
  }
  const auto freeDest = qScopeGuard([&] { c.freeDests(1, dest); });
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
    numOptions = c.addOption(dest->options[i].name, dest->options[i].value, numOptions, &options);
  }
  // The printer's own default comes as an option too, mostly "no-hold".
  const char* usersHold = c.getOption("job-hold-until", numOptions, options);
  const bool hold = usersHold == nullptr || std::strcmp(usersHold, "no-hold") == 0;
  if (hold) numOptions = c.addOption("job-hold-until", "indefinite", numOptions, &options);
  const QByteArray docName = a.title.toUtf8();
  const int job = c.createJob(http, dest->name, docName.constData(), numOptions, options);
  c.freeOptions(numOptions, options);
  if (job == 0) return failure(a, http);
  if (a.stageReached) a.stageReached(JobStage::Created);

  const QByteArray& bytes = pdf.data();
  bool sent = false;
  if (c.startDocument(http, dest->name, job, docName.constData(), CUPS_FORMAT_PDF, 1) ==
      HTTP_STATUS_CONTINUE) {
    c.writeRequestData(http, bytes.constData(), static_cast<size_t>(bytes.size()));
    // The server's answer comes with the end of the document, a refusal of it included. A wait
    // cut short leaves the last answer as it was: the connection tells.
    sent = c.finishDocument(http, dest->name) <= IPP_STATUS_OK_EVENTS_COMPLETE &&
           c.connectionError(http) == 0;
  }
  if (sent && hold) {
    // From here the GUI thread waits for the answer instead of giving up: the release ends by
    // the deadline, and a job released in time must not be reported as failed.
    int running = Attempt::Running;
    sent = !a.overdue() && a.state.compare_exchange_strong(running, Attempt::Releasing) &&
           releaseJob(http, job);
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
  a->deadline = std::chrono::steady_clock::now() +
                std::chrono::milliseconds(std::max(0, attempt.timeoutMs - kDeadlineMarginMs));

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
    __atomic_store_n(&a->cancelConnect, 1, __ATOMIC_SEQ_CST);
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
