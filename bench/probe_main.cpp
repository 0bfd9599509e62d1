// zelmora-probe: the program `zelmora` with an instrument for the benchmarks. It records how late
// each timer wake-up runs against its due tick; on SIGUSR1 it writes those delays (ms, one a
// line) to the file given by --late-file and starts a new record. The shipped program has none
// of this.
#include <QObject>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/desktop/run_program.h"
#include "front/desktop/qt_host.h"

namespace {

int signalPipe[2] = {-1, -1};

void onSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const auto n = ::write(signalPipe[1], &byte, 1);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zelmora;

  std::string lateFile;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--late-file") == 0) lateFile = argv[i + 1];
  }
  std::vector<double> late;
  late.reserve(1 << 16);
  std::unique_ptr<QSocketNotifier> dumper;
  return runProgram(argc, argv, [&](QtHost& host) {
    host.setTickObserver([&late](double ms) { late.push_back(ms); });
    // The record is written from the event loop, never from the signal handler.
    if (lateFile.empty() || ::pipe(signalPipe) != 0) return;
    std::signal(SIGUSR1, onSignal);
    dumper = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(dumper.get(), &QSocketNotifier::activated, [&] {
      char buffer[16];
      [[maybe_unused]] const auto n = ::read(signalPipe[0], buffer, sizeof buffer);
      const std::string tmp = lateFile + ".part";
      if (std::FILE* f = std::fopen(tmp.c_str(), "w")) {
        for (double ms : late) std::fprintf(f, "%.4f\n", ms);
        std::fclose(f);
        std::rename(tmp.c_str(), lateFile.c_str());
      }
      late.clear();
    });
  });
}
