#include "core/workspace_sync/workspace_sync_coordinator.h"

#include "core/platform/future_support.h"
#include "core/workspace_sync/workspace_sync_engine.h"

#include <QPromise>

#include <memory>

namespace quorvi {

namespace {

struct CoordinatedSyncRun {
  QPromise<void> promise;
  qsizetype next = 0;
};

}  // namespace

WorkspaceSyncCoordinator::WorkspaceSyncCoordinator(QList<WorkspaceSyncEngine*> engines, QObject* parent)
    : QObject(parent), engines_(std::move(engines)) {}

QFuture<void> WorkspaceSyncCoordinator::syncNow() { return syncNow(WorkspaceSyncRun::automatic); }

QFuture<void> WorkspaceSyncCoordinator::syncNow(WorkspaceSyncRun kind) {
  auto run = std::make_shared<CoordinatedSyncRun>();
  run->promise.start();
  const QFuture<void> done = run->promise.future();
  // The step is owned by the wait for the engine in progress, never by
  // itself: a run whose coordinator goes, or whose engine never finishes,
  // is freed with that wait (its future then reads as cancelled).
  auto step = std::make_shared<std::function<void()>>();
  *step = [this, run, weakStep = std::weak_ptr<std::function<void()>>(step), kind] {
    if (run->next >= engines_.size()) {
      run->promise.finish();
      return;
    }
    WorkspaceSyncEngine* engine = engines_[run->next++];
    onFinished(engine->syncNow(kind), this, [self = weakStep.lock()](const QFuture<void>&) { (*self)(); });
  };
  (*step)();
  return done;
}

}  // namespace quorvi
