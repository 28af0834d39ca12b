#pragma once

#include <cstdlib>

namespace quorvi::bench {

/// How many times a measured run repeats: `wanted`, unless
/// QUORVI_BENCH_REPETITIONS asks for another count. The test run sets it to
/// 1: there a benchmark only shows that it still runs.
inline int repetitions(int wanted) {
  if (const char* value = std::getenv("QUORVI_BENCH_REPETITIONS")) {
    const int n = std::atoi(value);
    if (n > 0) return n;
  }
  return wanted;
}

/// Whether this run only shows that the benchmark still runs: the test run
/// sets QUORVI_BENCH_SMALL=1, and its figures are not read.
inline bool smallRun() {
  const char* value = std::getenv("QUORVI_BENCH_SMALL");
  return value != nullptr && value[0] != '\0' && value[0] != '0';
}

/// A size of what a benchmark builds or measures: `measured` in a measured
/// run, `small` in the test run, where building the measured account would
/// be most of the run's time and prove nothing more.
inline int sized(int measured, int small) { return smallRun() ? small : measured; }

}  // namespace quorvi::bench
