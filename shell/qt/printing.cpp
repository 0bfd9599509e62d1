#include "shell/qt/printing.h"

#include <cups/cups.h>
#include <dlfcn.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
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

// libcups is loaded when the first print starts, not with the program: it brings GnuTLS and
// more, which would cost start-up time and memory in every game that never prints. Qt's own
// printer support loads it the same way, through its plugin.
struct CupsCalls {
  decltype(&cupsSetPasswordCB2) setPasswordCB2 = nullptr;
  decltype(&cupsLastError) lastError = nullptr;
  decltype(&cupsLastErrorString) lastErrorString = nullptr;
  bool loaded() const { return setPasswordCB2 && lastError && lastErrorString; }
};

const CupsCalls& cups() {
  static const CupsCalls calls = [] {
    CupsCalls c;
    if (void* lib = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL)) {
      c.setPasswordCB2 = reinterpret_cast<decltype(c.setPasswordCB2)>(dlsym(lib, "cupsSetPasswordCB2"));
      c.lastError = reinterpret_cast<decltype(c.lastError)>(dlsym(lib, "cupsLastError"));
      c.lastErrorString = reinterpret_cast<decltype(c.lastErrorString)>(dlsym(lib, "cupsLastErrorString"));
    }
    return c;
  }();
  return calls;
}

// Qt's printer support would ask for a password in a dialog, which a worker thread cannot show;
// a queue that wants one fails instead, and the PDF takes over.
const char* noPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

QPageSize localPaper() {
  return QPageSize(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem
                       ? QPageSize::Letter
                       : QPageSize::A4);
}

// Runs on a worker thread: libcups may wait long on a server that does not answer.
PrintResult printInThisThread(const QByteArray& data, QSize pixels, const QString& title) {
  PrintResult result;
  if (cups().loaded()) cups().setPasswordCB2(noPassword, nullptr);
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) {
    result.outcome = PrintOutcome::NoPrinter;
    return result;
  }
  result.printer = info.printerName();
  // Loading the printer support may have put its own password callback in place.
  if (cups().loaded()) cups().setPasswordCB2(noPassword, nullptr);

  QPicture recording;
  recording.setData(data.constData(), static_cast<uint>(data.size()));
  QPrinter printer(info, QPrinter::HighResolution);
  printer.setDocName(title);
  printer.setCreator(kCreator);
  printer.setFullPage(false);
  // Qt leaves a margin of its own; the sheet goes to the top-left of what the printer can print.
  printer.setPageMargins(printer.pageLayout().minimumMargins(), printer.pageLayout().units());
  if (!printer.isValid()) {
    result.reason = QStringLiteral("der Drucker ist nicht erreichbar");
    return result;
  }
  QPainter painter;
  if (!painter.begin(&printer)) {
    result.reason = QStringLiteral("der Druckauftrag ließ sich nicht anlegen");
    return result;
  }
  playAtTrueSize(painter, recording, pixels);
  const bool ended = painter.end();
  // Qt hands the job to CUPS in end() and drops the answer; CUPS keeps it for this thread.
  const ipp_status_t status = cups().loaded() ? cups().lastError() : IPP_STATUS_OK;
  if (!ended || printer.printerState() == QPrinter::Error) {
    result.reason = QStringLiteral("der Druckauftrag ließ sich nicht abschließen");
    return result;
  }
  if (status > IPP_STATUS_OK_EVENTS_COMPLETE) {
    result.reason = QString::fromUtf8(cups().lastErrorString());
    // It goes inside brackets in a sentence.
    while (result.reason.endsWith(QLatin1Char('.'))) result.reason.chop(1);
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
  QPdfWriter pdf(&out);
  pdf.setTitle(title);
  pdf.setCreator(kCreator);
  pdf.setResolution(kPdfDpi);
  pdf.setPageLayout(QPageLayout(localPaper(), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                QPageLayout::Millimeter));
  QPainter painter;
  if (!painter.begin(&pdf)) {
    if (error) *error = QStringLiteral("die PDF-Datei ließ sich nicht beginnen");
    return false;
  }
  playAtTrueSize(painter, recording, pixels);
  const bool ended = painter.end();
  auto* file = qobject_cast<QFileDevice*>(&out);
  if (!ended || (file && (!file->flush() || file->error() != QFileDevice::NoError))) {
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
