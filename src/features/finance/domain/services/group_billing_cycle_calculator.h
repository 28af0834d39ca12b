#pragma once

#include "features/finance/domain/entities/billing_cycle.h"

#include <QList>

#include <optional>

namespace quorvi {

/// Cuts a group's (or a private student's) lessons into consecutive billing
/// cycles, for the cycle label of a lesson card.
class GroupBillingCycleCalculator final {
public:
  /// A copy sorted by scheduled time, then id.
  [[nodiscard]] static QList<SessionData> sortChronologically(const QList<SessionData>& sessions);
  /// The cycles of the lessons in time order; lessons without a positive
  /// cycle target are skipped, and a last cycle may be partial.
  [[nodiscard]] static QList<BillingCycle> buildCycles(const QList<SessionData>& sessions);
  /// The last cycle when it is not yet full.
  [[nodiscard]] static std::optional<BillingCycle> activeCycle(const QList<BillingCycle>& cycles);
};

}  // namespace quorvi
