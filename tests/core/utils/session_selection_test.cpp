/*
 * Checks which lesson currentOrNextPrivateSession picks from a list at a given moment: one that is
 * running, else the next to come, else none. The moment is passed either as a clock function or as
 * a plain date and time.
 */
#include "core/utils/session_selection.h"

#include "test_support.h"

#include <QList>
#include <QString>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

// The function under test accepts this local type, so it reads what it needs through these field
// names.
struct FakeSession {
  QString id;
  QDateTime scheduledAt;
  std::optional<int> durationMinutes;
  QString status;
};

const QDateTime kNow(QDate(2024, 3, 15), QTime(16, 0));

TEST(CurrentOrNextPrivateSessionTest, RunningLessonBeforeLaterOnes) {
  const QList<FakeSession> sessions = {
      {"tomorrow", kNow.addDays(1), 60, "scheduled"},
      {"running", kNow.addSecs(-10 * 60), 60, "scheduled"},
      {"finished", kNow.addSecs(-3 * 3600), 60, "attended"},
  };
  testing::FixedClock clock(kNow);
  // The running lesson began at 15:50 and wins although a later one is listed before it.
  EXPECT_EQ(currentOrNextPrivateSession(sessions, clock.fn())->id, "running");
  clock.advanceSecs(3600);  // the running lesson is now over
  EXPECT_EQ(currentOrNextPrivateSession(sessions, clock.fn())->id, "tomorrow");
  // It is now 17:00 on 17 March, a day after the last lesson ended, so nothing is left to pick.
  clock.advanceSecs(2 * 24 * 3600);
  EXPECT_EQ(currentOrNextPrivateSession(sessions, clock.fn()), std::nullopt);
}

TEST(CurrentOrNextPrivateSessionTest, SkipsCancelledAndPostponed) {
  const QList<FakeSession> sessions = {
      {"postponed", kNow.addSecs(3600), 60, "postponed"},
      {"cancelled", kNow.addSecs(-5 * 60), 60, "cancelled"},
      {"later", kNow.addSecs(2 * 3600), std::nullopt, "scheduled"},
  };
  // The postponed lesson is nearer and the cancelled one would be in progress, so only their
  // status can rule them out.
  EXPECT_EQ(currentOrNextPrivateSession(sessions, kNow)->id, "later");
  EXPECT_EQ(currentOrNextPrivateSession(QList<FakeSession>{}, kNow), std::nullopt);
}

TEST(CurrentOrNextPrivateSessionTest, MissingDurationCountsAsAnHour) {
  const QList<FakeSession> sessions = {
      {"no-duration", kNow.addSecs(-59 * 60), std::nullopt, "scheduled"},
      {"zero", kNow.addSecs(-30 * 60), 0, "scheduled"},
  };
  // The lesson without a duration began at 15:01 and has one minute left at 16:00. At 16:01 its
  // hour is over, and the one with zero minutes, counted from 15:30 to 16:30, takes its place.
  EXPECT_EQ(currentOrNextPrivateSession(sessions, kNow)->id, "no-duration");
  EXPECT_EQ(currentOrNextPrivateSession(sessions, kNow.addSecs(60))->id, "zero");
}

}  // namespace
}  // namespace quorvi
