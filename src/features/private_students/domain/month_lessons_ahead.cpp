/*
 * Extends a month's lesson list with group lessons fetched by a caller-supplied read. The span
 * asked for is the part of the month that has not passed yet, and what comes back is appended
 * after the lessons already held, skipping ids the list has. Each early exit returns the list as
 * it was passed in.
 */
#include "features/private_students/domain/month_lessons_ahead.h"

#include "core/utils/log.h"
#include "features/private_students/domain/private_student_lesson_period.h"
#include "features/students/domain/student.h"

#include <QSet>

#include <algorithm>

namespace quorvi {

QList<Session> MonthLessonsAhead::withGroupLessonsAhead(QList<Session> monthLessons, const Student& student,
                                                        QDate month, const QDateTime& now, const Read& read) {
  if (!read || student.groupIds.isEmpty() || !month.isValid()) return monthLessons;
  const QDate first(month.year(), month.month(), 1);
  const QDateTime monthStart = first.startOfDay();
  const QDateTime monthEnd = first.addMonths(1).startOfDay();
  // With now at 10 March 15:00, March is read from that moment and April from the start of its
  // 1st.
  const QDateTime from = std::max(now, monthStart);
  if (from >= monthEnd) return monthLessons;
  const Result<std::vector<Session>> ahead = read(student.id, from, monthEnd);
  if (!ahead) {
    logEvent(u"StudentLessons", {{u"event", QStringLiteral("scheduled_group_lessons_failed")},
                                 {u"student", student.id},
                                 {u"error", ahead.error().message()}});
    return monthLessons;
  }
  QSet<QString> listed;
  for (const Session& lesson : monthLessons) listed.insert(lesson.id);
  for (const Session& lesson : *ahead) {
    if (!listed.contains(lesson.id) && PrivateStudentLessonPeriod::inMonth(lesson, month)) monthLessons << lesson;
  }
  return monthLessons;
}

}  // namespace quorvi
