// The classification of a scan against today's lessons, at fixed Cairo times.
#include "features/attendance/domain/attendance_use_cases.h"

#include "../../core/database/daos/lesson_fixture.h"

#include <gtest/gtest.h>

namespace quorvi::testing {
namespace {

using namespace Qt::StringLiterals;
using Type = AttendanceScanResolutionType;

// By default a scheduled lesson of 60 minutes without an attendance mark. Passing nullopt for
// `minutes` gives a lesson with no stored duration, which is not the same input as 0.
AttendanceScanSession scanLesson(const QString& id, const QDateTime& when, std::optional<int> minutes = 60,
                                 const QString& status = u"scheduled"_s) {
  AttendanceScanSession entry;
  entry.session.id = id;
  entry.session.groupId = u"g"_s;
  entry.session.scheduledAt = when;
  entry.session.durationMinutes = minutes;
  entry.session.status = status;
  return entry;
}

// Sets no status, so the tests rely on a new Student counting as active.
Student activeStudent() {
  Student s;
  s.id = u"s1"_s;
  s.name = u"Ali"_s;
  return s;
}

// One row of the table. `primary` and `next` are the ids of the expected lessons, and nullopt
// means that the result must have none.
struct ResolveCase {
  const char* name;
  std::vector<AttendanceScanSession> lessons;
  QDateTime now;
  Type type;
  std::optional<QString> primary;
  std::optional<QString> next;
};

class ResolveAttendanceScanUseCaseTest : public ::testing::TestWithParam<ResolveCase> {
protected:
  // Lives as long as each test, so the day's borders are Cairo's wherever the tests run.
  ScopedTimeZone cairo{"Africa/Cairo"};
};

// A running lesson comes first, then one still to come today, then one that ended today; two
// running at once give no primary. Of several ended lessons the later one is chosen, whatever
// their order in the list. A `next` is expected only when today has no lesson, so a running lesson
// leaves it empty even with another one two days later.
TEST_P(ResolveAttendanceScanUseCaseTest, ClassifiesTheMoment) {
  const ResolveCase& param = GetParam();
  // The moment is passed in, so no real clock is involved.
  const AttendanceScanResolution r = ResolveAttendanceScanUseCase::resolve(activeStudent(), param.lessons, param.now);
  EXPECT_EQ(r.type, param.type);
  EXPECT_EQ(r.primary ? std::optional<QString>(r.primary->session.id) : std::nullopt, param.primary);
  EXPECT_EQ(r.next ? std::optional<QString>(r.next->session.id) : std::nullopt, param.next);
}

// Built inside the test's time zone: the times are Cairo's wall clock.
std::vector<ResolveCase> resolveCases() {
  // The table is built when the suite is registered, before a fixture exists, so it needs a zone
  // of its own.
  ScopedTimeZone cairo{"Africa/Cairo"};
  // The end is exclusive and a missing or zero duration counts as 60 minutes: this lesson is
  // active at 10:59:59 and ended at 11:00. One that starts at 23:00 ends exactly at midnight and
  // is not today's, while one from 23:30 ends at 00:30 and is.
  const QDateTime ten = at(2024, 3, 10, 10, 0);
  // Durations are elapsed time, not clock readings. On 26 April midnight jumps to 01:00, so at
  // 01:10 a lesson from 23:30 has run 30 + 10 = 40 of its 60 minutes. On 31 October the hour from
  // 23:00 is repeated, so at 00:10 a lesson from 22:30 has run 90 + 60 + 10 = 160 of its 180.
  return {
      {"no duration active at 10:59:59", {scanLesson(u"A"_s, ten, std::nullopt)}, at(2024, 3, 10, 10, 59, 59),
       Type::activeSession, u"A"_s, std::nullopt},
      {"no duration ended at 11:00", {scanLesson(u"A"_s, ten, std::nullopt)}, at(2024, 3, 10, 11, 0),
       Type::endedToday, u"A"_s, std::nullopt},
      {"zero duration is an hour", {scanLesson(u"A"_s, ten, 0)}, at(2024, 3, 10, 10, 30), Type::activeSession,
       u"A"_s, std::nullopt},
      {"upcoming at 09:59", {scanLesson(u"A"_s, ten)}, at(2024, 3, 10, 9, 59), Type::upcomingToday, u"A"_s,
       std::nullopt},
      {"08:00 ended and 18:00 to come at 12:00",
       {scanLesson(u"E"_s, at(2024, 3, 10, 8, 0)), scanLesson(u"U"_s, at(2024, 3, 10, 18, 0))},
       at(2024, 3, 10, 12, 0), Type::upcomingToday, u"U"_s, std::nullopt},
      {"08:00 and 10:00 both ended",
       {scanLesson(u"T"_s, ten), scanLesson(u"E"_s, at(2024, 3, 10, 8, 0))}, at(2024, 3, 10, 12, 0),
       Type::endedToday, u"T"_s, std::nullopt},
      {"ended at midnight belongs to yesterday",
       {scanLesson(u"Y"_s, at(2024, 3, 9, 23, 0)), scanLesson(u"N"_s, at(2024, 3, 12, 9, 0))},
       at(2024, 3, 10, 0, 10), Type::noSessionToday, std::nullopt, u"N"_s},
      {"begun before midnight and still running",
       {scanLesson(u"Y"_s, at(2024, 3, 9, 23, 30)), scanLesson(u"N"_s, at(2024, 3, 12, 9, 0))},
       at(2024, 3, 10, 0, 10), Type::activeSession, u"Y"_s, std::nullopt},
      {"begun before midnight and ended after it",
       {scanLesson(u"Y"_s, at(2024, 3, 9, 23, 30)), scanLesson(u"N"_s, at(2024, 3, 12, 9, 0))},
       at(2024, 3, 10, 0, 45), Type::endedToday, u"Y"_s, std::nullopt},
      {"running across the skipped midnight of the spring change",
       {scanLesson(u"Y"_s, at(2024, 4, 25, 23, 30))}, at(2024, 4, 26, 1, 10), Type::activeSession, u"Y"_s,
       std::nullopt},
      {"running into the night after the autumn change",
       {scanLesson(u"Y"_s, at(2024, 10, 31, 22, 30), 180)}, at(2024, 11, 1, 0, 10), Type::activeSession, u"Y"_s,
       std::nullopt},
      {"a two-day-old lesson stays out", {scanLesson(u"Old"_s, at(2024, 3, 8, 23, 30), 120)},
       at(2024, 3, 10, 0, 10), Type::noSessionToday, std::nullopt, std::nullopt},
      {"overlap", {scanLesson(u"A"_s, ten, 90), scanLesson(u"B"_s, at(2024, 3, 10, 11, 0))}, at(2024, 3, 10, 11, 15),
       Type::multipleActiveSessions, std::nullopt, std::nullopt},
      {"cancelled running lesson ignored",
       {scanLesson(u"C"_s, ten, 60, u"cancelled"_s), scanLesson(u"N"_s, at(2024, 3, 11, 10, 0))},
       at(2024, 3, 10, 10, 30), Type::noSessionToday, std::nullopt, u"N"_s},
      {"postponed and nothing later", {scanLesson(u"P"_s, ten, 60, u"postponed"_s)}, at(2024, 3, 10, 10, 30),
       Type::noSessionToday, std::nullopt, std::nullopt},
      {"a recorded lesson is still active",
       {[&] {
         // `scanLesson` takes no mark, so it is added here. The mark must not change the type: the
         // lesson is still running.
         AttendanceScanSession s = scanLesson(u"A"_s, ten);
         s.attendanceStatus = u"attended"_s;
         return s;
       }()},
       at(2024, 3, 10, 10, 30), Type::activeSession, u"A"_s, std::nullopt},
  };
}

INSTANTIATE_TEST_SUITE_P(Cairo, ResolveAttendanceScanUseCaseTest, ::testing::ValuesIn(resolveCases()),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "upcoming at 09:59" becomes "upcoming_at_09_59". Names must
                           // still differ after that, as duplicates are rejected.
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// The lesson is running at 10:30, so only the student's status can explain the result, and the
// lesson is not even listed in it.
TEST(ResolveAttendanceScanUseCaseDisabledTest, AStudentWhoIsNotActiveIsDisabledWithNoLessons) {
  ScopedTimeZone cairo{"Africa/Cairo"};
  Student paused = activeStudent();
  paused.status = u"inactive"_s;
  const AttendanceScanResolution r = ResolveAttendanceScanUseCase::resolve(
      paused, {scanLesson(u"A"_s, at(2024, 3, 10, 10, 0))}, at(2024, 3, 10, 10, 30));
  EXPECT_EQ(r.type, Type::disabledStudent);
  EXPECT_TRUE(r.sessions.empty());
  EXPECT_FALSE(r.primary.has_value());
}

// Both lessons start before 11:00 and "Now" is the nearer one, yet "Old" is returned because "Now"
// is the primary.
TEST(ResolveAttendanceScanUseCasePreviousTest, PreviousSessionBeforeSkipsThePrimary) {
  ScopedTimeZone cairo{"Africa/Cairo"};
  const std::vector<AttendanceScanSession> lessons = {scanLesson(u"Old"_s, at(2024, 3, 3, 10, 0)),
                                                      scanLesson(u"Now"_s, at(2024, 3, 10, 10, 0))};
  const AttendanceScanResolution r =
      ResolveAttendanceScanUseCase::resolve(activeStudent(), lessons, at(2024, 3, 10, 10, 30));
  ASSERT_EQ(r.primary->session.id, u"Now"_s);
  EXPECT_EQ(r.previousSessionBefore(at(2024, 3, 10, 11, 0))->session.id, u"Old"_s);
  // The limit is strict: a lesson starting exactly at the given time is not before it.
  EXPECT_FALSE(r.previousSessionBefore(at(2024, 3, 3, 10, 0)).has_value());
  // With the primary as the only lesson nothing is left to return, so the result is empty rather
  // than the primary itself.
  const AttendanceScanResolution onlyPrimary =
      ResolveAttendanceScanUseCase::resolve(activeStudent(), {lessons[1]}, at(2024, 3, 10, 10, 30));
  EXPECT_FALSE(onlyPrimary.previousSessionBefore(at(2024, 3, 10, 11, 0)).has_value());
}

}  // namespace
}  // namespace quorvi::testing
