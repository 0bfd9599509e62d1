#include "shell/qt/printing.h"

#include <cups/cups.h>
#include <dlfcn.h>

#include <QBuffer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <atomic>

#include "shell/qt/geometry.h"

namespace zelmora {

namespace {

constexpr int kPdfDpi = 1200;
const QString kCreator = QStringLiteral("Zelmora");

// Print jobs still waiting for the printer system, including ones given up on.
std::atomic<int> jobsRunning{0};

// The page goes to CUPS as a PDF, as Qt's own printer support would send it, but straight
// through libcups: Qt's printer support library would be loaded with the program and cost every
// start, printing or not. libcups itself is loaded when the first print starts: it brings GnuTLS
// and more, which would cost start-up time and memory in every game that never prints.
struct CupsCalls {
  decltype(&cupsSetPasswordCB2) setPasswordCB2 = nullptr;
  decltype(&cupsGetNamedDest) getNamedDest = nullptr;
  decltype(&cupsFreeDests) freeDests = nullptr;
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
  decltype(&cupsCancelJob2) cancelJob2 = nullptr;
  decltype(&cupsLastErrorString) lastErrorString = nullptr;
  bool loaded = false;
};

template <typename F>
bool bind(void* lib, const char* name, F& call) {
  call = reinterpret_cast<F>(dlsym(lib, name));
  return call != nullptr;
}

const CupsCalls& cups() {
  static const CupsCalls calls = [] {
    CupsCalls c;
    void* lib = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return c;
    c.loaded = bind(lib, "cupsSetPasswordCB2", c.setPasswordCB2) &&
               bind(lib, "cupsGetNamedDest", c.getNamedDest) &&
               bind(lib, "cupsFreeDests", c.freeDests) &&
               bind(lib, "cupsCopyDestInfo", c.copyDestInfo) &&
               bind(lib, "cupsFreeDestInfo", c.freeDestInfo) &&
               bind(lib, "cupsGetOption", c.getOption) &&
               bind(lib, "cupsFindDestDefault", c.findDestDefault) &&
               bind(lib, "ippGetString", c.ippString) &&
               bind(lib, "cupsGetDestMediaByName", c.getDestMediaByName) &&
               bind(lib, "pwgMediaForPWG", c.mediaForPwg) &&
               bind(lib, "pwgMediaForPPD", c.mediaForPpd) &&
               bind(lib, "pwgMediaForLegacy", c.mediaForLegacy) &&
               bind(lib, "cupsCreateJob", c.createJob) &&
               bind(lib, "cupsStartDocument", c.startDocument) &&
               bind(lib, "cupsWriteRequestData", c.writeRequestData) &&
               bind(lib, "cupsFinishDocument", c.finishDocument) &&
               bind(lib, "cupsCancelJob2", c.cancelJob2) &&
               bind(lib, "cupsLastErrorString", c.lastErrorString);
    return c;
  }();
  return calls;
}

// libcups would ask for a password on the terminal, if any; a queue that wants one fails
// instead, and the PDF takes over.
const char* noPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

QPageSize localPaper() {
  return QPageSize(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem
                       ? QPageSize::Letter
                       : QPageSize::A4);
}

// CUPS's last answer on this thread, as it goes inside brackets in a sentence.
QString cupsReason() {
  QString reason = QString::fromUtf8(cups().lastErrorString());
  while (reason.endsWith(QLatin1Char('.'))) reason.chop(1);
  return reason.isEmpty() ? QStringLiteral("der Druckauftrag wurde nicht angenommen") : reason;
}

// The paper the printer will use, with what it cannot print at the edges: the user's choice for
// this printer, else the printer's own default (its PPD's, say). libcups's ready-made default
// would fall back to US Letter instead of asking the printer. The local paper with no edges when
// the printer does not say.
QPageLayout printerPage(cups_dest_t* dest) {
  const CupsCalls& c = cups();
  cups_size_t size{};
  bool known = false;
  if (cups_dinfo_t* info = c.copyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
    const char* media = c.getOption("media", dest->num_options, dest->options);
    if (media == nullptr) {
      if (ipp_attribute_t* fallback = c.findDestDefault(CUPS_HTTP_DEFAULT, dest, info, "media")) {
        media = c.ippString(fallback, 0, nullptr);
      }
    }
    const auto lookUp = [&](const char* name) {
      return name != nullptr &&
             c.getDestMediaByName(CUPS_HTTP_DEFAULT, dest, info, name, CUPS_MEDIA_FLAGS_DEFAULT, &size) != 0 &&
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

enum class PdfDrawn { Done, NotBegun, NotEnded };

// The recording on one page of `page` as a PDF onto `out`, text as text, at the resolution Qt
// prints with: the printer's page and the saved file alike.
PdfDrawn drawPdf(QIODevice& out, const QPicture& recording, QSize pixels, const QString& title,
                 const QPageLayout& page) {
  QPdfWriter pdf(&out);
  pdf.setTitle(title);
  pdf.setCreator(kCreator);
  pdf.setResolution(kPdfDpi);
  pdf.setPageLayout(page);
  QPainter painter;
  if (!painter.begin(&pdf)) return PdfDrawn::NotBegun;
  playAtTrueSize(painter, recording, pixels);
  return painter.end() ? PdfDrawn::Done : PdfDrawn::NotEnded;
}

// Runs on a worker thread: libcups may wait long on a server that does not answer.
PrintResult printInThisThread(const QByteArray& data, QSize pixels, const QString& title) {
  PrintResult result;
  const CupsCalls& c = cups();
  if (!c.loaded) {
    result.outcome = PrintOutcome::NoPrinter;
    return result;
  }
  c.setPasswordCB2(noPassword, nullptr);
  // The user's default printer: their own choice (lpoptions, $PRINTER), else the system's.
  cups_dest_t* dest = c.getNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
  if (dest == nullptr) {
    result.outcome = PrintOutcome::NoPrinter;
    return result;
  }
  const auto freeDest = qScopeGuard([&] { c.freeDests(1, dest); });
  result.printer = QString::fromUtf8(dest->name);

  QPicture recording;
  recording.setData(data.constData(), static_cast<uint>(data.size()));
  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  if (drawPdf(pdf, recording, pixels, title, printerPage(dest)) != PdfDrawn::Done) {
    result.reason = QStringLiteral("die Seite ließ sich nicht anlegen");
    return result;
  }

  // The printer's settings (an instance's, the user's) go with the job, as `lp` sends them.
  const QByteArray docName = title.toUtf8();
  const int job = c.createJob(CUPS_HTTP_DEFAULT, dest->name, docName.constData(), dest->num_options,
                              dest->options);
  if (job == 0) {
    result.reason = cupsReason();
    return result;
  }
  const QByteArray& bytes = pdf.data();
  bool sent = false;
  if (c.startDocument(CUPS_HTTP_DEFAULT, dest->name, job, docName.constData(), CUPS_FORMAT_PDF, 1) ==
      HTTP_STATUS_CONTINUE) {
    c.writeRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), static_cast<size_t>(bytes.size()));
    // The server's answer comes with the end of the document, a refusal of it included.
    sent = c.finishDocument(CUPS_HTTP_DEFAULT, dest->name) <= IPP_STATUS_OK_EVENTS_COMPLETE;
  }
  if (!sent) {
    result.reason = cupsReason();
    c.cancelJob2(CUPS_HTTP_DEFAULT, dest->name, job, 0);
    return result;
  }
  result.outcome = PrintOutcome::Printed;
  return result;
}

struct Job {
  QByteArray recording;
  QSize pixels;
  QString title;
  PrintResult result;
  std::atomic<bool> done{false};
};

}  // namespace

QSizeF printedSizeInches(QSize pixels) {
  return QSizeF(pixels.width() * kTwipsPerPixel / kTwipsPerInch,
                pixels.height() * kTwipsPerPixel / kTwipsPerInch);
}

QSizeF sheetScale(QSize pixels, QSizeF deviceDpi, QSize printable) {
  const QSizeF inches = printedSizeInches(pixels);
  double sx = deviceDpi.width() * inches.width() / std::max(1, pixels.width());
  double sy = deviceDpi.height() * inches.height() / std::max(1, pixels.height());
  if (printable.isValid() && !pixels.isEmpty()) {
    const double fit = std::min({1.0, printable.width() / (pixels.width() * sx),
                                 printable.height() / (pixels.height() * sy)});
    sx *= fit;
    sy *= fit;
  }
  return QSizeF(sx, sy);
}

QPicture recordWindow(QWidget& window) {
  QPicture picture;
  window.render(&picture, QPoint(), QRegion(window.rect()),
                QWidget::DrawWindowBackground | QWidget::DrawChildren);
  return picture;
}

void playAtTrueSize(QPainter& painter, const QPicture& recording, QSize pixels) {
  const QPaintDevice* device = painter.device();
  const QSizeF scale = sheetScale(pixels, QSizeF(device->logicalDpiX(), device->logicalDpiY()),
                                  QSize(device->width(), device->height()));
  painter.save();
  painter.setClipRect(QRectF(0, 0, pixels.width() * scale.width(), pixels.height() * scale.height()));
  // Playing a picture scales by itself from the picture's resolution to the device's.
  painter.scale(scale.width() * recording.logicalDpiX() / device->logicalDpiX(),
                scale.height() * recording.logicalDpiY() / device->logicalDpiY());
  painter.drawPicture(0, 0, recording);
  painter.restore();
}

QString resultBaseName(const QDateTime& when) {
  return QStringLiteral("Zelmora-Ergebnis-") + when.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
}

std::unique_ptr<QFile> createNewFile(const QString& folder, const QString& base,
                                     const QString& suffix, QString* error) {
  const QDir dir(folder);
  for (int n = 1; n <= 9999; ++n) {
    const QString name = n == 1 ? QStringLiteral("%1.%2").arg(base, suffix)
                                : QStringLiteral("%1-%2.%3").arg(base).arg(n).arg(suffix);
    auto file = std::make_unique<QFile>(dir.filePath(name));
    // NewOnly opens with O_EXCL: the open fails on any existing name, dangling links included.
    if (file->open(QIODevice::WriteOnly | QIODevice::NewOnly)) return file;
    const QFileInfo info(file->fileName());
    if (info.exists() || info.isSymLink()) continue;
    if (error) *error = QStringLiteral("%1 (%2)").arg(file->errorString(), file->fileName());
    return nullptr;
  }
  if (error) *error = QStringLiteral("kein freier Dateiname in %1").arg(folder);
  return nullptr;
}

bool writePdf(QIODevice& out, const QPicture& recording, QSize pixels, const QString& title,
              QString* error) {
  const PdfDrawn drawn =
      drawPdf(out, recording, pixels, title,
              QPageLayout(localPaper(), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                          QPageLayout::Millimeter));
  if (drawn == PdfDrawn::NotBegun) {
    if (error) *error = QStringLiteral("die PDF-Datei ließ sich nicht beginnen");
    return false;
  }
  auto* file = qobject_cast<QFileDevice*>(&out);
  if (drawn != PdfDrawn::Done || (file && (!file->flush() || file->error() != QFileDevice::NoError))) {
    if (error) {
      *error = file && file->error() != QFileDevice::NoError
                   ? file->errorString()
                   : QStringLiteral("die PDF-Datei ließ sich nicht schreiben");
    }
    return false;
  }
  return true;
}

QString documentsFolder(QString* error) {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty()) folder = QDir::homePath();
  if (!QDir().mkpath(folder)) {
    if (error) *error = QStringLiteral("der Ordner %1 lässt sich nicht anlegen").arg(folder);
    return {};
  }
  return folder;
}

PrintResult printOnDefaultPrinter(const QPicture& recording, QSize pixels, const QString& title,
                                  int timeoutMs) {
  if (jobsRunning.load() > 0) {
    // A job given up on still hangs in the printer system: another would hang behind it.
    return {PrintOutcome::Failed, {}, QStringLiteral("der Drucker antwortet nicht")};
  }
  auto job = std::make_shared<Job>();
  // A copy of the bytes: playing a picture moves its read position, and the caller may play it
  // too, after a time-out, while this job still runs.
  job->recording = QByteArray(recording.data(), recording.size());
  job->pixels = pixels;
  job->title = title;

  ++jobsRunning;
  QThread* thread = QThread::create([job] {
    job->result = printInThisThread(job->recording, job->pixels, job->title);
    job->done.store(true, std::memory_order_release);
    --jobsRunning;
  });
  QEventLoop loop;
  QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
  QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  thread->start();
  // Repaints go on meanwhile; clicks and keys wait, as they do behind a message box.
  if (!job->done.load(std::memory_order_acquire)) loop.exec(QEventLoop::ExcludeUserInputEvents);
  if (!job->done.load(std::memory_order_acquire)) {
    return {PrintOutcome::Failed, {},
            QStringLiteral("der Drucker hat in %1 s nicht geantwortet").arg(timeoutMs / 1000.0)};
  }
  return job->result;
}

QString printOrSave(QWidget& window, const PrintOptions& options) {
  const QSize pixels = window.size();
  const QPicture recording = recordWindow(window);
  const QString title = QStringLiteral("Zelmora Ergebnis");
  const PrintResult printed = printOnDefaultPrinter(recording, pixels, title, options.timeoutMs);
  if (printed.outcome == PrintOutcome::Printed) return {};

  const QString notSaved =
      QStringLiteral("Das Ergebnis konnte nicht gedruckt und nicht gespeichert werden: ");
  QString error;
  QString folder = options.folder;
  if (folder.isEmpty()) {
    folder = documentsFolder(&error);
  } else if (!QDir().mkpath(folder)) {
    error = QStringLiteral("der Ordner %1 lässt sich nicht anlegen").arg(folder);
    folder.clear();
  }
  if (folder.isEmpty()) return notSaved + error;
  const QDateTime when = options.when.isValid() ? options.when : QDateTime::currentDateTime();
  std::unique_ptr<QFile> file = createNewFile(folder, resultBaseName(when), QStringLiteral("pdf"),
                                              &error);
  if (!file) return notSaved + error;
  if (!writePdf(*file, recording, pixels, title, &error)) {
    file->remove();
    return notSaved + error;
  }
  file->close();
  // The path on a line of its own: the message box wraps long lines at any slash.
  const QString where = QStringLiteral("Das Ergebnis steht jetzt als PDF in:\n") +
                        QDir::toNativeSeparators(file->fileName());
  if (printed.outcome == PrintOutcome::NoPrinter) return QStringLiteral("Es ist kein Drucker da. ") + where;
  const QString on = printed.printer.isEmpty() ? QString() : QStringLiteral(" auf ") + printed.printer;
  return QStringLiteral("Das Drucken%1 hat nicht geklappt (%2). ").arg(on, printed.reason) + where;
}

}  // namespace zelmora
