#pragma once

#include "features/schedule/domain/entities/session_conflict.h"

#include <vector>

namespace quorvi {

/// What checking planned weekly slots over a window found: how many of
/// their occurrences were checked, how many of those collide, and every
/// conflict in slot order, then occurrence order.
struct RecurringConflictCheckResult {
  int occurrencesChecked = 0;
  int occurrencesInConflict = 0;
  std::vector<SessionConflict> conflicts;

  [[nodiscard]] bool hasConflicts() const { return !conflicts.empty(); }

  friend bool operator==(const RecurringConflictCheckResult&, const RecurringConflictCheckResult&) = default;
};

}  // namespace quorvi
