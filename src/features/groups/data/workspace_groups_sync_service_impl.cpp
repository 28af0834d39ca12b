/*
 * Syncs groups and memberships with the workspace through two engines run by one coordinator. The
 * constructor builds the whole chain at once, and later calls just start a run or ask for a retry.
 * Calls that arrive during a run share its future instead of starting another.
 */
#include "features/groups/data/workspace_groups_sync_service_impl.h"

#include "core/database/app_database.h"
#include "core/workspace_sync/workspace_sync_coordinator.h"
#include "core/workspace_sync/workspace_sync_engine.h"
#include "core/workspace_sync/workspace_table_remote_data_source.h"

#include <QSettings>

#include <stdexcept>

namespace quorvi {

namespace {

// Takes references but stores their addresses, so what is passed in must outlive the returned
// engine.
std::unique_ptr<WorkspaceSyncEngine> groupsSyncEngineOver(WorkspaceSyncAdapterBase& adapter,
                                                          WorkspaceOutboxDao& outbox, QSettings& settings,
                                                          WorkspaceTableRemoteDataSource& remote,
                                                          const WorkspaceSessionService& session) {
  WorkspaceSyncEngine::Dependencies deps;
  deps.adapter = &adapter;
  deps.outbox = &outbox;
  deps.settings = &settings;
  deps.remote = &remote;
  deps.session = &session;
  // No revisions: both tables are pushed with a plain upsert.
  return std::make_unique<WorkspaceSyncEngine>(std::move(deps));
}

}  // namespace

WorkspaceGroupsSyncServiceImpl::WorkspaceGroupsSyncServiceImpl(
    AppDatabase& database, std::unique_ptr<WorkspaceTableRemoteDataSource> groupsRemote,
    std::unique_ptr<WorkspaceTableRemoteDataSource> membersRemote, WorkspaceOutboxDao& outbox, QSettings& settings,
    const WorkspaceSessionService& session)
    : groupAdapter_(database.connection(), settings),
      memberAdapter_(database.connection()),
      groupsRemote_(std::move(groupsRemote)),
      membersRemote_(std::move(membersRemote)) {
  // Checked before the engines below dereference the remotes; a missing one stops construction.
  if (!groupsRemote_ || !membersRemote_) {
    throw std::invalid_argument("WorkspaceGroupsSyncServiceImpl needs both remote tables");
  }
  groupsEngine_ = groupsSyncEngineOver(groupAdapter_, outbox, settings, *groupsRemote_, session);
  membersEngine_ = groupsSyncEngineOver(memberAdapter_, outbox, settings, *membersRemote_, session);
  // Groups are listed before memberships, because a membership refers to a group.
  coordinator_ = std::make_unique<WorkspaceSyncCoordinator>(
      QList<WorkspaceSyncEngine*>{groupsEngine_.get(), membersEngine_.get()});
}

WorkspaceGroupsSyncServiceImpl::~WorkspaceGroupsSyncServiceImpl() = default;

// The future is dropped on purpose; the run is still remembered by sync().
void WorkspaceGroupsSyncServiceImpl::syncNow() { (void)sync(); }

// Asks both engines but starts nothing itself: the retry waits for the next pull.
void WorkspaceGroupsSyncServiceImpl::retrySetAsideAtNextPull() {
  groupsEngine_->retrySetAsideAtNextPull();
  membersEngine_->retrySetAsideAtNextPull();
}

QFuture<void> WorkspaceGroupsSyncServiceImpl::sync() {
  // Two quick calls give one run and the same future. Once that has finished, the next call starts
  // a fresh run. A change made during a run gets no second run from this call.
  if (running_ && !running_->isFinished()) return *running_;
  running_ = coordinator_->syncNow();
  return *running_;
}

}  // namespace quorvi
