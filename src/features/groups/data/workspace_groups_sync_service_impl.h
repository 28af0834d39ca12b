#pragma once

#include "features/groups/data/group_member_workspace_adapter.h"
#include "features/groups/data/student_group_workspace_adapter.h"
#include "features/groups/data/workspace_groups_sync_service.h"

#include <QFuture>

#include <memory>
#include <optional>

class QSettings;

namespace quorvi {

class AppDatabase;
class WorkspaceOutboxDao;
class WorkspaceSessionService;
class WorkspaceSyncCoordinator;
class WorkspaceSyncEngine;
class WorkspaceTableRemoteDataSource;

/// Groups and memberships mirrored to "workspace_groups" and
/// "workspace_group_members": one table sync engine each (plain upserts,
/// no server revisions), run groups first, so a new group reaches the
/// backend before its memberships.
class WorkspaceGroupsSyncServiceImpl final : public WorkspaceGroupsSyncService {
public:
  WorkspaceGroupsSyncServiceImpl(AppDatabase& database, std::unique_ptr<WorkspaceTableRemoteDataSource> groupsRemote,
                                 std::unique_ptr<WorkspaceTableRemoteDataSource> membersRemote,
                                 WorkspaceOutboxDao& outbox, QSettings& settings,
                                 const WorkspaceSessionService& session);
  ~WorkspaceGroupsSyncServiceImpl() override;

  void syncNow() override;
  /// The same run, for a caller that waits. While a run is under way a new
  /// request does nothing and answers the running one: memberships are
  /// never pushed ahead of the groups of the same run.
  [[nodiscard]] QFuture<void> sync();
  /// The next pull of both tables tries their rows set aside again.
  void retrySetAsideAtNextPull();

  [[nodiscard]] WorkspaceSyncEngine& groupsEngine() { return *groupsEngine_; }
  [[nodiscard]] WorkspaceSyncEngine& membersEngine() { return *membersEngine_; }

private:
  StudentGroupWorkspaceAdapter groupAdapter_;
  GroupMemberWorkspaceAdapter memberAdapter_;
  std::unique_ptr<WorkspaceTableRemoteDataSource> groupsRemote_;
  std::unique_ptr<WorkspaceTableRemoteDataSource> membersRemote_;
  std::unique_ptr<WorkspaceSyncEngine> groupsEngine_;
  std::unique_ptr<WorkspaceSyncEngine> membersEngine_;
  std::unique_ptr<WorkspaceSyncCoordinator> coordinator_;
  std::optional<QFuture<void>> running_;
};

}  // namespace quorvi
