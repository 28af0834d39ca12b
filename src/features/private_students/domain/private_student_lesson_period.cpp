/*
 * Computes the three-month load window of a student's lessons, builds the load event from it and
 * tests whether a lesson falls in a month. Months are judged in local time throughout, so the
 * window and the test agree at month edges.
 */
#include "features/private_students/domain/private_student_lesson_period.h"

#include "features/sessions/domain/session.h"

namespace quorvi {

LessonWindow PrivateStudentLessonPeriod::workspaceWindow(const QDateTime& now) {
  const QDate today = now.toLocalTime().date();
  // For any day in March the window is 1 February up to, not including, 1 May.
  const QDate monthStart(today.year(), today.month(), 1);
  // startOfDay: local midnight does not exist on some days in Cairo.
  return {monthStart.addMonths(-1).startOfDay(), monthStart.addMonths(2).startOfDay()};
}

LoadSessionsByStudent PrivateStudentLessonPeriod::loadEvent(const QString& studentId, bool includeGroupSessions,
                                                            bool includeIndividualSessions, QDate today) {
  const LessonWindow window = workspaceWindow(today.startOfDay());
  LoadSessionsByStudent event;
  event.studentId = studentId;
  event.includeGroupSessions = includeGroupSessions;
  event.includeIndividualSessions = includeIndividualSessions;
  event.from = window.start;
  event.to = window.end;
  return event;
}

bool PrivateStudentLessonPeriod::inMonth(const Session& session, QDate month) {
  const QDate day = session.scheduledAt.toLocalTime().date();
  return day.year() == month.year() && day.month() == month.month();
}

}  // namespace quorvi
