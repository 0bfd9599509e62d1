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
#include <memory>

class QFile;
class QIODevice;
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

// A new file `base.suffix`, else `base-2.suffix`, `base-3.suffix` … in `folder`, opened for
// writing. An existing file is never opened: the open itself refuses it, so a file made by
// someone else meanwhile is skipped too. nullptr with `error` set when no file could be made.
std::unique_ptr<QFile> createNewFile(const QString& folder, const QString& base,
                                     const QString& suffix, QString* error);

// Writes the recording as a one-page PDF (text as text) onto `out`.
bool writePdf(QIODevice& out, const QPicture& recording, QSize pixels, const QString& title,
              QString* error);

// The user's documents folder, made if missing; empty with `error` set when it cannot be.
QString documentsFolder(QString* error);

enum class PrintOutcome { Printed, NoPrinter, Failed };

struct PrintResult {
  PrintOutcome outcome = PrintOutcome::Failed;
  QString printer;  // the default printer's name, where there is one
  QString reason;   // why it failed
};

// Sends the recording to the default printer and waits at most `timeoutMs` for the job to be
// handed over (not for the paper). The wait keeps the windows painted but takes no input. Must
// be called on the GUI thread.
PrintResult printOnDefaultPrinter(const QPicture& recording, QSize pixels, const QString& title,
                                  int timeoutMs);

struct PrintOptions {
  int timeoutMs = 20000;
  QString folder;         // where the PDF goes; empty: the documents folder
  QDateTime when;         // its time stamp; invalid: now
};

// Prints the window; where that cannot be done, saves the page as a PDF. Returns what the player
// must be told: nothing after a print, else where the PDF is or why there is none.
QString printOrSave(QWidget& window, const PrintOptions& options = {});

}  // namespace zelmora
