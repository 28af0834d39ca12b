/*
 * Scores a student's calendar month and the one before it, then returns the wanted month's result
 * with the trend between the two. The period bounds come from the resolver, the projections from
 * the source and the scores from the calculator; nothing is kept between calls.
 */
#include "features/performance/domain/student_monthly_performance.h"

#include "features/parent_reports/domain/parent_report_period.h"
#include "features/performance/domain/performance_period_projections.h"
#include "features/performance/domain/student_performance_calculator.h"

namespace quorvi {

StudentPerformanceResult StudentMonthlyPerformance::forMonth(const PerformancePeriodProjections& source,
                                                             const QDateTime& month, const QString& studentId) {
  const auto current = ParentReportPeriodResolver::resolve(ParentReportPeriodType::thisMonth, month);
  // Counted from the start of the resolved period, so a January start leads to December of the
  // year before.
  const QDate firstOfPrevious = current.periodFrom.date().addMonths(-1);
  const auto previous =
      ParentReportPeriodResolver::resolve(ParentReportPeriodType::thisMonth, firstOfPrevious.startOfDay());

  const auto currentProjections = source.projectionsForStudent(current.periodFrom, studentId, current.periodTo);
  const auto previousProjections = source.projectionsForStudent(previous.periodFrom, studentId, previous.periodTo);
  const auto currentResult = StudentPerformanceCalculator::overallScore(currentProjections);
  const auto previousResult = StudentPerformanceCalculator::overallScore(previousProjections);
  // The trend needs both scores first, so the current projections are summed a second time to
  // carry it.
  return StudentPerformanceCalculator::overallScore(currentProjections,
                                                    PerformanceTrendCalculator::compare(currentResult, previousResult));
}

}  // namespace quorvi
