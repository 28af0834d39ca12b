#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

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

/// Runs `repairGroup` on each group in order and answers how many it
/// repaired; marks the backup once when any was, also when a later group's
/// error ends the run (the groups before it stay repaired).
int runSessionCycleGroupRepairs(const SessionCycleRepairDependencies& deps, const QStringList& groups,
                                const std::function<bool(const QString& groupId)>& repairGroup);

/// Runs the lesson reconcile over the group's held lessons that are not
/// deleted, oldest first, inside the caller's transaction when there is one.
void replayHeldGroupLessons(const SessionCycleRepairDependencies& deps, const QString& groupId);

}  // namespace quorvi
