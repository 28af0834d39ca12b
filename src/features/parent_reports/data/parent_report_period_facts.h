#pragma once

#include "core/database/tables/student_tables.h"
#include "features/daily_followup/domain/follow_up_field_config.h"
#include "features/parent_reports/domain/parent_report_period.h"
#include "features/parent_reports/domain/parent_report_period_aggregate.h"
#include "features/performance/domain/performance_results.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace quorvi {

class DailyFollowUpReportService;
class DatabaseConnection;

/// What the period path of the report build collects: the aggregate of the
/// held lessons and the score over them. The report itself carries no
/// single-lesson facts (attendance not recorded, no lesson, no exams or
/// custom fields at report level, no daily score).
struct ParentReportPeriodFacts {
  ParentReportPeriodAggregate aggregate;
  StudentPerformanceResult periodPerformance;

  friend bool operator==(const ParentReportPeriodFacts&, const ParentReportPeriodFacts&) = default;
};

/// The period path of the report build, over the account's database.
class ParentReportPeriodFactsReader final {
public:
  struct Dependencies {
    DatabaseConnection* database = nullptr;
    DailyFollowUpReportService* followUp = nullptr;
    /// Local time; read once per report. Empty means the system clock.
    std::function<QDateTime()> clock;
  };
  explicit ParentReportPeriodFactsReader(Dependencies deps);

  /// The student's held lessons of the period: private ones for a private
  /// report (`group` none), else the group's lessons on days a membership
  /// row of the student admits. `visibleCustomFields` are the custom fields
  /// that appear in reports, in display order. A failed follow-up read is
  /// thrown as its Failure; database errors pass as thrown.
  [[nodiscard]] ParentReportPeriodFacts read(const ParentReportPeriod& period, const QString& studentId,
                                             const std::optional<StudentGroupData>& group,
                                             const std::vector<FollowUpFieldConfig>& visibleCustomFields) const;

private:
  Dependencies deps_;
};

}  // namespace quorvi
