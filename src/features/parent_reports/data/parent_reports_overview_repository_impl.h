#pragma once

#include "features/parent_reports/domain/parent_reports_overview_repository.h"

namespace quorvi {

class ParentDailyReportLocalDataSource;

/// The recent reports straight from the local store; nothing is caught, so
/// the reports centre shows a failed read as its error state.
class ParentReportsOverviewRepositoryImpl final : public ParentReportsOverviewRepository {
public:
  explicit ParentReportsOverviewRepositoryImpl(ParentDailyReportLocalDataSource& local) : local_(local) {}
  [[nodiscard]] std::vector<ParentDailyReport> loadRecent() override;

private:
  ParentDailyReportLocalDataSource& local_;
};

}  // namespace quorvi
