#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace quorvi {

class DatabaseConnection;
class MaintenanceCloudBackup;
class SessionCycleReconcilerImpl;

/// What the session-cycle repairs are built from.
struct SessionCycleRepairDependencies {
  DatabaseConnection* database = nullptr;
  SessionCycleReconcilerImpl* reconciler = nullptr;
  /// None: the backup is not marked.
  MaintenanceCloudBackup* cloudBackup = nullptr;
  /// Local "now"; the system clock when empty.
  std::function<QDateTime()> now;
};

/// Throws std::invalid_argument naming `service` without a database or an engine.
void requireSessionCycleRepairDependencies(const SessionCycleRepairDependencies& deps, const char* service);

/// Runs the lesson reconcile over the group's held lessons that are not
/// deleted, oldest first, inside the caller's transaction when there is one.
void replayHeldGroupLessons(const SessionCycleRepairDependencies& deps, const QString& groupId);

}  // namespace quorvi
