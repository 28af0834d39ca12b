#pragma once

#include "features/finance/domain/entities/session_cycle_arrears_snapshot.h"

#include <QHash>
#include <QString>

#include <vector>

namespace quorvi {

/// Groups cycle summaries per series into arrears snapshots.
class SessionCycleArrearsCalculator final {
public:
  /// The snapshot of one series from its summaries, in any order.
  [[nodiscard]] SessionCycleArrearsSnapshot forSeries(const QString& studentId, const QString& sourceId,
                                                      const std::vector<SessionCycleSummary>& summaries) const;
  /// One snapshot per (student, series), in the order each pair first
  /// occurs in the list.
  [[nodiscard]] std::vector<SessionCycleArrearsSnapshot> group(const std::vector<SessionCycleSummary>& summaries) const;
  /// One snapshot per student; of several series the one that occurs last
  /// in the list wins.
  [[nodiscard]] QHash<QString, SessionCycleArrearsSnapshot> byStudent(
      const std::vector<SessionCycleSummary>& summaries) const;
};

}  // namespace quorvi
