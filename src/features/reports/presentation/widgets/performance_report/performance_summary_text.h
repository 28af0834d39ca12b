#pragma once

#include "features/performance/domain/performance_dashboard.h"

#include <QStringList>

namespace quorvi {

class PerformanceFormat;

/// The plain sentences of a period's summary, in the language of `format`.
class PerformanceSummaryText final {
public:
  [[nodiscard]] static QStringList build(const PerformanceDashboard& dashboard, const PerformanceFormat& format);
  /// Teacher ratings, homework records, recitations and graded exams.
  [[nodiscard]] static int evaluationsCount(const PeriodActivity& activity);
};

}  // namespace quorvi
