#pragma once

#include "core/database/row_reader.h"
#include "core/database/tables/scheduling_tables.h"

#include <QString>

namespace quorvi {

/// Group lessons as one student saw them: the lesson row with that student's
/// live attendance (status, score, notes, homework) laid over it.
namespace student_lesson_view {

/// "SELECT … FROM sessions s JOIN group_session_attendance a …" up to its
/// WHERE clause; the student id is its first bound value.
[[nodiscard]] const QString& selectFromLessonsJoinedToAttendance();

/// One row of that select as the student's lesson.
[[nodiscard]] SessionData fromRow(const SessionsTable& sessions, const RowReader& row, const QString& studentId);

}  // namespace student_lesson_view

}  // namespace quorvi
