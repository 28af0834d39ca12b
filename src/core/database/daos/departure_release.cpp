#include "core/database/daos/departure_release.h"

namespace quorvi {

DepartureReleaseResult BillingDaoDepartureRelease::releaseMonthlyDuesAfterDeparture(const QString& groupId,
                                                                                    const QDateTime& departure,
                                                                                    const QString& studentId) {
  DepartureReleaseResult result;
  if (db().scalar("SELECT 1 FROM group_members WHERE student_id = ? AND group_id = ? AND left_at IS NULL LIMIT 1",
                  {studentId, groupId})) {
    return result;
  }
  const QDate local = departure.toLocalTime().date();
  const qint64 departureMonth = qint64(local.year()) * 12 + local.month();
  const auto rows = db().query(
      "SELECT o.id AS id, EXISTS (SELECT 1 FROM payment_allocations a WHERE a.obligation_id = o.id) AS allocated "
      "FROM billing_obligations o WHERE o.student_id = ? AND o.group_id = ? AND o.is_deleted = 0 "
      "AND o.source_type = 'monthly_period' AND o.billing_mode = 'monthly' "
      "AND o.target_year IS NOT NULL AND o.target_month IS NOT NULL "
      "AND o.target_year * 12 + o.target_month > ?",
      {studentId, groupId, departureMonth});
  const QDateTime now = QDateTime::currentDateTime();
  for (const SqlRow& row : rows) {
    const QString id = row.value(u"id").toText();
    if (row.value(u"allocated").toInt64() != 0) {
      result.kept << id;
      continue;
    }
    db().execute("UPDATE billing_obligations SET is_deleted = 1, updated_at = ? WHERE id = ?", {now, id});
    result.released << id;
  }
  return result;
}

}  // namespace quorvi
