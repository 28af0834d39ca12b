/*
 * Gathers what a period report says about its lessons. Lessons are read from the database by group
 * or by student, cut down to those that have taken place and that the student's membership admits,
 * and resolved one by one into follow-up projections. The aggregate and the performance score are
 * then computed from that same list, so they describe the same lessons.
 */
#include "features/parent_reports/data/parent_report_period_facts.h"

#include "core/database/database_connection.h"
#include "core/database/tables/scheduling_tables.h"
#include "core/utils/group_operational_boundary.h"
#include "features/daily_followup/domain/daily_follow_up_report_service.h"
#include "features/parent_reports/domain/parent_report_period_aggregator.h"
#include "features/performance/domain/student_performance_calculator.h"

#include <algorithm>
#include <stdexcept>

namespace quorvi {

ParentReportPeriodFactsReader::ParentReportPeriodFactsReader(Dependencies deps) : deps_(std::move(deps)) {
  if (!deps_.database || !deps_.followUp) {
    throw std::invalid_argument("ParentReportPeriodFactsReader needs a database and a follow-up service");
  }
}

ParentReportPeriodFacts ParentReportPeriodFactsReader::read(
    const ParentReportPeriod& period, const QString& studentId, const std::optional<StudentGroupData>& group,
    const std::vector<FollowUpFieldConfig>& visibleCustomFields) const {
  // Read once before the loop, so all lessons are judged against the same instant.
  const QDateTime now = deps_.clock ? deps_.clock() : QDateTime::currentDateTime();
  DatabaseConnection& db = *deps_.database;

  std::vector<SessionData> lessons;
  std::vector<GroupMemberData> memberships;
  if (group) {
    // Both ends of the period are inclusive, and the ascending order carries over to the
    // projections.
    lessons = db.select(SessionsTable::instance(),
                        "SELECT * FROM sessions WHERE group_id = ? AND is_deleted = 0 AND scheduled_at >= ? "
                        "AND scheduled_at <= ? ORDER BY scheduled_at ASC",
                        {group->id, period.periodFrom, period.periodTo});
    // Fetches the student's membership rows including ended ones, because someone who left and
    // rejoined has several.
    memberships = db.select(GroupMembersTable::instance(),
                            "SELECT * FROM group_members WHERE group_id = ? AND student_id = ?", {group->id, studentId});
  } else {
    lessons = db.select(SessionsTable::instance(),
                        "SELECT * FROM sessions WHERE student_id = ? AND is_deleted = 0 AND scheduled_at >= ? "
                        "AND scheduled_at <= ? ORDER BY scheduled_at ASC",
                        {studentId, period.periodFrom, period.periodTo});
  }
  // Falls back to the group's creation time when no start date is set. The null value of a private
  // report is never consulted.
  const QDateTime groupStart = group ? group->groupStartDate.value_or(group->createdAt) : QDateTime();

  std::vector<StudentSessionFollowUpProjection> projections;
  for (const SessionData& lesson : lessons) {
    if (!SessionHappenedPredicate::hasHappened(lesson, now)) continue;
    // One admitting membership is enough. With no membership rows none_of is true, so the group's
    // lessons are all left out.
    if (group && std::ranges::none_of(memberships, [&](const GroupMemberData& m) {
          return GroupOperationalBoundary::allowsStudentDate(lesson.scheduledAt, groupStart, m.joinedAt, m.leftAt);
        })) {
      continue;
    }
    Result<std::optional<StudentSessionFollowUpProjection>> projection =
        deps_.followUp->resolveProjection(lesson.id, studentId);
    // One failed lesson ends the whole read, so no partial totals are returned.
    if (!projection) throw projection.error();
    // A lesson without a projection is passed over and counts in neither result.
    if (*projection) projections.push_back(std::move(**projection));
  }

  ParentReportPeriodFacts facts;
  facts.aggregate = ParentReportPeriodAggregator::aggregate(visibleCustomFields, period.periodFrom, projections,
                                                            period.periodTo, period.type);
  facts.periodPerformance = StudentPerformanceCalculator::overallScore(projections);
  return facts;
}

}  // namespace quorvi
