#pragma once

#include "core/bloc/cubit.h"
#include "features/sessions/domain/session.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quorvi {

class WatchSessionsByDate;

/// Today's lessons: none before the first result; `isRefreshing` while a
/// load runs for a day that already has a list; the failure of a first load
/// (kept only while there is no list).
struct TodaySessionsState {
  std::optional<std::vector<Session>> sessions;
  bool isRefreshing = false;
  std::optional<QString> failure;
  friend bool operator==(const TodaySessionsState&, const TodaySessionsState&) = default;
};

/// The shared state holder of today's lessons as the screens use it.
class TodaySessionsCubit : public SafeEmitMixin<Cubit<TodaySessionsState>> {
public:
  TodaySessionsCubit() : SafeEmitMixin<Cubit<TodaySessionsState>>(TodaySessionsState{}) {}
  /// Starts watching today; again for the same day does nothing.
  virtual void loadToday() = 0;
  /// `loadToday` forced.
  virtual void refresh() = 0;
};

/// Today's lessons straight from the live query of the day.
class WatchedTodaySessionsCubit final : public TodaySessionsCubit {
public:
  WatchedTodaySessionsCubit(std::shared_ptr<WatchSessionsByDate> watch,
                            std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); });
  ~WatchedTodaySessionsCubit() override;

  void loadToday() override;
  void refresh() override;
  void close() override;

private:
  void load(bool force);

  std::shared_ptr<WatchSessionsByDate> watch_;
  std::function<QDateTime()> clock_;
  QDate day_;
  Subscription subscription_;
  quint64 generation_ = 0;
  bool watching_ = false;
};

}  // namespace quorvi
