// The score sheet on paper or, where no printer takes it, as a PDF in the documents folder:
// the window is recorded once and the same recording is drawn on both.
#include "front/desktop/print/printing.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QScopeGuard>
#include <QWidget>
#include <algorithm>

#include "front/desktop/window/form_window.h"
#include "front/desktop/window/geometry.h"

namespace zelmora {

namespace {

// Draws a window onto paper or into a PDF file from a single recording. printOrSave takes the
// recording through recordWindow and offers it to printOnDefaultPrinter; on any outcome but
// Printed the same recording goes through writePdf, drawPdf and playAtTrueSize into a memory
// buffer, which saveNewFile then puts on the disk. The pixel size travels beside the recording and
// has to be the size it was recorded at, because sheetScale works out the scale and playAtTrueSize
// the clip from it.
constexpr int kPdfDpi = 1200;
const QString kCreator = QStringLiteral("Zelmora");

// Why the printer did not print, as it goes inside brackets in a sentence.
QString printFailureReason(PrintOutcome outcome, int timeoutMs) {
  // Printed and NoPrinter give an empty text: printOrSave has returned or chosen another sentence
  // before it would need a reason for them.
  switch (outcome) {
    case PrintOutcome::Refused: return QStringLiteral("der Drucker hat den Auftrag abgelehnt");
    case PrintOutcome::TimedOut:
      // Written the German way, so 10000 ms reads "10" and 2500 ms reads "2,5".
      return QStringLiteral("der Drucker hat in %1 s nicht geantwortet, es wird nichts gedruckt")
          .arg(QLocale(QLocale::German).toString(timeoutMs / 1000.0));
    case PrintOutcome::BrokeOff: return QStringLiteral("der Druckdienst hat mittendrin abgebrochen");
    case PrintOutcome::PageFailed: return QStringLiteral("die Seite ließ sich nicht anlegen");
    case PrintOutcome::Printed:
    case PrintOutcome::NoPrinter: break;
  }
  return {};
}

}  // namespace

// At 15 twips per pixel, 96 pixels make 1440 twips, one inch, whatever the screen's own resolution
// is.
QSizeF printedSizeInches(QSize pixels) {
  return QSizeF(pixels.width() * kTwipsPerPixel / kTwipsPerInch, pixels.height() * kTwipsPerPixel / kTwipsPerInch);
}

QSizeF sheetScale(QSize pixels, QSizeF deviceDpi, QSize printable) {
  const QSizeF inches = printedSizeInches(pixels);
  // Device dots per window pixel: 960 pixels are 10 inches, at 1200 dpi 12000 dots, so 12.5. The
  // max keeps an empty window from dividing by zero.
  double sx = deviceDpi.width() * inches.width() / std::max(1, pixels.width());
  double sy = deviceDpi.height() * inches.height() / std::max(1, pixels.height());
  if (printable.isValid() && !pixels.isEmpty()) {
    // One factor for both directions keeps the proportions, and the 1.0 keeps a small window from
    // being enlarged. 12000 dots on a page 9000 wide give 0.75, so 12.5 becomes 9.375.
    const double fit =
        std::min({1.0, printable.width() / (pixels.width() * sx), printable.height() / (pixels.height() * sy)});
    sx *= fit;
    sy *= fit;
  }
  return QSizeF(sx, sy);
}

QPicture recordWindow(QWidget& window) {
  QPicture picture;
  if (auto* form = dynamic_cast<FormWindow*>(&window)) {
    form->renderOneToOne(&picture);  // at 1x also while the window is enlarged
  } else {
    window.render(&picture, QPoint(), QRegion(window.rect()), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  }
  return picture;
}

void playAtTrueSize(QPainter& painter, const QPicture& recording, QSize pixels) {
  const QPaintDevice* device = painter.device();
  const QSizeF scale = sheetScale(pixels, QSizeF(device->logicalDpiX(), device->logicalDpiY()),
                                  QSize(device->width(), device->height()));
  painter.save();
  // Set before the scaling below, so the rectangle is in device dots.
  painter.setClipRect(QRectF(0, 0, pixels.width() * scale.width(), pixels.height() * scale.height()));
  // Playing a picture scales by itself from the picture's resolution to the device's.
  painter.scale(scale.width() * recording.logicalDpiX() / device->logicalDpiX(),
                scale.height() * recording.logicalDpiY() / device->logicalDpiY());
  // For a 96 dpi recording on a 1200 dpi page the factor above is 12.5 * 96 / 1200 = 1; playing
  // then multiplies by 1200 / 96, which gives the 12.5 wanted.
  painter.drawPicture(0, 0, recording);
  painter.restore();
}

QString resultBaseName(const QDateTime& when) {
  // Two sheets within one second get the same base name; saveNewFile tells them apart by a number.
  return QStringLiteral("Zelmora-Ergebnis-") + when.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
}

bool writePdf(QIODevice& out, const QPicture& recording, QSize pixels, const QString& title, QString* error) {
  if (drawPdf(out, recording, pixels, title,
              QPageLayout(localPaper(), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter))) {
    return true;
  }
  if (error) *error = QStringLiteral("die PDF-Datei ließ sich nicht anlegen");
  return false;
}

QPageSize localPaper() {
  return QPageSize(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                      : QPageSize::A4);
}

bool drawPdf(QIODevice& out, const QPicture& recording, QSize pixels, const QString& title, const QPageLayout& page) {
  QPdfWriter pdf(&out);
  pdf.setTitle(title);
  pdf.setCreator(kCreator);
  pdf.setResolution(kPdfDpi);
  // Resolution and layout have to stand before the painter begins, which starts the first page.
  pdf.setPageLayout(page);
  QPainter painter;
  if (!painter.begin(&pdf)) return false;
  playAtTrueSize(painter, recording, pixels);
  // The end of the PDF is written here, so `out` is complete only afterwards.
  return painter.end();
}

QString printOrSave(QWidget& window, const PrintOptions& options) {
  // The player sees the program at work until the message, which comes after.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // Override cursors stack up, so each return below has to take this one off again.
  const auto normalPointer = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });

  const auto* form = dynamic_cast<const FormWindow*>(&window);
  // An enlarged form is recorded at 1x, so its current window size would not match the recording.
  const QSize pixels = form ? form->oneToOneSize() : window.size();
  const QPicture recording = recordWindow(window);
  const QString title = QStringLiteral("Zelmora Ergebnis");
  PrintAttempt attempt;
  attempt.timeoutMs = options.timeoutMs;
  attempt.stageReached = options.stageReached;
  const PrintResult printed = printOnDefaultPrinter(recording, pixels, title, attempt);
  if (printed.outcome == PrintOutcome::Printed) return {};

  const QString on = printed.printer.isEmpty() ? QString() : QStringLiteral(" auf ") + printed.printer;
  // Both texts go in with one arg call, so a "%2" within a printer's name stays as it is.
  const QString notPrinted = printed.outcome == PrintOutcome::NoPrinter
                                 ? QStringLiteral("Es ist kein Drucker da.")
                                 : QStringLiteral("Das Drucken%1 hat nicht geklappt (%2).")
                                       .arg(on, printFailureReason(printed.outcome, options.timeoutMs));
  const QString notSaved = notPrinted + QStringLiteral(" Das Ergebnis konnte auch nicht gespeichert werden: ");

  QString error;
  const QByteArray folder = documentsFolder(options.dirs ? *options.dirs : UserDirs::fromProcess(), &error);
  if (folder.isEmpty()) return notSaved + error + QLatin1Char('.');
  // The PDF is finished in memory first, so a failed drawing never touches the folder.
  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  if (!writePdf(pdf, recording, pixels, title, &error)) return notSaved + error + QLatin1Char('.');
  const QDateTime when = options.when.isValid() ? options.when : QDateTime::currentDateTime();
  const QByteArray path = saveNewFile(folder, resultBaseName(when), QStringLiteral("pdf"), pdf.data(), &error);
  if (path.isEmpty()) return notSaved + error + QLatin1Char('.');
  // The path on a line of its own: the message box wraps long lines at any slash.
  return notPrinted + QStringLiteral(" Das Ergebnis steht jetzt als PDF in:\n") + displayPath(path);
}

}  // namespace zelmora
