/*
 * Defines the attendance and roster tables of group lessons, whose insert() builders take just the
 * lesson and student that form the unique key.
 */
#include "core/database/tables/attendance_tables.h"

#include "core/database/table_definition.h"

namespace quorvi {

using namespace Qt::Literals::StringLiterals;

// isDeleted is not part of the key, so a row flagged deleted still occupies its lesson and student
// pair.
QUORVI_DEFINE_TABLE(GroupSessionAttendanceTable, "group_session_attendance", QUORVI_GROUP_SESSION_ATTENDANCE_COLUMNS,
                    TableOptions().uniqueKey({u"session_id"_s, u"student_id"_s}))

GroupSessionAttendanceCompanion GroupSessionAttendanceCompanion::insert(QString sessionId, QString studentId) {
  // status left unset becomes "attended", so any other outcome must be set explicitly.
  GroupSessionAttendanceCompanion c;
  c.sessionId = std::move(sessionId);
  c.studentId = std::move(studentId);
  return c;
}

QUORVI_DEFINE_TABLE(GroupSessionRosterTable, "group_session_roster", QUORVI_GROUP_SESSION_ROSTER_COLUMNS,
                    TableOptions().uniqueKey({u"session_id"_s, u"student_id"_s}))

GroupSessionRosterCompanion GroupSessionRosterCompanion::insert(QString sessionId, QString studentId) {
  GroupSessionRosterCompanion c;
  c.sessionId = std::move(sessionId);
  c.studentId = std::move(studentId);
  return c;
}

}  // namespace quorvi
