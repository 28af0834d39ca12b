#pragma once

// Runs that a time limit ends, started one after another: each must end by
// its limit, never before it.
#include "future_test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <chrono>
#include <exception>
#include <memory>
#include <vector>

namespace quorvi::testing {

struct TimeLimitedRun {
  QElapsedTimer started;
  qint64 endedAfterNs = -1;
  std::exception_ptr error;
};

/// Waits (running events, at most 5 s) until every run has ended, then checks
/// that each ended no earlier than `limit` and failed with a Timeout.
template <class Timeout>
void expectEveryRunEndedByItsLimit(const std::vector<std::shared_ptr<TimeLimitedRun>>& runs,
                                   std::chrono::milliseconds limit) {
  QElapsedTimer waited;
  waited.start();
  const auto allEnded = [&] {
    for (const auto& run : runs)
      if (run->endedAfterNs < 0) return false;
    return true;
  };
  while (!allEnded() && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_GE(runs[i]->endedAfterNs, 0) << "the limit never ended the run";
    EXPECT_GE(runs[i]->endedAfterNs, std::chrono::nanoseconds(limit).count());
    EXPECT_TRUE(holdsException<Timeout>(runs[i]->error));
  }
}

}  // namespace quorvi::testing
