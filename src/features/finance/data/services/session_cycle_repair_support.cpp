#include "features/finance/data/services/session_cycle_repair_support.h"

#include "core/database/database_connection.h"
#include "features/finance/data/services/session_cycle_reconciler_impl.h"

#include <stdexcept>
#include <string>

namespace quorvi {

void requireSessionCycleRepairDependencies(const SessionCycleRepairDependencies& deps, const char* service) {
  if (!deps.database || !deps.reconciler)
    throw std::invalid_argument(std::string(service) + " needs a database and the cycle engine");
}

void replayHeldGroupLessons(const SessionCycleRepairDependencies& deps, const QString& groupId) {
  QStringList lessons;
  deps.database->forEachRow(
      "SELECT id FROM sessions WHERE group_id = ? AND is_deleted = 0 AND status = 'attended'"
      " ORDER BY scheduled_at, id",
      {groupId}, [&](const RowReader& r) { lessons << r.get<QString>(0); });
  for (const QString& lesson : lessons) deps.reconciler->reconcileSession(lesson);
}

}  // namespace quorvi
