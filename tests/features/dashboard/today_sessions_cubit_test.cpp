/*
 * Drives a holder of today's lessons over a real lesson database and checks the exact states it
 * emits. A test sets `now`, adds lessons and calls loadToday or refresh; what is emitted at once
 * is read before processEvents, and the query's answer after it. take() empties the recorder, so
 * each list holds just the states since the previous take(). watchCalls counts the day queries
 * started, which tells a kept watch from a new one. The tests of the roll-over, the clock check
 * and closing also wait in real time, because timers are involved.
 */
#include "features/dashboard/presentation/bloc/today/today_sessions_cubit.h"

#include "today_sessions_test_support.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::at;

class TodaySessionsCubitTest : public testing::TodaySessionsFixture {};

TEST_F(TodaySessionsCubitTest, ShowsASeenDayFromItsCacheWhileItQueriesAgain) {
  addTodayLesson(u"a"_s, 10);
  addTodayLesson(u"b"_s, 12);
  TodaySessionsCubit& today = makeCubit();
  testing::TodayStatesRecorder states(today);

  today.loadToday();
  EXPECT_EQ(states.take(), QStringList{u"2026-05-03 none"_s}) << "the placeholder until the day answers";
  testing::processEvents();
  EXPECT_EQ(states.take(), QStringList{u"2026-05-03 [a,b]"_s});
  // The day key is still 2026-05-03, so this second load neither emits nor opens another watch.
  today.loadToday();
  testing::processEvents();
  EXPECT_EQ(states.take(), QStringList{}) << "the day is already watched";
  EXPECT_EQ(watchCalls(), 1);

  now = now.addDays(1);
  today.loadToday();
  testing::processEvents();
  // "none" is a day whose lessons are unknown, "[]" a day known to have none. The 4th was never
  // loaded, so it starts from the placeholder.
  EXPECT_EQ(states.take(), (QStringList{u"2026-05-04 none"_s, u"2026-05-04 []"_s}));

  now = now.addDays(-1);
  today.loadToday();
  EXPECT_EQ(states.take(), QStringList{u"2026-05-03 [a,b] refreshing"_s}) << "the cached list at once";
  testing::processEvents();
  // The list is equal, but isRefreshing went from true to false, so the state differs and must be
  // emitted.
  EXPECT_EQ(states.take(), QStringList{u"2026-05-03 [a,b]"_s}) << "an unchanged list still ends the refresh";
}

TEST_F(TodaySessionsCubitTest, RefreshDuringTheFirstLoadDoesNothingAndAfterItQueriesAgain) {
  addTodayLesson(u"a"_s, 10);
  TodaySessionsCubit& today = makeCubit();
  testing::TodayStatesRecorder states(today);
  today.loadToday();
  // Nothing is shown yet and the first query is still open, so this adds no state and no second
  // watch.
  today.refresh();
  testing::processEvents();
  EXPECT_EQ(states.take(), (QStringList{u"2026-05-03 none"_s, u"2026-05-03 [a]"_s}));
  EXPECT_EQ(watchCalls(), 1);

  today.refresh();
  today.refresh();  // still refreshing: ignored
  // Added after the refresh began but before events run, so the answer that ends the refresh
  // already holds it: one state carries both changes.
  addTodayLesson(u"b"_s, 11);
  testing::processEvents();
  EXPECT_EQ(states.take(), (QStringList{u"2026-05-03 [a] refreshing"_s, u"2026-05-03 [a,b]"_s}));
  EXPECT_EQ(watchCalls(), 2);
}

TEST_F(TodaySessionsCubitTest, AnEqualListIsNotEmittedAgain) {
  addTodayLesson(u"a"_s, 10);
  TodaySessionsCubit& today = makeCubit();
  today.loadToday();
  testing::processEvents();
  // Made after the first load has settled, so the placeholder and the first list are not recorded.
  testing::TodayStatesRecorder states(today);

  // Touches the sessions table, not the day.
  addLesson({u"other-day"_s, now.addDays(2), std::nullopt, u"s1"_s});
  testing::processEvents();
  EXPECT_EQ(states.take(), QStringList{});

  // 08:00 comes before the 10:00 of "a", so the expected order is [b,a]: by start time, not by
  // insertion.
  addTodayLesson(u"b"_s, 8);
  testing::processEvents();
  EXPECT_EQ(states.take(), QStringList{u"2026-05-03 [b,a]"_s});
}

TEST_F(TodaySessionsCubitTest, AFailureIsAnErrorOnAnEmptyScreenAndARefreshErrorOverAList) {
  TodaySessionsCubit& today = makeCubit();
  testing::TodayStatesRecorder states(today);

  // Renaming the table away makes the day's query fail. It must happen before loadToday, so that
  // no list has been shown when the failure comes.
  breakSessionsTable(true);
  today.loadToday();
  testing::processEvents();
  EXPECT_EQ(states.take(), (QStringList{u"2026-05-03 none"_s, u"2026-05-03 none error"_s}));
  ASSERT_TRUE(today.state().error);
  EXPECT_TRUE(today.state().error->is<DatabaseFailure>());
  EXPECT_TRUE(today.state().error->message().contains(u"sessions"_s)) << today.state().error->message().toStdString();

  // Retry: the placeholder again until the day answers.
  breakSessionsTable(false);
  addTodayLesson(u"a"_s, 10);
  // With no list to keep, a refresh acts as a first load: the old error goes and the state is not
  // marked as refreshing.
  today.refresh();
  EXPECT_EQ(states.take(), QStringList{u"2026-05-03 none"_s});
  testing::processEvents();
  EXPECT_EQ(states.take(), QStringList{u"2026-05-03 [a]"_s});

  // The same failure now meets a shown list, so it lands in refreshError and the lessons stay.
  breakSessionsTable(true);
  today.refresh();
  testing::processEvents();
  EXPECT_EQ(states.take(), (QStringList{u"2026-05-03 [a] refreshing"_s, u"2026-05-03 [a] refreshError"_s}))
      << "the list stays";

  breakSessionsTable(false);
  today.refresh();
  testing::processEvents();
  EXPECT_EQ(states.take(), (QStringList{u"2026-05-03 [a] refreshing"_s, u"2026-05-03 [a]"_s}))
      << "a forced refresh drops the shown refresh error";
}

TEST_F(TodaySessionsCubitTest, DayKeysAndTheNextMidnight) {
  // Day ends are worked out in local time, so the zone has to be in place before the table below
  // is built.
  testing::ScopedTimeZone cairo{"Africa/Cairo"};
  EXPECT_EQ(TodaySessionsCubit::keyFor(QDate(2025, 3, 7)), u"2025-03-07"_s);
  // Month and day are padded to two digits, but the year is written as it is: 987, not 0987.
  EXPECT_EQ(TodaySessionsCubit::keyFor(QDate(987, 12, 31)), u"987-12-31"_s);
  // The rows cross a month's end, a year's end and the step into a leap day. In the last one 00:00
  // does not exist, so the new day starts at 01:00.
  const struct {
    QDate day;
    QDateTime midnight;
  } cases[] = {
      {QDate(2025, 1, 31), at(2025, 2, 1)},
      {QDate(2025, 12, 31), at(2026, 1, 1)},
      {QDate(2024, 2, 28), at(2024, 2, 29)},
      // Cairo moves its clocks from 00:00 to 01:00 on 25 April 2025.
      {QDate(2025, 4, 24), at(2025, 4, 25, 1, 0)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TodaySessionsCubit::nextMidnightAfter(c.day), c.midnight) << c.day.toString(Qt::ISODate).toStdString();
  }
  // Pins the instant as well as the local reading: 01:00 at UTC+3 is 22:00 UTC, the same moment as
  // the skipped midnight at UTC+2.
  EXPECT_EQ(TodaySessionsCubit::nextMidnightAfter(QDate(2025, 4, 24)).toUTC(),
            QDateTime(QDate(2025, 4, 24), QTime(22, 0), Qt::UTC));
}

TEST_F(TodaySessionsCubitTest, RollsOverInCairoAtOneOClockOfTheTwentyFifthOfApril2025) {
  testing::ScopedTimeZone cairo{"Africa/Cairo"};
  // The clock runs from 300 ms before the day's end.
  const QDateTime start = QDateTime(QDate(2025, 4, 25), QTime(1, 0)).addMSecs(-300);
  // 300 ms before 01:00 is 23:59:59.700 on the 24th, as the hour between is skipped. Without that
  // clock change it would be 00:59:59.700 on the 25th and the test would prove nothing.
  ASSERT_EQ(start.date(), QDate(2025, 4, 24));
  QElapsedTimer running;
  running.start();
  // The fixture's `now` stands still, so this clock adds the real time elapsed and passes the
  // day's end while the timer runs.
  auto* cubitPtr = new TodaySessionsCubit(watch, [&] { return start.addMSecs(running.elapsed()); });
  cubit.reset(cubitPtr);
  TodaySessionsCubit& today = *cubit;
  addLesson({u"late"_s, at(2025, 4, 24, 20, 0), std::nullopt, u"s1"_s});
  addLesson({u"next"_s, at(2025, 4, 25, 9, 0), std::nullopt, u"s1"_s});

  std::optional<QDateTime> switchedAt;
  Subscription watchKey = today.listen([&](const TodaySessionsState& s) {
    if (!switchedAt && s.dateKey == u"2025-04-25"_s) switchedAt = start.addMSecs(running.elapsed());
  });
  today.loadToday();
  EXPECT_EQ(today.rolloverAt(), at(2025, 4, 25, 1, 0));
  // The first state of the new day may carry no list yet, so the wait needs both the switch and
  // the lessons.
  EXPECT_TRUE(QTest::qWaitFor([&] { return switchedAt && today.state().sessions; }, 10'000))
      << "the new day's lessons after the roll-over";
  ASSERT_TRUE(switchedAt) << "no roll-over";
  // The switch may not come early; two seconds are allowed for a slow machine.
  EXPECT_GE(*switchedAt, at(2025, 4, 25, 1, 0));
  EXPECT_LT(*switchedAt, at(2025, 4, 25, 1, 0).addSecs(2));
  EXPECT_EQ(testing::describeTodayState(today.state()), u"2025-04-25 [next]"_s);
  EXPECT_EQ(today.rolloverAt(), at(2025, 4, 26)) << "and the following midnight is set";
}

TEST_F(TodaySessionsCubitTest, AWallClockThatJumpsDaysAheadMovesToTheNewDayAtTheNextCheck) {
  // A laptop put to sleep on Monday evening and woken on Thursday: the
  // monotonic midnight timer knows nothing of the days in between.
  now = QDateTime(QDate(2026, 12, 7), QTime(17, 5));
  addTodayLesson(u"monday"_s, 17);
  addLesson({u"thursday"_s, QDateTime(QDate(2026, 12, 10), QTime(17, 0)), std::nullopt, u"s1"_s});
  cubit = std::make_shared<TodaySessionsCubit>(watch, [this] { return now; }, std::chrono::milliseconds(20));
  TodaySessionsCubit& today = *cubit;
  today.loadToday();
  testing::processEvents();
  ASSERT_EQ(testing::describeTodayState(today.state()), u"2026-12-07 [monday]"_s);

  // The timer set at 17:05 still has 6 h 55 min to run, so within this wait only the check made
  // every 20 ms can notice the new date.
  now = QDateTime(QDate(2026, 12, 10), QTime(18, 50));
  EXPECT_TRUE(QTest::qWaitFor([&] { return testing::describeTodayState(today.state()) == u"2026-12-10 [thursday]"_s; },
                              10'000))
      << "the next check moves to the new day";
  EXPECT_EQ(testing::describeTodayState(today.state()), u"2026-12-10 [thursday]"_s);
  EXPECT_EQ(today.rolloverAt(), at(2026, 12, 11));
}

TEST_F(TodaySessionsCubitTest, NoTimerFiresAndNothingIsEmittedAfterClose) {
  // 23:59:59.850 on 3 May, so the roll-over is about 150 ms away when the day is loaded.
  now = QDateTime(QDate(2026, 5, 4), QTime(0, 0)).addMSecs(-150);
  addTodayLesson(u"a"_s, 22);
  TodaySessionsCubit& today = makeCubit();
  today.loadToday();
  testing::processEvents();
  // Without a roll-over set here, the silence after close would prove nothing.
  ASSERT_TRUE(today.rolloverAt());
  testing::TodayStatesRecorder states(today);

  today.close();
  EXPECT_FALSE(today.rolloverAt());
  now = now.addSecs(1);
  // `now` has passed midnight, so this lesson belongs to the 4th, and a holder that still rolled
  // over would show it.
  addTodayLesson(u"b"_s, 23);
  // Past the day's end the closed holder's timer would have fired at: only
  // waiting past it shows that nothing does.
  QTest::qWait(400);
  EXPECT_EQ(states.take(), QStringList{});
  EXPECT_EQ(today.state().dateKey, u"2026-05-03"_s);
  today.loadToday();
  EXPECT_EQ(watchCalls(), 1) << "a closed holder loads nothing";
}

}  // namespace
}  // namespace quorvi
