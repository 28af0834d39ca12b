#pragma once

#include "core/usecases/usecase.h"
#include "features/parent_reports/domain/canonical_parent_daily_report_repository.h"

namespace quorvi {

/// A new draft report from the account's data; forwards to the repository.
class BuildParentDailyReport final : public UseCase<ParentDailyReport, ParentDailyReportBuildRequest> {
public:
  explicit BuildParentDailyReport(CanonicalParentDailyReportRepository& repository) : repository_(repository) {}
  Result<ParentDailyReport> call(const ParentDailyReportBuildRequest& params) override { return repository_.build(params); }

private:
  CanonicalParentDailyReportRepository& repository_;
};

}  // namespace quorvi
