#pragma once

#include "features/students/data/student_workspace_adapter.h"
#include "features/students/domain/workspace_student_sync_service.h"

#include <QFuture>

#include <memory>

class QSettings;

namespace quorvi {

class StudentDao;
class WorkspaceOutboxDao;
class WorkspaceSessionService;
class WorkspaceSyncEngine;
enum class WorkspaceSyncRun;
class WorkspaceTableRemoteDataSource;

/// Students mirrored to "workspace_students" through one table sync engine,
/// pushed by plain upsert (no server revisions).
class WorkspaceStudentSyncServiceImpl final : public WorkspaceStudentSyncService {
public:
  WorkspaceStudentSyncServiceImpl(StudentDao& students, std::unique_ptr<WorkspaceTableRemoteDataSource> remote,
                                  WorkspaceOutboxDao& outbox, QSettings& settings,
                                  const WorkspaceSessionService& session);
  ~WorkspaceStudentSyncServiceImpl() override;

  /// Starts a run; nobody waits for it, and it reports its own failures.
  void syncNow() override;
  /// The same run, for a caller that waits; a call while a run is under
  /// way returns at once.
  [[nodiscard]] QFuture<void> sync();
  /// A run of the given kind (a manual one also retries set-aside rows).
  [[nodiscard]] QFuture<void> sync(WorkspaceSyncRun kind);

  /// The engine, whose counters screens observe.
  [[nodiscard]] WorkspaceSyncEngine& engine() { return *engine_; }

private:
  StudentWorkspaceAdapter adapter_;
  std::unique_ptr<WorkspaceTableRemoteDataSource> remote_;
  std::unique_ptr<WorkspaceSyncEngine> engine_;
};

}  // namespace quorvi
