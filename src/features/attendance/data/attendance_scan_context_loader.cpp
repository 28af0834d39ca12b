#include "features/attendance/data/attendance_scan_context_loader.h"

#include "core/database/daos/daily_follow_up_dao.h"
#include "core/database/daos/group_session_attendance_dao.h"
#include "core/database/database_connection.h"
#include "core/database/services/group_operational_session_filter.h"
#include "core/database/sql_lists.h"
#include "core/database/tables/student_tables.h"
#include "features/sessions/data/session_model.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace quorvi {

namespace {

const QStringList kScanPrivateRecordedStatuses = {SessionStatus::kAttended, SessionStatus::kAbsent,
                                                  SessionStatus::kExcused};

}  // namespace

std::vector<AttendanceScanSession> AttendanceScanContextLoader::load(const Student& student) {
  // 1-2. The student's groups: every membership row, left ones included,
  // and the groups the student lists.
  QSet<QString> groupIds;
  for (const SqlRow& row : db_.query("SELECT DISTINCT group_id FROM group_members WHERE student_id = ?", {student.id}))
    groupIds.insert(row.at(0).toText());
  for (const QString& groupId : student.groupIds) groupIds.insert(groupId);

  // 3. Live attendance rows, by lesson.
  QHash<QString, GroupAttendanceData> attendanceBySession;
  for (GroupAttendanceData& row : db_.dao<GroupSessionAttendanceDao>().getAttendanceForStudent(student.id))
    attendanceBySession.insert(row.sessionId, std::move(row));

  // 4. Homework of the live follow-up rows.
  QHash<QString, std::optional<HomeworkStatus>> homeworkBySession;
  for (const DailyFollowUpData& row : db_.dao<DailyFollowUpDao>().getFollowUpsForStudent(student.id))
    homeworkBySession.insert(row.sessionId, homeworkStatusFromName(row.homework));

  // 5. Private lessons.
  std::vector<SessionData> lessons =
      db_.select(SessionsTable::instance(),
                 "SELECT * FROM sessions WHERE student_id = ? AND group_id IS NULL AND is_deleted = 0", {student.id});

  // 6. Group lessons of those groups and of the lessons the student has a
  // row on. Two queries, each on its own index: the groups' lessons, then
  // the recorded lessons of other groups (usually none).
  if (!groupIds.isEmpty() || !attendanceBySession.isEmpty()) {
    std::vector<SessionData> recorded;
    std::vector<SessionData> others;
    QSet<QString> seen;
    const auto take = [&](std::vector<SessionData> rows) {
      for (SessionData& row : rows) {
        if (!row.groupId || seen.contains(row.id)) continue;
        seen.insert(row.id);
        (attendanceBySession.contains(row.id) ? recorded : others).push_back(std::move(row));
      }
    };
    if (!groupIds.isEmpty()) {
      const QStringList groups(groupIds.begin(), groupIds.end());
      SqlArgs args;
      appendTextArgs(args, groups);
      take(db_.select(SessionsTable::instance(),
                      QStringLiteral("SELECT * FROM sessions WHERE is_deleted = 0 AND group_id IN (") +
                          sqlPlaceholders(groups.size()) + u')',
                      args));
    }
    QStringList elsewhere;
    for (auto it = attendanceBySession.constBegin(); it != attendanceBySession.constEnd(); ++it)
      if (!seen.contains(it.key())) elsewhere << it.key();
    if (!elsewhere.isEmpty()) {
      SqlArgs args;
      appendTextArgs(args, elsewhere);
      take(db_.select(SessionsTable::instance(),
                      QStringLiteral("SELECT * FROM sessions WHERE is_deleted = 0 AND group_id IS NOT NULL AND id IN (") +
                          sqlPlaceholders(elsewhere.size()) + u')',
                      args));
    }
    const GroupOperationalSessionFilter filter(db_);
    for (SessionData& row : filter.groupEligible(recorded)) lessons.push_back(std::move(row));
    for (SessionData& row : filter.studentEligibleForEntry(others, student.id)) lessons.push_back(std::move(row));
  }

  // 7. Group names, deleted groups included.
  QSet<QString> lessonGroups;
  for (const SessionData& row : lessons)
    if (row.groupId) lessonGroups.insert(*row.groupId);
  QHash<QString, QString> groupNames;
  if (!lessonGroups.isEmpty()) {
    const QStringList ids(lessonGroups.begin(), lessonGroups.end());
    SqlArgs args;
    appendTextArgs(args, ids);
    for (const SqlRow& row :
         db_.query(QStringLiteral("SELECT id, name FROM student_groups WHERE id IN (") + sqlPlaceholders(ids.size()) +
                       u')',
                   args))
      groupNames.insert(row.at(0).toText(), row.at(1).toText());
  }

  // 8. One entry per lesson id, a later one replacing an earlier one.
  QHash<QString, std::size_t> position;
  std::vector<AttendanceScanSession> out;
  out.reserve(lessons.size());
  for (const SessionData& row : lessons) {
    AttendanceScanSession entry;
    entry.session = SessionModel::fromDrift(row);
    const bool isGroupLesson = row.groupId.has_value();
    if (isGroupLesson) {
      if (const auto name = groupNames.constFind(*row.groupId); name != groupNames.constEnd()) entry.groupName = *name;
      if (const auto mark = attendanceBySession.constFind(row.id); mark != attendanceBySession.constEnd()) {
        entry.attendanceStatus = mark->status;
        entry.recordedAt = mark->createdAt;
      }
    } else if (kScanPrivateRecordedStatuses.contains(row.status)) {
      entry.attendanceStatus = row.status;
      entry.recordedAt = row.updatedAt;
    }
    entry.homeworkStatus = homeworkBySession.value(row.id);
    if (const auto seen = position.constFind(row.id); seen != position.constEnd()) {
      out[*seen] = std::move(entry);
    } else {
      position.insert(row.id, out.size());
      out.push_back(std::move(entry));
    }
  }
  std::stable_sort(out.begin(), out.end(), [](const AttendanceScanSession& a, const AttendanceScanSession& b) {
    return a.session.scheduledAt < b.session.scheduledAt;
  });
  return out;
}

}  // namespace quorvi
