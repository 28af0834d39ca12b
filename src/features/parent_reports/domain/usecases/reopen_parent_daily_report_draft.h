#pragma once

#include "core/usecases/usecase.h"
#include "features/parent_reports/domain/canonical_parent_daily_report_repository.h"

namespace quorvi {

/// The stored draft with an id, none when there is none; forwards to the repository.
class ReopenParentDailyReportDraft final : public UseCase<std::optional<ParentDailyReport>, QString> {
public:
  explicit ReopenParentDailyReportDraft(CanonicalParentDailyReportRepository& repository) : repository_(repository) {}
  Result<std::optional<ParentDailyReport>> call(const QString& params) override { return repository_.reopenDraft(params); }

private:
  CanonicalParentDailyReportRepository& repository_;
};

}  // namespace quorvi
