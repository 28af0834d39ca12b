/*
 * Apart from the granularity rule, answers each question by filling a fresh
 * PerformanceDashboardTally from the input and asking it for that one part. Nothing is kept
 * between calls, so asking for several parts sums the input once per call, while build() gets them
 * all from a single tally.
 */
#include "features/performance/domain/performance_dashboard_calculator.h"

#include "features/performance/domain/performance_dashboard_tally.h"

namespace quorvi {

// The limits are inclusive: 14 days still give daily buckets and 15 weekly ones, 62 weekly and 63
// monthly. The tally asks here both to cut its buckets and to report their granularity, so the two
// agree.
PerformanceTrendGranularity PerformanceDashboardCalculator::trendGranularity(const PerformanceReportPeriod& period) {
  const int days = period.dayCount();
  if (days <= 1) return PerformanceTrendGranularity::none;
  if (days <= 14) return PerformanceTrendGranularity::day;
  if (days <= 62) return PerformanceTrendGranularity::week;
  return PerformanceTrendGranularity::month;
}

LessonStatistics PerformanceDashboardCalculator::lessonStatistics(const PerformanceDashboardInput& input,
                                                                  const QDateTime& now) {
  return PerformanceDashboardTally::of(input, now).lessonStatistics();
}

std::vector<PerformanceTrendBucket> PerformanceDashboardCalculator::trend(const PerformanceDashboardInput& input,
                                                                          const QDateTime& now) {
  return PerformanceDashboardTally::of(input, now).trend();
}

PeriodActivity PerformanceDashboardCalculator::activity(const PerformanceDashboardInput& input,
                                                        const std::vector<StudentPeriodPerformance>& students) {
  // Activity reads neither the clock nor the buckets.
  return PerformanceDashboardTally::of(input, input.period.start()).activity(students);
}

PerformanceDashboard PerformanceDashboardCalculator::build(const PerformanceDashboardInput& input,
                                                           const QDateTime& now) {
  return PerformanceDashboardTally::of(input, now).build();
}

}  // namespace quorvi
