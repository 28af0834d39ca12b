/*
 * Checks the date rules behind recurring schedules: the occurrences a weekly slot yields in a
 * window, the names, ids and session records made from them, and the limits up to which lessons
 * are materialized. The fixtures share one base that sets the time zone, because many expected
 * values depend on Cairo's clock changes. Most results are compared as local text, which hides the
 * UTC offset, so the tests about the changes look at the offset or the UTC time as well.
 */
#include "features/schedule/domain/services/local_wall_clock.h"
#include "features/schedule/domain/services/materialization_policy.h"
#include "features/schedule/domain/services/schedule_occurrence_calculator.h"
#include "features/schedule/domain/services/scheduled_session_factory.h"

#include "daos/lesson_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

/// Every test here runs in Cairo, whose clocks skip 00:00-01:00 on the last
/// Friday of April and show 23:00-24:00 twice on the last Thursday of October.
class CairoZone : public ::testing::Test {
protected:
  // Being a member, it takes effect before the test body runs and builds its local times.
  ScopedTimeZone zone{"Africa/Cairo"};
};

// Weekdays count from Sunday as 0. The default start of 1 January lies before the windows used
// here, so it cuts nothing off unless a row overrides it.
RecurringScheduleData weeklySlot(int day, const QString& start, const QDateTime& startsOn = at(2025, 1, 1),
                                 std::optional<QDateTime> endsOn = std::nullopt) {
  RecurringScheduleData s{};
  s.id = u"sched-1"_s;
  s.teacherId = u"1"_s;
  s.groupId = u"g"_s;
  s.dayOfWeek = day;
  s.startTime = start;
  s.durationMinutes = 60;
  s.startsOn = startsOn;
  s.endsOn = std::move(endsOn);
  return s;
}

// The text drops seconds and offset, so the two passes through a repeated hour would look the same
// here.
QStringList localTexts(const QList<QDateTime>& list) {
  QStringList out;
  for (const auto& d : list) out << d.toString(u"yyyy-MM-dd HH:mm"_s);
  return out;
}

class ScheduleOccurrenceCalculatorTest : public CairoZone {};

TEST_F(ScheduleOccurrenceCalculatorTest, ProducesTheSlotsOfTheWindow) {
  struct Case {
    const char* name;
    RecurringScheduleData schedule;
    QDateTime from;
    QDateTime to;
    // Dates to leave out, written as yyyy-MM-dd.
    QSet<QString> exceptions;
    QStringList expected;
  };
  const QDateTime earlyMarch = at(2025, 3, 2);  // a Sunday
  // The window opens at the start of its first day, so 18:00 counts even from 20:00, and closes at
  // an exact instant that is itself included. ends_on is an instant too: midnight on 11 March
  // drops that day's 09:00, 15:00 keeps it. A Sunday slot asked for from Monday 3 March moves on
  // six days to the 9th. On 25 April 00:30 does not exist and becomes 01:30, but the next week is
  // back at 00:30, so the shift is not carried along.
  const std::vector<Case> cases{
      {"24:00 is no time", weeklySlot(2, u"24:00"_s), earlyMarch, at(2025, 3, 9), {}, {}},
      {"7 is no time", weeklySlot(2, u"7"_s), earlyMarch, at(2025, 3, 9), {}, {}},
      {"empty is no time", weeklySlot(2, u""_s), earlyMarch, at(2025, 3, 9), {}, {}},
      {"ab:10 is no time", weeklySlot(2, u"ab:10"_s), earlyMarch, at(2025, 3, 9), {}, {}},
      {"weekday 7 is none", weeklySlot(7, u"09:00"_s), earlyMarch, at(2025, 3, 9), {}, {}},
      {"seconds are ignored", weeklySlot(2, u"09:30:45"_s), earlyMarch, at(2025, 3, 9), {}, {u"2025-03-04 09:30"_s}},
      {"the start's time of day plays no part", weeklySlot(3, u"18:00"_s), at(2025, 3, 5, 20, 0), at(2025, 3, 6), {},
       {u"2025-03-05 18:00"_s}},
      {"an occurrence at the end is kept", weeklySlot(2, u"17:30"_s), earlyMarch, at(2025, 3, 4, 17, 30), {},
       {u"2025-03-04 17:30"_s}},
      {"a millisecond earlier drops it", weeklySlot(2, u"17:30"_s), earlyMarch,
       at(2025, 3, 4, 17, 30).addMSecs(-1), {}, {}},
      {"ends_on at midnight drops that day", weeklySlot(2, u"09:00"_s, at(2025, 1, 1), at(2025, 3, 11)), earlyMarch,
       at(2025, 3, 20), {}, {u"2025-03-04 09:00"_s}},
      {"ends_on in the afternoon keeps the morning", weeklySlot(2, u"09:00"_s, at(2025, 1, 1), at(2025, 3, 11, 15, 0)),
       earlyMarch, at(2025, 3, 20), {}, {u"2025-03-04 09:00"_s, u"2025-03-11 09:00"_s}},
      {"an exception removes only its date", weeklySlot(2, u"09:00"_s), earlyMarch, at(2025, 3, 12),
       {u"2025-03-04"_s}, {u"2025-03-11 09:00"_s}},
      {"Sunday slot from a Sunday", weeklySlot(0, u"10:00"_s), earlyMarch, at(2025, 3, 9), {},
       {u"2025-03-02 10:00"_s}},
      {"Sunday slot from a Monday", weeklySlot(0, u"10:00"_s), at(2025, 3, 3), at(2025, 3, 10), {},
       {u"2025-03-09 10:00"_s}},
      {"starts_on later than the window", weeklySlot(2, u"09:00"_s, at(2025, 3, 5)), earlyMarch, at(2025, 3, 12), {},
       {u"2025-03-11 09:00"_s}},
      {"Sunday 17:00 across the April change", weeklySlot(0, u"17:00"_s), at(2025, 4, 20), at(2025, 4, 28), {},
       {u"2025-04-20 17:00"_s, u"2025-04-27 17:00"_s}},
      {"Friday 00:30 on the spring Friday moves past the gap", weeklySlot(5, u"00:30"_s), at(2025, 4, 18),
       at(2025, 5, 3), {}, {u"2025-04-18 00:30"_s, u"2025-04-25 01:30"_s, u"2025-05-02 00:30"_s}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(localTexts(ScheduleOccurrenceCalculator::between(k.exceptions, k.from, k.schedule, k.to)), k.expected);
  }
}

TEST_F(ScheduleOccurrenceCalculatorTest, WallClockTimeSurvivesTheChangeWhileTheOffsetMoves) {
  const auto list = ScheduleOccurrenceCalculator::between({}, at(2025, 4, 20), weeklySlot(0, u"17:00"_s),
                                                          at(2025, 4, 28));
  ASSERT_EQ(list.size(), 2);
  // 17:00 is 15:00 UTC in the first week and 14:00 UTC in the second. Stepping by 7 * 24 hours
  // instead of by calendar days would give 18:00 local time.
  EXPECT_EQ(list[0].offsetFromUtc(), 2 * 3600);
  EXPECT_EQ(list[1].offsetFromUtc(), 3 * 3600);
}

TEST_F(ScheduleOccurrenceCalculatorTest, RepeatedHourOnTheAutumnThursdayTakesTheEarlierInstant) {
  const auto list = ScheduleOccurrenceCalculator::between({}, at(2025, 10, 30), weeklySlot(4, u"23:30"_s),
                                                          at(2025, 10, 31, 12, 0));
  ASSERT_EQ(list.size(), 1);
  EXPECT_EQ(list[0].toString(u"yyyy-MM-dd HH:mm"_s), u"2025-10-30 23:30"_s);
  // The local text fits both passes of 23:30. At three hours ahead the first is 20:30 UTC; the
  // second, at two hours, would be 21:30 UTC.
  EXPECT_EQ(list[0].toUTC().toString(u"yyyy-MM-dd HH:mm"_s), u"2025-10-30 20:30"_s);
}

class ScheduledSessionFactoryTest : public CairoZone {};

TEST_F(ScheduledSessionFactoryTest, IdsMatchIdsComputedIndependently) {
  // UUID v5 in the URL namespace of the names below, computed elsewhere.
  struct Case {
    QString schedule;
    QDateTime when;
    QString name;
    QString id;
  };
  // A version 5 UUID is a hash of its name, so any change to the prefix, the time format or the
  // order of the parts gives existing occurrences new ids. The second row shows that the name
  // holds the time after the shift past the gap, 01:30 and not 00:30.
  const std::vector<Case> cases{
      {u"sched-1"_s, at(2025, 3, 4, 17, 30), u"quorvi.schedule:sched-1:2025-03-04T17:30:00.000"_s,
       u"d4890074-f5b2-598d-852c-152ba6d39e33"_s},
      {u"sched-1"_s, localWallClockAt(QDate(2025, 4, 25), QTime(0, 30)),
       u"quorvi.schedule:sched-1:2025-04-25T01:30:00.000"_s, u"d431e3c0-a0da-584e-aa39-76ee03044396"_s},
      {u"7f1c2a9e-0000-4000-8000-000000000001"_s, at(2025, 12, 31, 9, 5),
       u"quorvi.schedule:7f1c2a9e-0000-4000-8000-000000000001:2025-12-31T09:05:00.000"_s,
       u"5a2a8c8a-3a12-588b-ad7a-bde934bee3ba"_s},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(ScheduledSessionFactory::occurrenceName(k.schedule, k.when), k.name);
    EXPECT_EQ(ScheduledSessionFactory::occurrenceId(k.schedule, k.when), k.id);
  }
}

TEST_F(ScheduledSessionFactoryTest, SecondsDoNotChangeTheId) {
  // The name writes the seconds as 00.000 whatever they are, so both times end in T17:30:00.000
  // and hash alike.
  EXPECT_EQ(ScheduledSessionFactory::occurrenceId(u"sched-1"_s, at(2025, 3, 4, 17, 30, 0)),
            ScheduledSessionFactory::occurrenceId(u"sched-1"_s, at(2025, 3, 4, 17, 30, 45)));
}

TEST_F(ScheduledSessionFactoryTest, BuildCarriesTheScheduleAndTheSnapshot) {
  auto schedule = weeklySlot(2, u"09:00"_s);
  schedule.workspaceId = u"ws-1"_s;
  const SessionBillingSnapshot billing{150, u"EGP"_s, u"specific_sessions"_s, 8};
  // The id is used as passed in; build() does not work it out from the schedule and time.
  const SessionsCompanion c = ScheduledSessionFactory::build(billing, u"occ"_s, schedule, at(2025, 3, 4, 9, 0));
  EXPECT_EQ(c.id.value(), u"occ"_s);
  EXPECT_EQ(c.recurringScheduleId.value(), std::optional(u"sched-1"_s));
  EXPECT_EQ(c.groupId.value(), std::optional(u"g"_s));
  EXPECT_TRUE(c.isRecurring.value());
  EXPECT_EQ(c.sessionPrice.value(), std::optional<qint64>(150));
  EXPECT_EQ(c.billingCycleTargetSessions.value(), std::optional<qint64>(8));
  EXPECT_EQ(c.workspaceId.value(), std::optional(u"ws-1"_s));
  // The status and the deleted flag are left unset, which differs from setting them to an empty or
  // false value.
  EXPECT_FALSE(c.status.present());
  EXPECT_FALSE(c.isDeleted.present());
}

class MaterializationPolicyTest : public CairoZone {};

TEST_F(MaterializationPolicyTest, Bounds) {
  // Shows milliseconds, so a bound that is off by one of them fails.
  const auto text = [](const QDateTime& d) { return d.toString(u"yyyy-MM-dd HH:mm:ss.zzz"_s); };
  // The horizon is the end of the day 60 days on: from 1 January, 30 days reach the 31st, 28 more
  // the end of February, and 2 more 2 March.
  EXPECT_EQ(text(MaterializationPolicy::horizonEnd(at(2025, 1, 1, 10, 0))), u"2025-03-02 23:59:59.999"_s);
  // The ceiling is the last moment of the same month one year later, whatever the day: 15 March
  // 2025 gives 31 March 2026.
  EXPECT_EQ(text(MaterializationPolicy::ceiling(at(2025, 3, 15))), u"2026-03-31 23:59:59.999"_s);
  EXPECT_EQ(text(MaterializationPolicy::ceiling(at(2025, 12, 20, 8, 0))), u"2026-12-31 23:59:59.999"_s);
  // Both ends belong to the month, and the day and time passed in play no part. December also
  // covers the step into the next year.
  const auto [first, last] = MaterializationPolicy::monthRange(at(2025, 12, 15, 13, 0));
  EXPECT_EQ(text(first), u"2025-12-01 00:00:00.000"_s);
  EXPECT_EQ(text(last), u"2025-12-31 23:59:59.999"_s);
  // The spring Friday has no midnight: the day starts at 01:00, and the day
  // before ends just before it.
  EXPECT_EQ(text(MaterializationPolicy::horizonEnd(at(2025, 2, 23, 9, 0))), u"2025-04-24 23:59:59.999"_s);
}

}  // namespace
}  // namespace quorvi::testing
