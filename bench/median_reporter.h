#pragma once

// The console reporter of the benchmarks that also keeps each benchmark's
// median, so a program can print it against its target after the run.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace quorvi::bench {

class MedianReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs)
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        medians[run.run_name.function_name] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> medians;  // in each benchmark's own unit
};

}  // namespace quorvi::bench
