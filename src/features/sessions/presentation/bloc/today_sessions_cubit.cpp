/*
 * Keeps today's lessons in a state by subscribing to the live query of the current day, with both
 * public entry points going through one private load. Each load raises a generation number, and a
 * result counts only if its listener carries the current number and the cubit is still open.
 * Closing or destroying the cubit cancels the subscription.
 */
#include "features/sessions/presentation/bloc/today_sessions_cubit.h"

#include "features/sessions/domain/session_use_cases.h"

namespace quorvi {

WatchedTodaySessionsCubit::WatchedTodaySessionsCubit(std::shared_ptr<WatchSessionsByDate> watch,
                                                     std::function<QDateTime()> clock)
    : watch_(std::move(watch)), clock_(std::move(clock)) {}

WatchedTodaySessionsCubit::~WatchedTodaySessionsCubit() { subscription_.cancel(); }

void WatchedTodaySessionsCubit::loadToday() { load(false); }

void WatchedTodaySessionsCubit::refresh() { load(true); }

void WatchedTodaySessionsCubit::close() {
  subscription_.cancel();
  TodaySessionsCubit::close();
}

void WatchedTodaySessionsCubit::load(bool force) {
  if (isClosed() || !watch_) return;
  const QDate today = clock_().date();
  if (!force && today == day_ && watching_) return;
  const bool sameDay = today == day_;
  day_ = today;
  const quint64 generation = ++generation_;
  TodaySessionsState next = state();
  // A list of another day is dropped, so a load after midnight starts like a first load: no list,
  // and isRefreshing false.
  if (!sameDay) next.sessions.reset();
  next.isRefreshing = next.sessions.has_value();
  emit(next);
  subscription_.cancel();
  watching_ = true;
  subscription_ = watch_->call(QDateTime(today, QTime(0, 0))).listen([this, generation](const auto& result) {
    if (generation != generation_ || isClosed()) return;
    TodaySessionsState s = state();
    s.isRefreshing = false;
    if (result.has_value()) {
      s.sessions = *result;
      s.failure.reset();
    } else if (!s.sessions) {
      s.failure = result.error().message();
    }
    emit(s);
  });
}

}  // namespace quorvi
