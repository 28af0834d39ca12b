// The lessons counted against session-cycle dues and the irregular cases met
// while counting them: the rows the cycle reconciler writes and the reads
// behind a student's or a group's cycle summaries.
#include "core/database/daos/billing_dao.h"
#include "core/database/daos/ledger_sql.h"
#include "core/database/identity/deterministic_uuid.h"

namespace quorvi {

namespace {

// Valid only straight after the insert it asks about, on the same connection: an ignored insert
// leaves the count at 0.
bool consumptionRowsChanged(DatabaseConnection& db) {
  const auto changed = db.scalar("SELECT changes()");
  return changed && changed->toInt64() > 0;
}

}  // namespace

std::vector<ObligationConsumptionRow> BillingDao::getSessionCycleConsumptions(const QStringList& obligationIds) {
  const QStringList ids = obligationIds;
  // No ids means no rows, and no query is run.
  if (ids.isEmpty()) return {};
  const std::string sql = "SELECT * FROM obligation_consumptions WHERE obligation_id IN (" +
                          ledger_sql::placeholders(ids.size()) + ") AND is_deleted = 0";
  return db().select(ObligationConsumptionsTable::instance(), sql, ledger_sql::textArgs(ids));
}

// Picks cycles by their index and source, not by billing mode or lifecycle, so cancelled ones are
// returned too. Without an ORDER BY the row order is not fixed.
std::vector<BillingObligationRow> BillingDao::getStudentSessionCycles(const QString& studentId) {
  return db().select(BillingObligationsTable::instance(),
                     "SELECT * FROM billing_obligations WHERE student_id = ? AND billing_cycle_index IS NOT NULL"
                     " AND source_id IS NOT NULL AND is_deleted = 0", {studentId});
}

std::vector<BillingObligationRow> BillingDao::getGroupSessionCycles(const QString& groupId) {
  return db().select(BillingObligationsTable::instance(),
                     "SELECT * FROM billing_obligations WHERE group_id = ? AND billing_cycle_index IS NOT NULL"
                     " AND source_id IS NOT NULL AND is_deleted = 0", {groupId});
}

// False means the row was ignored, for instance because it clashes with one already stored.
bool BillingDao::insertConsumption(const ObligationConsumptionsCompanion& consumption) {
  db().insert(ObligationConsumptionsTable::instance(), consumption, InsertMode::insertOrIgnore);
  return consumptionRowsChanged(db());
}

// The last condition skips a row already in the wanted state: deleting the same consumption twice
// gives true, then false. An unknown id also gives false.
bool BillingDao::setConsumptionDeleted(const QString& consumptionId, bool deleted) {
  return db().execute("UPDATE obligation_consumptions SET is_deleted = ? WHERE id = ? AND is_deleted <> ?",
                      {deleted, consumptionId, deleted}) > 0;
}

// Replaces the cycles' consumptions in one transaction, so a failed insert does not leave them
// half rebuilt. Rows are really deleted, soft-deleted ones included. Anomalies are only cleared
// here; recordSessionCycleAnomaly has to write them anew.
void BillingDao::rebuildCycleConsumptions(const QStringList& cycleIds,
                                          const std::vector<ObligationConsumptionsCompanion>& consumptions) {
  db().transaction([&] {
    // With no cycle ids nothing is cleared, but the given consumptions are still inserted.
    if (!cycleIds.isEmpty()) {
      const std::string in = "(" + ledger_sql::placeholders(cycleIds.size()) + ")";
      const SqlArgs args = ledger_sql::textArgs(cycleIds);
      db().execute("DELETE FROM obligation_consumptions WHERE obligation_id IN " + in, args);
      db().execute("DELETE FROM session_cycle_anomalies WHERE cycle_id IN " + in, args);
    }
    for (const auto& consumption : consumptions) db().insert(ObligationConsumptionsTable::instance(), consumption);
  });
}

bool BillingDao::recordSessionCycleAnomaly(const SessionCycleAnomaliesCompanion& anomaly) {
  db().insert(SessionCycleAnomaliesTable::instance(), anomaly, InsertMode::insertOrIgnore);
  return consumptionRowsChanged(db());
}

// The same cycle, reason and session always give the same id, so an anomaly met again can be
// ignored by the insert. For "c1", "r" and "s1" the hashed name ends in "anomaly:c1:r:s1";
// changing the prefix or the order would give known anomalies new ids.
QString BillingDao::sessionCycleAnomalyId(const QString& cycleId, const QString& reason, const QString& sessionId) {
  return uuidV5InUrlNamespace(QStringLiteral("quorvi.finance.session-cycle:anomaly:") + cycleId + u':' + reason + u':' +
                              sessionId);
}

}  // namespace quorvi
