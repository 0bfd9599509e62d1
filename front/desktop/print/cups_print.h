#pragma once
// The score sheet on the default printer, through CUPS, with a bounded wait: a job the player is
// told failed never prints.
#include <QPicture>
#include <QSize>
#include <QString>
#include <functional>

namespace zelmora {

enum class PrintOutcome {
  Printed,
  NoPrinter,   // no printer system to reach, or no default printer in it
  Refused,     // the printer system answered no
  TimedOut,    // no answer in time; whatever was handed over is cancelled
  BrokeOff,    // the printer system went away in the middle
  PageFailed,  // the page for the printer could not be drawn
};

struct PrintResult {
  PrintOutcome outcome = PrintOutcome::NoPrinter;
  QString printer;  // the default printer's name, where it came that far
};

// Points of a job on its way, told to a test that stops the printer system there.
enum class JobStage { Created };

struct PrintAttempt {
  int timeoutMs = 10000;
  // Called on the printing thread as the job reaches each stage; tests only.
  std::function<void(JobStage)> stageReached;
};

// Sends the recording, as a PDF on the printer's paper, to the default printer and waits at most
// `timeoutMs` for the printer system to take it (not for the paper). The job is held until it is
// whole and released only then: on a time-out or any failure it is cancelled, and whatever was
// written before the connection is dropped can no longer print. Each call starts afresh. The wait
// keeps the windows painted but takes no input. Must be called on the GUI thread.
PrintResult printOnDefaultPrinter(const QPicture& recording, QSize pixels, const QString& title,
                                  const PrintAttempt& attempt);

}  // namespace zelmora
