#pragma once
// Printing a window as it looks now: on the default printer, without a dialog, at its true size
// (15 twips per pixel, 1440 twips to the inch), top-left of the printable page. When no printer
// takes the job the same page goes into a PDF in the documents folder instead.
#include <QByteArray>
#include <QDateTime>
#include <QPicture>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>

#include "front/desktop/print/cups_print.h"
#include "front/desktop/print/documents_folder.h"
#include "front/desktop/print/result_file.h"

class QIODevice;
class QPageLayout;
class QPageSize;
class QPainter;
class QWidget;

namespace zelmora {

inline constexpr double kTwipsPerInch = 1440.0;

// What a window of `pixels` measures on paper, in inches.
QSizeF printedSizeInches(QSize pixels);

// How far to scale the window's pixels on a device of `deviceDpi` (dots per inch across and
// down) so that it prints at its true size; smaller, keeping its proportions, only where the
// printable area `printable` (device dots) cannot hold it.
QSizeF sheetScale(QSize pixels, QSizeF deviceDpi, QSize printable);

// The window and its child widgets as drawing commands: text stays text, pictures stay pictures.
QPicture recordWindow(QWidget& window);

// Plays a recording of a window of `pixels` at the painter's origin at its true size.
void playAtTrueSize(QPainter& painter, const QPicture& recording, QSize pixels);

// "Zelmora-Ergebnis-2026-12-13_15-40-12"
QString resultBaseName(const QDateTime& when);

// Writes the recording as a one-page PDF (text as text) onto `out`.
bool writePdf(QIODevice& out, const QPicture& recording, QSize pixels, const QString& title, QString* error);

// The paper of the user's region: Letter where they measure in inches, else A4.
QPageSize localPaper();

// Draws the recording on one page of `page` as a PDF onto `out`, text as text, at the
// resolution Qt prints with: the printer's page and the saved file alike.
bool drawPdf(QIODevice& out, const QPicture& recording, QSize pixels, const QString& title, const QPageLayout& page);

struct PrintOptions {
  int timeoutMs = 10000;                       // the longest wait for the printer before the PDF takes over
  std::optional<UserDirs> dirs;                // where the documents folder is; nothing: this user's
  QDateTime when;                              // the PDF's time stamp; invalid: now
  std::function<void(JobStage)> stageReached;  // tests only: told as a print job goes on
};

// Prints the window on the default printer without a dialog; where that cannot be done, saves
// the page as a PDF in the documents folder. The busy pointer shows meanwhile. Returns what the
// player must be told: nothing after a print, else why not and where the PDF is, or why there
// is none.
QString printOrSave(QWidget& window, const PrintOptions& options = {});

}  // namespace zelmora
