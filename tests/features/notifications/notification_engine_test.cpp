/*
 * Runs the planning of notifications against a schema database, a clock that the tests set and a
 * platform that keeps pending and shown notices in lists. Lessons, students and overdue balances
 * come from callbacks that the tests fill or replace, so a handler, a scanner or the whole engine
 * can be driven without the rest of the app. What was planned is checked in two places, the
 * platform's lists and the queue rows in the database, because a notice can have a row without
 * being pending. The rig has to exist before settings, state or plans are touched, and the
 * database outlives it, so tests that build several rigs clear the rows they don't want carried
 * over.
 */
#include "features/notifications/data/fixed_schedule_handler.h"
#include "features/notifications/data/lesson_notification_handler.h"
#include "features/notifications/domain/notification_setting_keys.h"
#include "features/parent_reports/data/parent_report_configuration_repository_impl.h"

#include "../../core/database/schema_fixture.h"
#include "notification_test_support.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

using testing::cairo;
using testing::NotificationRig;
namespace keys = NotificationSettingKeys;

// The group and the 60 minutes are fixed because expected times depend on them: the not-recorded
// notice is due 15 minutes after the end, so 75 minutes after the start.
Session notificationLesson(const QString& id, const QDateTime& start, QString status = SessionStatus::kScheduled) {
  Session s;
  s.id = id;
  s.groupId = u"g1"_s;
  s.scheduledAt = start;
  s.durationMinutes = 60;
  s.status = std::move(status);
  return s;
}

// Shared base of the suites below. The callbacks capture this and read the members when called, so
// a test can add lessons after the object under test was built and they are still found.
class NotificationEngineFixture : public testing::SchemaFixture {
protected:
  void SetUp() override {
    SchemaFixture::SetUp();
    db = open();
    // Only g1 has a name. Any other id gives nullopt, which is how a test reaches the default
    // lesson name.
    sources.groupName = [this](const QString& id) -> std::optional<QString> {
      if (id == u"g1") return groupName;
      return std::nullopt;
    };
    sources.sessionsByDate = [this](const QDateTime& day) -> Result<std::vector<Session>> {
      daysRead.append(day.date());
      std::vector<Session> out;
      for (const auto& s : lessons) {
        // A lesson belongs to its Cairo date, not its UTC date: a start of 22:10 UTC on 24 April
        // 2025 is 01:10 on 25 April in Cairo and is returned for the 25th.
        if (s.scheduledAt.toTimeZone(testing::kCairo).date() == day.date()) out.push_back(s);
      }
      return out;
    };
  }
  // May be called repeatedly in one test. Each call gives a new rig on the same database, so
  // settings and queue rows written earlier are still there.
  void start(const QDateTime& now) {
    rig = std::make_unique<NotificationRig>(*db, now);
    rig->ready();
    helper = std::make_unique<NotificationHelper>(rig->makeHelper());
  }
  // Looks only at what the platform holds as pending. A notice that was shown at once, or that
  // exists just as a queue row, gives nullopt here, so those cases ask the dao or the shown list
  // instead. Needs a rig.
  [[nodiscard]] std::optional<PendingNotification> planned(const QString& key, const QString& sessionId) const {
    return rig->platform->pendingById(NotificationHelper::stableId(key, sessionId));
  }

  // Declared before the rig and the helper because members are destroyed in reverse order: the
  // helper goes first, then the rig built on this database, then the database.
  std::unique_ptr<AppDatabase> db;
  NotificationDataSources sources;
  QString groupName = u"Algebra"_s;
  std::vector<Session> lessons;
  // Days asked for through sessionsByDate, in call order. Engine tests also use it as the sign
  // that lessons were read again: an empty list means no recovery or re-plan took place.
  QList<QDate> daysRead;
  std::unique_ptr<NotificationRig> rig;
  std::unique_ptr<NotificationHelper> helper;
};

using LessonNotificationHandlerTest = NotificationEngineFixture;

TEST_F(LessonNotificationHandlerTest, LessonAfterTheSkippedMidnightGetsItsNoticesAtTheRightInstants) {
  // Cairo moves from 00:00 to 01:00 on 25 April 2025.
  start(cairo(2025, 4, 24, 22, 0));
  LessonNotificationHandler handler(*helper, sources);
  const Session s = notificationLesson(u"s-1"_s, cairo(2025, 4, 25, 1, 10));
  // Guards the test's own input. Summer time is UTC+3, so 01:10 on the 25th is 22:10 UTC on the
  // 24th; with the winter offset it would be 23:10 and the expectations below would mean something
  // else.
  ASSERT_EQ(s.scheduledAt.toUTC(), QDateTime(QDate(2025, 4, 24), QTime(22, 10), QTimeZone::utc()));
  handler.scheduleLessonNotifications(s);
  const auto reminder = planned(keys::kLessonBefore5Min, u"s-1"_s);
  const auto started = planned(keys::kLessonStarted, u"s-1"_s);
  const auto unrecorded = planned(keys::kLessonUnrecorded, u"s-1"_s);
  ASSERT_TRUE(reminder && started && unrecorded);
  // Five minutes before the start is 01:05 local time, still after the skipped hour.
  EXPECT_EQ(reminder->at.toUTC(), QDateTime(QDate(2025, 4, 24), QTime(22, 5), QTimeZone::utc()));
  EXPECT_EQ(started->at.toUTC(), QDateTime(QDate(2025, 4, 24), QTime(22, 10), QTimeZone::utc()));
  // 22:10 plus 60 minutes of lesson plus 15 minutes of grace is 23:25 UTC.
  EXPECT_EQ(unrecorded->at.toUTC(), QDateTime(QDate(2025, 4, 24), QTime(23, 25), QTimeZone::utc()));
  EXPECT_EQ(reminder->notification.title, u"تذكير: اقتراب موعد حصة Algebra ⏰"_s);
  EXPECT_EQ(reminder->notification.body, u"تبدأ حصة 'Algebra' بعد 5 دقيقة. يرجى الاستعداد."_s);
  EXPECT_EQ(reminder->notification.payload, u"{\"v\":1,\"target\":\"session\",\"id\":\"s-1\"}"_s);
  // The three payloads have different shapes: versioned JSON for the reminder, id and group name
  // joined by a bar here, and JSON with a type for the not-recorded notice. Code that reads a tap
  // has to cope with each of them.
  EXPECT_EQ(started->notification.payload, u"s-1|Algebra"_s);
  EXPECT_EQ(unrecorded->notification.payload, u"{\"type\":\"unrecorded_session\",\"sessionId\":\"s-1\"}"_s);
  const auto row = rig->dao.getQueueEntryById(NotificationHelper::stableId(keys::kLessonBefore5Min, u"s-1"_s));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->category, u"lesson"_s);
  EXPECT_EQ(row->priority, u"critical"_s);
  // The source id is a number while session ids are text, so the row stores a hash of the id.
  EXPECT_EQ(row->sourceId, qint64(notificationTextHash(u"s-1"_s)));
  EXPECT_EQ(row->scheduledFor, reminder->at);
}

// The limit counts whole hours in both directions: 72 hours 59 minutes is still 72 and is handled,
// 73 hours is not.
TEST_F(LessonNotificationHandlerTest, HandlesStartsLessThan73HoursAwayBothWays) {
  const QDateTime now = cairo(2025, 3, 1, 12, 0);
  struct Case {
    qint64 minutes;
    bool handled;
  };
  const Case cases[] = {{72 * 60 + 59, true}, {73 * 60, false}, {-(72 * 60 + 59), true}, {-73 * 60, false}};
  start(now);
  LessonNotificationHandler handler(*helper, sources);
  for (const auto& c : cases) {
    const QString id = u"s"_s + QString::number(c.minutes);
    handler.scheduleLessonNotifications(notificationLesson(id, now.addSecs(c.minutes * 60)));
    // Asks for the queue row, not the pending notice, since a lesson that lies in the past has its
    // not-recorded notice shown at once and leaves nothing pending.
    const bool any = rig->dao.getQueueEntryById(NotificationHelper::stableId(keys::kLessonUnrecorded, id)).has_value();
    EXPECT_EQ(any, c.handled) << c.minutes;
  }
}

TEST_F(LessonNotificationHandlerTest, OffsetsSwitchesAndTheDefaultName) {
  const QDateTime now = cairo(2025, 3, 1, 12, 0);
  start(now);
  rig->locale = u"en"_s;
  LessonNotificationHandler handler(*helper, sources);
  // With an offset of 10 minutes and a start in 8, the reminder would have been due 2 minutes ago.
  // It is dropped, while the two later notices are still planned.
  rig->setSetting(keys::kLessonBefore5Min, true, std::nullopt, 10);
  handler.scheduleLessonNotifications(notificationLesson(u"soon"_s, now.addSecs(8 * 60)));
  EXPECT_FALSE(planned(keys::kLessonBefore5Min, u"soon"_s));
  EXPECT_TRUE(planned(keys::kLessonStarted, u"soon"_s));
  EXPECT_TRUE(planned(keys::kLessonUnrecorded, u"soon"_s));

  rig->setSetting(keys::kLessonBefore5Min, true);  // no offset stored: 5 minutes
  Session unknownGroup = notificationLesson(u"later"_s, now.addSecs(3600));
  // A group without a name must not stop the planning; the text falls back to a default name.
  unknownGroup.groupId = u"missing"_s;
  handler.scheduleLessonNotifications(unknownGroup);
  const auto reminder = planned(keys::kLessonBefore5Min, u"later"_s);
  ASSERT_TRUE(reminder);
  // The start is 60 minutes away, so the default offset of 5 puts the reminder at 55. An offset of
  // 10 left over from the earlier setting would give 50.
  EXPECT_EQ(reminder->at, now.addSecs(55 * 60));
  // The default name stays in Arabic even though the rest of the text follows the English locale.
  EXPECT_EQ(reminder->notification.body, u"الحصة lesson is starting in 5 minutes."_s);

  // Attended: nothing planned, and a reconcile removes what it had.
  handler.rescheduleLessonNotifications(notificationLesson(u"later"_s, now.addSecs(3600), SessionStatus::kAttended));
  EXPECT_FALSE(planned(keys::kLessonStarted, u"later"_s));
  EXPECT_FALSE(rig->dao.getQueueEntryById(NotificationHelper::stableId(keys::kLessonStarted, u"later"_s)));

  rig->setSetting(keys::kGlobal, false);
  // The lesson still has its started notice from the first call, so this shows that a reconcile
  // removes existing plans even when the global switch keeps it from making new ones.
  handler.rescheduleLessonNotifications(notificationLesson(u"soon"_s, now.addSecs(8 * 60)));
  EXPECT_FALSE(planned(keys::kLessonStarted, u"soon"_s));
  EXPECT_FALSE(rig->dao.getQueueEntryById(NotificationHelper::stableId(keys::kLessonStarted, u"soon"_s)));
}

TEST_F(LessonNotificationHandlerTest, NotRecordedNoticeIsShownOnceAlsoAcrossReconciles) {
  const QDateTime now = cairo(2025, 3, 1, 12, 0);
  start(now);
  LessonNotificationHandler handler(*helper, sources);
  // Ended 20 minutes ago, still "scheduled".
  const Session s = notificationLesson(u"past"_s, now.addSecs(-80 * 60));
  // The lesson began 80 minutes ago and its not-recorded notice was due at 75, so it is 5 minutes
  // late and is shown immediately. The reminder and the started notice are past too, but those are
  // dropped, which leaves exactly one shown.
  handler.scheduleLessonNotifications(s);
  ASSERT_EQ(rig->platform->shown.size(), 1);
  EXPECT_EQ(rig->platform->shown[0].title, u"لم يتم تسجيل الحصة"_s);
  const auto row = rig->dao.getQueueEntryById(NotificationHelper::stableId(keys::kLessonUnrecorded, u"past"_s));
  ASSERT_TRUE(row);
  // This status is what stops a repeat: the row stays behind as a mark that the notice was already
  // given.
  EXPECT_EQ(row->status, u"fired"_s);
  handler.scheduleLessonNotifications(s);
  // A reconcile normally clears a lesson's plans before making them again. It has to spare the
  // fired row, or the notice would appear a second time.
  handler.rescheduleLessonNotifications(s);
  EXPECT_EQ(rig->platform->shown.size(), 1);
  helper->reconcileFiredNotifications();
  // A notice that was shown directly is already marked as fired, so the sweep for due notices does
  // not enter it in the history.
  EXPECT_TRUE(rig->dao.getHistory().empty());
  // An explicit cancel, unlike a reconcile, removes the fired mark as well.
  handler.cancelLessonNotifications(u"past"_s);
  EXPECT_FALSE(rig->dao.getQueueEntryById(row->id));
}

TEST_F(LessonNotificationHandlerTest, RecoveryReadsSixDaysAndLogsWithAPlusSign) {
  const QDateTime now = cairo(2025, 3, 10, 12, 0);
  start(now);
  sources.sessionsByDate = [this](const QDateTime& day) -> Result<std::vector<Session>> {
    daysRead.append(day.date());
    // Fails on the first day read, so the full list of days below proves that one failed read does
    // not end the recovery.
    if (day.date() == QDate(2025, 3, 7)) return std::unexpected(DatabaseFailure(u"disk"_s));
    return std::vector<Session>{};
  };
  LessonNotificationHandler handler(*helper, sources);
  testing::LogCapture log;
  handler.recoverAfterBoot();
  // From three days back to two days ahead of 10 March, oldest first.
  EXPECT_EQ(daysRead, (QList<QDate>{QDate(2025, 3, 7), QDate(2025, 3, 8), QDate(2025, 3, 9), QDate(2025, 3, 10),
                                    QDate(2025, 3, 11), QDate(2025, 3, 12)}));
  // The plus sign is fixed text in front of the offset, so a day in the past is logged as +-3.
  EXPECT_TRUE(log.contains(u"Failed to get sessions for boot recovery (day +-3): "_s));
  EXPECT_TRUE(log.contains(u"Boot recovery process completed"_s));
}

using FixedScheduleHandlerTest = NotificationEngineFixture;

TEST_F(FixedScheduleHandlerTest, DefaultsAndCustomTimes) {
  // Wednesday 5 March 2025, 09:16.
  const QDateTime now = cairo(2025, 3, 5, 9, 16);
  struct Case {
    const char* name;
    QString key;
    std::optional<QString> customTime;
    QDateTime expected;
  };
  // It is Wednesday 09:16, so a default of 07:00 moves to the next day. A time needs exactly two
  // parts: 7:30:00 falls back to 07:00 as a whole, whereas x:30 loses only its hour and becomes
  // 07:30. Weekly times start with a weekday where 3 is Wednesday: 3:09:15 passed a minute ago and
  // waits a week, 3:09:20 is still today. Weekdays 0 and 9 are out of range and become the default
  // Friday, but keep their 10:00.
  const Case cases[] = {
      {"today first default", keys::kLessonTodayFirst, std::nullopt, cairo(2025, 3, 6, 7, 0)},
      {"6:5", keys::kLessonTodayFirst, u"6:5"_s, cairo(2025, 3, 6, 6, 5)},
      {"abc", keys::kLessonTodayFirst, u"abc"_s, cairo(2025, 3, 6, 7, 0)},
      {"7:30:00", keys::kLessonTodayFirst, u"7:30:00"_s, cairo(2025, 3, 6, 7, 0)},
      {"x:30", keys::kLessonTodayFirst, u"x:30"_s, cairo(2025, 3, 6, 7, 30)},
      {"preview today", keys::kLessonTomorrowPreview, std::nullopt, cairo(2025, 3, 5, 20, 0)},
      {"finance", keys::kFinanceDailySummary, std::nullopt, cairo(2025, 3, 5, 22, 0)},
      {"weekly default", keys::kReportsWeeklySummary, std::nullopt, cairo(2025, 3, 7, 20, 0)},
      {"3:09:15 passed", keys::kReportsWeeklySummary, u"3:09:15"_s, cairo(2025, 3, 12, 9, 15)},
      {"3:09:20 ahead", keys::kReportsWeeklySummary, u"3:09:20"_s, cairo(2025, 3, 5, 9, 20)},
      {"weekday 9", keys::kReportsWeeklySummary, u"9:10:00"_s, cairo(2025, 3, 7, 10, 0)},
      {"weekday 0", keys::kReportsWeeklySummary, u"0:10:00"_s, cairo(2025, 3, 7, 10, 0)},
      {"parent Thursday", keys::kReportsParentWeeklyReminder, std::nullopt, cairo(2025, 3, 6, 20, 0)},
  };
  for (const auto& c : cases) {
    // A new rig for each case, so a notice pending from the previous case cannot satisfy this one.
    // The setting has to be written after this call, as it goes through the rig.
    start(now);
    if (c.customTime) rig->setSetting(c.key, true, c.customTime);
    FixedScheduleHandler(*helper, sources).registerFixedDailyNotifications();
    const auto p = rig->platform->pendingById(NotificationHelper::fixedId(c.key));
    ASSERT_TRUE(p) << c.name;
    EXPECT_EQ(p->at, c.expected) << c.name << " " << p->at.toString(Qt::ISODate).toStdString();
    // Settings live in the database, which all cases share. Without this, the custom time of one
    // case would still apply to later cases that expect the default for the same key.
    db->connection().execute("DELETE FROM notification_settings");
  }
}

TEST_F(FixedScheduleHandlerTest, ParentReportsReminderFollowsTheReportSettingsDay) {
  ParentReportConfigurationRepositoryImpl reportSettings(
      {.dao = &db->parentReportConfigurationDao(), .teachers = &db->teacherDao(), .clock = {}});
  ParentReportSettings saturday;
  // Weekdays count from Monday as 1, so 6 is Saturday and the next one after Wednesday 5 March is
  // the 8th.
  saturday.weeklyReportWeekday = 6;
  ASSERT_TRUE(reportSettings.saveSettings(saturday));
  sources.parentReportsWeekday = [&reportSettings] { return loadWeeklyReportWeekday(reportSettings); };
  // Plans again from nothing on each call, so a change in the report settings shows in the result.
  // If no notice is pending, the invalid QDateTime makes the comparison fail instead of
  // dereferencing an empty optional.
  const auto reminderAt = [this] {
    start(cairo(2025, 3, 5, 9, 16));  // a Wednesday
    FixedScheduleHandler(*helper, sources).registerFixedDailyNotifications();
    const auto p = rig->platform->pendingById(NotificationHelper::fixedId(keys::kReportsParentWeeklyReminder));
    return p ? p->at : QDateTime();
  };
  EXPECT_EQ(reminderAt(), cairo(2025, 3, 8, 20, 0));
  // Settings that cannot be read leave the reminder on Thursday.
  db->connection().execute("UPDATE parent_report_configurations SET settings_json = 'x'");
  EXPECT_EQ(reminderAt(), cairo(2025, 3, 6, 20, 0));
}

TEST_F(FixedScheduleHandlerTest, RowsTextsAndSwitches) {
  start(cairo(2025, 3, 5, 9, 16));
  rig->locale = u"en"_s;
  rig->setSetting(keys::kFinanceDailySummary, false);
  FixedScheduleHandler(*helper, sources).registerFixedDailyNotifications();
  EXPECT_FALSE(rig->platform->pendingById(NotificationHelper::fixedId(keys::kFinanceDailySummary)));
  const auto row = rig->dao.getQueueEntryById(NotificationHelper::fixedId(keys::kLessonTomorrowPreview));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->title, u"Tomorrow Preview"_s);
  EXPECT_EQ(row->priority, u"low"_s);
  EXPECT_EQ(row->category, u"summary"_s);
  // Fixed notices belong to no lesson or student, and their ids come from the key alone, so the
  // source id is 0.
  EXPECT_EQ(row->sourceId, 0);
  EXPECT_EQ(row->payloadJson, u"{\"v\":1,\"target\":\"schedule\"}"_s);
  rig->setSetting(keys::kGlobal, false);
  // Emptied by hand, so the check below is about registration planning nothing while the global
  // switch is off, not about removing earlier plans.
  rig->platform->pendingList.clear();
  FixedScheduleHandler(*helper, sources).registerFixedDailyNotifications();
  EXPECT_TRUE(rig->platform->pendingList.isEmpty());
}

TEST_F(FixedScheduleHandlerTest, DailyNoticeKeepsItsWallClockAcrossTheChange) {
  // 22:00 on 24 April has passed: the next is 22:00 on 25 April, an hour
  // less after the change to summer time.
  start(cairo(2025, 4, 24, 23, 0));
  FixedScheduleHandler(*helper, sources).registerFixedDailyNotifications();
  const auto p = rig->platform->pendingById(NotificationHelper::fixedId(keys::kFinanceDailySummary));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->at.toTimeZone(testing::kCairo).time(), QTime(22, 0));
  // 22:00 was 20:00 UTC on the 24th and is 19:00 UTC on the 25th, so the two are 23 hours apart.
  // Adding 86400 seconds would land on 23:00 local time.
  EXPECT_EQ(p->at.toUTC(), QDateTime(QDate(2025, 4, 25), QTime(19, 0), QTimeZone::utc()));
  // The same rule for the helper alone: 07:00 is 05:00 UTC before the change and 04:00 UTC after
  // it, so the offset counts calendar days, not blocks of 24 hours.
  EXPECT_EQ(FixedScheduleHandler::atDayOffset(cairo(2025, 4, 24, 7, 0), 1).toUTC(),
            QDateTime(QDate(2025, 4, 25), QTime(4, 0), QTimeZone::utc()));
}

using PeriodicScannersTest = NotificationEngineFixture;

TEST_F(PeriodicScannersTest, AbsenceWalks) {
  const QDateTime now = cairo(2025, 3, 1, 12, 0);
  // The first status is yesterday's, the next one the day before, and so on back in time.
  const auto walk = [&](const QStringList& newestFirst, bool futureScheduled = false) {
    std::vector<Session> sessions;
    for (int i = 0; i < newestFirst.size(); ++i) {
      sessions.push_back(notificationLesson(u"x"_s + QString::number(i), now.addDays(-1 - i), newestFirst[i]));
    }
    if (futureScheduled) sessions.push_back(notificationLesson(u"f"_s, now.addDays(1)));
    return PeriodicScanners::consecutiveAbsences(sessions, now);
  };
  // A postponed lesson is passed over without counting or ending the run, and the attended one
  // ends it: 2 absences, a skip, 1 more, so 3.
  EXPECT_EQ(walk({u"absent"_s, u"absent"_s, u"postponed"_s, u"absent"_s, u"attended"_s}), 3);
  // An excused lesson does end the run, so the older absence behind it is not counted.
  EXPECT_EQ(walk({u"absent"_s, u"absent"_s, u"excused"_s, u"absent"_s}), 2);
  // A lesson that is still to come must not break the run, though it is the newest in the list.
  EXPECT_EQ(walk({u"absent"_s, u"absent"_s, u"postponed"_s, u"absent"_s, u"attended"_s}, true), 3);
}

TEST_F(PeriodicScannersTest, AbsenceNoticeForThreeInARow) {
  const QDateTime now = cairo(2025, 3, 1, 12, 0);
  start(now);
  rig->locale = u"en"_s;
  Student st;
  st.id = u"st1"_s;
  st.name = u"Mona"_s;
  sources.allStudents = [&]() -> Result<std::vector<Student>> { return std::vector<Student>{st}; };
  sources.sessionsByStudent = [&](const QString&) -> Result<std::vector<Session>> {
    return std::vector<Session>{notificationLesson(u"a"_s, now.addDays(-1), SessionStatus::kAbsent),
                                notificationLesson(u"b"_s, now.addDays(-2), SessionStatus::kAbsent),
                                notificationLesson(u"c"_s, now.addDays(-3), SessionStatus::kAbsent)};
  };
  PeriodicScanners(*helper, sources).scanStudentAbsences();
  ASSERT_EQ(rig->platform->shown.size(), 1);
  // Written as a number instead of being computed with stableId, so a change in how ids are
  // derived fails here.
  EXPECT_EQ(rig->platform->shown[0].id, 675393372);
  EXPECT_EQ(rig->platform->shown[0].body, u"Student Mona has been absent 3 consecutive times"_s);
  EXPECT_EQ(rig->platform->shown[0].payload, u"{\"v\":1,\"target\":\"student\",\"id\":\"st1\"}"_s);
}

TEST_F(PeriodicScannersTest, MissedPaymentsOncePerStudentCurrencyAndEpisode) {
  const QDateTime now = cairo(2025, 3, 1, 12, 0);
  start(now);
  Student st;
  st.id = u"st1"_s;
  st.name = u"Mona"_s;
  sources.allStudents = [&]() -> Result<std::vector<Student>> { return std::vector<Student>{st}; };
  // Two debts of one student in different currencies, plus one for a student who is not in
  // allStudents. That last one gets neither a notice nor a mark in missed_payments.
  std::vector<OverdueStudentBalance> balances{
      {u"st1"_s, 300, u"EGP"_s, now.addDays(-40)},
      {u"st1"_s, 20, u"USD"_s, now.addDays(-10)},
      {u"ghost"_s, 50, u"EGP"_s, now.addDays(-5)},
  };
  sources.overdueStudents = [&](const QDateTime&) -> Result<std::vector<OverdueStudentBalance>> { return balances; };
  PeriodicScanners scanners(*helper, sources);
  scanners.scanFinancials();
  ASSERT_EQ(rig->platform->shown.size(), 2);
  EXPECT_EQ(rig->platform->shown[0].body, u"هناك مبلغ مستحق بقيمة 300 EGP للطالب Mona"_s);
  // The currency has to be part of the id; with equal ids the two notices could not be told apart.
  EXPECT_NE(rig->platform->shown[0].id, rig->platform->shown[1].id);
  const auto rows = db->connection().scalar("SELECT COUNT(*) FROM missed_payments")->toInt64();
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(db->connection().scalar("SELECT COUNT(*) FROM missed_payments WHERE student_id = 'ghost'")->toInt64(), 0);
  // Scanning again, also days later, adds nothing: the episodes are still open.
  rig->clock.set(now.addDays(9));
  scanners.scanFinancials();
  scanners.scanFinancials();
  EXPECT_EQ(rig->platform->shown.size(), 2);
  EXPECT_EQ(db->connection().scalar("SELECT COUNT(*) FROM missed_payments")->toInt64(), 2);
  // The EGP dues were paid and a newer one is overdue: a new episode.
  balances[0].oldestDueDate = now.addDays(2);
  // The clock now stands at day 9, so a debt that began on day 2 is 7 days overdue. Its later
  // start date is what makes it a new episode.
  scanners.scanFinancials();
  EXPECT_EQ(rig->platform->shown.size(), 3);
  // Still one mark for each student and currency: the new EGP episode takes the place of the old
  // mark instead of adding a row.
  EXPECT_EQ(db->connection().scalar("SELECT COUNT(*) FROM missed_payments")->toInt64(), 2);
}

// Reminders are per currency: a USD debt that begins on the day an EGP
// debt already reminded of began still gets its own reminder, once.
TEST_F(PeriodicScannersTest, ASecondCurrencyOnAnAlreadyRemindedDayGetsItsOwnReminder) {
  const QDateTime now = cairo(2025, 3, 1, 12, 0);
  start(now);
  rig->locale = u"en"_s;
  Student st;
  st.id = u"st1"_s;
  st.name = u"Mona"_s;
  sources.allStudents = [&]() -> Result<std::vector<Student>> { return std::vector<Student>{st}; };
  const QDateTime began = now.addDays(-20);
  std::vector<OverdueStudentBalance> balances{{u"st1"_s, 300, u"EGP"_s, began}};
  sources.overdueStudents = [&](const QDateTime&) -> Result<std::vector<OverdueStudentBalance>> { return balances; };
  PeriodicScanners scanners(*helper, sources);
  scanners.scanFinancials();
  ASSERT_EQ(rig->platform->shown.size(), 1);

  // Same student and same first day as the EGP debt, so only the currency can tell the two apart.
  balances.push_back({u"st1"_s, 40, u"USD"_s, began});
  scanners.scanFinancials();
  ASSERT_EQ(rig->platform->shown.size(), 2);
  EXPECT_EQ(rig->platform->shown[1].body, u"There is a pending amount of 40 USD for student Mona"_s);
  scanners.scanFinancials();
  EXPECT_EQ(rig->platform->shown.size(), 2);
  EXPECT_EQ(db->connection().scalar("SELECT group_concat(currency) FROM (SELECT currency FROM missed_payments "
                                    "ORDER BY currency)")->toText(),
            u"EGP,USD"_s);

  // A mark written before currencies were told apart stands for all of
  // its day's currencies: nothing is repeated after the upgrade.
  db->connection().execute("UPDATE missed_payments SET currency = NULL WHERE currency = 'EGP'");
  // Leaves the mark without a currency as the only one. The scan then finds both debts open and
  // has to accept that single mark for EGP and USD alike.
  db->connection().execute("DELETE FROM missed_payments WHERE currency = 'USD'");
  scanners.scanFinancials();
  EXPECT_EQ(rig->platform->shown.size(), 2);
}

// Drives the engine as a whole. Tests here use prepare instead of start, because bringing up the
// scheduler and the time zone is part of what init is expected to do.
class NotificationEngineTest : public NotificationEngineFixture {
protected:
  // The engine gets pointers into the current rig, so it must not be used once prepare has
  // replaced that rig. The callbacks are copied here; replace one before this call, not after.
  std::unique_ptr<NotificationEngine> makeEngine() {
    return std::make_unique<NotificationEngine>(NotificationEngine::Dependencies{
        .dao = &rig->dao,
        .scheduler = &rig->scheduler,
        .timezone = &rig->timezone,
        .sources = sources,
        .clock = rig->clock.fn(),
        .storedLocale = [] { return std::optional<QString>(); }});
  }
  void prepare(const QDateTime& now) { rig = std::make_unique<NotificationRig>(*db, now); }
  // Stands in for what an earlier run left behind. Goes through the rig's dao, so prepare comes
  // first.
  void writeState(std::optional<QDateTime> recovered, std::optional<QString> zone) {
    NotificationDeviceStateCompanion row;
    row.lastBootRecoveryAt = recovered;
    row.lastKnownTimezone = zone;
    rig->dao.upsertDeviceState(row);
  }
};

TEST_F(NotificationEngineTest, FirstRunPlansRecoversAndWritesTheState) {
  const QDateTime now = cairo(2025, 3, 1, 12, 0);
  lessons.push_back(notificationLesson(u"s-1"_s, now.addSecs(3600)));
  prepare(now);
  auto engine = makeEngine();
  // The work is handed back as a future; the checks below are valid only once it has finished.
  engine->init().waitForFinished();
  EXPECT_TRUE(rig->platform->pendingById(NotificationHelper::fixedId(keys::kLessonTodayFirst)));
  EXPECT_TRUE(rig->platform->pendingById(NotificationHelper::stableId(keys::kLessonStarted, u"s-1"_s)));
  const auto state = rig->dao.getDeviceState();
  ASSERT_TRUE(state);
  EXPECT_EQ(state->lastBootRecoveryAt, now);
  EXPECT_EQ(state->lastKnownTimezone, u"Africa/Cairo"_s);
}

TEST_F(NotificationEngineTest, RecoveryAfterMoreThan24WholeHours) {
  const QDateTime now = cairo(2025, 3, 1, 12, 0);
  struct Case {
    qint64 minutesAgo;
    bool recovers;
  };
  // 24 hours 59 minutes counts as 24 whole hours, which is not more than 24, so nothing is
  // recovered; at 25 hours it is.
  for (const Case c : {Case{24 * 60 + 59, false}, Case{25 * 60, true}}) {
    db->connection().execute("DELETE FROM notification_device_state");
    daysRead.clear();
    prepare(now);
    writeState(now.addSecs(-c.minutesAgo * 60), u"Africa/Cairo"_s);
    // The temporary engine lives until the end of this statement, so it is destroyed only after
    // the wait.
    makeEngine()->init().waitForFinished();
    EXPECT_EQ(!daysRead.isEmpty(), c.recovers) << c.minutesAgo;
    // Without a recovery the old time has to stay. Writing the current time at every start would
    // keep pushing the next recovery away.
    EXPECT_EQ(rig->dao.getDeviceState()->lastBootRecoveryAt, c.recovers ? now : now.addSecs(-c.minutesAgo * 60));
  }
}

TEST_F(NotificationEngineTest, ZoneChangeCancelsAllThenPlansFixedAndLessonNoticesAgain) {
  const QDateTime now = cairo(2025, 3, 1, 12, 0);
  // Only an hour ago, so the 24-hour rule cannot be the reason for the lesson notice found below;
  // the changed zone is.
  const QDateTime recovered = now.addSecs(-3600);
  lessons.push_back(notificationLesson(u"s-1"_s, now.addSecs(3600)));
  prepare(now);
  writeState(recovered, u"Europe/Berlin"_s);
  makeEngine()->init().waitForFinished();
  EXPECT_EQ(rig->platform->cancelAllCalls, 1);
  // Daily and weekly notices survive the cancel.
  EXPECT_TRUE(rig->platform->pendingById(NotificationHelper::fixedId(keys::kLessonTodayFirst)));
  EXPECT_TRUE(rig->platform->pendingById(NotificationHelper::fixedId(keys::kReportsWeeklySummary)));
  EXPECT_TRUE(rig->platform->pendingById(NotificationHelper::stableId(keys::kLessonStarted, u"s-1"_s)));
  const auto state = rig->dao.getDeviceState();
  // Planning again for a new zone does not count as a recovery, so its time is left as it was.
  EXPECT_EQ(state->lastBootRecoveryAt, recovered);
  EXPECT_EQ(state->lastKnownTimezone, u"Africa/Cairo"_s);
}

TEST_F(NotificationEngineTest, ZoneMovedWhileRunningPlansEverythingAgain) {
  const QDateTime now = cairo(2025, 3, 1, 12, 0);
  lessons.push_back(notificationLesson(u"s-1"_s, now.addSecs(3600)));
  prepare(now);
  auto engine = makeEngine();
  engine->init().waitForFinished();
  rig->zoneId = "Europe/Berlin";
  engine->checkClock();
  // Exactly one: the first init had no stored zone to compare with and cancelled nothing, so this
  // call comes from the clock check.
  EXPECT_EQ(rig->platform->cancelAllCalls, 1);
  EXPECT_TRUE(rig->platform->pendingById(NotificationHelper::fixedId(keys::kLessonTodayFirst)));
  EXPECT_TRUE(rig->platform->pendingById(NotificationHelper::stableId(keys::kLessonStarted, u"s-1"_s)));
  EXPECT_EQ(rig->dao.getDeviceState()->lastKnownTimezone, u"Europe/Berlin"_s);
}

TEST_F(NotificationEngineTest, InitReArmsRowsAheadAndNothingDueBefore) {
  const QDateTime now = cairo(2025, 3, 1, 12, 0);
  prepare(now);
  // Done by hand because this helper plans before any engine has run init.
  rig->timezone.init();
  NotificationHelper earlier = rig->makeHelper();
  // Planned by an earlier run (its scheduler uninitialised here: rows only).
  earlier.schedule(101, keys::kLessonStarted, u"lesson"_s, u"high"_s, now.addSecs(7 * 86400), u"ahead"_s, u"b"_s,
                   u"{\"v\":1,\"target\":\"session\",\"id\":\"far\"}"_s, 5, true, true);
  earlier.schedule(102, keys::kLessonStarted, u"lesson"_s, u"high"_s, now.addSecs(-60), u"missed"_s, u"b"_s, u"p"_s,
                   5, true, true);
  // A recent recovery and an unchanged zone rule out both ways of planning from lessons, so the
  // notice that is ahead can only come back from its stored row.
  writeState(now.addSecs(-3600), u"Africa/Cairo"_s);
  makeEngine()->init().waitForFinished();
  const auto ahead = rig->platform->pendingById(101);
  ASSERT_TRUE(ahead);
  EXPECT_EQ(ahead->notification.payload, u"{\"v\":1,\"target\":\"session\",\"id\":\"far\"}"_s);
  // The row that fell due a minute ago is neither armed again nor shown late.
  EXPECT_FALSE(rig->platform->pendingById(102));
  EXPECT_TRUE(rig->platform->shown.isEmpty());
}

TEST_F(NotificationEngineTest, MidnightReplansAndDueNoticesReachTheHistory) {
  const QDateTime now = cairo(2025, 3, 1, 23, 58);
  prepare(now);
  writeState(now.addSecs(-3600), u"Africa/Cairo"_s);
  auto engine = makeEngine();
  engine->init().waitForFinished();
  // Recovered an hour ago, so init read no lessons; any read after this point comes from the
  // change of date.
  EXPECT_TRUE(daysRead.isEmpty());
  const auto before = rig->platform->pendingById(NotificationHelper::fixedId(keys::kLessonTodayFirst));
  ASSERT_TRUE(before);
  EXPECT_EQ(before->at, cairo(2025, 3, 2, 7, 0));
  // A lesson added behind the engine's back is found by the re-plan.
  lessons.push_back(notificationLesson(u"s-2"_s, cairo(2025, 3, 2, 9, 0)));
  // Thirty seconds into the new day, which is enough: the re-plan depends on the date having
  // changed, not on 24 hours having gone by.
  rig->clock.set(cairo(2025, 3, 2, 0, 0).addSecs(30));
  engine->checkClock();
  EXPECT_FALSE(daysRead.isEmpty());
  EXPECT_TRUE(rig->platform->pendingById(NotificationHelper::stableId(keys::kLessonStarted, u"s-2"_s)));
  // 07:00 came: the fixed notice is listed in the history at the next check.
  rig->clock.set(cairo(2025, 3, 2, 7, 1));
  engine->checkClock();
  const auto history = rig->dao.getHistory();
  ASSERT_FALSE(history.empty());
  EXPECT_EQ(history.back().notificationKey, keys::kLessonTodayFirst);
}

TEST_F(NotificationEngineTest, SessionSchedulerSwallowsFailures) {
  const QDateTime now = cairo(2025, 3, 1, 12, 0);
  prepare(now);
  rig->locale = u"xx"_s;  // unreadable language: the helper throws
  // This test never calls init on the engine, so the rig is made ready by hand.
  rig->ready();
  NotificationEngine engine(NotificationEngine::Dependencies{.dao = &rig->dao,
                                                             .scheduler = &rig->scheduler,
                                                             .timezone = &rig->timezone,
                                                             .sources = sources,
                                                             .clock = rig->clock.fn(),
                                                             .storedLocale = [] { return std::optional<QString>(u"xx"_s); }});
  NotificationEngineSessionScheduler scheduler(engine);
  testing::LogCapture log;
  scheduler.reconcile(notificationLesson(u"s-1"_s, now.addSecs(3600)));
  EXPECT_TRUE(log.contains(u"Session notification update skipped: "_s));
  // Has no expectation of its own: an exception that escaped from here would fail the test.
  scheduler.cancel(u"s-1"_s);
}

TEST_F(NotificationEngineTest, SwitchingOffRemovesPlannedNotices) {
  const QDateTime now = cairo(2025, 3, 1, 12, 0);
  lessons.push_back(notificationLesson(u"s-1"_s, now.addSecs(3600)));
  prepare(now);
  auto engine = makeEngine();
  engine->init().waitForFinished();
  const int started = NotificationHelper::stableId(keys::kLessonStarted, u"s-1"_s);
  rig->setSetting(keys::kLessonStarted, false);
  // The setting is stored first, then the existing plans are removed. The two calls that follow
  // are the ways plans get made again, and neither may bring the notice back.
  engine->switchOff(keys::kLessonStarted).waitForFinished();
  engine->registerFixedDailyNotifications().waitForFinished();
  engine->recoverAfterBoot().waitForFinished();
  EXPECT_FALSE(rig->platform->pendingById(started));
  EXPECT_FALSE(rig->dao.getQueueEntryById(started));
  // Two hours on, the lesson's start has passed. A row left in the queue would now be due and
  // could turn up in the history as if it had been shown.
  rig->clock.set(now.addSecs(7200));
  engine->recoverAfterBoot().waitForFinished();
  for (const auto& h : rig->dao.getHistory()) EXPECT_NE(h.notificationKey, keys::kLessonStarted);
}

}  // namespace
}  // namespace quorvi
