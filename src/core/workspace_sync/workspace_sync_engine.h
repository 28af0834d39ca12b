#pragma once

#include "core/workspace_sync/workspace_sync_types.h"

#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QSettings;

namespace quorvi {

class WorkspaceOutboxDao;
class WorkspaceServerRevisionDao;
class WorkspaceSessionService;
class WorkspaceSyncAdapterBase;
class WorkspaceTableRemoteDataSource;

/// Who started a run: a manual one (the teacher asked for fresh data) also
/// tries the pulled rows that were set aside again.
enum class WorkspaceSyncRun { automatic, manual };

/// Drains the outbox of one table into its remote table, then pulls the
/// remote rows changed since the table's cursor. Single flight: a call
/// while a run is under way returns at once. Every remote call is bounded
/// in time, so a hung request cannot keep the engine running.
class WorkspaceSyncEngine : public QObject {
  Q_OBJECT
public:
  struct Dependencies {
    WorkspaceSyncAdapterBase* adapter = nullptr;
    WorkspaceOutboxDao* outbox = nullptr;
    QSettings* settings = nullptr;
    WorkspaceTableRemoteDataSource* remote = nullptr;
    const WorkspaceSessionService* session = nullptr;
    /// With a conditional-push adapter: conditional pushes.
    WorkspaceServerRevisionDao* revisions = nullptr;
    /// Called with each pulled row after it was applied.
    std::function<void(const RemoteRow&)> onRemoteRowApplied;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTimeUtc(); };
    /// The limit of each push request.
    std::chrono::milliseconds requestLimit = std::chrono::seconds(15);
    /// The limit of a whole pull (its pages are bounded one by one by the
    /// remote source's client).
    std::chrono::milliseconds pullLimit = std::chrono::seconds(120);
  };

  explicit WorkspaceSyncEngine(Dependencies dependencies, QObject* parent = nullptr);
  ~WorkspaceSyncEngine() override;

  /// Push, then pull. Never fails; a failure ends the run and is logged.
  /// A manual call while a run is under way returns at once too, and the
  /// rows set aside are tried by that run's pull or the next one. A pulled
  /// row without a text id or updated_at is set aside at once.
  /// A pulled row that cannot be applied holds the cursor below it; from
  /// its third failure it is set aside (kept locally with its error) and
  /// the cursor moves on. A row waiting for a record not here yet is kept
  /// aside too and tried again on every run.
  [[nodiscard]] QFuture<void> syncNow(WorkspaceSyncRun kind = WorkspaceSyncRun::automatic);
  [[nodiscard]] bool isRunning() const { return running_; }
  /// The next pull (the one under way, if it has not begun) tries the rows
  /// set aside again, as a manual run does.
  void retrySetAsideAtNextPull() { manualWanted_ = true; }

  /// Outbox rows of the table after the last run.
  [[nodiscard]] int pendingCount() const { return pendingCount_; }
  /// Of those, the rows with 8 or more failed attempts.
  [[nodiscard]] int failedCount() const { return failedCount_; }
  [[nodiscard]] bool pushesConditionally() const { return conditional_; }
  /// Pulled rows of the table this device could not apply (counted or set
  /// aside), after the last run.
  [[nodiscard]] int pullFailedCount() const { return pullFailedCount_; }
  /// Why the last run's pull failed or what the latest row that could not
  /// be applied failed with; empty when nothing failed.
  [[nodiscard]] QString pullError() const { return pullError_; }

  /// The wait after `failures` failed attempts of a row: none for the first
  /// two, then 30 s doubling, at most 3600 s.
  [[nodiscard]] static std::optional<std::chrono::seconds> backOffAfter(qint64 failures);
  /// The settings key of a table's cursor in one workspace.
  [[nodiscard]] static QString cursorKey(const QString& table, const QString& workspaceId);

Q_SIGNALS:
  void pendingCountChanged(int count);
  void failedCountChanged(int count);
  void pullFailedCountChanged(int count);

private:
  struct Run;
  void pushNext(const std::shared_ptr<Run>& run);
  void pushRow(const std::shared_ptr<Run>& run);
  void rowPushed(const std::shared_ptr<Run>& run, bool succeeded, const RemoteRow& expectedLocal);
  void rowFailed(const std::shared_ptr<Run>& run, const std::exception_ptr& error);
  void pushConditionally(const std::shared_ptr<Run>& run, const RemoteRow& payload);
  void mergeOnto(const std::shared_ptr<Run>& run, const RemoteRow& payload, const RemoteRow& remote);
  bool takeRemote(const RemoteRow& remote);
  void pull(const std::shared_ptr<Run>& run);
  void endRun(const std::shared_ptr<Run>& run, const std::exception_ptr& error);
  void refreshCounters();
  void log(const QString& message) const;
  [[nodiscard]] QString table() const;

  /// Applies one pulled row in its own savepoint; the error text when it
  /// could not be applied, and whether it only waits for another record.
  struct ApplyOutcome {
    bool applied = false;
    bool waits = false;
    QString error;
  };
  ApplyOutcome applyPulledRow(const RemoteRow& row, const QString& id, const QString& stamp);
  void refreshPullState(const QString& workspaceId, const std::exception_ptr& pullFailure);

  Dependencies deps_;
  bool conditional_ = false;
  int pullFailedCount_ = 0;
  QString pullError_;
  bool running_ = false;
  /// A manual run was asked for while another was under way.
  bool manualWanted_ = false;
  int pendingCount_ = 0;
  int failedCount_ = 0;
  /// Outbox row id to the earliest time it may be pushed again.
  QHash<QString, QDateTime> backOff_;
};

}  // namespace quorvi
