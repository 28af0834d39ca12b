/*
 * Totals a period for many students of one group, and finds which of them already have a report
 * sent for that period. The summary loads lessons, memberships and field definitions once, has
 * each held lesson projected for all students together, sorts the projections by student and
 * membership, and aggregates them last. The delivery check reads stored snapshots and looks for
 * the period inside their documents. Problems leave the summary as exceptions, so a caller must be
 * ready to catch them.
 */
#include "features/parent_reports/data/batch/parent_report_group_period_summary_service_impl.h"

#include "core/database/app_database.h"
#include "core/database/daos/follow_up_field_dao.h"
#include "core/database/tables/scheduling_tables.h"
#include "core/database/tables/student_tables.h"
#include "core/utils/group_operational_boundary.h"
#include "features/daily_followup/domain/daily_follow_up_report_service.h"
#include "features/parent_reports/domain/parent_daily_report.h"
#include "features/parent_reports/domain/parent_report_field_visibility.h"
#include "features/parent_reports/domain/parent_report_period_aggregator.h"

#include <QDebug>

#include <algorithm>

namespace quorvi {

ParentReportGroupPeriodSummaryServiceImpl::ParentReportGroupPeriodSummaryServiceImpl(Dependencies dependencies)
    : deps_(std::move(dependencies)) {}

std::map<QString, ParentReportPeriodAggregate> ParentReportGroupPeriodSummaryServiceImpl::summarize(
    const QString& groupId, const QDate& groupStart, const ParentReportPeriod& period, const QStringList& studentIds) {
  std::map<QString, ParentReportPeriodAggregate> out;
  if (studentIds.isEmpty()) return out;
  // Read once, so all lessons are judged against the same moment even if the work takes a while.
  const QDateTime now = deps_.clock ? deps_.clock() : QDateTime::currentDateTime();
  DatabaseConnection& db = deps_.database->connection();
  // Both ends of the period are included. The ascending order carries over to each student's
  // projections, which are appended lesson by lesson.
  const std::vector<SessionData> lessons =
      db.select(SessionsTable::instance(),
                "SELECT * FROM sessions WHERE group_id = ? AND is_deleted = 0 AND scheduled_at >= ? "
                "AND scheduled_at <= ? ORDER BY scheduled_at ASC",
                {groupId, period.periodFrom, period.periodTo});
  std::map<QString, std::vector<GroupMemberData>> memberships;
  for (GroupMemberData& row :
       db.select(GroupMembersTable::instance(), "SELECT * FROM group_members WHERE group_id = ?", {groupId})) {
    // One student can have several rows, for example after leaving and joining again, and all of
    // them are kept. Students who were not asked for get no entry, which is how the lesson loop
    // recognises and skips them.
    if (studentIds.contains(row.studentId)) memberships[row.studentId].push_back(std::move(row));
  }
  std::vector<FollowUpFieldConfig> fields;
  for (const FollowUpFieldDefinitionData& row : deps_.database->followUpFieldDao().getActiveDefinitions()) {
    fields.push_back(FollowUpFieldConfig::fromRow(row));
  }
  const std::vector<FollowUpFieldConfig> visible = ParentReportFieldVisibility::visibleCustomFields(fields);

  std::map<QString, std::vector<StudentSessionFollowUpProjection>> projections;
  // Gives each requested student a list, so one without lessons still gets an aggregate in the
  // result.
  for (const QString& id : studentIds) projections[id];
  // The service is fetched anew on each call. Having none is an error even when the period holds
  // no lessons.
  const std::shared_ptr<DailyFollowUpReportService> followUp = deps_.followUp ? deps_.followUp() : nullptr;
  if (!followUp) throw std::logic_error("No follow-up service for parent reports");
  const QDateTime start = groupStart.isValid() ? groupStart.startOfDay() : QDateTime();
  int counted = 0;
  for (const SessionData& lesson : lessons) {
    // A lesson that has not happened yet is neither projected nor counted.
    if (!SessionHappenedPredicate::hasHappened(lesson, now)) continue;
    Result<std::vector<StudentSessionFollowUpProjection>> all = followUp->projectionsForSession(lesson.id);
    // One failing lesson ends the whole summary; partial totals would look like real ones.
    if (!all) throw std::runtime_error(all.error().message().toStdString());
    for (StudentSessionFollowUpProjection& projection : *all) {
      const auto rows = memberships.find(projection.studentId);
      if (rows == memberships.end()) continue;
      // One fitting membership is enough, so a lesson in a gap between two stays is left out while
      // those inside either stay count.
      const bool admitted = std::ranges::any_of(rows->second, [&](const GroupMemberData& m) {
        return GroupOperationalBoundary::allowsStudentDate(lesson.scheduledAt, start, m.joinedAt, m.leftAt);
      });
      // The projection is moved into the student's list and must not be read after this.
      if (admitted) projections[projection.studentId].push_back(std::move(projection));
    }
    // Serves only the log line: 12 held lessons and 30 students are logged as 12 calls against
    // 360.
    ++counted;
  }
  qDebug().noquote() << QStringLiteral(
                            "[PARENT_REPORTS] summarize query group=%1 students=%2 sessions_in_range=%3 "
                            "resolveProjections_calls=%4 (old per-student path would have been students×sessions "
                            "≈ %5 calls)")
                            .arg(groupId)
                            .arg(studentIds.size())
                            .arg(lessons.size())
                            .arg(counted)
                            .arg(qsizetype(counted) * studentIds.size());
  for (const QString& id : studentIds) {
    out[id] = ParentReportPeriodAggregator::aggregate(visible, period.periodFrom, projections[id], period.periodTo,
                                                      period.type);
  }
  return out;
}

QSet<QString> ParentReportGroupPeriodSummaryServiceImpl::deliveredStudentIds(const QString& groupId,
                                                                          const ParentReportPeriod& period) {
  QSet<QString> ids;
  // Any attempt whose status is not 'failed' counts as delivered. DISTINCT folds several attempts
  // for one report into a single row, so its document is not parsed again for each.
  deps_.database->connection().forEachRow(
      "SELECT DISTINCT s.id, s.student_id, s.snapshot_json FROM parent_daily_report_snapshots s "
      "INNER JOIN parent_report_delivery_attempts a ON a.report_id = s.id "
      "WHERE s.group_id = ? AND s.report_date >= ? AND s.report_date <= ? AND a.status <> 'failed'",
      {groupId, period.periodFrom, period.periodTo}, [&](const RowReader& r) {
        const QString studentId = r.get<QString>(1);
        // Once a student is in the set, their other reports need no parsing.
        if (ids.contains(studentId)) return;
        // The row's own columns say nothing of the period; its document does.
        const ParentDailyReport report = ParentDailyReport::fromSnapshotText(r.get<QString>(2));
        const std::optional<ParentReportPeriodAggregate>& aggregate = report.facts.periodAggregate;
        // Type and both dates must match. A report without a period aggregate, or one for another
        // period that merely falls within these dates, does not mark the student as delivered.
        if (aggregate && aggregate->type == period.type && aggregate->from == period.periodFrom &&
            aggregate->to == period.periodTo) {
          ids.insert(studentId);
        }
      });
  return ids;
}

}  // namespace quorvi
