#pragma once

// Process-wide values shared by the container's files; not for other areas.

#include "core/di/injection_container.h"

#include <QFuture>
#include <QPromise>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace quorvi::di_detail {

/// The maintenance's wait before its repairs; released early by closing.
struct DeferredGate {
  QPromise<void> promise;
  bool done = false;
  void release() {
    if (done) return;
    done = true;
    promise.finish();
  }
};

struct MaintenanceRun {
  quint64 id = 0;
  QString uid;
  QFuture<void> future;
};

struct ContainerState {
  std::optional<QString> liveAccountUid;
  std::optional<QFuture<void>> userScopeTransition;
  /// Runs in progress, at most one per account.
  std::vector<MaintenanceRun> maintenance;
  quint64 nextRunId = 1;
  std::shared_ptr<DeferredGate> deferredGate;
  AccountScopeTimings timings;
};

[[nodiscard]] ContainerState& state();

/// One diagnostic line, as given.
void logLine(const QString& line);

/// A duration as hours, minutes and seconds with six decimals ("0:00:05.000000").
[[nodiscard]] QString durationText(std::chrono::milliseconds duration);

}  // namespace quorvi::di_detail
