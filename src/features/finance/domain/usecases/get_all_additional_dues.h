/*
 * Reads all assignments, joins them with the allocations of their dues through
 * AdditionalDueReadings, and returns only the views.
 */
#pragma once

#include "core/usecases/usecase.h"
#include "features/finance/domain/usecases/additional_due_readings.h"

namespace quorvi {

/// Every additional due issued.
class GetAllAdditionalDues final : public UseCase<std::vector<StudentAdditionalDueView>, NoParams> {
public:
  // Both repositories are held by reference and must outlive this object.
  GetAllAdditionalDues(AdditionalDuesRepository& repository, BillingRepository& billing,
                       AdditionalDuesClock now = [] { return QDateTime::currentDateTime(); })
      : repository_(repository), billing_(billing), now_(std::move(now)) {}
  Result<std::vector<StudentAdditionalDueView>> call(const NoParams&) override {
    // The clock is read at each call, so the views are worked out as of the read, not as of
    // construction.
    auto read = AdditionalDueReadings::of(repository_.getAllAssignments(), billing_, now_());
    if (!read) return failed<std::vector<StudentAdditionalDueView>>(read.error());
    return std::move(read->views);
  }

private:
  AdditionalDuesRepository& repository_;
  BillingRepository& billing_;
  AdditionalDuesClock now_;
};

}  // namespace quorvi
