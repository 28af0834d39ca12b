/*
 * Selects the groups whose counting start equals their creation time but lies after their start
 * date, then moves that start back and replays their lessons through the shared group loop. Each
 * group has its own transaction, so groups finished before an error stay repaired.
 */
#include "features/finance/data/services/session_cycle_start_date_repair_service.h"

#include "core/database/database_connection.h"

namespace quorvi {

SessionCycleStartDateRepairService::SessionCycleStartDateRepairService(Dependencies dependencies)
    : deps_(std::move(dependencies)) {
  requireSessionCycleRepairDependencies(deps_, "SessionCycleStartDateRepairService");
}

int SessionCycleStartDateRepairService::repair() {
  DatabaseConnection& db = *deps_.database;
  QStringList groups;
  // The update makes both dates equal, so the strict comparison no longer selects a repaired
  // group.
  db.forEachRow(
      "SELECT id FROM student_groups WHERE payment_type = 'specific_sessions' AND is_deleted = 0"
      " AND billing_config_effective_at IS NOT NULL AND group_start_date IS NOT NULL"
      " AND billing_config_effective_at = created_at AND group_start_date < billing_config_effective_at"
      " ORDER BY rowid",
      {}, [&](const RowReader& r) { groups << r.get<QString>(0); });
  return runSessionCycleGroupRepairs(deps_, groups, [&](const QString& groupId) {
    // The new counting start and the replays commit together.
    db.transaction([&] {
      const QDateTime now = deps_.now ? deps_.now() : QDateTime::currentDateTime();
      db.execute(
          "UPDATE student_groups SET billing_config_effective_at = group_start_date, updated_at = ?,"
          " is_synced = 0 WHERE id = ?",
          {now, groupId});
      replayHeldGroupLessons(deps_, groupId);
    });
    // Every selected group counts as repaired; a failure leaves by exception and never reaches
    // this line.
    return true;
  });
}

}  // namespace quorvi
