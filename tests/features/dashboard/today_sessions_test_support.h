#pragma once

// Today's holder over the real sessions repository of a lesson database,
// with a clock the test moves, and its states written down as short texts.
#include "features/dashboard/presentation/bloc/today/today_sessions_cubit.h"
#include "features/sessions/domain/session_use_cases.h"

#include "../sessions/sessions_test_support.h"

#include <QStringList>

#include <memory>

namespace quorvi::testing {

/// "2026-05-03 [a,b] refreshing refreshError": the day, the lessons ("none"
/// while unknown), then the flags that are set.
inline QString describeTodayState(const TodaySessionsState& s) {
  QStringList parts{s.dateKey.value_or(QStringLiteral("-"))};
  if (!s.sessions) {
    parts << QStringLiteral("none");
  } else {
    QStringList ids;
    for (const Session& lesson : *s.sessions) ids << lesson.id;
    parts << QStringLiteral("[") + ids.join(QLatin1Char(',')) + QStringLiteral("]");
  }
  if (s.isRefreshing) parts << QStringLiteral("refreshing");
  if (s.error) parts << QStringLiteral("error");
  if (s.refreshError) parts << QStringLiteral("refreshError");
  return parts.join(QLatin1Char(' '));
}

/// Every state a holder emits, described.
class TodayStatesRecorder {
public:
  explicit TodayStatesRecorder(TodaySessionsCubit& cubit)
      : sub_(cubit.listen([this](const TodaySessionsState& s) { seen << describeTodayState(s); })) {}
  /// What was seen since the last call.
  QStringList take() { return std::exchange(seen, {}); }
  QStringList seen;

private:
  Subscription sub_;
};

class TodaySessionsFixture : public SessionsFixture {
protected:
  void SetUp() override {
    SessionsFixture::SetUp();
    watch = std::make_shared<WatchSessionsByDate>(*repository);
  }
  void TearDown() override {
    if (cubit) cubit->close();
    cubit.reset();
    SessionsFixture::TearDown();
  }
  TodaySessionsCubit& makeCubit() {
    cubit = std::make_shared<TodaySessionsCubit>(watch, [this] { return now; });
    return *cubit;
  }
  int watchCalls() const { return int(source->calls.count(QStringLiteral("watchSessionsByDate"))); }
  /// A lesson of the day of `now`, at `hour`.
  void addTodayLesson(const QString& id, int hour) {
    addLesson({id, QDateTime(now.date(), QTime(hour, 0)), std::nullopt, QStringLiteral("s1")});
  }
  /// The day's query fails from now on (or works again).
  void breakSessionsTable(bool broken) {
    c().execute(broken ? "ALTER TABLE sessions RENAME TO sessions_away" : "ALTER TABLE sessions_away RENAME TO sessions");
  }

  QDateTime now{QDate(2026, 5, 3), QTime(9, 0)};
  std::shared_ptr<WatchSessionsByDate> watch;
  std::shared_ptr<TodaySessionsCubit> cubit;
};

}  // namespace quorvi::testing
