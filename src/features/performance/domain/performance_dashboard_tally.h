#pragma once

#include "features/performance/domain/performance_dashboard.h"
#include "features/performance/domain/performance_dashboard_input.h"
#include "features/performance/domain/performance_dashboard_slice.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace quorvi {

/// The dashboard of one period from its projections given one at a time:
/// only per-student and per-group sums are kept, never the projections, so
/// a long period's dashboard needs memory for its students, not its lessons.
/// Each student's projections must come in the order the student's list
/// would hold them (the sums are added in that order); students may mix.
class PerformanceDashboardTally final {
public:
  /// `now` is the instant the projections and lessons were read with.
  PerformanceDashboardTally(PerformanceReportPeriod period, QDateTime now);
  ~PerformanceDashboardTally();
  PerformanceDashboardTally(PerformanceDashboardTally&&) noexcept;
  PerformanceDashboardTally& operator=(PerformanceDashboardTally&&) noexcept;

  /// What the input's projections, names and lessons hold, in their order.
  [[nodiscard]] static PerformanceDashboardTally of(const PerformanceDashboardInput& input, const QDateTime& now);
  /// The period's dashboard from the slices that cover its days and the
  /// period before's, each list in day order: the same as from one pass
  /// over both periods. A slice of the period lies in one trend bucket or
  /// in none, unless the buckets split it (see bucketDays()).
  [[nodiscard]] static PerformanceDashboardTally ofSlices(
      PerformanceReportPeriod period, QDateTime now,
      std::vector<std::shared_ptr<const PerformanceDashboardSlice>> current,
      std::vector<std::shared_ptr<const PerformanceDashboardSlice>> previous);
  /// The period's trend buckets at `now`, as Julian days.
  [[nodiscard]] static std::vector<PerformanceDashboardSlice::DayRange> bucketDays(
      const PerformanceReportPeriod& period, const QDateTime& now);

  void nameStudent(const QString& studentId, const QString& name);
  void nameGroup(const QString& groupId, const QString& name);
  /// One of the student's projections of the period.
  void add(const QString& studentId, const StudentSessionFollowUpProjection& projection);
  /// One of the student's projections of the period before.
  void addPrevious(const QString& studentId, const StudentSessionFollowUpProjection& projection);
  /// One lesson of the period, of any status.
  void addLesson(PerformanceLessonFact lesson);
  void setNextLessonStart(const std::optional<QDateTime>& start);

  [[nodiscard]] PerformanceDashboard build() const;
  [[nodiscard]] LessonStatistics lessonStatistics() const;
  [[nodiscard]] std::vector<PerformanceTrendBucket> trend() const;
  [[nodiscard]] PeriodActivity activity(const std::vector<StudentPeriodPerformance>& students) const;

private:
  struct Sums;
  PerformanceDashboardSlice& ownCurrent();
  // The slices added up, once; nothing is added afterwards.
  [[nodiscard]] const Sums& merged() const;
  std::unique_ptr<Sums> d_;
};

}  // namespace quorvi
