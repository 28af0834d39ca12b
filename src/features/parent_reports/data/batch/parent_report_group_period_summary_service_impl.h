#pragma once

#include "features/parent_reports/domain/batch/parent_report_group_period_summary_service.h"

#include <QDateTime>

#include <functional>
#include <memory>

namespace quorvi {

class AppDatabase;
class DailyFollowUpReportService;

/// The group summaries over the account database: each held lesson's
/// projections are built once for all students.
class ParentReportGroupPeriodSummaryServiceImpl final : public ParentReportGroupPeriodSummaryService {
public:
  struct Dependencies {
    AppDatabase* database = nullptr;
    std::function<std::shared_ptr<DailyFollowUpReportService>()> followUp;
    /// Local time; empty means the system clock.
    std::function<QDateTime()> clock;
  };

  explicit ParentReportGroupPeriodSummaryServiceImpl(Dependencies dependencies);

  [[nodiscard]] std::map<QString, ParentReportPeriodAggregate> summarize(const QString& groupId,
                                                                                 const QDate& groupStart,
                                                                                 const ParentReportPeriod& period,
                                                                                 const QStringList& studentIds) override;
  [[nodiscard]] QSet<QString> deliveredStudentIds(const QString& groupId, const ParentReportPeriod& period) override;

private:
  Dependencies deps_;
};

}  // namespace quorvi
