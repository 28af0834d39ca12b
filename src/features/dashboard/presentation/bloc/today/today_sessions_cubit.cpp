/*
 * Follows one day's lessons through a watched query and moves on when the clock passes midnight.
 * loadDate publishes the day's state, replaces the subscription and arms a timer; onResult turns
 * each result into a state; the timer either arms itself again or calls loadToday. Since emitting
 * can run listeners that load again or close the holder, each load takes a number from
 * loadGeneration_, and work carrying an older number stops. Lists are kept per day key for the
 * holder's lifetime.
 */
#include "features/dashboard/presentation/bloc/today/today_sessions_cubit.h"

#include "features/sessions/domain/session_use_cases.h"

#include <QDebug>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace quorvi {

// An empty Clock would throw when called, so it is replaced by the system's local time.
TodaySessionsCubit::TodaySessionsCubit(std::shared_ptr<WatchSessionsByDate> watchSessionsByDate, Clock clock,
                                       std::chrono::milliseconds wallClockCheck)
    : SafeEmitMixin<Cubit<TodaySessionsState>>(TodaySessionsState{}),
      watchSessionsByDate_(std::move(watchSessionsByDate)),
      clock_(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); })),
      wallClockCheck_(wallClockCheck) {}

TodaySessionsCubit::~TodaySessionsCubit() { subscription_.cancel(); }

QString TodaySessionsCubit::keyFor(const QDate& day) {
  return QStringLiteral("%1-%2-%3")
      .arg(day.year())
      .arg(day.month(), 2, 10, QLatin1Char('0'))
      .arg(day.day(), 2, 10, QLatin1Char('0'));
}

QDateTime TodaySessionsCubit::nextMidnightAfter(const QDate& day) { return day.addDays(1).startOfDay(); }

// The timer is asked too, because rolloverAt_ keeps its last value after the timer has fired.
std::optional<QDateTime> TodaySessionsCubit::rolloverAt() const {
  if (!rolloverTimer_ || !rolloverTimer_->isActive()) return std::nullopt;
  return rolloverAt_;
}

void TodaySessionsCubit::loadToday(bool forceRefresh) { loadDate(clock_(), forceRefresh); }

void TodaySessionsCubit::refresh() { loadToday(true); }

void TodaySessionsCubit::close() {
  if (rolloverTimer_) rolloverTimer_->stop();
  rolloverAt_.reset();
  subscription_.cancel();
  SafeEmitMixin<Cubit<TodaySessionsState>>::close();
}

void TodaySessionsCubit::loadDate(const QDateTime& date, bool forceRefresh) {
  if (isClosed()) return;
  const QDate day = date.date();
  const QString key = keyFor(day);
  if (activeKey_ == key) {
    if (!forceRefresh) return;
    const TodaySessionsState& now = state();
    // The first load of the day, or a forced one, is still running.
    if (now.isRefreshing || (!now.sessions && !now.error)) return;
  }
  activeKey_ = key;
  const quint64 generation = ++loadGeneration_;
  queryStopwatch_.emplace();
  queryStopwatch_->start();
  ++queryCount_;
  qDebug().noquote() << QStringLiteral("[TODAY_SESSIONS] query #%1 day=%2").arg(queryCount_).arg(key);

  TodaySessionsState next;
  next.dateKey = key;
  // A day whose list is already known appears at once, marked as refreshing; any other starts with
  // neither list nor error, which the check above reads as a first load still running.
  if (const auto cached = sessionsByDay_.find(key); cached != sessionsByDay_.end()) {
    next.sessions = cached->second;
    next.isRefreshing = true;
  }
  emit(std::move(next));

  subscription_.cancel();
  // A listener of the emit above may have closed this holder or started a
  // newer load; only the newest one subscribes.
  if (isClosed() || generation != loadGeneration_) return;
  if (watchSessionsByDate_) {
    subscription_ = watchSessionsByDate_->call(day.startOfDay()).listen(
        [this, key, generation](const Result<std::vector<Session>>& result) { onResult(key, generation, result); });
  }
  // Should a result arrive during listen, its listeners may close the holder or load again; the
  // timer must then not be set back to this older day.
  if (isClosed() || generation != loadGeneration_) return;
  scheduleDateRollover(day);
}

void TodaySessionsCubit::onResult(const QString& key, quint64 generation, const Result<std::vector<Session>>& result) {
  if (isClosed() || generation != loadGeneration_ || activeKey_ != key) return;
  const TodaySessionsState& current = state();
  if (result.has_value()) {
    const std::vector<Session>& rows = *result;
    // The stopwatch lives from loadDate to the first result, so only that one is logged with a
    // duration; later lists count as stream updates.
    if (queryStopwatch_) {
      qDebug().noquote() << QStringLiteral("[TODAY_SESSIONS] result day=%1 rows=%2 durationMs=%3")
                                .arg(key)
                                .arg(rows.size())
                                .arg(queryStopwatch_->elapsed());
      queryStopwatch_.reset();
    } else {
      qDebug().noquote() << QStringLiteral("[TODAY_SESSIONS] stream update day=%1 rows=%2").arg(key).arg(rows.size());
    }
    sessionsByDay_[key] = rows;
    // An equal list only ends a refresh or clears a refresh error; with neither set, nothing is
    // emitted.
    if (current.sessions && *current.sessions == rows) {
      if (current.isRefreshing || current.refreshError) emit(current.settled());
      return;
    }
    emit(TodaySessionsState{key, rows, false, std::nullopt, std::nullopt});
    return;
  }
  qWarning().noquote() << QStringLiteral("[TODAY_SESSIONS] failed day=%1 error=%2").arg(key, toLogString(result.error()));
  queryStopwatch_.reset();
  TodaySessionsState failed{key, current.sessions, false, std::nullopt, std::nullopt};
  if (current.sessions) failed.refreshError = result.error();
  else failed.error = result.error();
  emit(std::move(failed));
}

void TodaySessionsCubit::scheduleDateRollover(const QDate& day) {
  if (!rolloverTimer_) {
    rolloverTimer_ = std::make_unique<QTimer>();
    rolloverTimer_->setSingleShot(true);
    rolloverTimer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(rolloverTimer_.get(), &QTimer::timeout, [this] {
      if (isClosed()) return;
      // The timer runs on the monotonic clock and wakes at least every
      // check: if the wall clock is not yet past midnight, wait for the rest.
      if (clock_().date() <= rolloverDay_) scheduleDateRollover(rolloverDay_);
      else loadToday();
    });
  }
  rolloverTimer_->stop();
  rolloverDay_ = day;
  rolloverAt_ = nextMidnightAfter(day);
  // The wait is the time left to midnight, at least 0 and at most the check interval, capped to
  // what an int holds. With a check of 60000 ms, two hours before midnight gives 60000 rather than
  // 7200000, half a minute before gives 30000, and a time past midnight gives 0.
  const qint64 delay = std::clamp<qint64>(clock_().msecsTo(*rolloverAt_), 0,
                                          std::min<qint64>(wallClockCheck_.count(), std::numeric_limits<int>::max()));
  rolloverTimer_->start(int(delay));
}

}  // namespace quorvi
