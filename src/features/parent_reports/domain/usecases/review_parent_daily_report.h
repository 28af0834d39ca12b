#pragma once

#include "core/usecases/usecase.h"
#include "features/parent_reports/domain/canonical_parent_daily_report_repository.h"

namespace quorvi {

/// Marks a stored draft reviewed; forwards to the repository.
class ReviewParentDailyReport final : public UseCase<ParentDailyReport, QString> {
public:
  explicit ReviewParentDailyReport(CanonicalParentDailyReportRepository& repository) : repository_(repository) {}
  Result<ParentDailyReport> call(const QString& params) override { return repository_.review(params); }

private:
  CanonicalParentDailyReportRepository& repository_;
};

}  // namespace quorvi
