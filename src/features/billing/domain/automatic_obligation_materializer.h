#pragma once

#include <QString>

#include <optional>

namespace quorvi {

/// The billing engine's creator of monthly dues, as enrolment and group
/// edits use it.
class AutomaticObligationMaterializer {
public:
  virtual ~AutomaticObligationMaterializer() = default;
  /// Creates the missing monthly dues of the month for the memberships of
  /// the group (every monthly group without one; only the student with
  /// one) that are financially eligible then. An existing due is left alone
  /// unless `recalculateExisting`, which recalculates its amount (at the
  /// group's current price with `repriceToGroupRate`). Returns how many it
  /// created or changed; errors reach the caller.
  virtual int ensureMonthlyGroupObligations(int year, int month, const std::optional<QString>& groupId,
                                            const std::optional<QString>& studentId, bool recalculateExisting,
                                            bool repriceToGroupRate) = 0;
};

}  // namespace quorvi
