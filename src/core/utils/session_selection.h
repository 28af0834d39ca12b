#pragma once

#include "core/utils/session_time_window.h"

#include <QDateTime>
#include <QStringView>

#include <algorithm>
#include <functional>
#include <optional>

namespace quorvi {

/// The private student's lesson that is running at `now` or, failing that,
/// the next one; none when there is neither. Finished, "cancelled" and
/// "postponed" lessons are never chosen. Works on any session value with
/// `scheduledAt`, `durationMinutes` and `status`.
template <class Range>
[[nodiscard]] auto currentOrNextPrivateSession(const Range& sessions, const QDateTime& now)
    -> std::optional<std::remove_cvref_t<decltype(*std::begin(sessions))>> {
  using Session = std::remove_cvref_t<decltype(*std::begin(sessions))>;
  const Session* best = nullptr;
  for (const Session& s : sessions) {
    const QStringView status(s.status);
    if (status == u"cancelled" || status == u"postponed") continue;
    if (SessionTimeWindow::fromSession(s).statusAt(now) == SessionLiveStatus::completed) continue;
    // Strictly earlier only, so among equal starts the first in the list wins.
    if (!best || s.scheduledAt < best->scheduledAt) best = &s;
  }
  if (!best) return std::nullopt;
  return *best;
}

/// The same, reading the current time once from `clock`.
template <class Range>
[[nodiscard]] auto currentOrNextPrivateSession(
    const Range& sessions,
    const std::function<QDateTime()>& clock = [] { return QDateTime::currentDateTime(); }) {
  return currentOrNextPrivateSession(sessions, clock());
}

}  // namespace quorvi
