/*
 * Pins the edges of a lesson's time window: when it is upcoming, active or completed, when
 * attendance-style recording is allowed, and when its status next changes. Every instant is
 * derived from kStart, so the results do not depend on the real time.
 */
#include "core/utils/session_time_window.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <optional>

namespace quorvi {
namespace {

const QDateTime kStart(QDate(2024, 3, 15), QTime(16, 0));

TEST(SessionTimeWindowTest, LiveStatusAtTheBoundaries) {
  const SessionTimeWindow window(kStart, 90);
  const QDateTime end = kStart.addSecs(90 * 60);
  ASSERT_EQ(window.end(), end);

  testing::FixedClock clock(kStart.addSecs(-1));
  struct Step {
    QDateTime now;
    SessionLiveStatus status;
    bool canRecord;
  };
  // The start belongs to the window and the end does not: at 16:00 exactly the lesson is active,
  // and at 17:30 exactly it is completed. Recording opens with the start and stays open after the
  // end, even three days later.
  const Step steps[] = {
      {kStart.addSecs(-1), SessionLiveStatus::upcoming, false},
      {kStart.addMSecs(-1), SessionLiveStatus::upcoming, false},
      {kStart, SessionLiveStatus::active, true},
      {end.addSecs(-1), SessionLiveStatus::active, true},
      {end, SessionLiveStatus::completed, true},
      {end.addDays(3), SessionLiveStatus::completed, true},
  };
  for (const Step& s : steps) {
    clock.set(s.now);
    const auto now = clock.fn()();
    EXPECT_EQ(window.statusAt(now), s.status) << now.toString(Qt::ISODateWithMs).toStdString();
    EXPECT_EQ(window.canRecordAt(now), s.canRecord);
    // The two shorthand queries must agree with statusAt at each step.
    EXPECT_EQ(window.isUpcomingAt(now), s.status == SessionLiveStatus::upcoming);
    EXPECT_EQ(window.isActiveAt(now), s.status == SessionLiveStatus::active);
  }
}

TEST(SessionTimeWindowTest, NonPositiveDurationLastsAnHour) {
  EXPECT_EQ(SessionTimeWindow(kStart, 0).end(), kStart.addSecs(3600));
  EXPECT_EQ(SessionTimeWindow(kStart, -15).end(), kStart.addSecs(3600));
  // The hour is used only to work out the end; the stored duration is still reported as it was
  // given.
  EXPECT_EQ(SessionTimeWindow(kStart, -15).durationMinutes(), -15);

  struct StoredSession {
    QDateTime scheduledAt;
    std::optional<int> durationMinutes;
  };
  // fromSession takes a local struct here, and a missing duration falls back to the same hour as a
  // non-positive one.
  EXPECT_EQ(SessionTimeWindow::fromSession(StoredSession{kStart, std::nullopt}).end(),
            kStart.addSecs(3600));
  EXPECT_EQ(SessionTimeWindow::fromSession(StoredSession{kStart, 45}).end(), kStart.addSecs(45 * 60));
}

TEST(SessionTimeWindowTest, EarliestTransitionAfter) {
  const QDateTime now = kStart;
  const SessionTimeWindow startsIn10(now.addSecs(10 * 60), 60);
  // It began 55 minutes ago and lasts 60, so its end is 5 minutes away.
  const SessionTimeWindow endsIn5(now.addSecs(-55 * 60), 60);
  const SessionTimeWindow over(now.addSecs(-3 * 3600), 60);

  // Starts and ends compete on equal terms: the end in 5 minutes comes before the start in 10.
  EXPECT_EQ(SessionTimeWindow::earliestTransitionAfter({startsIn10, endsIn5}, now),
            now.addSecs(5 * 60));
  // A window that is over has no transition left and adds nothing; when no window has one, the
  // result is none.
  EXPECT_EQ(SessionTimeWindow::earliestTransitionAfter({over, startsIn10}, now),
            now.addSecs(10 * 60));
  EXPECT_EQ(SessionTimeWindow::earliestTransitionAfter({over}, now), std::nullopt);
  EXPECT_EQ(SessionTimeWindow::earliestTransitionAfter({}, now), std::nullopt);
  // At the start instant the next transition is the end.
  EXPECT_EQ(SessionTimeWindow::earliestTransitionAfter({startsIn10}, startsIn10.scheduledAt()),
            startsIn10.end());
}

}  // namespace
}  // namespace quorvi
