#include "features/finance/data/services/session_cycle_start_date_repair_service.h"

#include "core/database/database_connection.h"
#include "core/di/account_maintenance_services.h"

namespace quorvi {

SessionCycleStartDateRepairService::SessionCycleStartDateRepairService(Dependencies dependencies)
    : deps_(std::move(dependencies)) {
  requireSessionCycleRepairDependencies(deps_, "SessionCycleStartDateRepairService");
}

int SessionCycleStartDateRepairService::repair() {
  DatabaseConnection& db = *deps_.database;
  QStringList groups;
  db.forEachRow(
      "SELECT id FROM student_groups WHERE payment_type = 'specific_sessions' AND is_deleted = 0"
      " AND billing_config_effective_at IS NOT NULL AND group_start_date IS NOT NULL"
      " AND billing_config_effective_at = created_at AND group_start_date < billing_config_effective_at"
      " ORDER BY rowid",
      {}, [&](const RowReader& r) { groups << r.get<QString>(0); });
  int repaired = 0;
  for (const QString& groupId : groups) {
    db.transaction([&] {
      const QDateTime now = deps_.now ? deps_.now() : QDateTime::currentDateTime();
      db.execute(
          "UPDATE student_groups SET billing_config_effective_at = group_start_date, updated_at = ?,"
          " is_synced = 0 WHERE id = ?",
          {now, groupId});
      replayHeldGroupLessons(deps_, groupId);
    });
    ++repaired;
  }
  if (repaired > 0 && deps_.cloudBackup) deps_.cloudBackup->markDirty();
  return repaired;
}

}  // namespace quorvi
