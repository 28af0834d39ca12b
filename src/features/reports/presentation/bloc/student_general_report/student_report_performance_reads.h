#pragma once

#include "features/performance/domain/performance_results.h"

#include <QDateTime>
#include <QFuture>
#include <QString>

#include <functional>

namespace quorvi {

/// The performance scores the general student report shows, read off the
/// window (they grow with the student's history). A failed read fails the
/// future.
struct StudentReportPerformanceReads {
  /// The score over the student's lessons from `from` to `to`.
  std::function<QFuture<StudentPerformanceResult>(const QDateTime& from, const QString& studentId,
                                                  const QDateTime& to)>
      overall;
  /// The score of the calendar month holding `month`, with its trend.
  std::function<QFuture<StudentPerformanceResult>(const QDateTime& month, const QString& studentId)> month;
};

}  // namespace quorvi
