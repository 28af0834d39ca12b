#pragma once

#include "features/daily_followup/domain/student_session_follow_up_projection.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <vector>

namespace quorvi {

class AppDatabase;

/// Reads the follow-up projections of the lessons that count for
/// performance: scheduled no later than now and neither cancelled nor
/// postponed. Keeps nothing between calls.
class PerformancePeriodDataSource final {
public:
  /// `clock` gives now (local time).
  explicit PerformancePeriodDataSource(AppDatabase& database,
                                       std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); })
      : database_(database), clock_(std::move(clock)) {}

  /// The student's counted lessons with from <= scheduledAt <= to, private
  /// ones and the group ones the student has a live attendance row on, by
  /// date. Database errors pass unchanged.
  [[nodiscard]] std::vector<StudentSessionFollowUpProjection> projectionsForStudent(const QDateTime& from,
                                                                                    const QString& studentId,
                                                                                    const QDateTime& to) const;

private:
  AppDatabase& database_;
  std::function<QDateTime()> clock_;
};

}  // namespace quorvi
