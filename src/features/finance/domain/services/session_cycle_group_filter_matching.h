#pragma once

#include "features/finance/domain/entities/session_cycle_arrears_snapshot.h"
#include "features/finance/domain/entities/session_cycle_group_filter.h"

#include <QDateTime>

#include <optional>

namespace quorvi {

/// Which members of a group's billing progress list a filter keeps.
class SessionCycleGroupFilterMatching final {
public:
  /// Whether the member's series passes; `asOf` (none: now) is the time the
  /// overdue filter judges by.
  [[nodiscard]] static bool matches(SessionCycleGroupFilter filter, const SessionCycleArrearsSnapshot& member,
                                    const std::optional<QDateTime>& asOf = std::nullopt);
};

}  // namespace quorvi
