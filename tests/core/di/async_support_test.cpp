#include "core/di/async_support.h"

#include "backend_peer.h"
#include "future_test_support.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <stdexcept>

namespace quorvi {
namespace {

using testing::awaitFailure;
using testing::awaitValue;
using testing::holdsException;

bool onUiThread() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

TEST(AsyncSupportTest, WorkRunsOnTheApplicationsPoolAndItsErrorsArriveAsThrown) {
  struct Seen {
    bool appPool = false;
    bool qtPool = false;
    bool ui = false;
  };
  const Seen seen = awaitValue(runOnWorkerThread([] {
    return Seen{appWorkerPool().contains(QThread::currentThread()),
                QThreadPool::globalInstance()->contains(QThread::currentThread()), onUiThread()};
  }));
  EXPECT_TRUE(seen.appPool);
  EXPECT_FALSE(seen.qtPool) << "Qt's global pool is left to Qt";
  EXPECT_FALSE(seen.ui);
  EXPECT_TRUE(holdsException<std::logic_error>(awaitFailure(runOnWorkerThread([]() -> int { throw std::logic_error("bad"); }))));
}

TEST(AsyncSupportTest, ThenOnAppThreadContinuesOnTheUiThreadAndFollowsWhatItStarts) {
  // A value, from a worker's result.
  EXPECT_EQ(awaitValue(thenOnAppThread(runOnWorkerThread([] { return 20; }),
                                       [](const QFuture<int>& done) { return onUiThread() ? done.result() + 1 : -1; })),
            21);
  // A future it starts: the result follows that future, also when it fails.
  EXPECT_EQ(awaitValue(thenOnAppThread(readyFuture(2), [](const QFuture<int>& done) {
              return runOnWorkerThread([n = done.result()] { return n * 10; });
            })),
            20);
  EXPECT_TRUE(holdsException<std::runtime_error>(awaitFailure(thenOnAppThread(readyFuture(), [](const QFuture<void>&) {
    return runOnWorkerThread([] { throw std::runtime_error("inner"); });
  }))));
  // The parent's error reaches the continuation; the continuation's own
  // error fails the result.
  bool sawParentError = false;
  awaitValue(thenOnAppThread(failedFuture(std::make_exception_ptr(std::logic_error("parent"))),
                             [&](const QFuture<void>& done) { sawParentError = futureError(done) != nullptr; }));
  EXPECT_TRUE(sawParentError);
  EXPECT_TRUE(holdsException<std::logic_error>(
      awaitFailure(thenOnAppThread(readyFuture(), [](const QFuture<void>&) -> int { throw std::logic_error("next"); }))));
  // Chained from a worker thread, it still continues on the UI thread,
  // and the worker does not wait for it.
  QFuture<bool> continued = awaitValue(runOnWorkerThread([] {
    return thenOnAppThread(readyFuture(), [](const QFuture<void>&) { return onUiThread(); });
  }));
  EXPECT_TRUE(awaitValue(continued));
}

}  // namespace
}  // namespace quorvi
