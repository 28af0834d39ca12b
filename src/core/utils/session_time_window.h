#pragma once

#include <QDateTime>
#include <QList>

#include <concepts>
#include <optional>
#include <type_traits>

namespace quorvi {

enum class SessionLiveStatus { upcoming, active, completed };

/// Where a lesson stands relative to a moment: still to come, running or
/// over. The start instant itself is already active and the end instant is
/// already completed.
class SessionTimeWindow final {
public:
  static constexpr int kDefaultDurationMinutes = 60;

  SessionTimeWindow(QDateTime scheduledAt, int durationMinutes)
      : scheduledAt_(std::move(scheduledAt)), durationMinutes_(durationMinutes) {}

  /// From any session value with `scheduledAt` and `durationMinutes` (an int,
  /// or an optional int whose absence means 60).
  template <class Session>
    requires requires(const Session& s) {
      { s.scheduledAt } -> std::convertible_to<QDateTime>;
      s.durationMinutes;
    }
  [[nodiscard]] static SessionTimeWindow fromSession(const Session& session) {
    using Minutes = std::remove_cvref_t<decltype(session.durationMinutes)>;
    if constexpr (std::is_arithmetic_v<Minutes>) {
      return {session.scheduledAt, int(session.durationMinutes)};
    } else {
      return {session.scheduledAt, int(session.durationMinutes.value_or(kDefaultDurationMinutes))};
    }
  }

  [[nodiscard]] const QDateTime& scheduledAt() const { return scheduledAt_; }
  /// As stored; may be zero or negative, which `end` reads as 60.
  [[nodiscard]] int durationMinutes() const { return durationMinutes_; }

  /// scheduledAt plus the duration (60 minutes when it is not positive).
  [[nodiscard]] QDateTime end() const;

  [[nodiscard]] SessionLiveStatus statusAt(const QDateTime& now) const;
  [[nodiscard]] bool isUpcomingAt(const QDateTime& now) const {
    return statusAt(now) == SessionLiveStatus::upcoming;
  }
  [[nodiscard]] bool isActiveAt(const QDateTime& now) const {
    return statusAt(now) == SessionLiveStatus::active;
  }
  /// Attendance may be recorded from the start on, also after the end.
  [[nodiscard]] bool canRecordAt(const QDateTime& now) const { return !isUpcomingAt(now); }

  /// The earliest next start or end after `now` among the windows; none when
  /// every window is over. Among equal instants the first in the list wins.
  [[nodiscard]] static std::optional<QDateTime> earliestTransitionAfter(
      const QList<SessionTimeWindow>& windows, const QDateTime& now);

  friend bool operator==(const SessionTimeWindow&, const SessionTimeWindow&) = default;

private:
  QDateTime scheduledAt_;
  int durationMinutes_ = kDefaultDurationMinutes;
};

}  // namespace quorvi
