#include "features/performance/data/services/performance_period_data_source.h"

#include "core/database/app_database.h"
#include "core/database/daos/reports_dao.h"
#include "core/database/daos/session_dao.h"
#include "core/database/row_reader.h"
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

namespace {

// What a projection takes from its lesson. Only these columns are read: a
// whole row would turn each of its stored times into a local one, the
// largest cost of a long read.
const QString kPeriodLessonColumns = QStringLiteral(
    "s.id, s.student_id, s.group_id, s.subject_id, s.scheduled_at, s.status, s.performance_score, s.homework, "
    "s.notes, s.recitation_score, s.recitation_max_score, s.is_deleted");

// The live lessons of `sql` (over kPeriodLessonColumns) that `keep` accepts.
// Deletion is read rather than filtered on: a condition on the sessions
// alone makes SQLite scan all of them into a bloom filter on every run.
template <class Keep>
std::vector<SessionData> readPeriodLessons(DatabaseConnection& db, const QString& sql, const SqlArgs& args, Keep keep) {
  std::vector<SessionData> lessons;
  db.forEachRow(sql, args, [&](const RowReader& r) {
    if (r.get<bool>(11)) return;
    SessionData s;
    s.id = r.get<QString>(0);
    s.studentId = r.get<std::optional<QString>>(1);
    s.groupId = r.get<std::optional<QString>>(2);
    s.subjectId = r.get<std::optional<QString>>(3);
    s.scheduledAt = r.get<QDateTime>(4);
    s.status = r.get<QString>(5);
    s.performanceScore = r.get<std::optional<qint64>>(6);
    s.homework = r.get<std::optional<QString>>(7);
    s.notes = r.get<std::optional<QString>>(8);
    s.recitationScore = r.get<std::optional<qint64>>(9);
    s.recitationMaxScore = r.get<std::optional<qint64>>(10);
    if (keep(s)) lessons.push_back(std::move(s));
  });
  return lessons;
}

}  // namespace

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
  using namespace Qt::StringLiterals;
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
  const auto privateLessons = readPeriodLessons(
      connection_,
      sqlIdsTable(ids.size()) + u"SELECT "_s + kPeriodLessonColumns +
          u" FROM ids CROSS JOIN sessions s ON s.student_id = ids.id WHERE s.scheduled_at BETWEEN ? AND ?"_s,
      privateArgs, [](const SessionData& s) { return !s.groupId; });

  // Students mostly join together, so each join time is made local once.
  QHash<qint64, QDateTime> localTimes;
  const auto localTime = [&](qint64 secs) {
    const auto found = localTimes.constFind(secs);
    return found != localTimes.cend() ? *found : *localTimes.insert(secs, fromUnixSeconds(secs));
  };
  std::vector<GroupMemberData> memberships;
  connection_.forEachRow(
      sqlIdsTable(ids.size()) + u"SELECT m.group_id, m.student_id, m.joined_at, m.left_at FROM ids "
                                "CROSS JOIN group_members m ON m.student_id = ids.id"_s,
      idArgs, [&](const RowReader& r) {
        GroupMemberData m;
        m.groupId = r.get<QString>(0);
        m.studentId = r.get<QString>(1);
        m.joinedAt = localTime(r.get<qint64>(2));
        if (!r.isNull(3)) m.leftAt = localTime(r.get<qint64>(3));
        memberships.push_back(std::move(m));
      });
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
    groupLessons = readPeriodLessons(
        connection_,
        sqlIdsTable(groupIds.size()) + u"SELECT "_s + kPeriodLessonColumns +
            u" FROM ids CROSS JOIN sessions s ON s.group_id = ids.id WHERE s.scheduled_at BETWEEN ? AND ?"_s,
        groupArgs, [](const SessionData&) { return true; });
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
  QHash<QString, std::vector<StudentSessionFollowUpProjection>*> listOf;
  listOf.reserve(static_cast<qsizetype>(result.size()));
  for (auto& [id, list] : result) listOf.insert(id, &list);
  for (size_t i = 0; i < happened.size(); ++i) {
    const auto& lesson = happened[i];
    for (auto& projection : projected[i]) {
      const auto target = listOf.constFind(projection.studentId);
      if (target == listOf.cend()) continue;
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
      (*target)->push_back(std::move(projection));
    }
  }
  return result;
}

}  // namespace quorvi
