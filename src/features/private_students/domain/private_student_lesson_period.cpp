#include "features/private_students/domain/private_student_lesson_period.h"

#include "features/sessions/domain/session.h"

namespace quorvi {

LoadSessionsByStudent PrivateStudentLessonPeriod::loadEvent(const QString& studentId, bool includeGroupSessions,
                                                            bool includeIndividualSessions, QDate today) {
  const QDate monthStart(today.year(), today.month(), 1);
  LoadSessionsByStudent event;
  event.studentId = studentId;
  event.includeGroupSessions = includeGroupSessions;
  event.includeIndividualSessions = includeIndividualSessions;
  // startOfDay: local midnight does not exist on some days in Cairo.
  event.from = monthStart.addMonths(-1).startOfDay();
  event.to = monthStart.addMonths(2).startOfDay();
  return event;
}

bool PrivateStudentLessonPeriod::inMonth(const Session& session, QDate month) {
  const QDate day = session.scheduledAt.toLocalTime().date();
  return day.year() == month.year() && day.month() == month.month();
}

}  // namespace quorvi
