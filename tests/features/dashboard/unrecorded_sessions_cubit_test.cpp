/*
 * Drives the unrecorded-lessons cubit over a real repository, with the test holding both the clock
 * and the recheck timer. Lessons reach the list by two routes: the watch, which delivers once
 * processEvents() has run, and the timed check, which checkAt() triggers by setting the clock and
 * then letting one recheck interval pass. Keeping the routes apart lets a test say whether a write
 * or time alone changed the list. The tests close the cubit they start, and the last one pins what
 * close() must stop.
 */
#include "features/dashboard/presentation/bloc/unrecorded/unrecorded_sessions_cubit.h"

#include "unrecorded_sessions_test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::at;

class UnrecordedSessionsCubitTest : public testing::UnrecordedSessionsFixture {};

TEST_F(UnrecordedSessionsCubitTest, ALessonEndingAtTenJoinsAtTheFirstCheckFromQuarterPastWithoutAnyWrite) {
  clock.set(at(2024, 3, 10, 10, 0));
  addLesson({u"L"_s, at(2024, 3, 10, 9, 0), std::nullopt, u"s1"_s});  // no duration: ends at 10:00
  auto cubit = makeUnrecorded();
  cubit->start();
  testing::processEvents();
  ASSERT_EQ(listed(*cubit), QStringList{});

  std::optional<int> joinedAt;
  // Minutes 1 to 14 must leave the list empty; the loop stops at the first minute that shows L.
  // Running on to 16 makes a join that is one minute late show up as 16 instead of as no join.
  for (int minute = 1; minute <= 16 && !joinedAt; ++minute) {
    checkAt(at(2024, 3, 10, 10, minute));
    if (listed(*cubit) == QStringList{u"L"_s}) joinedAt = minute;
  }
  EXPECT_EQ(joinedAt, 15);
  EXPECT_TRUE(steps->steps.empty()) << "time alone brought it in";
  cubit->close();
}

TEST_F(UnrecordedSessionsCubitTest, StaysListedUntilSeventyTwoHoursAfterItsEligibilityThenDropsOut) {
  addLesson({u"L"_s, at(2024, 3, 10, 9, 0), std::nullopt, u"s1"_s});
  auto cubit = makeUnrecorded();
  cubit->start();
  // The lesson ends at 10:00 and becomes eligible 15 minutes later. The limit is inclusive:
  // exactly 72 hours after 10:15 it is still listed, and one minute later it is gone.
  const QDateTime eligible = at(2024, 3, 10, 10, 15);
  checkAt(eligible.addSecs(72 * 3600));
  EXPECT_EQ(listed(*cubit), QStringList{u"L"_s});
  checkAt(eligible.addSecs(72 * 3600 + 60));
  EXPECT_EQ(listed(*cubit), QStringList{});
  cubit->close();
}

TEST_F(UnrecordedSessionsCubitTest, WritesReachTheListThroughTheWatchBeforeAnyCheck) {
  addLesson({u"L"_s, at(2024, 3, 10, 9, 0), std::nullopt, u"s1"_s});
  addLesson({u"M"_s, at(2024, 3, 10, 10, 0), std::nullopt, u"s2"_s});
  auto cubit = makeUnrecorded();
  cubit->start();
  testing::processEvents();
  ASSERT_EQ(listed(*cubit), (QStringList{u"L"_s, u"M"_s})) << "oldest first";
  ASSERT_TRUE(repository->updateSessionStatus(u"L"_s, SessionStatus::kAttended).has_value());
  testing::processEvents();
  EXPECT_EQ(listed(*cubit), QStringList{u"M"_s});
  EXPECT_EQ(delays.requested.size(), 1u) << "no check ran";
  cubit->close();
}

TEST_F(UnrecordedSessionsCubitTest, AFailedCheckKeepsTheListAsRefreshErrorAndIsAnErrorOnlyWithoutOne) {
  struct Case {
    const char* name;
    bool listFirst;
  };
  for (const Case& c : {Case{"with a list", true}, Case{"without a list", false}}) {
    SCOPED_TRACE(c.name);
    // Both cases share the fixture's database, so L from the first case would still be there when
    // the second adds it.
    db->connection().execute("DELETE FROM sessions");
    addLesson({u"L"_s, at(2024, 3, 10, 9, 0), std::nullopt, u"s1"_s});
    auto cubit = makeUnrecorded();
    if (c.listFirst) {
      cubit->start();
      testing::processEvents();
      ASSERT_EQ(listed(*cubit), QStringList{u"L"_s});
    }
    // Renaming the table makes reads fail while the rows survive, so renaming it back restores the
    // same lesson.
    this->c().execute("ALTER TABLE sessions RENAME TO sessions_away");
    if (!c.listFirst) {
      cubit->start();
      testing::processEvents();
    }
    // Setting the clock to its own time runs a check without moving time, so only the failed read
    // can alter the state.
    checkAt(clock.now());
    const UnrecordedSessionsState failed = cubit->state();
    if (c.listFirst) {
      EXPECT_EQ(listed(*cubit), QStringList{u"L"_s}) << "the list on screen stays";
      EXPECT_FALSE(failed.error.has_value());
      ASSERT_TRUE(failed.refreshError.has_value());
      EXPECT_TRUE(failed.refreshError->message().startsWith(u"فشل في جلب الحصص غير المسجلة: "_s));
    } else {
      EXPECT_FALSE(failed.sessions.has_value());
      ASSERT_TRUE(failed.error.has_value());
      EXPECT_TRUE(failed.error->is<DatabaseFailure>());
      EXPECT_FALSE(failed.refreshError.has_value());
    }

    this->c().execute("ALTER TABLE sessions_away RENAME TO sessions");
    checkAt(clock.now());
    // The expected state borrows the cubit's own sessions, so this comparison pins the two empty
    // error fields; the ids are checked separately below.
    EXPECT_EQ(cubit->state(), (UnrecordedSessionsState{std::vector<Session>(*cubit->state().sessions), std::nullopt,
                                                       std::nullopt}))
        << "the next good check clears both";
    EXPECT_EQ(listed(*cubit), QStringList{u"L"_s});
    cubit->close();
  }
}

TEST_F(UnrecordedSessionsCubitTest, StartsOnceAndLeavesNoTimerOrChangeAfterClose) {
  addLesson({u"L"_s, at(2024, 3, 10, 9, 0), std::nullopt, u"s1"_s});
  auto cubit = makeUnrecorded();
  cubit->start();
  cubit->start();
  EXPECT_EQ(delays.active(), 1);
  EXPECT_TRUE(cubit->recheckScheduled());
  testing::processEvents();
  const UnrecordedSessionsState before = cubit->state();

  cubit->close();
  EXPECT_EQ(delays.active(), 0);
  EXPECT_FALSE(cubit->recheckScheduled());
  // M is a lesson that a running cubit lists, as the watch test shows, so an unchanged state means
  // the write, the refresh and the elapsed time were all ignored.
  addLesson({u"M"_s, at(2024, 3, 10, 10, 0), std::nullopt, u"s2"_s});
  testing::processEvents();
  cubit->refresh();
  checkAt(clock.now().addSecs(600));
  EXPECT_EQ(cubit->state(), before);
  EXPECT_EQ(delays.active(), 0);
}

}  // namespace
}  // namespace quorvi
