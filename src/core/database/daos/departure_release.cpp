/*
 * Cancels the monthly dues that lie after a student's departure from a group. The single release
 * compares each due's month with the month of leaving and lets BillingDao decide whether money is
 * tied to it. The sweep finds the pairs of student and group that have only closed memberships,
 * runs the single release for each, and adds up the results.
 */
#include "core/database/daos/departure_release.h"

#include "core/database/daos/billing_dao.h"

#include <QDate>

namespace quorvi {

DepartureReleaseResult BillingDaoDepartureRelease::releaseMonthlyDuesAfterDeparture(const QString& groupId,
                                                                                    const QDateTime& leftAt,
                                                                                    const QString& studentId) {
  // A student who left and came back has both a closed and an open row; the open one is enough to
  // stop the release.
  if (db().scalar("SELECT 1 FROM group_members WHERE student_id = ? AND group_id = ? AND left_at IS NULL LIMIT 1",
                  {studentId, groupId}))
    return DepartureReleaseResult::empty;

  const QDate left = leftAt.toLocalTime().date();
  // Counting months this way keeps the order across a year's end: December 2024 is 24300 and
  // January 2025 is 24301. Leaving in December therefore keeps December's due and considers
  // January's. The month is taken in local time.
  const qint64 departureKey = qint64(left.year()) * 12 + left.month();
  const auto dues = db().select(BillingObligationsTable::instance(),
                                "SELECT * FROM billing_obligations WHERE student_id = ? AND group_id = ?"
                                " AND is_deleted = 0 AND source_type = 'monthly_period' AND billing_mode = 'monthly'"
                                " AND target_year IS NOT NULL AND target_month IS NOT NULL",
                                {studentId, groupId});
  auto& billing = db().dao<BillingDao>();
  DepartureReleaseResult result;
  for (const auto& due : dues) {
    if (*due.targetYear * 12 + *due.targetMonth <= departureKey) continue;
    // The history check comes first so that a due with money on it never reaches the deletion. A
    // due whose deletion reports false appears in neither list.
    if (billing.hasFinancialHistory(due.id))
      result.keptPaidObligationIds << due.id;
    else if (billing.softDeleteUnallocatedObligation(due.id))
      result.cancelledObligationIds << due.id;
  }
  return result;
}

DepartureReleaseResult BillingDaoDepartureRelease::releaseAllDuesAfterDepartures(const PairReleased& onPair) {
  const auto departures = db().query(
      "SELECT student_id, group_id, MAX(left_at) AS left_at FROM group_members GROUP BY student_id, group_id"
      " HAVING SUM(CASE WHEN left_at IS NULL THEN 1 ELSE 0 END) = 0");
  DepartureReleaseResult total = DepartureReleaseResult::empty;
  for (const SqlRow& row : departures) {
    const QString studentId = row.value(u"student_id").toText();
    const QString groupId = row.value(u"group_id").toText();
    const DepartureReleaseResult one =
        releaseMonthlyDuesAfterDeparture(groupId, fromUnixSeconds(row.value(u"left_at").toInt64()), studentId);
    // The callback also hears of pairs for which nothing was released or kept.
    if (onPair) onPair(studentId, groupId, one);
    total = total + one;
  }
  return total;
}

}  // namespace quorvi
