#pragma once

#include "features/finance/domain/entities/session_cycle_summary.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

/// One series of one student: its current cycle and the older cycles, with
/// the money the older ones still owe (historical arrears).
struct SessionCycleArrearsSnapshot {
  QString studentId;
  QString sourceId;
  std::optional<SessionCycleSummary> current;
  /// Every other cycle of the series, highest index first.
  std::vector<SessionCycleSummary> otherCycles;
  /// Those of `otherCycles` that still owe money, in the same order.
  std::vector<SessionCycleSummary> historicalCycles;

  [[nodiscard]] qint64 historicalArrears() const;
  /// The current cycle's outstanding amount plus the historical arrears.
  [[nodiscard]] qint64 totalArrears() const;
  [[nodiscard]] bool hasHistoricalArrears() const { return historicalArrears() > 0; }
  [[nodiscard]] int partialCycleCount() const;
  /// The current cycle's currency, else that of the first other cycle.
  [[nodiscard]] std::optional<QString> currency() const;
  /// Whether the current or a historical cycle owes money and is overdue
  /// as of `asOf` (none: now).
  [[nodiscard]] bool isOverdue(const std::optional<QDateTime>& asOf = std::nullopt) const;

  friend bool operator==(const SessionCycleArrearsSnapshot&, const SessionCycleArrearsSnapshot&) = default;
};

}  // namespace quorvi
