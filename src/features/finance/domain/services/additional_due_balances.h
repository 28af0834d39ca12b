#pragma once

#include "features/finance/domain/entities/additional_due_entities.h"

#include <QDateTime>

#include <vector>

namespace quorvi {

/// The money state of listed additional dues, from their live allocations.
class AdditionalDueBalances final {
public:
  /// One view per assignment in the order given: paid is the sum of the
  /// due's allocations less their reversals; an exempt due or one without an
  /// amount owes nothing.
  [[nodiscard]] static std::vector<StudentAdditionalDueView> views(
      const std::vector<AdditionalDueAssignment>& assignments, const std::vector<PaymentAllocation>& allocations,
      const QDateTime& asOf);
};

}  // namespace quorvi
