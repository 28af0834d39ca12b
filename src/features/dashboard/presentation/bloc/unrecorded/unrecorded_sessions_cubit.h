#pragma once

#include "core/bloc/cubit.h"
#include "core/error/failures.h"
#include "core/error/result.h"
#include "core/startup/delay_scheduler.h"
#include "features/sessions/domain/session.h"

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace quorvi {

class GetUnrecordedPastSessions;
class WatchUnrecordedSessions;

/// The lessons still to record. `sessions` is absent until the first
/// result; `error` is a failed check while no list is known, `refreshError`
/// one while an older list stays shown.
struct UnrecordedSessionsState {
  std::optional<std::vector<Session>> sessions;
  std::optional<Failure> error;
  std::optional<Failure> refreshError;

  /// Keeps `sessions`; `error` is replaced when given, else kept unless
  /// `clearError`; `refreshError` is replaced when given, else kept.
  [[nodiscard]] UnrecordedSessionsState copyWith(std::optional<Failure> newError = std::nullopt,
                                                 std::optional<Failure> newRefreshError = std::nullopt,
                                                 bool clearError = false) const;

  friend bool operator==(const UnrecordedSessionsState&, const UnrecordedSessionsState&) = default;
};

/// The account's live list of unrecorded lessons: the watched query (which
/// re-runs only after writes) plus a fresh check every minute, so a lesson
/// that becomes unrecorded by the passing of time alone shows up too. One
/// per account scope; the dashboard starts it each time it opens.
class UnrecordedSessionsCubit final : public SafeEmitMixin<Cubit<UnrecordedSessionsState>> {
public:
  static constexpr std::chrono::milliseconds recheckInterval{60'000};

  struct Dependencies {
    std::shared_ptr<WatchUnrecordedSessions> watchUnrecordedSessions;
    std::shared_ptr<GetUnrecordedPastSessions> getUnrecordedPastSessions;
    /// Drives the minute checks; empty: QTimer.
    DelayScheduler delay;
  };

  explicit UnrecordedSessionsCubit(Dependencies deps);
  ~UnrecordedSessionsCubit() override;

  /// Begins watching and the minute checks; a second call does nothing.
  void start();
  /// One fresh check, applied before it returns.
  void refresh();
  /// Stops the checks and the watch; later results change nothing.
  void close() override;

  [[nodiscard]] bool started() const { return started_; }
  /// Whether a minute check is pending.
  [[nodiscard]] bool recheckScheduled() const { return recheckScheduled_; }

private:
  void onResult(const Result<std::vector<Session>>& result);
  void scheduleRecheck();

  Dependencies deps_;
  Subscription subscription_;
  Subscription recheckTimer_;
  bool recheckScheduled_ = false;
  bool started_ = false;
};

}  // namespace quorvi
