/*
 * Pairs the head of a lesson query with the mapping of its rows: fromRow reads the att_ aliases
 * that the select defines, so the two have to change together.
 */
#include "core/database/daos/student_lesson_view.h"

using namespace Qt::StringLiterals;

namespace quorvi::student_lesson_view {

const QString& selectFromLessonsJoinedToAttendance() {
  static const QString sql =
      u"SELECT s.*, a.status AS att_status, a.performance_score AS att_score, a.notes AS att_notes, "
      u"a.is_homework_done AS att_homework FROM sessions s JOIN group_session_attendance a "
      u"ON a.session_id = s.id AND a.student_id = ? AND a.is_deleted = 0 "_s;
  return sql;
}

SessionData fromRow(const SessionsTable& sessions, const RowReader& row, const QString& studentId) {
  SessionData s = sessions.map(row);
  s.status = row.value(u"att_status").toText();
  s.studentId = studentId;
  // A null score or note clears the lesson's own value, while a null homework flag leaves whatever
  // sessions.map put there.
  const SqlValue score = row.value(u"att_score");
  s.performanceScore = score.isNull() ? std::nullopt : std::optional(score.toInt64());
  const SqlValue notes = row.value(u"att_notes");
  s.notes = notes.isNull() ? std::nullopt : std::optional(notes.toText());
  const SqlValue homework = row.value(u"att_homework");
  if (!homework.isNull()) s.homework = homework.toInt64() != 0 ? u"done"_s : u"not_done"_s;
  return s;
}

}  // namespace quorvi::student_lesson_view
