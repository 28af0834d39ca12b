#include "core/workspace_sync/sync_request_limit.h"

#include "backend_peer.h"
#include "future_test_support.h"
#include "time_limited_runs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPromise>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

namespace quorvi {
namespace {

using namespace std::chrono_literals;

// A coarse timer rounds its deadline to a nearby boundary, earlier for some
// start times. Limits started 33 ms apart over half a second cover every
// phase, so one of them always starts where the rounding goes early.
TEST(SyncRequestLimitTest, NeverGivesUpBeforeTheLimitWhateverTheStartTime) {
  constexpr auto kLimit = 1000ms;
  QObject context;
  std::vector<std::unique_ptr<QPromise<int>>> unanswered;
  std::vector<std::shared_ptr<testing::TimeLimitedRun>> runs;
  for (int i = 0; i < 16; ++i) {
    auto& request = unanswered.emplace_back(std::make_unique<QPromise<int>>());
    request->start();
    auto run = std::make_shared<testing::TimeLimitedRun>();
    run->started.start();
    onFinished(withSyncRequestLimit(request->future(), kLimit, &context), &context, [run](const QFuture<int>& done) {
      run->endedAfterNs = run->started.nsecsElapsed();
      run->error = futureException(done);
    });
    runs.push_back(run);
    QThread::msleep(33);
  }
  testing::expectEveryRunEndedByItsLimit<SyncRequestTimeoutException>(runs, kLimit);
  for (auto& request : unanswered) request->finish();
}

}  // namespace
}  // namespace quorvi
