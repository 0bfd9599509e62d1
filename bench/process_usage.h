// What the kernel counts for a running process, from /proc: its CPU time, its threads' run
// time and wake-ups, its peak memory.
#pragma once

#include <map>
#include <optional>
#include <sys/types.h>

namespace zelmora::bench {

struct ProcessSnapshot {
  double cpuSeconds = 0;         // user and system time of all its threads, in clock ticks' steps
  double runMs = 0;              // the scheduler's exact run time of the live threads
  std::map<long, long> wakeups;  // voluntary context switches (each a sleep) by thread id
};

// Nothing when the process is gone or /proc cannot be read.
std::optional<ProcessSnapshot> snapshot(pid_t pid);
// The process's peak resident memory (VmHWM) in MiB.
std::optional<double> peakMemoryMib(pid_t pid);
// The wake-ups between two snapshots of the threads that lived through both.
long wakeupsBetween(const ProcessSnapshot& before, const ProcessSnapshot& after);

}  // namespace zelmora::bench
