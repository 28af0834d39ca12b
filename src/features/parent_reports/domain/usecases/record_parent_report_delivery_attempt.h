#pragma once

#include "core/usecases/usecase.h"
#include "features/parent_reports/domain/canonical_parent_daily_report_repository.h"

namespace quorvi {

/// Records one attempt to deliver a report; forwards to the repository.
class RecordParentReportDeliveryAttempt final : public UseCase<ParentReportDeliveryAttempt, ParentReportDeliveryAttempt> {
public:
  explicit RecordParentReportDeliveryAttempt(CanonicalParentDailyReportRepository& repository) : repository_(repository) {}
  Result<ParentReportDeliveryAttempt> call(const ParentReportDeliveryAttempt& params) override { return repository_.recordDeliveryAttempt(params); }

private:
  CanonicalParentDailyReportRepository& repository_;
};

}  // namespace quorvi
