#pragma once

#include "features/parent_reports/domain/parent_daily_report.h"

#include <vector>

namespace quorvi {

/// The recent reports of the reports centre.
class ParentReportsOverviewRepository {
public:
  virtual ~ParentReportsOverviewRepository() = default;
  /// The 20 latest updated reports; errors (one unreadable row among them
  /// included) pass to the caller unchanged.
  [[nodiscard]] virtual std::vector<ParentDailyReport> loadRecent() = 0;
};

}  // namespace quorvi
