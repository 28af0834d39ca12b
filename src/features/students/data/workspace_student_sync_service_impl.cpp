/*
 * Wires students, outbox, settings and session into one sync engine, to which both sync overloads
 * and the fire-and-forget call pass straight through.
 */
#include "features/students/data/workspace_student_sync_service_impl.h"

#include "core/workspace_sync/workspace_sync_engine.h"
#include "core/workspace_sync/workspace_table_remote_data_source.h"

#include <stdexcept>

namespace quorvi {

WorkspaceStudentSyncServiceImpl::WorkspaceStudentSyncServiceImpl(
    StudentDao& students, std::unique_ptr<WorkspaceTableRemoteDataSource> remote, WorkspaceOutboxDao& outbox,
    QSettings& settings, const WorkspaceSessionService& session)
    : adapter_(students, session), remote_(std::move(remote)) {
  // Checked before the engine is built, because the engine gets only a raw pointer to the remote
  // table.
  if (!remote_) throw std::invalid_argument("WorkspaceStudentSyncServiceImpl needs its remote table");
  WorkspaceSyncEngine::Dependencies deps;
  deps.adapter = &adapter_;
  deps.outbox = &outbox;
  deps.settings = &settings;
  deps.remote = remote_.get();
  deps.session = &session;
  // No revisions: students are pushed with a plain upsert.
  engine_ = std::make_unique<WorkspaceSyncEngine>(std::move(deps));
}

// The engine is the last member declared, so it is destroyed first, while the adapter and remote
// it points to still exist.
WorkspaceStudentSyncServiceImpl::~WorkspaceStudentSyncServiceImpl() = default;

void WorkspaceStudentSyncServiceImpl::syncNow() { (void)sync(); }

QFuture<void> WorkspaceStudentSyncServiceImpl::sync() { return engine_->syncNow(); }

QFuture<void> WorkspaceStudentSyncServiceImpl::sync(WorkspaceSyncRun kind) { return engine_->syncNow(kind); }

}  // namespace quorvi
