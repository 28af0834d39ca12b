/*
 * Runs SessionTransitionBuilder against a settable clock and checks when it builds its content
 * again and which moment it plans next. A Recorder supplies the build callback: it logs the time
 * of each build and returns a label with the window's status, which shown() reads back. Some tests
 * move the clock and call refresh() by hand; others let the real timer, the application state
 * signal or setWindows() bring the build.
 */
#include "core/widgets/session_transition_builder.h"

#include "test_support.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

const QDateTime kTransitionNow(QDate(2024, 3, 15), QTime(16, 0));

// Records every build and shows the status of the first window.
struct Recorder {
  QList<QDateTime> builds;
  SessionTransitionBuilder::Builder builder(const SessionTimeWindow& window) {
    // The lambda holds `this`, so the Recorder has to outlive the builder; the tests declare `rec`
    // first, so it is destroyed after `b`.
    return [this, window](const QDateTime& now) {
      builds.append(now);
      // Indexed by the status as an int, so the order must match the enum's values 0, 1 and 2.
      const char* names[] = {"upcoming", "active", "completed"};
      return new QLabel(QString::fromLatin1(names[int(window.statusAt(now))]));
    };
  }
};

QString shown(const SessionTransitionBuilder& b) {
  auto* label = qobject_cast<QLabel*>(b.content());
  return label ? label->text() : QString();
}

TEST(SessionTransitionBuilderTest, NextRefreshIsTheEarliestStartOrEnd) {
  testing::FixedClock clock(kTransitionNow);
  const SessionTimeWindow startsIn10(kTransitionNow.addSecs(10 * 60), 60);
  // Began 55 minutes ago and lasts 60, so its end, 5 minutes away, comes before the other window's
  // start.
  const SessionTimeWindow endsIn5(kTransitionNow.addSecs(-55 * 60), 60);
  Recorder rec;
  SessionTransitionBuilder b({startsIn10, endsIn5}, rec.builder(startsIn10), false, clock.fn());
  EXPECT_EQ(rec.builds, QList<QDateTime>{kTransitionNow});
  EXPECT_EQ(shown(b), "upcoming");
  EXPECT_EQ(b.nextRefreshAt(), kTransitionNow.addSecs(5 * 60));

  clock.set(kTransitionNow.addSecs(5 * 60));
  b.refresh();
  EXPECT_EQ(b.nextRefreshAt(), startsIn10.scheduledAt());
  clock.set(startsIn10.scheduledAt());
  b.refresh();
  EXPECT_EQ(shown(b), "active");
  EXPECT_EQ(b.nextRefreshAt(), startsIn10.end());
  clock.set(startsIn10.end());
  b.refresh();
  EXPECT_EQ(shown(b), "completed");
  EXPECT_EQ(b.nextRefreshAt(), std::nullopt);  // everything is over: no timer
}

TEST(SessionTransitionBuilderTest, MinuteRefreshesBeforeAStart) {
  testing::FixedClock clock(kTransitionNow);
  const SessionTimeWindow window(kTransitionNow.addSecs(150), 60);  // 2 min 30 s away
  Recorder rec;
  SessionTransitionBuilder b({window}, rec.builder(window), true, clock.fn());
  // A refresh falls due each time a whole number of minutes is left: from 150 s away, 2 min at 30
  // s, 1 min at 90 s and the start itself at 150 s.
  const QDateTime expected[] = {kTransitionNow.addSecs(30), kTransitionNow.addSecs(90), kTransitionNow.addSecs(150)};
  for (const QDateTime& at : expected) {
    ASSERT_EQ(b.nextRefreshAt(), at);
    clock.set(at);
    b.refresh();
  }
  EXPECT_EQ(shown(b), "active");
  EXPECT_EQ(b.nextRefreshAt(), window.end());  // no minute ticks once started
}

TEST(SessionTransitionBuilderTest, TimerFiresAtTheStart) {
  // The fake clock says the start is 40 ms away; the real timer waits that.
  testing::FixedClock clock(kTransitionNow);
  const SessionTimeWindow window(kTransitionNow.addMSecs(40), 60);
  Recorder rec;
  SessionTransitionBuilder b({window}, rec.builder(window), false, clock.fn());
  EXPECT_EQ(shown(b), "upcoming");
  // Moved before the timer fires, because this clock stands still by itself and the build would
  // read "upcoming" again.
  clock.set(window.scheduledAt());
  QElapsedTimer waited;
  waited.start();
  while (rec.builds.size() < 2 && waited.elapsed() < 2000) testing::processEvents();
  ASSERT_EQ(rec.builds.size(), 2);
  EXPECT_EQ(shown(b), "active");
  EXPECT_EQ(b.lastRefresh(), window.scheduledAt());
}

TEST(SessionTransitionBuilderTest, ForegroundAndNewArgumentsRefresh) {
  testing::FixedClock clock(kTransitionNow);
  // Over for two hours, so no timer is planned and the later builds come only from the signal and
  // setWindows().
  const SessionTimeWindow over(kTransitionNow.addSecs(-3 * 3600), 60);
  Recorder rec;
  SessionTransitionBuilder b({over}, rec.builder(over), false, clock.fn());
  EXPECT_EQ(b.nextRefreshAt(), std::nullopt);

  clock.advanceSecs(60);
  Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive);
  EXPECT_EQ(rec.builds.size(), 2);
  EXPECT_EQ(b.lastRefresh(), kTransitionNow.addSecs(60));
  Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive);
  EXPECT_EQ(rec.builds.size(), 2);

  const SessionTimeWindow soon(clock.now().addSecs(600), 30);
  b.setWindows({soon});
  EXPECT_EQ(rec.builds.size(), 3);
  EXPECT_EQ(b.nextRefreshAt(), soon.scheduledAt());
}

TEST(SessionTransitionBuilderTest, NoRefreshAfterRemoval) {
  testing::FixedClock clock(kTransitionNow);
  const SessionTimeWindow window(kTransitionNow.addMSecs(20), 60);
  Recorder rec;
  {
    // The inner block destroys the builder, while `rec` lives on to count a late build.
    SessionTransitionBuilder b({window}, rec.builder(window), false, clock.fn());
  }
  clock.set(window.scheduledAt());
  testing::processEvents();
  Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive);
  EXPECT_EQ(rec.builds.size(), 1);
}

}  // namespace
}  // namespace quorvi
