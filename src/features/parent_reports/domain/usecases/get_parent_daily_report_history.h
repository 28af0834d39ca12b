/*
 * Takes no input and returns the repository's result unchanged, so order, number of reports and
 * errors are decided there; the repository is held by reference and must outlive this object.
 */
#pragma once

#include "core/usecases/usecase.h"
#include "features/parent_reports/domain/canonical_parent_daily_report_repository.h"

namespace quorvi {

/// The recently updated reports; forwards to the repository.
class GetParentDailyReportHistory final : public UseCase<std::vector<ParentDailyReport>, NoParams> {
public:
  explicit GetParentDailyReportHistory(CanonicalParentDailyReportRepository& repository) : repository_(repository) {}
  Result<std::vector<ParentDailyReport>> call(const NoParams&) override { return repository_.history(); }

private:
  CanonicalParentDailyReportRepository& repository_;
};

}  // namespace quorvi
