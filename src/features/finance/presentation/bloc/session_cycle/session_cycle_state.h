#pragma once

#include "features/finance/domain/entities/session_cycle_arrears_snapshot.h"
#include "features/finance/domain/entities/session_cycle_summary.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

enum class SessionCycleViewStatus { initial, loading, loaded, failure };

/// The cycles a cycle view shows: the current cycles as cards and each
/// student's series snapshot with its arrears.
struct SessionCycleViewState {
  SessionCycleViewStatus status = SessionCycleViewStatus::initial;
  std::vector<SessionCycleSummary> summaries;
  QHash<QString, SessionCycleArrearsSnapshot> arrearsByStudent;
  bool isActivating = false;

  /// The fields to replace; those left empty keep their value.
  struct Changes {
    std::optional<SessionCycleViewStatus> status;
    std::optional<std::vector<SessionCycleSummary>> summaries;
    std::optional<QHash<QString, SessionCycleArrearsSnapshot>> arrearsByStudent;
    std::optional<bool> isActivating;
  };
  [[nodiscard]] SessionCycleViewState copyWith(Changes changes) const;

  friend bool operator==(const SessionCycleViewState&, const SessionCycleViewState&) = default;
};

}  // namespace quorvi
