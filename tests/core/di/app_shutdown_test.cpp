#include "core/di/app_shutdown.h"

#include "core/di/async_support.h"
#include "core/startup/delay_scheduler.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QThreadPool>
#include <QThreadStorage>

#include <atomic>
#include <latch>
#include <mutex>
#include <set>
#include <chrono>
#include <thread>

namespace quorvi {
namespace {

// The worker threads that painted, and those of them that have finished
// (their thread storage released).
struct ShutdownTestThreads {
  std::mutex mutex;
  std::set<std::thread::id> painted;
  std::set<std::thread::id> ended;
};
ShutdownTestThreads& shutdownTestThreads() {
  static ShutdownTestThreads threads;
  return threads;
}
struct ShutdownTestThreadMark {
  ShutdownTestThreadMark() {
    const std::lock_guard lock(shutdownTestThreads().mutex);
    shutdownTestThreads().painted.insert(std::this_thread::get_id());
  }
  ~ShutdownTestThreadMark() {
    const std::lock_guard lock(shutdownTestThreads().mutex);
    shutdownTestThreads().ended.insert(std::this_thread::get_id());
  }
};

// Paints text, as the card sheets and certificates do on a worker: the
// thread then holds font engines of its own until it ends.
void shutdownTestPaintText() {
  // Kept as Qt keeps its font caches: released as the thread finishes.
  static QThreadStorage<ShutdownTestThreadMark*> mark;
  if (!mark.hasLocalData()) mark.setLocalData(new ShutdownTestThreadMark);
  QImage image(120, 40, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(QFont(QStringLiteral("Noto Sans Arabic"), 12));
  painter.drawText(image.rect(), QStringLiteral("مرحبا Quorvi"));
}

// The application's end leaves no worker thread behind for the exit
// handlers: queued work is dropped, running work is waited for, and every
// thread of the pools has ended (its font engines released) before the
// application object goes.
TEST(AppShutdownTest, DrainingDropsQueuedWorkWaitsForRunningWorkAndEndsEveryThread) {
  // Pools given to the end live as long as the process.
  static QThreadPool pool;
  pool.setMaxThreadCount(1);
  drainAtShutdown(pool);
  std::atomic<bool> release{false};
  std::atomic<bool> ranFirst{false};
  std::atomic<int> ranQueued{0};
  pool.start([&] {
    shutdownTestPaintText();
    release.wait(false);
    ranFirst = true;
  });
  // Each queued task carries a mark whose end says it was dropped.
  auto dropped = std::make_shared<std::atomic<int>>(0);
  struct DroppedMark {
    std::shared_ptr<std::atomic<int>> count;
    ~DroppedMark() {
      count->fetch_add(1);
      count->notify_all();
    }
  };
  for (int i = 0; i < 4; ++i) {
    pool.start([&ranQueued, mark = std::make_shared<DroppedMark>(dropped)] { ranQueued.fetch_add(1); });
  }
  // A dropped task of ours leaves its future cancelled, not waiting forever.
  const QFuture<int> droppedResult =
      runOnPool(pool, [&ranQueued, mark = std::make_shared<DroppedMark>(dropped)] { return ranQueued.fetch_add(1); });
  // And the app's own pool, whose thread painted text and now idles.
  // (Polled: waitForFinished() may run a task not yet started itself.)
  const QFuture<void> painted = runOnWorkerThread([] { shutdownTestPaintText(); });
  EXPECT_TRUE(QTest::qWaitFor([&] { return painted.isFinished(); }, 10000)) << "the app's pool never painted";

  // The running task ends only once the draining has dropped the queue, so
  // the draining waits for it.
  std::thread releaser([&] {
    for (int seen = dropped->load(); seen < 5; seen = dropped->load()) dropped->wait(seen);
    release = true;
    release.notify_all();
  });
  drainWorkerPools();
  releaser.join();

  EXPECT_TRUE(ranFirst.load());
  EXPECT_EQ(ranQueued.load(), 0);
  EXPECT_TRUE(droppedResult.isFinished());
  EXPECT_TRUE(droppedResult.isCanceled());
  EXPECT_EQ(pool.activeThreadCount(), 0);
  // Every thread that painted has ended, none idles on.
  {
    const std::lock_guard lock(shutdownTestThreads().mutex);
    EXPECT_EQ(shutdownTestThreads().painted.size(), 2u);
    EXPECT_EQ(shutdownTestThreads().ended, shutdownTestThreads().painted);
  }
  // The pools still take work afterwards (a test process goes on).
  const QFuture<int> later = runOnWorkerThread([] { return 7; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return later.isFinished(); }, 10000)) << "the pool took no work after the end";
  EXPECT_EQ(later.result(), 7);
}

// Waits that never end (a future nobody fills, a delay longer than the run)
// let go of what they hold at the end, while Qt still exists; before, their
// timers and watchers had no parent and kept it past the exit.
// A long task that looks at workerPoolsDraining() between its parts ends as
// the draining begins, rather than outliving the wait for it.
TEST(AppShutdownTest, ALongTaskThatChecksTheDrainEndsWhenTheDrainBegins) {
  std::latch started(1);
  std::atomic<bool> sawDrain{false};
  const QFuture<void> task = runOnWorkerThread([&] {
    started.count_down();
    // Its parts: each ends by asking whether the pools drain.
    while (!workerPoolsDraining()) std::this_thread::yield();
    sawDrain = true;
  });
  started.wait();
  drainWorkerPools(std::chrono::seconds(60));
  EXPECT_TRUE(sawDrain.load());
  EXPECT_TRUE(task.isFinished());
  EXPECT_TRUE(workerPoolsDraining());
}

TEST(AppShutdownTest, TheEndRunsOnceAndReleasesWhatPendingWaitsHold) {
  EXPECT_FALSE(applicationShutDown());
  QPromise<void> never;
  never.start();
  auto heldByWatcher = std::make_shared<int>(1);
  auto heldByDelay = std::make_shared<int>(2);
  auto heldByLimit = std::make_shared<int>(3);
  const std::weak_ptr<int> watched = heldByWatcher, delayed = heldByDelay, limited = heldByLimit;
  whenFinished(never.future(), [held = std::move(heldByWatcher)](const QFuture<void>&) {});
  const Subscription delay = qtDelayScheduler()(std::chrono::hours(1), [held = std::move(heldByDelay)] {});
  const QFuture<void> limit = withTimeLimit(never.future(), std::chrono::hours(1));
  whenFinished(limit, [held = std::move(heldByLimit)](const QFuture<void>&) {});
  EXPECT_FALSE(watched.expired());
  EXPECT_FALSE(delayed.expired());

  shutDownApplication(std::chrono::seconds(5));
  EXPECT_TRUE(applicationShutDown());
  EXPECT_TRUE(watched.expired());
  EXPECT_TRUE(delayed.expired());
  EXPECT_TRUE(limited.expired());
  shutDownApplication(std::chrono::seconds(5));
  EXPECT_TRUE(applicationShutDown());
}

}  // namespace
}  // namespace quorvi
