/*
 * Builds a filled-in private student and lessons in memory, so that a test sets only the fields it
 * is about.
 */
#pragma once

// Private students and lessons for the tests of the private student's page.
#include "features/sessions/domain/session.h"
#include "features/students/domain/student.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvi::testing {

// Both phones and a parent name are filled in; a test for missing contact data has to clear them
// itself.
inline Student privatePageStudent(const QString& id = QStringLiteral("p1"),
                                  const QString& name = QStringLiteral("Laila Hassan")) {
  Student s;
  s.id = id;
  s.teacherId = QStringLiteral("1");
  s.name = name;
  s.phone = QStringLiteral("010 1234 5678");
  s.parentName = QStringLiteral("Hassan Ali");
  s.parentPhone = QStringLiteral("01098765432");
  s.grade = QStringLiteral("Grade 9");
  s.enrollmentType = QStringLiteral("individual");
  s.paymentType = QStringLiteral("per_session");
  s.sessionPrice = 200;
  s.currency = QStringLiteral("EGP");
  return s;
}

// The student id is fixed to the default of privatePageStudent(), so a student made with another
// id does not match these lessons.
inline Session privatePageLesson(const QString& id, const QDateTime& at, const QString& status = QStringLiteral("scheduled"),
                                 std::optional<int> minutes = 60, std::optional<int> score = std::nullopt) {
  Session s;
  s.id = id;
  s.studentId = QStringLiteral("p1");
  s.scheduledAt = at;
  s.durationMinutes = minutes;
  s.status = status;
  s.performanceScore = score;
  s.currency = QStringLiteral("EGP");
  return s;
}

}  // namespace quorvi::testing
