#pragma once

// Offered for reuse by other features.

#include "core/bloc/cubit.h"
#include "core/error/result.h"
#include "features/dashboard/presentation/bloc/today/today_sessions_state.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QString>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QTimer;

namespace quorvi {

class WatchSessionsByDate;

/// The one live list of the current local day for an account: watches the
/// day's lessons, keeps the last list of every day it has shown so a return
/// to that day shows it at once, and moves to the next day by itself at
/// local midnight. Lives in the account scope, which closes it; the
/// dashboard and "/sessions/today" share it.
class TodaySessionsCubit : public SafeEmitMixin<Cubit<TodaySessionsState>> {
public:
  using Clock = std::function<QDateTime()>;

  /// The midnight timer runs on the monotonic clock; it looks at the wall
  /// clock at least this often, so a jump (a wake from sleep, a changed
  /// system clock) past midnight moves the day within that time.
  static constexpr std::chrono::milliseconds kWallClockCheck{60 * 1000};

  explicit TodaySessionsCubit(std::shared_ptr<WatchSessionsByDate> watchSessionsByDate,
                              Clock clock = [] { return QDateTime::currentDateTime(); },
                              std::chrono::milliseconds wallClockCheck = kWallClockCheck);
  ~TodaySessionsCubit() override;

  /// Watches the day of the clock's now. The same day again does nothing;
  /// `forceRefresh` queries it again unless a load of it is still running.
  virtual void loadToday(bool forceRefresh = false);
  /// `loadToday(true)`: the section's "Retry" and the page's refresh.
  virtual void refresh();
  /// Stops the midnight timer and the day's watch; nothing is emitted after.
  void close() override;

  /// "yyyy-MM-dd" of a local calendar day.
  [[nodiscard]] static QString keyFor(const QDate& day);
  /// The next local midnight after `day`: the first instant of the next
  /// calendar day (01:00 where the clocks jump at 00:00).
  [[nodiscard]] static QDateTime nextMidnightAfter(const QDate& day);

  /// When the midnight timer fires; none when no timer is pending.
  [[nodiscard]] std::optional<QDateTime> rolloverAt() const;

private:
  void loadDate(const QDateTime& date, bool forceRefresh);
  void onResult(const QString& key, quint64 generation, const Result<std::vector<Session>>& result);
  void scheduleDateRollover(const QDate& day);

  std::shared_ptr<WatchSessionsByDate> watchSessionsByDate_;
  Clock clock_;
  std::chrono::milliseconds wallClockCheck_;
  std::map<QString, std::vector<Session>> sessionsByDay_;
  Subscription subscription_;
  std::unique_ptr<QTimer> rolloverTimer_;
  std::optional<QDateTime> rolloverAt_;
  QDate rolloverDay_;
  std::optional<QString> activeKey_;
  quint64 loadGeneration_ = 0;
  std::optional<QElapsedTimer> queryStopwatch_;
  quint64 queryCount_ = 0;
};

}  // namespace quorvi
