#pragma once

#include "features/performance/domain/performance_results.h"

#include <QDateTime>
#include <QString>

namespace quorvi {

class PerformancePeriodProjections;

/// A student's score of one calendar month with the trend against the month before.
class StudentMonthlyPerformance final {
public:
  StudentMonthlyPerformance() = delete;

  /// `month` is any moment inside the wanted month. The trend is present
  /// whenever both months have an overall score. Errors of the reads pass unchanged.
  [[nodiscard]] static StudentPerformanceResult forMonth(const PerformancePeriodProjections& source,
                                                         const QDateTime& month, const QString& studentId);
};

}  // namespace quorvi
