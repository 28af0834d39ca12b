/*
 * Checks the maintenance run that startAuthenticatedWorkspaceServices() starts for the open
 * account: its order, its behaviour when a step fails, and its end when the account closes or
 * changes. Fakes put into the account scope append a word per call to a list owned by the test, so
 * that list shows both what ran and in which order. A test opens the account, prepares rows and
 * fakes, and then starts the run. The start's future can finish while the run is still going, so
 * tests wait for the run separately. The last test checks endOfTomorrow() by itself.
 */
#include "core/database/app_database.h"
#include "core/di/account_maintenance_services.h"
#include "core/database/services/finance_revision_service.h"
#include "core/di/injection_container.h"
#include "core/database/migration/schedule_repair_services.h"
#include "features/schedule/domain/services/scheduled_session_factory.h"

#include "di_fixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <stdexcept>

namespace quorvi {
namespace {

using testing::ManualFuture;
using testing::settle;
using testing::spinUntil;

// The account most tests open. Its text is also part of the horizon log line expected below.
const QString uidA = QStringLiteral("uidA");
const QString uidB = QStringLiteral("uidB");

// Gives a future that has already failed, so the error reaches the caller through the future and
// not as a throw from the call itself.
QFuture<void> failing(const char* message) {
  return failedFuture(std::make_exception_ptr(std::runtime_error(message)));
}

// Stands in for the schedule engine and can hold the run in its first step through hang.
struct FakeSchedule final : MaintenanceScheduleEngine {
  explicit FakeSchedule(QStringList& log) : log(log) {}
  QFuture<void> generateSessionsForRange(const QDateTime&, const QDateTime&) override {
    // Logged before the future is returned, so a test can see that the step was entered while it
    // is still pending.
    log << QStringLiteral("today");
    // With hang null the step is finished at once; otherwise it lasts until the test finishes the
    // future itself.
    return hang ? hang->future() : readyFuture();
  }
  QFuture<MaterializationCounts> materializeRollingHorizon() override {
    log << QStringLiteral("horizon");
    return readyFuture(MaterializationCounts{2, 3});
  }
  QFuture<void> repairOrphanPrivateSchedules() override {
    log << QStringLiteral("orphans");
    return readyFuture();
  }
  // Not owned: the list belongs to the test and must outlive the calls made to the fake.
  QStringList& log;
  // Not owned, and null by default. Set it before the run starts, since it is read when the first
  // step is called.
  ManualFuture* hang = nullptr;
};

// "baseline" and "watch" come from the start of a run. "dirty" appears when a repair changed data,
// so a run with nothing to repair leaves it out of the log.
struct FakeCloud final : MaintenanceCloudBackup {
  explicit FakeCloud(QStringList& log) : log(log) {}
  void markCloudBaselineResolved() override { log << QStringLiteral("baseline"); }
  void startLifecycleWatch() override { log << QStringLiteral("watch"); }
  void markDirty() override { log << QStringLiteral("dirty"); }
  QStringList& log;
};

struct FakeNotifications final : MaintenanceNotificationEngine {
  explicit FakeNotifications(QStringList& log) : log(log) {}
  // Fails each time, after logging. A "portal" entry behind "notifications" therefore shows that
  // the run went on past a failed step.
  QFuture<void> init() override {
    log << QStringLiteral("notifications");
    return failing("no notification service");
  }
  QStringList& log;
};

struct FakePortal final : MaintenanceParentPortalSync {
  explicit FakePortal(QStringList& log) : log(log) {}
  QFuture<void> retryUnsyncedLinks() override {
    log << QStringLiteral("portal");
    return readyFuture();
  }
  QStringList& log;
};

// Registers the fakes, and offers ways to reach the database, look for a backup file and wait for
// a run.
class AuthenticatedWorkspaceServicesTest : public testing::DiFixture {
protected:
  /// Registers the fakes in the account scope now open.
  FakeSchedule& registerFakes(QStringList& log) {
    auto schedule = std::make_shared<FakeSchedule>(log);
    // Goes into the scope that is open now, so open() must come first and the start of the run
    // after it. A second account needs fakes of its own.
    sl().replaceWithSingleton<MaintenanceScheduleEngine>(schedule);
    registerFakesBesideTheScheduleEngine(log);
    // The account's real local backup runs last; a due interval makes it write a file.
    settings->setValue(QStringLiteral("auto_backup_interval"), 1);
    settings->remove(QStringLiteral("last_auto_backup_date"));
    // The scope shares ownership of the fake, so the reference stays usable while the scope holds
    // it.
    return *schedule;
  }
  // Leaves the account's own schedule engine in place, for tests that check what that engine does.
  void registerFakesBesideTheScheduleEngine(QStringList& log) {
    sl().replaceWithSingleton<MaintenanceCloudBackup>(std::make_shared<FakeCloud>(log));
    sl().replaceWithSingleton<MaintenanceNotificationEngine>(std::make_shared<FakeNotifications>(log));
    sl().replaceWithSingleton<MaintenanceParentPortalSync>(std::make_shared<FakePortal>(log));
  }
  // Looked up at each call and not stored, so it does not hold on to the connection of an account
  // that has been left.
  DatabaseConnection& db() { return sl().get<AppDatabase>().connection(); }
  [[nodiscard]] bool autoBackupWritten() const {
    return !QDir(dir.filePath(QStringLiteral("backups"))).entryList({QStringLiteral("AutoBackup_*.kvbackup")}, QDir::Files).isEmpty();
  }
  // With no run registered, or one that has already ended, there is nothing to wait for and this
  // returns at once. A failed ASSERT leaves just this helper; the test body goes on.
  void waitForRun(const QString& uid) {
    if (auto run = accountMaintenanceRun(uid)) {
      ASSERT_FALSE(settle(*run));
    }
  }
};

TEST_F(AuthenticatedWorkspaceServicesTest, StepsRunInOrderAndAFailingStepDoesNotStopTheRest) {
  open(uidA);
  // The account has one teacher row; a new file seeds it, so replace it.
  db().execute("DELETE FROM teachers");
  // The id given here is what the run must store as the teacher_id setting.
  db().execute("INSERT INTO teachers (id, name) VALUES ('t-1', 'Mona')");
  QStringList log;
  registerFakes(log);

  ASSERT_FALSE(settle(startAuthenticatedWorkspaceServices()));
  waitForRun(uidA);
  // The list is compared whole, so an extra, missing or swapped step fails, and so would a "dirty"
  // although nothing was repaired.
  EXPECT_EQ(log, (QStringList{"baseline", "watch", "today", "horizon", "orphans", "notifications", "portal"}));
  EXPECT_TRUE(autoBackupWritten());
  EXPECT_EQ(settings->value(QStringLiteral("teacher_id")).toString(), QStringLiteral("t-1"));
  EXPECT_FALSE(accountMaintenanceRun(uidA)) << "an ended run is forgotten";
}

TEST_F(AuthenticatedWorkspaceServicesTest, TheAccountsScheduleEngineLogsItsHorizon) {
  open(uidA);
  QStringList log;
  registerFakesBesideTheScheduleEngine(log);
  // Created before the start, so that lines logged early in the run are captured too.
  testing::LogCapture capture;
  ASSERT_FALSE(settle(startAuthenticatedWorkspaceServices()));
  waitForRun(uidA);
  const QStringList lines = testing::LogCapture::lines().filter(QStringLiteral("[SCHEDULE_HORIZON]"));
  ASSERT_EQ(lines.size(), 1) << testing::LogCapture::lines().join(u'\n').toStdString();
  // A new account has no schedules, hence the two zeros. The match stops at "durationMs=" because
  // the time differs from run to run.
  EXPECT_TRUE(lines[0].contains(QStringLiteral("[SCHEDULE_HORIZON] uid=uidA created=0 existing=0 durationMs=")))
      << lines[0].toStdString();
  EXPECT_FALSE(capture.contains(QStringLiteral("rolling_horizon")));
}

TEST_F(AuthenticatedWorkspaceServicesTest, StartUpRunsTheAccountsDaylightSavingRepair) {
  // The upgrade of every account file gets the schedule repairs at start-up.
  EXPECT_TRUE(ScheduleRepairServices::installed().groupSessionBoundary);
  EXPECT_TRUE(ScheduleRepairServices::installed().duplicateRecurringSchedules);
  EXPECT_TRUE(ScheduleRepairServices::installed().duplicateSessions);
  open(uidA);
  // A Sunday 17:00 slot whose lesson the generator put on the Saturday before.
  const QDateTime saturday(QDate(2024, 4, 27), QTime(17, 0));
  // The id is derived from the slot and the wrong Saturday, as it would be for a generated lesson.
  const QString lessonId = ScheduledSessionFactory::occurrenceId(QStringLiteral("sun"), saturday);
  db().execute("INSERT INTO students (id, teacher_id, name) VALUES ('s1', '1', 'Ali')");
  db().execute("INSERT INTO recurring_schedules (id, teacher_id, student_id, day_of_week, start_time, starts_on) "
               "VALUES ('sun', '1', 's1', 0, '17:00', 0)");
  db().execute("INSERT INTO sessions (id, teacher_id, student_id, recurring_schedule_id, is_recurring, scheduled_at) "
               "VALUES (?, '1', 's1', 'sun', 1, ?)",
               {lessonId, saturday});
  QStringList log;
  registerFakesBesideTheScheduleEngine(log);
  testing::LogCapture capture;
  ASSERT_FALSE(settle(startAuthenticatedWorkspaceServices()));
  waitForRun(uidA);
  // The lesson moves from 27 April 17:00 to 28 April 17:00. It is looked up by its old id, so the
  // repair has to move the row and keep its id.
  EXPECT_EQ(db().scalar("SELECT scheduled_at FROM sessions WHERE id = ?", {lessonId})->toInt64(),
            saturday.addDays(1).toSecsSinceEpoch());
  EXPECT_TRUE(log.contains(QStringLiteral("dirty")));
  EXPECT_EQ(testing::LogCapture::lines().filter(QStringLiteral("[SCHEDULE_DST_REPAIR]")),
            QStringList{QStringLiteral("[SCHEDULE_DST_REPAIR] retired=0 moved=1 protected=0")});
}

TEST_F(AuthenticatedWorkspaceServicesTest, ClosingDuringTheWaitEndsTheRunBeforeAnyRepair) {
  auto timings = accountScopeTimings();
  // Longer than the 2000 ms allowed below, so a close that sat out the wait would fail the test.
  timings.deferredMaintenance = ms(5000);
  setAccountScopeTimings(timings);
  open(uidA);
  QStringList log;
  registerFakes(log);
  ASSERT_FALSE(settle(startAuthenticatedWorkspaceServices()));
  // Makes sure the run is under way before the account closes.
  ASSERT_TRUE(spinUntil([&] { return log.contains(QStringLiteral("today")); }));

  QElapsedTimer timer;
  timer.start();
  ASSERT_FALSE(settle(disposeUserScope()));
  EXPECT_LT(timer.elapsed(), 2000) << "closing releases the wait at once";
  EXPECT_FALSE(log.contains(QStringLiteral("orphans")));
  EXPECT_FALSE(accountMaintenanceRun(uidA));
}

TEST_F(AuthenticatedWorkspaceServicesTest, GuardIsKeptPerAccountAndAStaleRunStopsAtItsNextCheck) {
  open(uidA);
  QStringList first;
  ManualFuture stuck;
  // Set before the start, so uidA's run stays in "today" until stuck is finished.
  registerFakes(first).hang = &stuck;
  ASSERT_FALSE(settle(startAuthenticatedWorkspaceServices()));
  // A second start while the first run is pending also succeeds, but it must not log "today"
  // again.
  ASSERT_FALSE(settle(startAuthenticatedWorkspaceServices()));
  ASSERT_TRUE(spinUntil([&] { return first.contains(QStringLiteral("today")); }));
  EXPECT_EQ(first.count(QStringLiteral("today")), 1) << "one run per account at a time";

  open(uidB);  // the drain of uidA's run times out
  ASSERT_TRUE(accountMaintenanceRun(uidA)) << "uidA's run is still in its first step";
  QStringList second;
  registerFakes(second);
  ASSERT_FALSE(settle(startAuthenticatedWorkspaceServices()));
  waitForRun(uidB);
  EXPECT_TRUE(second.contains(QStringLiteral("portal")) && autoBackupWritten())
      << "the stale run of uidA did not block uidB";

  // Lets the held step end after uidB has taken over. The run then finds its account no longer
  // live and stops before "horizon".
  stuck.finish();
  ASSERT_TRUE(spinUntil([&] { return !accountMaintenanceRun(uidA); }));
  EXPECT_FALSE(first.contains(QStringLiteral("horizon"))) << "uidA is no longer live: its run ends";
}

TEST_F(AuthenticatedWorkspaceServicesTest, DepartureReleaseAnnouncesEachAffectedStudentAndGroup) {
  open(uidA);
  db().execute("INSERT INTO students (id, teacher_id, name) VALUES ('s1', '1', 'Ali'), ('s2', '1', 'Badr')");
  db().execute("INSERT INTO student_groups (id, teacher_id, name) VALUES ('g1', '1', 'A'), ('g2', '1', 'B')");
  const QDateTime march = QDateTime(QDate(2024, 3, 15), QTime(10, 0));
  // s1 was in g1 from 15 January to 15 March, while s2 is still in g2.
  db().execute("INSERT INTO group_members (group_id, student_id, joined_at, left_at) VALUES "
               "('g1', 's1', ?, ?), ('g2', 's2', ?, NULL)",
               {march.addMonths(-2), march, march.addMonths(-2)});
  const char* due =
      "INSERT INTO billing_obligations (id, student_id, group_id, category, source_type, billing_mode, target_year,"
      " target_month, description, original_amount, adjusted_amount, is_deleted)"
      " VALUES (?, ?, ?, 'tuition', 'monthly_period', 'monthly', 2024, ?, 'month', 100, 100, 0)";
  // Of the three dues only april-s1 lies after its student's leave: march-s1 falls in the month of
  // leaving, and s2 never left.
  db().execute(due, {"march-s1", "s1", "g1", 3});
  db().execute(due, {"april-s1", "s1", "g1", 4});
  db().execute(due, {"april-s2", "s2", "g2", 4});
  // An account whose one-shot transfer repair already ran: it would withdraw
  // the March due too, since no March lesson was recorded before the leave.
  db().execute("INSERT INTO app_preferences (key, value) VALUES ('finance_group_transfer_dues_repair_v1_completed', 'true')");
  QStringList log;
  sl().replaceWithSingleton<MaintenanceCloudBackup>(std::make_shared<FakeCloud>(log));
  std::vector<FinanceChange> changes;
  // Subscribed before the start, so no change is missed; feed has to stay alive for as long as
  // changes are expected.
  const Subscription feed = sl().get<FinanceRevisionService>().listen([&](const FinanceChange& c) { changes.push_back(c); });

  ASSERT_FALSE(settle(startAuthenticatedWorkspaceServices()));
  waitForRun(uidA);
  // One entry, for the pair whose due was withdrawn; s2 and g2 are not announced.
  EXPECT_EQ(changes, (std::vector<FinanceChange>{{QStringLiteral("s1"), QStringLiteral("g1")}}));
  EXPECT_TRUE(log.contains(QStringLiteral("dirty")));
  EXPECT_EQ(db().scalar("SELECT group_concat(id) FROM billing_obligations WHERE is_deleted = 1")->toText(),
            QStringLiteral("april-s1"));
}

TEST_F(AuthenticatedWorkspaceServicesTest, DeviceIdFailureEndsTheCallAndStartsNoRun) {
  open(uidA);
  // A folder where the settings file should be: the device id cannot be stored.
  const QString file = settings->fileName();
  // The file has to go first, since mkpath() cannot make a folder where a file of that name
  // exists.
  QFile::remove(file);
  ASSERT_TRUE(QDir().mkpath(file));
  const std::exception_ptr error = settle(startAuthenticatedWorkspaceServices());
  // Ends the test if there was no error, as the next line reads the error's text.
  ASSERT_TRUE(error);
  EXPECT_EQ(errorText(error), QStringLiteral("the device id could not be stored"));
  EXPECT_FALSE(accountMaintenanceRun(uidA));
}

TEST(EndOfTomorrowTest, CoversTheRestOfTodayAndAllOfTomorrow) {
  struct Case {
    QDate today;
    QDate lastDay;
  };
  // An ordinary day, the end of a month, the end of a year, and 28 February in a leap year, where
  // tomorrow is the 29th.
  for (const Case& c : {Case{{2024, 5, 10}, {2024, 5, 11}}, Case{{2024, 1, 31}, {2024, 2, 1}},
                        Case{{2024, 12, 31}, {2025, 1, 1}}, Case{{2024, 2, 28}, {2024, 2, 29}}}) {
    const QDateTime end = endOfTomorrow(QDateTime(c.today, QTime(9, 30)));
    EXPECT_EQ(end.date(), c.lastDay) << c.today.toString(Qt::ISODate).toStdString();
    // The end is the last millisecond of tomorrow: for 10 May, one millisecond more is the start
    // of 12 May. startOfDay() also holds on days whose first moment is not 00:00.
    EXPECT_EQ(end.addMSecs(1), c.lastDay.addDays(1).startOfDay());
  }
}

}  // namespace
}  // namespace quorvi
