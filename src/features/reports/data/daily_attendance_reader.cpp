/*
 * Collects a day's lessons, then the group marks, student names and group names that belong to
 * them, and hands everything to DailyAttendanceTally::build. The lessons come first because their
 * ids drive the later queries.
 */
#include "features/reports/data/daily_attendance_reader.h"

#include "core/database/daos/group_session_attendance_dao.h"
#include "core/database/daos/session_dao.h"
#include "core/database/daos/student_dao.h"
#include "core/database/database_connection.h"
#include "core/database/sql_lists.h"
#include "core/database/tables/student_tables.h"

#include <QSet>
#include <QStringList>

namespace quorvi {

DailyAttendanceTally DailyAttendanceReader::load(const QDateTime& day) const {
  const std::vector<SessionData> sessions = database_.dao<SessionDao>().getSessionsByDate(day);

  // Lesson ids are kept one per group lesson, while group ids are deduplicated: two lessons of one
  // group give two entries here and one in groupIds.
  QStringList groupSessionIds;
  QStringList groupIds;
  QSet<QString> seenGroups;
  for (const SessionData& s : sessions) {
    if (!s.groupId) continue;
    groupSessionIds << s.id;
    if (!seenGroups.contains(*s.groupId)) {
      seenGroups.insert(*s.groupId);
      groupIds << *s.groupId;
    }
  }
  const std::vector<GroupAttendanceData> rows =
      database_.dao<GroupSessionAttendanceDao>().getAttendanceForSessions(groupSessionIds);

  // The set guards against repeats and the list keeps the order of first appearance, marked
  // students before those of private lessons.
  QStringList studentIds;
  QSet<QString> seenStudents;
  auto addStudent = [&](const QString& id) {
    if (seenStudents.contains(id)) return;
    seenStudents.insert(id);
    studentIds << id;
  };
  for (const GroupAttendanceData& row : rows) addStudent(row.studentId);
  for (const SessionData& s : sessions) {
    if (!s.groupId && s.studentId) addStudent(*s.studentId);
  }
  QHash<QString, QString> studentNames;
  for (const StudentData& student : database_.dao<StudentDao>().getStudentsByIds(studentIds))
    studentNames.insert(student.id, student.name);

  QHash<QString, QString> groupNames;
  // Skipped on a day without group lessons. The statement has one placeholder per id, so args must
  // hold exactly those ids.
  if (!groupIds.isEmpty()) {
    SqlArgs args;
    appendTextArgs(args, groupIds);
    const QString sql =
        QStringLiteral("SELECT * FROM student_groups WHERE id IN (") + sqlPlaceholders(groupIds.size()) + u')';
    for (const StudentGroupData& group : database_.select(StudentGroupsTable::instance(), sql, args))
      groupNames.insert(group.id, group.name);
  }
  return DailyAttendanceTally::build(day, rows, groupNames, sessions, studentNames);
}

}  // namespace quorvi
