/*
 * Runs the workspace sync of exams and exam scores, and works out which fields of a changed row go
 * to the outbox. The engines are built on first use; a run then waits for the lesson sync and
 * hands over to the coordinator. Failures to build are logged instead of thrown, so callers get a
 * finished future or a plain return. The engines hold raw pointers to the adapters and remote
 * sources kept in this object.
 */
#include "features/groups/data/services/workspace_exams_sync_service_impl.h"

#include "core/platform/future_support.h"
#include "core/workspace_sync/remote_field_diff.h"
#include "core/workspace_sync/workspace_sync_coordinator.h"
#include "core/workspace_sync/workspace_sync_engine.h"
#include "core/workspace_sync/workspace_table_remote_data_source.h"

#include <QDebug>
#include <QPromise>

#include <stdexcept>

namespace quorvi {

std::optional<QStringList> WorkspaceExamsSyncService::examChangedFields(const std::optional<ExamData>& before,
                                                                        const ExamData& after) {
  // With no earlier row there is nothing to compare. Otherwise the two payloads are compared, not
  // the rows, so a change in a column outside the payload isn't reported.
  if (!before) return std::nullopt;
  return RemoteFieldDiff::compare(ExamWorkspaceAdapter::payloadOf(*before), ExamWorkspaceAdapter::payloadOf(after));
}

std::optional<QStringList> WorkspaceExamsSyncService::examScoreChangedFields(
    const std::optional<ExamScoreData>& before, const ExamScoreData& after) {
  if (!before) return std::nullopt;
  return RemoteFieldDiff::compare(ExamScoreWorkspaceAdapter::payloadOf(*before),
                                  ExamScoreWorkspaceAdapter::payloadOf(after));
}

namespace {

// Runs inside the first member initialiser, because the adapters initialised next dereference the
// database pointer. syncSessions isn't checked, as a run can do without it.
const WorkspaceExamsSyncServiceImpl::Dependencies& checkedExamsSyncDependencies(
    const WorkspaceExamsSyncServiceImpl::Dependencies& deps) {
  if (!deps.db || !deps.outbox || !deps.settings || !deps.session || !deps.revisions || !deps.remoteTable) {
    throw std::invalid_argument(
        "WorkspaceExamsSyncServiceImpl needs a database, outbox, settings, session, revisions and remote tables");
  }
  return deps;
}

}  // namespace

WorkspaceExamsSyncServiceImpl::WorkspaceExamsSyncServiceImpl(Dependencies deps)
    : deps_(checkedExamsSyncDependencies(deps)),
      examAdapter_(*deps_.db, deps_.clock),
      scoreAdapter_(*deps_.db, deps_.clock) {}

// Defined here because the header only forward-declares the engine, remote and coordinator types,
// which unique_ptr needs complete to delete.
WorkspaceExamsSyncServiceImpl::~WorkspaceExamsSyncServiceImpl() = default;

// Built at the first run: the writers may hold the service before the
// hosted backend is up.
void WorkspaceExamsSyncServiceImpl::ensureEngines() {
  // The coordinator is set last, so it marks a complete build. If a remote table is missing
  // halfway, it stays null and the next call clears the partial lists and starts again.
  if (coordinator_) return;
  // Engines go first, since they point into the remotes.
  engines_.clear();
  remotes_.clear();
  const std::pair<WorkspaceSyncAdapterBase*, QString> tables[] = {
      {&examAdapter_, QStringLiteral("workspace_exams")}, {&scoreAdapter_, QStringLiteral("workspace_exam_scores")}};
  for (const auto& [adapter, remoteTable] : tables) {
    remotes_.push_back(deps_.remoteTable(remoteTable));
    if (!remotes_.back()) throw std::invalid_argument("WorkspaceExamsSyncServiceImpl got no remote table");
    WorkspaceSyncEngine::Dependencies engine;
    engine.adapter = adapter;
    engine.outbox = deps_.outbox;
    engine.settings = deps_.settings;
    // Stays valid when the vector grows, as the unique_ptr moves but the object it owns doesn't.
    engine.remote = remotes_.back().get();
    engine.session = deps_.session;
    engine.revisions = deps_.revisions;
    engines_.push_back(std::make_unique<WorkspaceSyncEngine>(std::move(engine)));
  }
  coordinator_ = std::make_unique<WorkspaceSyncCoordinator>(
      QList<WorkspaceSyncEngine*>{engines_.front().get(), engines_.back().get()});
}

void WorkspaceExamsSyncServiceImpl::syncNow() { (void)sync(); }

void WorkspaceExamsSyncServiceImpl::retrySetAsideAtNextPull() {
  try {
    ensureEngines();
  } catch (...) {
    qDebug().noquote() << QStringLiteral("[WorkspaceExamsSync] retry not asked: ") +
                              describeException(std::current_exception());
    return;
  }
  for (const auto& engine : engines_) engine->retrySetAsideAtNextPull();
}

QFuture<void> WorkspaceExamsSyncServiceImpl::sync() {
  // Shared because the callbacks may finish it after this function has returned.
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  QFuture<void> done = promise->future();
  try {
    ensureEngines();
  } catch (...) {
    qDebug().noquote() << QStringLiteral("[WorkspaceExamsSync] sync not started: ") +
                              describeException(std::current_exception());
    // Finished without an exception, so a waiting caller is released even though no sync ran.
    promise->finish();
    return done;
  }
  WorkspaceSyncCoordinator* coordinator = coordinator_.get();
  auto runExams = [coordinator, promise](const auto&) {
    // The result of the run is ignored: the promise finishes whether the exams sync succeeded or
    // failed.
    onFinished(coordinator->syncNow(), coordinator, [promise](const QFuture<void>&) { promise->finish(); });
  };
  // Without a lesson sync, a ready future takes its place and the same path is followed.
  QFuture<void> lessons = deps_.syncSessions ? deps_.syncSessions() : QtFuture::makeReadyFuture();
  // A failed lesson sync is logged by its own service; the exams go on.
  onFinished(lessons, coordinator, runExams);
  return done;
}

}  // namespace quorvi
