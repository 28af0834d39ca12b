// Step 6: the week goes by. The next week's lessons are already in place
// with their times; on Thursday evening the dashboard warns of the lesson
// nobody recorded; on the next Monday the app plans the first lesson's
// reminder and shows it five minutes before the lesson.
#include "road.h"
#include "road_plan.h"
#include "road_rows.h"
#include "road_steps.h"

#include "features/dashboard/presentation/pages/dashboard_screen.h"
#include "features/dashboard/presentation/widgets/missed_sessions/missed_sessions_alert_widget.h"
#include "features/dashboard/presentation/widgets/missed_sessions/missed_sessions_sheet.h"
#include "features/dashboard/presentation/widgets/today/today_sessions_widget.h"
#include "features/sessions/presentation/widgets/session_card_widget.h"

#include <QListView>

#include <gtest/gtest.h>

namespace quorvi::e2e {

// Moves the road's clock forward to a set moment; standing still is allowed, going back is not. A
// failed ASSERT returns from this helper only, and the calling step goes on with the clock where
// it was.
void moveClockTo(Road& road, const QDateTime& at) {
  const qint64 secs = road.now().secsTo(at);
  ASSERT_GE(secs, 0) << "the road is already past " << at.toString(Qt::ISODate).toStdString();
  road.advanceClock(secs);
}

namespace {

// Gives the lesson ids on the dashboard's today list, whichever day it shows at the moment. Hidden
// cards are left out, and the list is empty when the widget is not on screen, so a wait on it
// simply keeps polling.
QStringList nextWeekTodayIds(Road& road) {
  QStringList ids;
  if (auto* today = road.shown<TodaySessionsWidget>())
    for (SessionCardWidget* card : today->findChildren<SessionCardWidget*>())
      if (card->isVisible()) ids << card->session().id;
  return ids;
}

}  // namespace

void stepNextWeek(Road& road) {
  const bool ar = road.arabic();
  const QString groupA = groupIdNamed(road, plan::groupA(ar));
  const QString groupB = groupIdNamed(road, plan::groupB(ar));
  const QString privateId = studentIdNamed(road, plan::privateStudent(ar));
  ASSERT_FALSE(groupA.isEmpty());
  ASSERT_FALSE(groupB.isEmpty());
  ASSERT_FALSE(privateId.isEmpty());
  const QDate nextMonday(2026, 12, 14);

  // The week of 14 December holds exactly the four weekly lessons.
  struct Expected {
    // The group's id for a group lesson and the student's id for a private one, to match the
    // COALESCE in the query below.
    QString owner;
    QDateTime at;
    qint64 minutes;
  };
  // Listed by time, because the rows are compared by position with a query ordered by
  // scheduled_at: two lessons on Monday, one on Wednesday, one on Thursday.
  const QList<Expected> week = {
      {groupA, QDateTime(nextMonday, plan::groupATime()), plan::kGroupADurationMinutes},
      {groupB, QDateTime(nextMonday, plan::groupBTime()), plan::kGroupBDurationMinutes},
      {privateId, QDateTime(nextMonday.addDays(2), plan::privateTime()), 60},
      {groupA, QDateTime(nextMonday.addDays(3), plan::groupATime()), plan::kGroupADurationMinutes},
  };
  // The range takes in Monday 00:00 and leaves out the following Monday 00:00, so that week's
  // first lessons cannot slip in.
  const QList<QVariantList> stored = road.rows(
      QStringLiteral("SELECT COALESCE(group_id, student_id), scheduled_at, duration_minutes, status FROM sessions "
                     "WHERE is_deleted = 0 AND scheduled_at >= ? AND scheduled_at < ? ORDER BY scheduled_at"),
      {QDateTime(nextMonday, QTime(0, 0)).toSecsSinceEpoch(), QDateTime(nextMonday.addDays(7), QTime(0, 0)).toSecsSinceEpoch()});
  // An ASSERT and not an EXPECT, since the loop below uses the same index in both lists.
  ASSERT_EQ(stored.size(), week.size());
  for (int i = 0; i < week.size(); ++i) {
    EXPECT_EQ(stored[i][0].toString(), week[i].owner) << "lesson " << i;
    EXPECT_EQ(storedTime(stored[i][1]), week[i].at) << "lesson " << i;
    EXPECT_EQ(stored[i][2].toLongLong(), week[i].minutes) << "lesson " << i;
    EXPECT_EQ(stored[i][3].toString(), QStringLiteral("scheduled")) << "lesson " << i;
  }
  // Both lessons are looked up by group and start time, because their ids are needed later to
  // recognise them in the alert, the today list and the reminder.
  const auto thursday = groupLessonAt(road, groupA, QDateTime(QDate(2026, 12, 10), plan::groupATime()));
  ASSERT_TRUE(thursday.has_value());
  const auto nextLesson = groupLessonAt(road, groupA, week[0].at);
  ASSERT_TRUE(nextLesson.has_value());
  // Taken before the clock moves, so everything the app writes by itself as the days pass is part
  // of the comparison at the end.
  const DatabaseSnapshot before = road.snapshot();

  // Thursday, 18:50: the lesson of 17:00 ended twenty minutes ago and
  // nobody recorded it. The dashboard shows it without being touched.
  moveClockTo(road, QDateTime(QDate(2026, 12, 10), QTime(18, 50)));
  // The pointer is set anew at each poll, so after the wait it is the widget that met the
  // condition. Being shown is not enough: it must also count at least one missed lesson.
  MissedSessionsAlertWidget* alert = nullptr;
  ASSERT_TRUE(road.waitUntil([&] {
    alert = road.shown<MissedSessionsAlertWidget>();
    return alert != nullptr && alert->count() > 0;
  }, 75000)) << "no missed-sessions alert; " << describe(road);
  // The today list has to move on to 10 December by itself. Nothing is clicked after the clock
  // jumps, so the wait lasts until the app notices the new day.
  ASSERT_TRUE(road.waitUntil([&] { return nextWeekTodayIds(road).contains(thursday->id); }, 75000))
      << "today's lessons still show another day; " << describe(road);
  road.shot(QStringLiteral("06a_thursday"));
  ASSERT_TRUE(road.click(alert->button())) << describe(road);
  MissedSessionsSheet* sheet = nullptr;
  ASSERT_TRUE(road.waitUntil([&] { return (sheet = alert->openSheet()) != nullptr && sheet->isVisible(); }))
      << describe(road);
  // The sheet can be visible before it shows its list, so the model is read only once the list
  // view is up.
  ASSERT_TRUE(road.waitUntil([&] { return sheet->view() == MissedSessionsSheet::View::list; })) << describe(road);
  // Lessons are keyed by "missed-session-" and their id. Only this lesson's presence is checked,
  // so other missed lessons may be listed too.
  EXPECT_GE(sheet->model()->rowOfKey(QStringLiteral("missed-session-") + thursday->id), 0);
  EXPECT_EQ(sheet->model()->titleOf(sheet->model()->at(sheet->model()->rowOfKey(QStringLiteral("missed-session-") +
                                                                                 thursday->id))
                                        .session.value()),
            plan::groupA(ar));
  road.shot(QStringLiteral("06b_missed_sessions"));
  road.key(nullptr, Qt::Key_Escape);
  // The sheet counts as closed either when the alert no longer has one or when it still has one
  // that is hidden.
  ASSERT_TRUE(road.waitUntil([&] { return alert->openSheet() == nullptr || !alert->openSheet()->isVisible(); }))
      << describe(road);

  // Monday 14 December, 16:45: the app plans the reminders of the new
  // week's first lesson by itself.
  moveClockTo(road, QDateTime(nextMonday, QTime(16, 45)));
  // Five minutes before the 17:00 lesson is 16:55, ten minutes after the time the clock was just
  // set to. The reminder must therefore be waiting and not yet shown.
  const QDateTime reminderAt = week[0].at.addSecs(-5 * 60);
  // Time and lesson id must both match, so a reminder of another lesson at the same minute does
  // not satisfy the wait.
  const auto reminderPending = [&] {
    for (const PendingNotification& p : road.pendingNotifications())
      if (p.at == reminderAt && p.notification.payload.contains(nextLesson->id)) return true;
    return false;
  };
  ASSERT_TRUE(road.waitUntil(reminderPending, 75000)) << "the lesson's reminder was not planned";
  // The queue must hold exactly one such row: planning the same reminder twice would fail here,
  // though the wait above would accept it.
  EXPECT_EQ(road.count(QStringLiteral("SELECT COUNT(*) FROM notification_queue WHERE status = 'scheduled' "
                                      "AND notification_key = 'lesson.before_5min' AND scheduled_for = ?"),
                       {reminderAt.toSecsSinceEpoch()}),
            1);
  ASSERT_TRUE(returnToDashboard(road));
  ASSERT_TRUE(road.waitUntil([&] { return nextWeekTodayIds(road).contains(nextLesson->id); }, 75000))
      << describe(road);
  road.shot(QStringLiteral("06c_next_monday"));

  // 16:55: the reminder comes.
  const QString title = road.text(QStringLiteral(u"تذكير: اقتراب موعد حصة ") + plan::groupA(ar) + QStringLiteral(u" ⏰"),
                                  plan::groupA(ar) + QStringLiteral(" lesson starts soon"));
  // The group's reminders of the first week came when their time passed;
  // only the ones shown from now on are this lesson's.
  const qsizetype shownBefore = road.shownNotifications().size();
  // Skips as many entries as there were before. This relies on new notifications being added at
  // the end of the list.
  const auto shownSince = [&] { return road.shownNotifications().mid(shownBefore); };
  const auto reminderShown = [&] {
    for (const LocalNotification& n : shownSince())
      if (n.title == title) return true;
    return false;
  };
  EXPECT_FALSE(reminderShown());
  // The clock goes to 16:55 exactly, the moment the reminder is planned for.
  moveClockTo(road, reminderAt);
  ASSERT_TRUE(road.waitUntil(reminderShown, 75000)) << "the reminder did not come";
  // At least one title has matched by now, so the body is sure to be checked. Other notifications
  // that came in the meantime are passed over.
  for (const LocalNotification& n : shownSince()) {
    if (n.title != title) continue;
    EXPECT_EQ(n.body, road.text(QStringLiteral(u"تبدأ حصة '") + plan::groupA(ar) + QStringLiteral(u"' بعد 5 دقيقة. يرجى الاستعداد."),
                                  plan::groupA(ar) + QStringLiteral(" lesson is starting in 5 minutes.")));
  }
  road.shot(QStringLiteral("06d_reminder"));

  // Nothing of the teaching data changed: the week only went by.
  const QStringList changed = road.unexpectedChanges(before, {{QStringLiteral("notification_queue"), {}},
                                                              {QStringLiteral("notification_history"), {}},
                                                              {QStringLiteral("notification_device_state"), {}},
                                                              {QStringLiteral("app_preferences"), {}}});
  EXPECT_TRUE(changed.isEmpty()) << changed.join(u'\n').toStdString();
}

}  // namespace quorvi::e2e
