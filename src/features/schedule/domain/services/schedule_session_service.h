#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace quorvi {

/// What a student's save and deletion ask of the lessons made from the
/// weekly slots.
class ScheduleSessionService {
public:
  virtual ~ScheduleSessionService() = default;

  /// From now to the last day of next month at 23:59:59.
  virtual void generateSessionsForMonth() = 0;
  /// Rewrites the billing of the student's future scheduled private lessons
  /// to the current plan; returns how many were found.
  virtual int applyPrivateBillingModelFrom(const QString& studentId, const QDateTime& effectiveAt) = 0;
  /// Retires the student's slots and their future lessons inside the
  /// caller's transaction: gives the removed lessons, whose reminders the
  /// caller cancels once its transaction has committed.
  [[nodiscard]] virtual QStringList retireStudentScheduleRows(const QString& studentId) = 0;
  virtual void cancelLessonReminders(const QStringList& sessionIds) = 0;
};

}  // namespace quorvi
