/*
 * Finds ids, card codes, lessons and attendance in the account database through the road's
 * queries. A step goes from a name to an id, from that id and a start time to a lesson, and from
 * the lesson to a student's attendance. A lookup that finds nothing answers an empty string or
 * nullopt and records no gtest failure, so the caller must check the answer before using it.
 */
#include "road_rows.h"

namespace quorvi::e2e {

namespace {

// The column goes into the SQL text because a placeholder can stand only for a value; it must be a
// fixed name from this code. The owner and the time are bound.
std::optional<RoadLesson> roadLessonWhere(const Road& road, const QString& column, const QString& ownerId,
                                          const QDateTime& at) {
  const QList<QVariantList> rows =
      road.rows(QStringLiteral("SELECT id, scheduled_at, duration_minutes, status FROM sessions "
                               "WHERE %1 = ? AND scheduled_at = ? AND is_deleted = 0")
                    .arg(column),
                {ownerId, at.toSecsSinceEpoch()});
  // Two live lessons at the same second answer nullopt just as none does, so a duplicate is not
  // hidden by picking one.
  if (rows.size() != 1) return std::nullopt;
  return RoadLesson{rows[0][0].toString(), storedTime(rows[0][1]), rows[0][2].toLongLong(), rows[0][3].toString()};
}

}  // namespace

QDateTime storedTime(const QVariant& value) {
  if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
    return QDateTime::fromSecsSinceEpoch(value.toLongLong());
  // Text with an offset or Z is converted to local time, text without one is taken as local
  // already; a null value gives an invalid date-time.
  return QDateTime::fromString(value.toString(), Qt::ISODate).toLocalTime();
}

QString groupIdNamed(const Road& road, const QString& name) {
  const auto id = road.scalar(QStringLiteral("SELECT id FROM student_groups WHERE name = ? AND is_deleted = 0"), {name});
  return id ? id->toString() : QString();
}

QString studentIdNamed(const Road& road, const QString& name) {
  const auto id = road.scalar(QStringLiteral("SELECT id FROM students WHERE name = ? AND is_deleted = 0"), {name});
  return id ? id->toString() : QString();
}

QString studentCode(const Road& road, const QString& studentId) {
  // Unlike the lookups by name, this one also answers for a deleted student.
  const auto code = road.scalar(QStringLiteral("SELECT code FROM students WHERE id = ?"), {studentId});
  return code ? code->toString() : QString();
}

std::optional<RoadLesson> groupLessonAt(const Road& road, const QString& groupId, const QDateTime& at) {
  return roadLessonWhere(road, QStringLiteral("group_id"), groupId, at);
}

std::optional<RoadLesson> privateLessonAt(const Road& road, const QString& studentId, const QDateTime& at) {
  return roadLessonWhere(road, QStringLiteral("student_id"), studentId, at);
}

QString attendanceStatus(const Road& road, const QString& sessionId, const QString& studentId) {
  const auto status = road.scalar(QStringLiteral("SELECT status FROM group_session_attendance "
                                                 "WHERE session_id = ? AND student_id = ? AND is_deleted = 0"),
                                  {sessionId, studentId});
  return status ? status->toString() : QString();
}

}  // namespace quorvi::e2e
