/*
 * Shared steps for the session-cycle repairs: a dependency check, a loop that applies a repair to
 * each group and counts the successes, and a replay that sends a group's attended lessons through
 * the reconciler.
 */
#include "features/finance/data/services/session_cycle_repair_support.h"

#include "core/database/database_connection.h"
#include "core/di/account_maintenance_services.h"
#include "features/finance/data/services/session_cycle_reconciler_impl.h"

#include <stdexcept>
#include <string>

namespace quorvi {

void requireSessionCycleRepairDependencies(const SessionCycleRepairDependencies& deps, const char* service) {
  if (!deps.database || !deps.reconciler)
    throw std::invalid_argument(std::string(service) + " needs a database and the cycle engine");
}

int runSessionCycleGroupRepairs(const SessionCycleRepairDependencies& deps, const QStringList& groups,
                                const std::function<bool(const QString& groupId)>& repairGroup) {
  int repaired = 0;
  const auto markBackup = [&] {
    if (repaired > 0 && deps.cloudBackup) deps.cloudBackup->markDirty();
  };
  try {
    for (const QString& groupId : groups) {
      if (repairGroup(groupId)) ++repaired;
    }
  } catch (...) {
    // With three groups and an error in the third, two repairs are already counted, so the backup
    // is marked before the error goes on to the caller.
    markBackup();
    throw;
  }
  markBackup();
  return repaired;
}

void replayHeldGroupLessons(const SessionCycleRepairDependencies& deps, const QString& groupId) {
  QStringList lessons;
  deps.database->forEachRow(
      "SELECT id FROM sessions WHERE group_id = ? AND is_deleted = 0 AND status = 'attended'"
      " ORDER BY scheduled_at, id",
      {groupId}, [&](const RowReader& r) { lessons << r.get<QString>(0); });
  // Reconciling starts only after the query has ended, so its own writes do not run while the
  // lesson rows are still being read.
  for (const QString& lesson : lessons) deps.reconciler->reconcileSession(lesson);
}

}  // namespace quorvi
