#pragma once

#include "features/groups/data/services/exam_score_workspace_adapter.h"
#include "features/groups/data/services/exam_workspace_adapter.h"
#include "features/groups/data/services/workspace_exams_sync_service.h"

#include <QDateTime>
#include <QFuture>

#include <functional>
#include <memory>
#include <vector>

class QSettings;

namespace quorvi {

class DatabaseConnection;
class WorkspaceOutboxDao;
class WorkspaceServerRevisionDao;
class WorkspaceSessionService;
class WorkspaceSyncCoordinator;
class WorkspaceSyncEngine;
class WorkspaceTableRemoteDataSource;

/// The exams and their scores mirrored to the workspace: after the lesson
/// tables' sync, the exams engine, then the scores engine.
class WorkspaceExamsSyncServiceImpl final : public WorkspaceExamsSyncService {
public:
  struct Dependencies {
    DatabaseConnection* db = nullptr;
    WorkspaceOutboxDao* outbox = nullptr;
    QSettings* settings = nullptr;
    const WorkspaceSessionService* session = nullptr;
    WorkspaceServerRevisionDao* revisions = nullptr;
    /// The remote source of "workspace_exams" or "workspace_exam_scores".
    std::function<std::unique_ptr<WorkspaceTableRemoteDataSource>(const QString& remoteTable)> remoteTable;
    /// One run of the lesson tables' sync, awaited first; none: skipped.
    std::function<QFuture<void>()> syncSessions;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
  };

  explicit WorkspaceExamsSyncServiceImpl(Dependencies deps);
  ~WorkspaceExamsSyncServiceImpl() override;

  void syncNow() override;
  /// The same run, for a caller that waits. Never fails.
  [[nodiscard]] QFuture<void> sync();
  /// The next pull of both exam tables tries their rows set aside again.
  void retrySetAsideAtNextPull();

  /// The exams engine, then the scores engine, once a run has built them.
  [[nodiscard]] const std::vector<std::unique_ptr<WorkspaceSyncEngine>>& engines() const { return engines_; }

private:
  void ensureEngines();

  Dependencies deps_;
  ExamWorkspaceAdapter examAdapter_;
  ExamScoreWorkspaceAdapter scoreAdapter_;
  std::vector<std::unique_ptr<WorkspaceTableRemoteDataSource>> remotes_;
  std::vector<std::unique_ptr<WorkspaceSyncEngine>> engines_;
  std::unique_ptr<WorkspaceSyncCoordinator> coordinator_;
};

}  // namespace quorvi
