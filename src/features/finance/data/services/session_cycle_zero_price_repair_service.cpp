/*
 * Finds priced session-cycle groups whose stored cycles all carry the amount 0, and rebuilds those
 * cycles by deleting them and replaying the lessons. For each group, the checks run first, then
 * the counting start and the lesson prices are corrected, and only then are the old cycles removed
 * and the lessons replayed. This order lets the replay work on the corrected rows.
 */
#include "features/finance/data/services/session_cycle_zero_price_repair_service.h"

#include "core/database/database_connection.h"
#include "core/database/sql_lists.h"

namespace quorvi {

SessionCycleZeroPriceRepairService::SessionCycleZeroPriceRepairService(Dependencies dependencies)
    : deps_(std::move(dependencies)) {
  requireSessionCycleRepairDependencies(deps_, "SessionCycleZeroPriceRepairService");
}

bool SessionCycleZeroPriceRepairService::hasMoneyAttached(const QString& sourceId) {
  DatabaseConnection& db = *deps_.database;
  // Deleted rows count too: money that was ever there forbids a rebuild.
  if (db.scalar("SELECT 1 FROM payment_allocations WHERE obligation_id IN"
                " (SELECT id FROM billing_obligations WHERE source_id = ?) LIMIT 1",
                {sourceId}))
    return true;
  return db
      .scalar(
          "SELECT 1 FROM additional_due_assignments WHERE obligation_id IN"
          " (SELECT id FROM billing_obligations WHERE source_id = ?) LIMIT 1",
          {sourceId})
      .has_value();
}

void SessionCycleZeroPriceRepairService::restoreCountingStart(const QString& groupId, const QDateTime& now) {
  DatabaseConnection& db = *deps_.database;
  // A group without both dates, or one that already counts from its start date or earlier, gives
  // no row and keeps its counting start.
  const auto group = db.query(
      "SELECT billing_config_effective_at FROM student_groups WHERE id = ? AND billing_config_effective_at IS NOT NULL"
      " AND group_start_date IS NOT NULL AND group_start_date < billing_config_effective_at",
      {groupId});
  if (group.empty()) return;
  // The start moves back only over a stretch billed under no other model.
  const bool otherModel = db.scalar(
                                "SELECT 1 FROM sessions WHERE group_id = ? AND is_deleted = 0 AND scheduled_at < ?"
                                " AND (billing_type IS NULL OR billing_type <> 'specific_sessions') LIMIT 1",
                                {groupId, group.front().at(0)})
                              .has_value();
  if (otherModel) return;
  db.execute(
      "UPDATE student_groups SET billing_config_effective_at = group_start_date, updated_at = ?, is_synced = 0"
      " WHERE id = ?",
      {now, groupId});
}

bool SessionCycleZeroPriceRepairService::repairGroup(const QString& groupId, const QDateTime& now) {
  DatabaseConnection& db = *deps_.database;
  const QString source = QStringLiteral("group:") + groupId;
  QStringList cycles;
  bool rebuildable = true;
  // Only rows with a cycle index are cycles; other dues of the same source are neither checked
  // here nor deleted below.
  db.forEachRow(
      "SELECT id, original_amount, exemption_snapshot, completed_at IS NULL, COALESCE(workspace_id, '')"
      " FROM billing_obligations WHERE source_id = ? AND billing_cycle_index IS NOT NULL ORDER BY rowid",
      {source}, [&](const RowReader& r) {
        cycles << r.get<QString>(0);
        // One unsuitable cycle rules out the whole group: amounts of 0, 0 and 500 leave all three
        // untouched. The fourth column is 1 while the cycle is not completed, so 0 means a
        // completed one.
        if (r.get<qint64>(1) != 0 || r.get<qint64>(2) != 0 || r.get<qint64>(3) == 0 || !r.get<QString>(4).isEmpty())
          rebuildable = false;
      });
  if (cycles.isEmpty() || !rebuildable) return false;
  const auto workspace = db.scalar("SELECT COALESCE(workspace_id, '') FROM student_groups WHERE id = ?", {groupId});
  if (!workspace || !workspace->toText().isEmpty()) return false;
  // This is the last check before the first write, so a false result from this method means that
  // nothing was changed.
  if (hasMoneyAttached(source)) return false;

  restoreCountingStart(groupId, now);
  // Copies the group's price, currency and cycle length to lessons whose own price is missing or
  // 0. Lessons that already have a price keep all three values, as do lessons tied to a single
  // student.
  db.execute(
      "UPDATE sessions SET session_price = g.session_price, currency = g.currency,"
      " billing_cycle_target_sessions = g.sessions_per_billing_cycle, updated_at = ?, is_synced = 0"
      " FROM (SELECT session_price, currency, sessions_per_billing_cycle FROM student_groups WHERE id = ?) g"
      " WHERE sessions.group_id = ? AND sessions.student_id IS NULL AND sessions.is_deleted = 0"
      " AND sessions.billing_type = 'specific_sessions' AND COALESCE(sessions.session_price, 0) = 0",
      {now, groupId, groupId});
  SqlArgs ids;
  appendTextArgs(ids, cycles);
  const QString marks = sqlPlaceholders(cycles.size());
  // The rows are really deleted, not flagged. Consumptions and anomalies go before the cycles they
  // refer to, so none of them is left pointing at a removed cycle.
  db.execute(QStringLiteral("DELETE FROM obligation_consumptions WHERE obligation_id IN (") + marks + u')', ids);
  db.execute(QStringLiteral("DELETE FROM session_cycle_anomalies WHERE cycle_id IN (") + marks + u')', ids);
  db.execute(QStringLiteral("DELETE FROM billing_obligations WHERE id IN (") + marks + u')', ids);
  replayHeldGroupLessons(deps_, groupId);
  return true;
}

int SessionCycleZeroPriceRepairService::repair() {
  DatabaseConnection& db = *deps_.database;
  QStringList groups;
  // A rebuilt group still matches this selection, so on later runs the checks in repairGroup
  // decide whether it is left alone.
  db.forEachRow(
      "SELECT id FROM student_groups WHERE payment_type = 'specific_sessions' AND session_price > 0"
      " AND sessions_per_billing_cycle IS NOT NULL AND is_deleted = 0 ORDER BY rowid",
      {}, [&](const RowReader& r) { groups << r.get<QString>(0); });
  return runSessionCycleGroupRepairs(deps_, groups, [&](const QString& groupId) {
    const QDateTime now = deps_.now ? deps_.now() : QDateTime::currentDateTime();
    return db.transaction([&] { return repairGroup(groupId, now); });
  });
}

}  // namespace quorvi
