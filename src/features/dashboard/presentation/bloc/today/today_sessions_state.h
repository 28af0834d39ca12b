#pragma once

#include "core/error/failures.h"
#include "features/sessions/domain/session.h"

#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

/// Today's lessons as the dashboard and "/sessions/today" show them.
struct TodaySessionsState {
  /// "yyyy-MM-dd" of the day shown; none before the first load.
  std::optional<QString> dateKey;
  /// None until a first list of the day is known.
  std::optional<std::vector<Session>> sessions;
  /// A load runs over a list taken from the day's cache.
  bool isRefreshing = false;
  /// A failed load while nothing is shown.
  std::optional<Failure> error;
  /// A failed load while older lessons stay on screen.
  std::optional<Failure> refreshError;

  /// The same day and list, neither refreshing nor carrying a refresh error.
  [[nodiscard]] TodaySessionsState settled() const {
    return TodaySessionsState{dateKey, sessions, false, error, std::nullopt};
  }

  friend bool operator==(const TodaySessionsState&, const TodaySessionsState&) = default;
};

}  // namespace quorvi
