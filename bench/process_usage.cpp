/*
 * Reads a process's counters from text files under /proc. snapshot takes the CPU time of the whole
 * process, then walks its threads to add up run time and note their sleeps. wakeupsBetween
 * subtracts two snapshots, which the caller keeps and passes earlier one first.
 */
#include "bench/process_usage.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace zelmora::bench {

namespace {

std::string proc(pid_t pid) { return "/proc/" + std::to_string(pid); }

// utime + stime (fields 14 and 15 of /proc/PID/stat), read after the command name, which may
// hold spaces and parentheses.
std::optional<double> cpuSeconds(pid_t pid) {
  std::ifstream in(proc(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return std::nullopt;
  const auto close = line.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(close + 1));
  std::string field;
  long long ticks = 0;
  // The text after the parenthesis starts at field 3, so n follows the kernel's numbering. Fields
  // 14 and 15 of 200 and 50, at 100 ticks a second, give 2.5 s.
  for (int n = 3; n <= 15 && fields >> field; ++n) {
    if (n >= 14) ticks += std::stoll(field);
  }
  if (!fields) return std::nullopt;
  return static_cast<double>(ticks) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

}  // namespace

std::optional<ProcessSnapshot> snapshot(pid_t pid) {
  const auto cpu = cpuSeconds(pid);
  if (!cpu) return std::nullopt;
  ProcessSnapshot s;
  s.cpuSeconds = *cpu;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator(proc(pid) + "/task", error)) {
    const long tid = std::stol(task.path().filename().string());
    std::ifstream schedstat(task.path() / "schedstat");
    double runNs = 0;
    // A thread that ended after the listing has no file to read and adds nothing.
    if (schedstat >> runNs) s.runMs += runNs / 1e6;
    std::ifstream status(task.path() / "status");
    std::string key;
    long value = 0;
    while (status >> key) {
      if (key == "voluntary_ctxt_switches:" && status >> value) s.wakeups[tid] = value;
      // Drops the rest of the line, so that the next key is a line's first word.
      status.ignore(4096, '\n');
    }
  }
  if (error) return std::nullopt;
  return s;
}

std::optional<double> peakMemoryMib(pid_t pid) {
  std::ifstream status(proc(pid) + "/status");
  std::string key;
  double kib = 0;
  while (status >> key) {
    if (key == "VmHWM:" && status >> kib) return kib / 1024;
    status.ignore(4096, '\n');
  }
  return std::nullopt;
}

long wakeupsBetween(const ProcessSnapshot& before, const ProcessSnapshot& after) {
  long sum = 0;
  for (const auto& [tid, count] : after.wakeups) {
    // With 10: 5 and 11: 7 before, 10: 9 and 12: 3 after, only thread 10 counts and the sum is 4.
    if (const auto was = before.wakeups.find(tid); was != before.wakeups.end()) sum += count - was->second;
  }
  return sum;
}

}  // namespace zelmora::bench
