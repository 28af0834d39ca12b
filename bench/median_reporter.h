#pragma once

// The console reporter of the benchmarks that also keeps each benchmark's
// median, so a program can print it against its target after the run.
#include <benchmark/benchmark.h>
#include "bench_repetitions.h"
#include "core/platform/local_time_zone_lookups.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace quorvi::bench {

class MedianReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        medians[run.run_name.function_name] = run.GetAdjustedRealTime();
      // A single repetition has no aggregates: its one run is its median.
      else if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.repetitions <= 1)
        medians.try_emplace(run.run_name.function_name, run.GetAdjustedRealTime());
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> medians;  // in each benchmark's own unit
};

/// A benchmark measured against a target.
struct TargetedBenchmark {
  const char* name;
  void (*run)(benchmark::State&);
  /// Its own target; 0 takes the one given to runAgainstTarget.
  double targetMs = 0;
  /// Iterations counted by the wall clock: for work that waits on other
  /// threads, where this thread's CPU time says nothing.
  bool realTime = false;
};

/// Registers each benchmark in milliseconds with nine repetitions (see
/// `repetitions`), runs
/// them, and prints each median under `title` against `targetMs`.
inline int runAgainstTarget(int argc, char** argv, const char* title, const std::vector<TargetedBenchmark>& runs,
                            double targetMs) {
  // As the app's own start does; without it every date read pays a zone file lookup.
  pinLocalTimeZoneLookups();
  const int repeats = repetitions(9);
  for (const TargetedBenchmark& b : runs) {
    auto* registered = benchmark::RegisterBenchmark(b.name, b.run)
                           ->Unit(benchmark::kMillisecond)
                           ->Repetitions(repeats)
                           ->ReportAggregatesOnly(true);
    if (b.realTime) registered->UseRealTime();
  }
  benchmark::Initialize(&argc, argv);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n%s, median of %d runs:\n", title, repeats);
  for (const TargetedBenchmark& b : runs) {
    const double target = b.targetMs > 0 ? b.targetMs : targetMs;
    if (const auto it = reporter.medians.find(b.name); it != reporter.medians.end())
      std::printf("  %-40s %8.4f ms  (target under %.1f ms)  %s\n", b.name, it->second, target,
                  it->second < target ? "met" : "MISSED");
  }
  benchmark::Shutdown();
  return 0;
}

}  // namespace quorvi::bench
