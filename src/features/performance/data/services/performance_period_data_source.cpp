#include "features/performance/data/services/performance_period_data_source.h"

#include "core/database/app_database.h"
#include "core/database/daos/reports_dao.h"
#include "core/database/daos/session_dao.h"
#include "core/database/sql_lists.h"
#include "core/database/tables/scheduling_tables.h"
#include "core/database/tables/student_tables.h"
#include "core/utils/group_operational_boundary.h"
#include "features/daily_followup/data/daily_follow_up_projection_service.h"
#include "features/parent_reports/domain/parent_report_period.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace quorvi {

PerformancePeriodDataSource::PerformancePeriodDataSource(AppDatabase& database, Clock clock)
    : connection_(database.connection()), clock_(std::move(clock)) {}

std::vector<StudentSessionFollowUpProjection> PerformancePeriodDataSource::projectionsForStudent(
    const QDateTime& from, const QString& studentId, const QDateTime& to) const {
  const QDateTime now = clock_();
  const auto lessons = connection_.dao<ReportsDao>().getSessionsInPeriod(from, to, studentId, true);
  auto& sessions = connection_.dao<SessionDao>();
  const DailyFollowUpProjectionService followUps(connection_);

  std::vector<StudentSessionFollowUpProjection> result;
  for (const auto& lesson : lessons) {
    // Group lessons come back carrying the student's attendance status; whether
    // the lesson was held is a matter of the lesson's own stored status.
    QString status = lesson.status;
    if (lesson.groupId) {
      const auto stored = sessions.getSessionById(lesson.id);
      if (!stored) continue;
      status = stored->status;
    }
    if (!SessionHappenedPredicate::hasHappened(lesson.scheduledAt, status, now)) continue;
    if (auto projection = followUps.resolveProjection(lesson.id, studentId)) result.push_back(std::move(*projection));
  }
  return result;
}

std::map<QString, std::vector<StudentSessionFollowUpProjection>> PerformancePeriodDataSource::projectionsForStudents(
    const QDateTime& from, const QStringList& studentIds, const QDateTime& to,
    const std::optional<QDateTime>& now) const {
  std::map<QString, std::vector<StudentSessionFollowUpProjection>> result;
  if (studentIds.isEmpty()) return result;
  const QDateTime readAt = now ? *now : clock_();
  for (const auto& id : studentIds) result.try_emplace(id);

  QStringList ids;
  for (const auto& [id, _] : result) ids << id;  // distinct
  SqlArgs idArgs;
  appendTextArgs(idArgs, ids);

  SqlArgs privateArgs = idArgs;
  privateArgs.emplace_back(from);
  privateArgs.emplace_back(to);
  const auto privateLessons = connection_.select(
      SessionsTable::instance(),
      sqlIdsTable(ids.size()) +
          QStringLiteral("SELECT s.* FROM ids CROSS JOIN sessions s ON s.student_id = ids.id "
                         "WHERE s.group_id IS NULL AND s.is_deleted = 0 AND s.scheduled_at BETWEEN ? AND ?"),
      privateArgs);

  const auto memberships = connection_.select(
      GroupMembersTable::instance(),
      sqlIdsTable(ids.size()) + QStringLiteral("SELECT m.* FROM ids CROSS JOIN group_members m ON m.student_id = ids.id"),
      idArgs);
  QHash<QString, std::vector<GroupMemberData>> membershipsByPair;
  QStringList groupIds;
  QSet<QString> seenGroups;
  for (const auto& m : memberships) {
    membershipsByPair[m.studentId + QChar(0) + m.groupId].push_back(m);
    if (!seenGroups.contains(m.groupId)) {
      seenGroups.insert(m.groupId);
      groupIds << m.groupId;
    }
  }

  QHash<QString, StudentGroupData> groups;
  std::vector<SessionData> groupLessons;
  if (!groupIds.isEmpty()) {
    SqlArgs groupArgs;
    appendTextArgs(groupArgs, groupIds);
    // Deleted groups stay: their lessons still count.
    for (auto& g : connection_.select(
             StudentGroupsTable::instance(),
             sqlIdsTable(groupIds.size()) + QStringLiteral("SELECT g.* FROM ids CROSS JOIN student_groups g ON g.id = ids.id"),
             groupArgs))
      groups.insert(g.id, std::move(g));
    groupArgs.emplace_back(from);
    groupArgs.emplace_back(to);
    groupLessons = connection_.select(
        SessionsTable::instance(),
        sqlIdsTable(groupIds.size()) +
            QStringLiteral("SELECT s.* FROM ids CROSS JOIN sessions s ON s.group_id = ids.id "
                           "WHERE s.is_deleted = 0 AND s.scheduled_at BETWEEN ? AND ?"),
        groupArgs);
  }

  // Private lessons first, then group ones, each as the database returned them.
  std::vector<SessionData> happened;
  happened.reserve(privateLessons.size() + groupLessons.size());
  const auto keepHappened = [&](const std::vector<SessionData>& lessons) {
    for (const auto& lesson : lessons)
      if (SessionHappenedPredicate::hasHappened(lesson.scheduledAt, lesson.status, readAt)) happened.push_back(lesson);
  };
  keepHappened(privateLessons);
  keepHappened(groupLessons);

  const DailyFollowUpProjectionService followUps(connection_);
  auto projected = followUps.projectionsForSessions(happened);
  for (size_t i = 0; i < happened.size(); ++i) {
    const auto& lesson = happened[i];
    for (auto& projection : projected[i]) {
      const auto target = result.find(projection.studentId);
      if (target == result.end()) continue;
      if (lesson.groupId) {
        const auto group = groups.constFind(*lesson.groupId);
        if (group == groups.cend()) continue;
        const QDateTime groupStart = group->groupStartDate ? *group->groupStartDate : group->createdAt;
        const auto rows = membershipsByPair.constFind(projection.studentId + QChar(0) + *lesson.groupId);
        if (rows == membershipsByPair.cend()) continue;
        const bool admitted = std::ranges::any_of(*rows, [&](const GroupMemberData& m) {
          return GroupOperationalBoundary::allowsStudentDate(lesson.scheduledAt, groupStart, m.joinedAt, m.leftAt);
        });
        if (!admitted) continue;
      }
      target->second.push_back(std::move(projection));
    }
  }
  return result;
}

}  // namespace quorvi
