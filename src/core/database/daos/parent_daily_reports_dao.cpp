/*
 * Stores snapshots of daily reports and the attempts to deliver them, each method handing one
 * statement to the shared database object. Reads pass the table's singleton along with the SQL and
 * get typed rows back, while writes take companions, whose fields may be absent. The two tables
 * meet only in getDeliveredStudentIds, which joins attempts to snapshots through the report id.
 * Inserting and replacing are separate calls, so the caller has to know which of the two it needs.
 */
#include "core/database/daos/parent_daily_reports_dao.h"

#include "core/database/tables/companion_from_row.h"

using namespace Qt::StringLiterals;

namespace quorvi {

namespace {

QUORVI_DEFINE_TO_COMPANION(ParentDailyReportSnapshotRow, ParentDailyReportSnapshotsCompanion,
                           QUORVI_PARENT_DAILY_REPORT_SNAPSHOTS_COLUMNS)

}  // namespace

const ParentDailyReportSnapshotsTable& ParentDailyReportsDao::parentDailyReportSnapshots() const {
  return ParentDailyReportSnapshotsTable::instance();
}

const ParentReportDeliveryAttemptsTable& ParentDailyReportsDao::parentReportDeliveryAttempts() const {
  return ParentReportDeliveryAttemptsTable::instance();
}

qint64 ParentDailyReportsDao::insertSnapshot(const ParentDailyReportSnapshotsCompanion& snapshot) {
  return db().insert(ParentDailyReportSnapshotsTable::instance(), snapshot);
}

bool ParentDailyReportsDao::replaceSnapshot(const ParentDailyReportSnapshotRow& snapshot) {
  const auto& table = ParentDailyReportSnapshotsTable::instance();
  ParentDailyReportSnapshotsCompanion c = toCompanion(snapshot, false);
  table.validateIntegrity(c, true);
  // Made absent only after the check above has seen the full row. The update then leaves the key
  // column alone and uses the id solely in its WHERE clause.
  c.id = Value<QString>::absent();
  return db().update(table, c, "id = ?", {snapshot.id}) > 0;
}

std::optional<ParentDailyReportSnapshotRow> ParentDailyReportsDao::getSnapshot(const QString& reportId) {
  return db().selectFirst(ParentDailyReportSnapshotsTable::instance(),
                          "SELECT * FROM parent_daily_report_snapshots WHERE id = ?", {reportId});
}

std::optional<ParentDailyReportSnapshotRow> ParentDailyReportsDao::getDraft(const QString& reportId) {
  // A report in another lifecycle gives the same empty result as an unknown id, so the caller
  // can't tell the two apart here.
  return db().selectFirst(ParentDailyReportSnapshotsTable::instance(),
                          "SELECT * FROM parent_daily_report_snapshots WHERE id = ? AND lifecycle = 'draft'",
                          {reportId});
}

std::vector<ParentDailyReportSnapshotRow> ParentDailyReportsDao::getRecent() {
  return db().select(ParentDailyReportSnapshotsTable::instance(),
                     "SELECT * FROM parent_daily_report_snapshots ORDER BY updated_at DESC, revision DESC LIMIT 20");
}

QSet<QString> ParentDailyReportsDao::getDeliveredStudentIds(const QString& groupId, const QDateTime& start,
                                                            const QDateTime& end) {
  QSet<QString> ids;
  // The inner join drops reports without attempts, and DISTINCT folds several attempts for one
  // student into one row. A single attempt that did not fail is enough: a report with one 'failed'
  // attempt and one of another status still counts.
  db().forEachRow(
      "SELECT DISTINCT s.student_id FROM parent_daily_report_snapshots s "
      "INNER JOIN parent_report_delivery_attempts a ON a.report_id = s.id "
      "WHERE s.group_id = ? AND s.report_date >= ? AND s.report_date <= ? AND a.status <> 'failed'",
      {groupId, start, end}, [&](const RowReader& r) { ids.insert(r.get<QString>(0)); });
  return ids;
}

qint64 ParentDailyReportsDao::insertDeliveryAttempt(const ParentReportDeliveryAttemptsCompanion& attempt) {
  return db().insert(ParentReportDeliveryAttemptsTable::instance(), attempt);
}

}  // namespace quorvi
