#pragma once

#include <QFuture>
#include <QList>
#include <QObject>

namespace quorvi {

class WorkspaceSyncEngine;
enum class WorkspaceSyncRun;

/// Runs several engines strictly one after another, in list order.
class WorkspaceSyncCoordinator : public QObject {
  Q_OBJECT
public:
  explicit WorkspaceSyncCoordinator(QList<WorkspaceSyncEngine*> engines, QObject* parent = nullptr);

  /// Each engine's syncNow, each awaited before the next. Never fails.
  [[nodiscard]] QFuture<void> syncNow();
  /// The same, as a run of the given kind (a manual run also retries the
  /// rows set aside).
  [[nodiscard]] QFuture<void> syncNow(WorkspaceSyncRun kind);
  [[nodiscard]] const QList<WorkspaceSyncEngine*>& engines() const { return engines_; }

private:
  QList<WorkspaceSyncEngine*> engines_;
};

}  // namespace quorvi
