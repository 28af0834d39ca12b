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

}  // namespace quorvi::bench
