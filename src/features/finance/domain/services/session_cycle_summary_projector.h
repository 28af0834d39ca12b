#pragma once

#include "features/finance/domain/entities/session_cycle_summary.h"

#include <vector>

namespace quorvi {

/// Turns cycle dues with their counted lessons and paid money into
/// summaries; the newest cycle of each series is current until it is both
/// completed and fully paid.
class SessionCycleSummaryProjector final {
public:
  /// One summary per input, in the same order.
  [[nodiscard]] static std::vector<SessionCycleSummary> projectAll(const std::vector<SessionCycleProjectionInput>& inputs);
};

}  // namespace quorvi
