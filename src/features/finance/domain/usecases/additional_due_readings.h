#pragma once

// What the three reads of the additional-dues screens share: the
// assignments with the money state of their dues.
#include "features/finance/domain/repositories/additional_dues_repository.h"
#include "features/finance/domain/repositories/billing_repository.h"
#include "features/finance/domain/services/additional_due_balances.h"

#include <QDateTime>

#include <functional>

namespace quorvi {

/// The assignments of one read with the allocations of their dues; a failure
/// of either step is returned unchanged.
struct AdditionalDueReadings {
  std::vector<StudentAdditionalDueView> views;
  std::vector<PaymentAllocation> allocations;

  [[nodiscard]] static Result<AdditionalDueReadings> of(const Result<std::vector<AdditionalDueAssignment>>& assignments,
                                                        BillingRepository& billing, const QDateTime& asOf) {
    if (!assignments) return failed<AdditionalDueReadings>(assignments.error());
    QStringList dueIds;
    for (const auto& a : *assignments) dueIds << a.obligationId;
    auto allocations = billing.getAllocationsForObligations(dueIds);
    if (!allocations) return failed<AdditionalDueReadings>(allocations.error());
    auto views = AdditionalDueBalances::views(*assignments, *allocations, asOf);
    return AdditionalDueReadings{std::move(views), std::move(*allocations)};
  }
};

/// What the reads take for now.
using AdditionalDuesClock = std::function<QDateTime()>;

}  // namespace quorvi
