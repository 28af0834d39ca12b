/*
 * Syncs lessons and their related tables with the workspace backend, one engine per table under a
 * single coordinator. Rows applied during a pull mark their lessons as touched, and once no run is
 * under way and none has failed, each touched lesson goes to the reconcile callback once. Callers
 * of overlapping runs wait together and share one outcome. The changed-field methods serve
 * writers, comparing two versions of a row in the form in which it is sent.
 */
#include "features/sessions/data/workspace_sessions_sync_service_impl.h"

#include "core/platform/future_support.h"
#include "core/workspace_sync/remote_field_diff.h"
#include "core/workspace_sync/workspace_sync_coordinator.h"
#include "core/workspace_sync/workspace_sync_engine.h"
#include "core/workspace_sync/workspace_table_remote_data_source.h"

#include <QDebug>
#include <QPromise>

#include <stdexcept>
#include <utility>

namespace quorvi {

namespace {

// Roster, attendance and follow-up adapters, the attendance payload function and the reconcile
// callback are not required here; the code that uses them tests for them.
void requireSessionsSyncDependencies(const WorkspaceSessionsSyncServiceImpl::Dependencies& deps) {
  if (!deps.db || !deps.outbox || !deps.settings || !deps.session || !deps.revisions || !deps.remoteTable ||
      !deps.scheduleAdapter) {
    throw std::invalid_argument(
        "WorkspaceSessionsSyncServiceImpl needs a database, outbox, settings, session, revisions, remote tables and "
        "the schedule adapter");
  }
}

}  // namespace

// The comma expression checks the dependencies before they are moved. The session adapter is then
// built from deps_, not from the emptied parameter, so deps_ has to be declared before it.
WorkspaceSessionsSyncServiceImpl::WorkspaceSessionsSyncServiceImpl(Dependencies deps)
    : deps_((requireSessionsSyncDependencies(deps), std::move(deps))),
      sessionAdapter_(SessionWorkspaceAdapter::Dependencies{
          .db = deps_.db,
          .settings = deps_.settings,
          .outcomeChanged = [this](const QString& sessionId) { touch(sessionId); },
          .clock = deps_.clock}) {}

WorkspaceSessionsSyncServiceImpl::~WorkspaceSessionsSyncServiceImpl() = default;

// Built at the first run, not with the service: the writers that hold the
// service may exist before the hosted backend does.
void WorkspaceSessionsSyncServiceImpl::ensureEngines() {
  // The coordinator is set last, so it marks a complete setup. If a step below throws, it stays
  // null and the next call starts over.
  if (coordinator_) return;
  // Engines go before remotes because they hold raw pointers to them. Both may hold leftovers from
  // an attempt that threw halfway.
  engines_.clear();
  remotes_.clear();
  addEngine(*deps_.scheduleAdapter, QStringLiteral("workspace_recurring_schedules"), true);
  addEngine(sessionAdapter_, QStringLiteral("workspace_sessions"), true);
  if (deps_.rosterAdapter) addEngine(*deps_.rosterAdapter, QStringLiteral("workspace_session_roster"), false);
  if (deps_.attendanceAdapter) {
    // An attendance row can change what a lesson owes without the lesson row changing, so its
    // lesson is touched too. A row without a session_id touches nothing.
    addEngine(*deps_.attendanceAdapter, QStringLiteral("workspace_attendance"), true, [this](const RemoteRow& row) {
      if (const std::optional<QString> sessionId = remoteRowText(row, "session_id")) touch(*sessionId);
    });
  }
  if (deps_.followUpAdapter) addEngine(*deps_.followUpAdapter, QStringLiteral("workspace_daily_followups"), true);
  // Follows the order of the addEngine calls: schedules first, then lessons, then the optional
  // tables that have an adapter.
  QList<WorkspaceSyncEngine*> order;
  for (const auto& engine : engines_) order.append(engine.get());
  coordinator_ = std::make_unique<WorkspaceSyncCoordinator>(order);
}

void WorkspaceSessionsSyncServiceImpl::addEngine(WorkspaceSyncAdapterBase& adapter, const QString& remoteTable,
                                                 bool withRevisions, std::function<void(const RemoteRow&)> onApplied) {
  // Kept in remotes_ because the engine gets only a raw pointer; this list must keep the table
  // alive as long as the engine.
  remotes_.push_back(deps_.remoteTable(remoteTable));
  if (!remotes_.back()) throw std::invalid_argument("WorkspaceSessionsSyncServiceImpl got no remote table");
  WorkspaceSyncEngine::Dependencies engine;
  engine.adapter = &adapter;
  engine.outbox = deps_.outbox;
  engine.settings = deps_.settings;
  engine.remote = remotes_.back().get();
  engine.session = deps_.session;
  // Left unset for the roster, the one table added without revisions.
  if (withRevisions) engine.revisions = deps_.revisions;
  engine.onRemoteRowApplied = std::move(onApplied);
  engines_.push_back(std::make_unique<WorkspaceSyncEngine>(std::move(engine)));
}

// The set answers the duplicate test and the list keeps first-touched order; the two must change
// together. A lesson row and three attendance rows for the same lesson give one entry.
void WorkspaceSessionsSyncServiceImpl::touch(const QString& sessionId) {
  if (touchedSet_.contains(sessionId)) return;
  touchedSet_.insert(sessionId);
  touched_.append(sessionId);
}

// For callers that do not wait. The future is dropped, and a setup failure has already been logged
// by sync.
void WorkspaceSessionsSyncServiceImpl::syncNow() { (void)sync(); }

void WorkspaceSessionsSyncServiceImpl::retrySetAsideAtNextPull() {
  try {
    ensureEngines();
  } catch (...) {
    // Only logged, as this method has no result to report through. No engine has been asked at
    // this point.
    qDebug().noquote() << QStringLiteral("[WorkspaceSessionsSync] retry not asked: ") +
                              describeException(std::current_exception());
    return;
  }
  for (const auto& engine : engines_) engine->retrySetAsideAtNextPull();
}

QFuture<void> WorkspaceSessionsSyncServiceImpl::sync() {
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  try {
    ensureEngines();
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    qDebug().noquote() << QStringLiteral("[WorkspaceSessionsSync] sync not started: ") + describeException(error);
    promise->setException(error);
    // A failed setup ends this future alone. It was never counted as a run, so callers already
    // waiting are not affected.
    promise->finish();
    return promise->future();
  }
  // The promise and the count are registered before the run starts, so runEnded finds both however
  // soon the run ends.
  waiting_.push_back(promise);
  ++runsUnderWay_;
  onFinished(coordinator_->syncNow(), coordinator_.get(), [this](const QFuture<void>& done) { runEnded(done); });
  return promise->future();
}

// A run that ends while another is under way leaves the touched lessons to
// it: that one may still be pulling rows this run passed by, and a lesson
// is reconciled once, after every engine.
void WorkspaceSessionsSyncServiceImpl::runEnded(const QFuture<void>& done) {
  --runsUnderWay_;
  // Only the first error of overlapping runs is kept. If run A fails and run B then succeeds, both
  // callers receive A's error.
  if (const std::exception_ptr error = futureException(done); error && !failure_) failure_ = error;
  if (runsUnderWay_ > 0) return;
  std::vector<std::shared_ptr<QPromise<void>>> finishing;
  // Emptied before any callback runs, so a sync started from a reconcile waits in a fresh list and
  // is not finished with this batch.
  finishing.swap(waiting_);
  const std::exception_ptr failure = std::exchange(failure_, nullptr);
  // After a failure the lessons stay listed for the next run.
  if (!failure) {
    // Taken first: a run started from a reconcile collects its own.
    const QStringList sessionIds = std::exchange(touched_, {});
    touchedSet_.clear();
    for (const QString& sessionId : sessionIds) {
      if (!deps_.reconcileSession) break;
      try {
        deps_.reconcileSession(sessionId, true);
      } catch (...) {
        // One lesson's error is logged and the loop goes on; the waiting callers still see a
        // successful sync.
        qDebug().noquote() << QStringLiteral("[WorkspaceSessionsSync] dues of session ") + sessionId +
                                  QStringLiteral(" not reconciled: ") + describeException(std::current_exception());
      }
    }
  }
  // Promises finish after the reconcile loop, so a caller whose future succeeds knows that the
  // loop has ended.
  for (const auto& promise : finishing) {
    if (failure) promise->setException(failure);
    promise->finish();
  }
}

// Both versions go through the adapter's payload, so a change confined to columns that do not
// travel, such as the teacher, is not seen as a difference. Without an earlier version the answer
// is nullopt, meaning the whole record.
std::optional<QStringList> WorkspaceSessionsSyncServiceImpl::sessionChangedFields(
    const std::optional<SessionData>& before, const SessionData& after) {
  if (!before) return std::nullopt;
  return RemoteFieldDiff::compare(sessionAdapter_.toRemotePayload(*before), sessionAdapter_.toRemotePayload(after));
}

std::optional<QStringList> WorkspaceSessionsSyncServiceImpl::attendanceChangedFields(
    const std::optional<GroupAttendanceData>& before, const GroupAttendanceData& after) {
  // A missing payload function is treated like a missing earlier row: no comparison is possible,
  // so no field list is given.
  if (!before || !deps_.attendancePayload) return std::nullopt;
  return RemoteFieldDiff::compare(deps_.attendancePayload(*before), deps_.attendancePayload(after));
}

std::optional<QStringList> WorkspaceSessionsSyncServiceImpl::recurringScheduleChangedFields(
    const std::optional<RecurringScheduleData>& before, const RecurringScheduleData& after) {
  if (!before) return std::nullopt;
  // The schedule adapter needs no null test, since the constructor rejects a service without one.
  return RemoteFieldDiff::compare(deps_.scheduleAdapter->toRemotePayload(*before),
                                  deps_.scheduleAdapter->toRemotePayload(after));
}

}  // namespace quorvi
