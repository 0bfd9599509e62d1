// zelmora-bench-figures: the statistics of `make bench`, so that bench/run-all only orders the
// runs. Prints `figure NAME VALUE UNIT` lines; says on stderr why a figure is left out, and
// then exits with status 1.
//   zelmora-bench-figures median NAME UNIT < SAMPLES       the middle of the samples
//   zelmora-bench-figures p99 NAME UNIT < SAMPLES          the nearest-rank 99th percentile
//   zelmora-bench-figures usage SECONDS (WHAT NAME PID)...  a process watched for SECONDS:
//     WHAT is cpu (per cent of one core), wakeups (per second) or rss (peak MiB at the end)
// SAMPLES are numbers, one a line.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/process_usage.h"
#include "bench/stats.h"

namespace {

using namespace zelmora::bench;

int usage() {
  std::fputs(
      "usage: zelmora-bench-figures (median | p99) NAME UNIT < SAMPLES\n"
      "       zelmora-bench-figures usage SECONDS (cpu | wakeups | rss NAME PID)...\n",
      stderr);
  return 2;
}

std::optional<double> number(const std::string& text) {
  try {
    std::size_t used = 0;
    const double value = std::stod(text, &used);
    if (used == text.size()) return value;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

void figure(const std::string& name, const char* format, double value, const std::string& unit) {
  std::printf("figure %s ", name.c_str());
  std::printf(format, value);
  std::printf(" %s\n", unit.c_str());
}

int order(std::string_view statistic, const std::string& name, const std::string& unit) {
  std::vector<double> samples;
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line.empty()) continue;
    const auto value = number(line);
    if (!value) {
      std::fprintf(stderr, "bench: %s: '%s' is no sample\n", name.c_str(), line.c_str());
      return 1;
    }
    samples.push_back(*value);
  }
  if (samples.empty()) {
    std::fprintf(stderr, "bench: %s: no samples\n", name.c_str());
    return 1;
  }
  figure(name, "%.6g", statistic == "median" ? median(samples) : percentile(samples, 0.99), unit);
  return 0;
}

struct Watched {
  std::string what, name;
  pid_t pid;
  std::optional<ProcessSnapshot> before, after;
};

int watch(double seconds, std::vector<Watched> watched) {
  for (auto& w : watched) w.before = snapshot(w.pid);
  const auto started = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  int status = 0;
  for (auto& w : watched) {
    w.after = snapshot(w.pid);
    if (!w.before || !w.after) {
      std::fprintf(stderr, "bench: %s: process %d is gone\n", w.name.c_str(), static_cast<int>(w.pid));
      status = 1;
    } else if (w.what == "cpu") {
      std::fprintf(stderr, "bench: %s: %.1f ms run time in %.1f s (scheduler)\n", w.name.c_str(),
                   w.after->runMs - w.before->runMs, elapsed);
      figure(w.name, "%.2f", (w.after->cpuSeconds - w.before->cpuSeconds) / elapsed * 100, "%");
    } else if (w.what == "wakeups") {
      figure(w.name, "%.1f", static_cast<double>(wakeupsBetween(*w.before, *w.after)) / elapsed, "/s");
    } else if (const auto mib = peakMemoryMib(w.pid)) {
      figure(w.name, "%.1f", *mib, "MiB");
    } else {
      std::fprintf(stderr, "bench: %s: no peak memory for process %d\n", w.name.c_str(), static_cast<int>(w.pid));
      status = 1;
    }
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && (args[0] == "median" || args[0] == "p99")) return order(args[0], args[1], args[2]);
  if (args.size() < 5 || args[0] != "usage" || (args.size() - 2) % 3 != 0) return usage();
  const auto seconds = number(args[1]);
  if (!seconds || *seconds < 0) return usage();
  std::vector<Watched> watched;
  for (std::size_t i = 2; i < args.size(); i += 3) {
    const auto pid = number(args[i + 2]);
    const bool known = args[i] == "cpu" || args[i] == "wakeups" || args[i] == "rss";
    if (!known || !pid || *pid < 1) return usage();
    watched.push_back({args[i], args[i + 1], static_cast<pid_t>(*pid), {}, {}});
  }
  return watch(*seconds, std::move(watched));
}
