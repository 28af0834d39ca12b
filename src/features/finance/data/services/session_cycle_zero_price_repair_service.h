#pragma once

#include "features/finance/data/services/session_cycle_repair_support.h"

namespace quorvi {

/// Rebuilds from scratch the session cycles of priced groups whose cycles
/// were all created at 0, as long as no money, additional due, completion,
/// exemption or workspace is attached to them. One transaction per group.
class SessionCycleZeroPriceRepairService final {
 public:
  using Dependencies = SessionCycleRepairDependencies;

  explicit SessionCycleZeroPriceRepairService(Dependencies dependencies);

  /// The number of groups repaired; an error rolls back its group and
  /// reaches the caller.
  int repair();

 private:
  /// Whether the group's repair ran (false: the group is left as it is).
  bool repairGroup(const QString& groupId, const QDateTime& now);
  void restoreCountingStart(const QString& groupId, const QDateTime& now);
  [[nodiscard]] bool hasMoneyAttached(const QString& sourceId);

  Dependencies deps_;
};

}  // namespace quorvi
