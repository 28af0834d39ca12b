/*
 * Runs the settings cubit against a real database table, with counting lambdas in place of the
 * engine, so a test can see both what a change stores and what it sets off. Tests store rows
 * through the rig, act through the cubit, then read back the cubit's state and the table
 * separately, since the two can differ after a failure. The counters live in the fixture and add
 * up over the cubits built in one test. One test puts a real engine behind the same three
 * callbacks, and the last one checks free functions that need no fixture.
 */
#include "features/notifications/presentation/bloc/notification_settings_cubit.h"
#include "features/notifications/presentation/pages/notification_settings_screen.h"

#include "core/database/daos/notification_dao.h"
#include "features/notifications/data/notification_engine.h"
#include "features/notifications/data/notification_helper.h"
#include "features/notifications/domain/notification_setting_keys.h"

#include "../../core/database/schema_fixture.h"
#include "notification_test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

namespace keys = NotificationSettingKeys;
using testing::cairo;
using testing::NotificationRig;

class NotificationSettingsCubitTest : public testing::SchemaFixture {
protected:
  // The base set-up runs first, and the database is opened before the rig because the rig keeps a
  // reference to its DAO.
  void SetUp() override {
    SchemaFixture::SetUp();
    db = open();
    rig = std::make_unique<NotificationRig>(*db, cairo(2025, 3, 1, 12, 0));
  }
  // The lambdas capture the fixture, so a cubit built from these must not outlive the test. The
  // rig's DAO is the real one, which leaves only the engine side faked.
  NotificationSettingsCubit::Dependencies countingDeps() {
    NotificationSettingsCubit::Dependencies deps;
    deps.dao = &rig->dao;
    deps.switchOff = [this](const QString& key) { switchedOff.append(key); };
    deps.registerFixedDailyNotifications = [this] {
      // Counted before the throw, so a failing run still shows up in the number.
      ++fixedRuns;
      if (failResync) throw std::runtime_error("engine down");
    };
    deps.recoverAfterBoot = [this] { ++recoveries; };
    return deps;
  }
  // Rows a test wants in the state have to be stored before this call, because the table is read
  // here.
  std::unique_ptr<NotificationSettingsCubit> loaded() {
    auto cubit = std::make_unique<NotificationSettingsCubit>(countingDeps());
    cubit->loadSettings();
    return cubit;
  }
  // A missing row is reported as a failure but still yields a default setting, so the test carries
  // on and later expectations may fail as well.
  NotificationSetting row(const QString& key) {
    auto r = rig->dao.getSetting(key);
    EXPECT_TRUE(r) << key.toStdString();
    return r.value_or(NotificationSetting{});
  }

  // Declared before the rig so that it is destroyed after it: the rig's DAO reference points into
  // this database.
  std::unique_ptr<AppDatabase> db;
  std::unique_ptr<NotificationRig> rig;
  // Keys in the order they were switched off; repeats are kept, so the size is the number of
  // calls.
  QStringList switchedOff;
  int fixedRuns = 0;
  int recoveries = 0;
  // Read when the callback runs, not when the cubit is built, so a test can flip it halfway.
  bool failResync = false;
};

// A missing row counts as switched on. Times stay empty here while the lesson offset already falls
// back to 5, so a reader of the state has to supply a default time itself.
TEST_F(NotificationSettingsCubitTest, EmptyTableShowsEveryDefault) {
  auto cubit = loaded();
  const NotificationSettingsState& s = cubit->state();
  EXPECT_FALSE(s.isLoading);
  EXPECT_FALSE(s.error);
  for (bool on : {s.isGlobalEnabled(), s.isGlobalSoundEnabled(), s.isGlobalVibrationEnabled(),
                  s.isTodayScheduleEnabled(), s.isTomorrowPreviewEnabled(), s.isDailyFinanceEnabled(),
                  s.isWeeklySummaryEnabled(), s.isParentReportsReminderEnabled(), s.isLesson5MinEnabled(),
                  s.isLessonStartedEnabled(), s.isLessonUnrecordedEnabled(), s.isFinanceEnabled(),
                  s.isLongAbsenceEnabled()}) {
    EXPECT_TRUE(on);
  }
  EXPECT_EQ(s.lesson5MinOffset(), 5);
  EXPECT_FALSE(s.todayScheduleTime());
  EXPECT_FALSE(s.weeklySummaryTime());
}

TEST_F(NotificationSettingsCubitTest, OffsetIsFiveWhenTheRowHasNone) {
  // The row exists but holds no offset, so 5 still applies. The second write replaces the same
  // key's row, and a fresh cubit then reads 30. The switch being off has no bearing on the offset.
  rig->setSetting(keys::kLessonBefore5Min, false);
  EXPECT_EQ(loaded()->state().lesson5MinOffset(), 5);
  rig->setSetting(keys::kLessonBefore5Min, false, std::nullopt, 30);
  EXPECT_EQ(loaded()->state().lesson5MinOffset(), 30);
}

TEST_F(NotificationSettingsCubitTest, GlobalOffWritesOnlyItsSwitchAndCancelsEverything) {
  // Two rows that differ from the defaults, so a global switch that overwrote other keys would be
  // noticed: one is off, the other carries its own time.
  rig->setSetting(keys::kLessonStarted, false);
  rig->setSetting(keys::kLessonTodayFirst, true, u"06:15"_s);
  auto cubit = loaded();
  cubit->toggleSetting(keys::kGlobal, false);
  const NotificationSetting global = row(keys::kGlobal);
  EXPECT_FALSE(global.enabled);
  // There was no global row before the toggle, so sound and vibration have to come out as their
  // defaults when it is first written.
  EXPECT_TRUE(global.soundEnabled);
  EXPECT_TRUE(global.vibrationEnabled);
  EXPECT_FALSE(global.customTime);
  EXPECT_FALSE(row(keys::kLessonStarted).enabled);
  EXPECT_EQ(row(keys::kLessonTodayFirst).customTime, u"06:15"_s);
  // One call with the global key alone: the cubit does not list the other kinds, and leaves it to
  // the engine to cancel them all.
  EXPECT_EQ(switchedOff, QStringList{keys::kGlobal});
  EXPECT_EQ(fixedRuns, 1);
  EXPECT_EQ(recoveries, 1);
  EXPECT_FALSE(cubit->state().isGlobalEnabled());
  // Switching on cancels nothing.
  cubit->toggleSetting(keys::kGlobal, true);
  EXPECT_EQ(switchedOff.size(), 1);
  // The replan runs in both directions, from 1 to 2 here, while the list of switched-off keys
  // stays at one entry.
  EXPECT_EQ(fixedRuns, 2);
}

TEST_F(NotificationSettingsCubitTest, OffsetAndTimeKeepTheKeysSwitch) {
  // Changing an offset or a time writes a whole setting, so it must carry the key's switch along.
  // With no row the key counts as on and is stored as on; a key stored as off must not come back
  // on because its time was edited.
  struct Case {
    const char* name;
    std::optional<bool> stored;  // none: no row
    bool expected;
  };
  for (const Case c : {Case{"no row", std::nullopt, true}, Case{"on", true, true}, Case{"off", false, false}}) {
    // The three cases share one database, so the rows of the case before have to go first.
    db->connection().execute("DELETE FROM notification_settings");
    if (c.stored) rig->setSetting(keys::kLessonBefore5Min, *c.stored);
    if (c.stored) rig->setSetting(keys::kFinanceDailySummary, *c.stored);
    auto cubit = loaded();
    cubit->updateOffset(15);
    cubit->updateTime(keys::kFinanceDailySummary, u"21:30"_s);
    EXPECT_EQ(row(keys::kLessonBefore5Min).enabled, c.expected) << c.name;
    EXPECT_EQ(row(keys::kLessonBefore5Min).customOffsetMinutes, 15) << c.name;
    EXPECT_EQ(row(keys::kFinanceDailySummary).enabled, c.expected) << c.name;
    EXPECT_EQ(row(keys::kFinanceDailySummary).customTime, u"21:30"_s) << c.name;
    EXPECT_EQ(cubit->state().lesson5MinOffset(), 15) << c.name;
  }
  // Two updates in each of three cases, and none of them counts as switching a kind off, even
  // where the stored switch was off.
  EXPECT_TRUE(switchedOff.isEmpty());
}

TEST_F(NotificationSettingsCubitTest, SoundFlagKeepsTheStoredVibration) {
  struct Case {
    const char* name;
    std::optional<bool> storedVibration;
    bool vibration;
  };
  for (const Case c : {Case{"no row", std::nullopt, true}, Case{"vibration off", false, false}}) {
    db->connection().execute("DELETE FROM notification_settings");
    if (c.storedVibration) {
      NotificationSettingsCompanion g = NotificationSettingsCompanion::insert(keys::kGlobal);
      // The row is built by hand because the rig's setSetting() has no parameter for vibration.
      g.vibrationEnabled = *c.storedVibration;
      rig->dao.upsertSetting(g);
    }
    auto cubit = loaded();
    // The one argument is the sound flag. Vibration is not given, so it has to come from the
    // stored row (off stays off) or, without a row, from the default, which is on.
    cubit->updateGlobalFlags(false);
    const NotificationSetting global = row(keys::kGlobal);
    EXPECT_TRUE(global.enabled) << c.name;
    EXPECT_FALSE(global.soundEnabled) << c.name;
    EXPECT_EQ(global.vibrationEnabled, c.vibration) << c.name;
  }
}

// Covers two points of failure with different results: a replan that throws after the row was
// written, and a write that fails before any replan.
TEST_F(NotificationSettingsCubitTest, FailuresAreStoredAndAFailedWriteSkipsTheReplan) {
  auto cubit = loaded();
  failResync = true;
  cubit->toggleSetting(keys::kLessonStarted, false);
  // The exception's text becomes the state's error, yet the switch shows off in both the state and
  // the table: a failed replan does not undo the write.
  EXPECT_EQ(cubit->state().error, u"engine down"_s);
  EXPECT_FALSE(cubit->state().isLessonStartedEnabled());
  EXPECT_FALSE(row(keys::kLessonStarted).enabled);

  failResync = false;
  // With the table gone, the next write and the next read both fail.
  db->connection().execute("DROP TABLE notification_settings");
  // The earlier toggle already raised the counter, so the check compares with this value and not
  // with zero.
  const int runs = fixedRuns;
  cubit->toggleSetting(keys::kLessonUnrecorded, false);
  ASSERT_TRUE(cubit->state().error);
  EXPECT_FALSE(cubit->state().isLoading);
  EXPECT_EQ(fixedRuns, runs);
  // The write failed, so the state must go on showing the old value, on, and not the one asked
  // for.
  EXPECT_TRUE(cubit->state().isLessonUnrecordedEnabled());
  // A failed read keeps the map it had.
  cubit->loadSettings();
  ASSERT_TRUE(cubit->state().error);
  // Lesson-started was switched off before the table went. Falling back to an empty map would show
  // it as on, so this tells a kept map from a reset one.
  EXPECT_FALSE(cubit->state().isLessonStartedEnabled());
}

TEST_F(NotificationSettingsCubitTest, CopyWithoutAnErrorClearsItAndAClosedCubitIgnoresResults) {
  // Passes loading on, no new settings and an error. The next copies give no arguments: loading is
  // carried over, but the error is not, so it has to be passed again to survive.
  NotificationSettingsState failed = NotificationSettingsState{}.copyWith(true, std::nullopt, u"x"_s);
  EXPECT_EQ(failed.error, u"x"_s);
  EXPECT_FALSE(failed.copyWith().error);
  EXPECT_TRUE(failed.copyWith().isLoading);
  auto cubit = loaded();
  cubit->close();
  cubit->loadSettings();
  // The state was already loaded when the cubit closed. A loading state that slipped through after
  // that would leave this flag stuck on.
  EXPECT_FALSE(cubit->state().isLoading);
}

// Switching off over the real engine: what was planned for the key is
// cancelled at the platform and its queue rows go, so nothing reaches the
// history.
TEST_F(NotificationSettingsCubitTest, SwitchingOffCancelsPlannedNoticesAndTheirQueueRows) {
  const QDateTime now = cairo(2025, 3, 1, 12, 0);
  Session lesson;
  lesson.id = u"s-1"_s;
  lesson.groupId = u"g1"_s;
  lesson.scheduledAt = now.addSecs(3600);
  lesson.durationMinutes = 60;
  lesson.status = SessionStatus::kScheduled;
  NotificationDataSources sources;
  // Hands out the lesson only for its own Cairo day, so that planning several days does not yield
  // it twice. It captures the lesson by reference, which works because the lesson is declared
  // before the engine and outlives it.
  sources.sessionsByDate = [&](const QDateTime& day) -> Result<std::vector<Session>> {
    if (lesson.scheduledAt.toTimeZone(testing::kCairo).date() == day.date()) return std::vector<Session>{lesson};
    return std::vector<Session>{};
  };
  // Shares the rig's DAO, scheduler and clock, so whatever the engine plans can be looked up in
  // the rig's recorder and queue.
  NotificationEngine engine(NotificationEngine::Dependencies{.dao = &rig->dao,
                                                             .scheduler = &rig->scheduler,
                                                             .timezone = &rig->timezone,
                                                             .sources = sources,
                                                             .clock = rig->clock.fn(),
                                                             .storedLocale = [] { return std::optional<QString>(); }});
  engine.init().waitForFinished();
  // The id follows from the key and the session id, so the test can work out which notice to look
  // for without asking the engine.
  const int started = NotificationHelper::stableId(keys::kLessonStarted, u"s-1"_s);
  const int reminder = NotificationHelper::stableId(keys::kLessonBefore5Min, u"s-1"_s);
  ASSERT_TRUE(rig->platform->pendingById(started));
  NotificationSettingsCubit::Dependencies deps;
  deps.dao = &rig->dao;
  // Each callback blocks until the engine is done, so the expectations can follow directly after a
  // toggle.
  deps.switchOff = [&engine](const QString& key) { engine.switchOff(key).waitForFinished(); };
  deps.registerFixedDailyNotifications = [&engine] { engine.registerFixedDailyNotifications().waitForFinished(); };
  deps.recoverAfterBoot = [&engine] { engine.recoverAfterBoot().waitForFinished(); };
  NotificationSettingsCubit cubit(std::move(deps));
  cubit.loadSettings();

  cubit.toggleSetting(keys::kLessonStarted, false);
  EXPECT_FALSE(rig->platform->pendingById(started));
  EXPECT_FALSE(rig->dao.getQueueEntryById(started));
  // The reminder belongs to the same lesson but to another key, so it must survive.
  EXPECT_TRUE(rig->platform->pendingById(reminder));

  cubit.toggleSetting(keys::kGlobal, false);
  EXPECT_TRUE(rig->dao.getScheduledNotifications().empty());
  EXPECT_FALSE(rig->platform->pendingById(reminder));
  EXPECT_FALSE(rig->platform->pendingById(NotificationHelper::fixedId(keys::kLessonTodayFirst)));
  // Moves from 12:00 to 15:00, past the lesson that ran from 13:00 to 14:00. A queue row left
  // behind would now be overdue when recovery runs, and could end up in the history.
  rig->clock.set(now.addSecs(3 * 3600));
  engine.recoverAfterBoot().waitForFinished();
  EXPECT_TRUE(rig->dao.getHistory().empty());
  EXPECT_FALSE(cubit.state().error);
}

TEST(NotificationSettingsPickerTest, WeeklyValuesAndPickerStarts) {
  struct Weekly {
    QString stored;
    int defaultDay;
    NotificationWeeklyValue value;
  };
  // Three parts are a day and a time: "7:06:30" is day 7 at 06:30. In "x:21:15" the day is
  // unreadable, so the default day 4 is used and the time kept. Two or four parts are rejected
  // whole, giving the default day at 20:00, so "21:15" loses its time.
  for (const auto& c : {Weekly{u"7:06:30"_s, 5, {7, u"06:30"_s}}, Weekly{u"5:20:00"_s, 5, {5, u"20:00"_s}},
                        Weekly{u"x:21:15"_s, 4, {4, u"21:15"_s}}, Weekly{u"21:15"_s, 4, {4, u"20:00"_s}},
                        Weekly{u"1:2:3:4"_s, 5, {5, u"20:00"_s}}}) {
    EXPECT_EQ(notificationWeeklyValueOf(c.stored, c.defaultDay), c.value) << c.stored.toStdString();
  }
  struct Start {
    QString text;
    QTime daily;
    QTime weekly;
  };
  // The fallback works per part: "ab:15" keeps its minutes and takes hour 8 or 20, giving 08:15
  // daily and 20:15 weekly, while "09:xx" becomes 09:00 in both. Text that does not split into
  // exactly two parts gives 08:00 or 20:00.
  for (const auto& c : {Start{u"07:30"_s, QTime(7, 30), QTime(7, 30)}, Start{u"ab:15"_s, QTime(8, 15), QTime(20, 15)},
                        Start{u"09:xx"_s, QTime(9, 0), QTime(9, 0)}, Start{u"0930"_s, QTime(8, 0), QTime(20, 0)},
                        Start{u""_s, QTime(8, 0), QTime(20, 0)}, Start{u"1:2:3"_s, QTime(8, 0), QTime(20, 0)}}) {
    EXPECT_EQ(notificationDailyPickerStart(c.text), c.daily) << c.text.toStdString();
    EXPECT_EQ(notificationWeeklyPickerStart(c.text), c.weekly) << c.text.toStdString();
  }
  // Days run from 1 for Monday to 7 for Sunday, as in QDate; the flag picks English over Arabic.
  // Numbers outside that range, such as 0 and 8, give an empty name.
  EXPECT_EQ(notificationWeekdayName(5, false), u"الجمعة"_s);
  EXPECT_EQ(notificationWeekdayName(4, false), u"الخميس"_s);
  EXPECT_EQ(notificationWeekdayName(7, true), u"Sunday"_s);
  EXPECT_EQ(notificationWeekdayName(0, true), QString());
  EXPECT_EQ(notificationWeekdayName(8, false), QString());
  EXPECT_EQ(notificationTimeText(QTime(6, 5)), u"06:05"_s);
}

}  // namespace
}  // namespace quorvi
