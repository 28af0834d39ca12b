/*
 * Ends the application in a fixed order while Qt still exists: close the container, drain the
 * worker pools, release pending waits, run the end steps. Pools and steps register beforehand
 * through drainAtShutdown() and atApplicationEnd(), which also arm a post routine, so a process
 * that skips shutDownApplication() still gets the drain and the steps when the application object
 * is destroyed. The pool list has a mutex; the step list and the waits' owner belong to the app
 * thread.
 */
#include "core/di/app_shutdown.h"

#include "core/di/async_support.h"
#include "core/di/injection_container.h"
#include "core/utils/log.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QThreadPool>

#include <atomic>
#include <mutex>
#include <vector>

namespace quorvi {

namespace {

struct ShutdownPools {
  std::mutex mutex;
  std::vector<QThreadPool*> pools;
  bool postRoutineAdded = false;
};

ShutdownPools& shutdownPools() {
  static ShutdownPools pools;
  return pools;
}

std::atomic<bool>& drainingFlag() {
  static std::atomic<bool> draining = false;
  return draining;
}

bool& shutDownFlag() {
  static bool done = false;
  return done;
}

std::vector<std::function<void()>>& endSteps() {
  static std::vector<std::function<void()>> steps;
  return steps;
}

// The last step added runs first: A, then B added gives B, then A.
void runEndSteps() {
  // A step may add another: taken out before each runs.
  while (!endSteps().empty()) {
    std::function<void()> step = std::move(endSteps().back());
    endSteps().pop_back();
    step();
  }
}

void drainWorkerPoolsAtExit() {
  drainWorkerPools();
  runEndSteps();
}

// The destructor of the application object runs these first, before it
// takes Qt's globals down.
void addPostRoutineOnce(ShutdownPools& s) {
  // Without an application object the flag stays false, so a later registration tries again. The
  // caller holds s.mutex.
  if (!s.postRoutineAdded && QCoreApplication::instance() != nullptr) {
    s.postRoutineAdded = true;
    qAddPostRoutine(drainWorkerPoolsAtExit);
  }
}

// The QPointer turns null when the application deletes the owner as its child, so no dangling
// pointer is handed out.
QPointer<QObject>& pendingWaits() {
  static QPointer<QObject> owner;
  return owner;
}

}  // namespace

QObject* pendingWaitsOwner() {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr || !isOnAppThread()) return nullptr;
  QPointer<QObject>& owner = pendingWaits();
  if (owner.isNull()) {
    owner = new QObject(app);
    owner->setObjectName(QStringLiteral("QuorviPendingWaits"));
  }
  return owner.data();
}

void drainAtShutdown(QThreadPool& pool) {
  ShutdownPools& s = shutdownPools();
  const std::lock_guard lock(s.mutex);
  for (QThreadPool* known : s.pools) {
    if (known == &pool) return;
  }
  s.pools.push_back(&pool);
  addPostRoutineOnce(s);
}

void atApplicationEnd(std::function<void()> step) {
  if (!step || !isOnAppThread()) return;
  endSteps().push_back(std::move(step));
  ShutdownPools& s = shutdownPools();
  const std::lock_guard lock(s.mutex);
  addPostRoutineOnce(s);
}

bool workerPoolsDraining() { return drainingFlag().load(std::memory_order_relaxed); }

void drainWorkerPools(std::chrono::milliseconds limit) {
  // Set before the waits, so running tasks that poll workerPoolsDraining() can give up in time.
  drainingFlag() = true;
  std::vector<QThreadPool*> pools;
  {
    ShutdownPools& s = shutdownPools();
    const std::lock_guard lock(s.mutex);
    // Copied, so the lock is not held during the waits and a task that registers a pool meanwhile
    // is not blocked.
    pools = s.pools;
  }
  for (QThreadPool* pool : pools) {
    pool->clear();
    // The limit counts per pool: two registered pools and Qt's own can take 30 s at the default 10
    // s.
    if (!pool->waitForDone(static_cast<int>(limit.count()))) {
      logEvent(u"Shutdown", {{u"event", QStringLiteral("pool_still_busy")}, {u"pool", pool->objectName()}});
    }
  }
  // Qt's own pool (the raster engine's split fills, image conversions):
  // its tasks are Qt's, so none is dropped, but its threads end here too.
  if (!QThreadPool::globalInstance()->waitForDone(static_cast<int>(limit.count()))) {
    logEvent(u"Shutdown", {{u"event", QStringLiteral("pool_still_busy")}, {u"pool", QStringLiteral("global")}});
  }
}

void shutDownApplication(std::chrono::milliseconds limit) {
  if (shutDownFlag()) return;
  // Set before the wait below, which processes events: a handler that calls this function again
  // returns at once.
  shutDownFlag() = true;
  QElapsedTimer timer;
  timer.start();
  if (QCoreApplication::instance() != nullptr && isOnAppThread()) {
    try {
      waitWithEvents(withTimeLimit(resetDependencies(), limit));
    } catch (...) {
      logEvent(u"Shutdown", {{u"event", QStringLiteral("container_not_closed")},
                             {u"error", errorText(std::current_exception())}});
    }
  }
  // Uses its own default limit per pool; `limit` covers only the closing of the container.
  drainWorkerPools();
  // Waits still pending now never end: what they hold goes while Qt exists.
  if (isOnAppThread()) {
    delete pendingWaits().data();
    runEndSteps();
  }
  logEvent(u"Shutdown", {{u"event", QStringLiteral("done")}, {u"ms", QString::number(timer.elapsed())}});
}

bool applicationShutDown() { return shutDownFlag(); }

}  // namespace quorvi
