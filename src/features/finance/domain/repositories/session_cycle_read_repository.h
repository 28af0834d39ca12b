#pragma once

#include "core/error/result.h"
#include "features/finance/domain/entities/session_cycle_summary.h"

#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

/// The session-cycle reads of the finance, group and student screens.
/// Lists are sorted by student, series, then cycle index.
class SessionCycleReadRepository {
public:
  virtual ~SessionCycleReadRepository() = default;
  /// Every cycle of the student, all series.
  [[nodiscard]] virtual Result<std::vector<SessionCycleSummary>> getStudentCycleHistory(const QString& studentId) = 0;
  /// Every cycle whose due belongs to the group.
  [[nodiscard]] virtual Result<std::vector<SessionCycleSummary>> getGroupCycleHistory(const QString& groupId) = 0;
  /// The current cycle of one series of the student; none when it has none.
  [[nodiscard]] virtual Result<std::optional<SessionCycleSummary>> getCurrentCycle(const QString& studentId,
                                                                                   const QString& sourceId) = 0;
};

}  // namespace quorvi
