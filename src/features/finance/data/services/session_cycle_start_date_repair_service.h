#pragma once

#include "features/finance/data/services/session_cycle_repair_support.h"

namespace quorvi {

/// Moves the counting start of session-cycle groups whose start was set to
/// the group's creation although the group started earlier, then replays
/// the group's held lessons. A group's new start and its replays commit
/// together, so a failure leaves the group in the repair's selection for
/// the next start. Records nothing; finds nothing once the data is right.
class SessionCycleStartDateRepairService final {
 public:
  using Dependencies = SessionCycleRepairDependencies;

  explicit SessionCycleStartDateRepairService(Dependencies dependencies);

  /// The number of groups repaired; errors reach the caller.
  int repair();

 private:
  Dependencies deps_;
};

}  // namespace quorvi
