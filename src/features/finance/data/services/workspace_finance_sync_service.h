#pragma once

#include <QMetaObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QSettings;

namespace quorvi {

class DatabaseConnection;
class FinanceTableSyncAdapter;
class WorkspaceOutboxDao;
class WorkspaceServerRevisionDao;
class WorkspaceSessionService;
class WorkspaceSyncCoordinator;
class WorkspaceSyncEngine;
class WorkspaceTableRemoteDataSource;

/// The finance side of workspace table sync: one engine per shared finance
/// table, and the change-capture context kept in step with the signed-in
/// member's workspace, so the finance triggers know whether, where and
/// under which rights to queue changed rows. A context that cannot be
/// written is removed, so nothing is captured under a stale one, and is
/// written again at the next change of the workspace context.
class WorkspaceFinanceSyncService final {
 public:
  struct Dependencies {
    DatabaseConnection* database = nullptr;
    WorkspaceOutboxDao* outbox = nullptr;
    QSettings* settings = nullptr;
    WorkspaceServerRevisionDao* revisions = nullptr;
    WorkspaceSessionService* session = nullptr;
    /// The workspace REST table source of a remote table.
    std::function<std::unique_ptr<WorkspaceTableRemoteDataSource>(const QString& remoteTable)> remoteTable;
  };

  explicit WorkspaceFinanceSyncService(Dependencies dependencies);
  ~WorkspaceFinanceSyncService();
  WorkspaceFinanceSyncService(const WorkspaceFinanceSyncService&) = delete;
  WorkspaceFinanceSyncService& operator=(const WorkspaceFinanceSyncService&) = delete;

  /// Stops following the workspace context.
  void dispose();
  /// The engines in table order; the service never starts a run itself.
  [[nodiscard]] WorkspaceSyncCoordinator& coordinator() { return *coordinator_; }

 private:
  void onContextChanged();

  Dependencies deps_;
  std::vector<std::unique_ptr<FinanceTableSyncAdapter>> adapters_;
  std::vector<std::unique_ptr<WorkspaceTableRemoteDataSource>> remotes_;
  std::vector<std::unique_ptr<WorkspaceSyncEngine>> engines_;
  std::unique_ptr<WorkspaceSyncCoordinator> coordinator_;
  QMetaObject::Connection following_;
};

}  // namespace quorvi
