/*
 * Hands the report to the repository and returns the report it answers with, or its error; the
 * repository is only referenced, so it must outlive this object.
 */
#pragma once

#include "core/usecases/usecase.h"
#include "features/parent_reports/domain/canonical_parent_daily_report_repository.h"

namespace quorvi {

/// Stores a draft report; forwards to the repository.
class SaveParentDailyReportDraft final : public UseCase<ParentDailyReport, ParentDailyReport> {
public:
  explicit SaveParentDailyReportDraft(CanonicalParentDailyReportRepository& repository) : repository_(repository) {}
  Result<ParentDailyReport> call(const ParentDailyReport& params) override { return repository_.saveDraft(params); }

private:
  CanonicalParentDailyReportRepository& repository_;
};

}  // namespace quorvi
