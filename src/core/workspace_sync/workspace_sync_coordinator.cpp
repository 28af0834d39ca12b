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
  auto step = std::make_shared<std::function<void()>>();
  *step = [this, run, step, kind] {
    if (run->next >= engines_.size()) {
      run->promise.finish();
      *step = nullptr;  // breaks the cycle
      return;
    }
    WorkspaceSyncEngine* engine = engines_[run->next++];
    onFinished(engine->syncNow(kind), this, [step](const QFuture<void>&) {
      if (*step) (*step)();
    });
  };
  (*step)();
  return done;
}

}  // namespace quorvi
