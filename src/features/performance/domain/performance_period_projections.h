#pragma once

#include "features/daily_followup/domain/student_session_follow_up_projection.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace quorvi {

/// The follow-up projections of the lessons that count for a student's
/// performance: scheduled no later than now and neither cancelled nor
/// postponed.
class PerformancePeriodProjections {
public:
  virtual ~PerformancePeriodProjections() = default;

  /// The student's counted lessons with from <= scheduledAt <= to, private
  /// ones and the group ones the student has a live attendance row on, by
  /// date. Database errors pass unchanged.
  [[nodiscard]] virtual std::vector<StudentSessionFollowUpProjection> projectionsForStudent(
      const QDateTime& from, const QString& studentId, const QDateTime& to) const = 0;
};

}  // namespace quorvi
