// The start-up repairs of session cycles, monthly dues and legacy resets.
#include "core/database/daos/app_preferences_dao.h"
#include "core/database/daos/finance_reset_marker_dao.h"
#include "core/di/account_maintenance_services.h"
#include "core/database/services/finance_revision_service.h"
#include "features/billing/domain/automatic_obligation_materializer.h"
#include "features/finance/data/services/finance_reset_repair_service.h"
#include "features/finance/data/services/monthly_dues_repairs.h"
#include "features/finance/data/services/session_cycle_group_recount_runner.h"
#include "features/finance/data/services/session_cycle_reconciler_impl.h"
#include "features/finance/data/services/session_cycle_start_date_repair_service.h"
#include "features/finance/data/services/session_cycle_zero_price_repair_service.h"

#include "../../core/database/daos/ledger_credit_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

// The QDateTime is in local time, so the zone in force when this is called decides the instant.
// The year is fixed at 2026, and the repairs' clocks are fixed too (1 June or 10 May), so results
// don't depend on the day the tests run.
QDateTime repairAt(int month, int day, int hour = 10) { return QDateTime(QDate(2026, month, day), QTime(hour, 0)); }

// Africa/Cairo: 1 April 00:00 exists, but some midnights of the year do not.
class CairoZoneForRepairs {
 public:
  // The old value is copied into a string before the variable is overwritten, because the pointer
  // from getenv may stop being valid once the environment changes. The flag is kept apart from the
  // text so that an unset TZ can be told from an empty one. tzset makes the C library read the new
  // zone.
  CairoZoneForRepairs() : had_(std::getenv("TZ") != nullptr) {
    if (had_) previous_ = std::getenv("TZ");
    qputenv("TZ", "Africa/Cairo");
    tzset();
  }
  // Puts back exactly what was there: a TZ that was unset is removed again, not left as an empty
  // string. The second tzset is needed, or later tests would go on in Cairo time.
  ~CairoZoneForRepairs() {
    if (had_)
      qputenv("TZ", previous_.c_str());
    else
      qunsetenv("TZ");
    tzset();
  }
  // A copy would restore the zone a second time, when its own destructor runs.
  CairoZoneForRepairs(const CairoZoneForRepairs&) = delete;
  CairoZoneForRepairs& operator=(const CairoZoneForRepairs&) = delete;

 private:
  bool had_;
  std::string previous_;
};

// Backup marks go into the same list as the published changes, so a test can check the order
// between the two kinds as well as their number.
struct RepairEffects final : MaintenanceCloudBackup {
  QStringList events;
  void markCloudBaselineResolved() override {}
  void startLifecycleWatch() override {}
  void markDirty() override { events << u"backup"_s; }
};

class FinanceRepairsFixture : public testing::LedgerCreditFixture {
 protected:
  // The base set-up must run first, since the inserts go through its database. Only s3 to s9 are
  // added here; the tests rely on the base fixture for s1, s2, g1 and g2.
  void SetUp() override {
    LedgerCreditFixture::SetUp();
    for (int i = 3; i <= 9; ++i) {
      c().execute("INSERT INTO students (id, teacher_id, name) VALUES (?, '1', ?)",
                  {u"s"_s + QString::number(i), u"Student "_s + QString::number(i)});
    }
    // A change that names no student and no group is written as "publish:-:-", which is how a
    // change for the whole account shows up in the expectations.
    subscription = feed.listen([this](const FinanceChange& change) {
      effects.events << u"publish:"_s + change.studentId.value_or(u"-"_s) + u':' + change.groupId.value_or(u"-"_s);
    });
    // The reconciler gets no cloud backup, so a "backup" event in these tests comes from the
    // repair service itself. It does share the feed, so its own changes can land in the event
    // list; the session cycle tests therefore count the backup marks instead of comparing the
    // whole list.
    reconciler = std::make_unique<SessionCycleReconcilerImpl>(SessionCycleReconcilerImpl::Dependencies{
        .database = &c(), .revisions = &feed, .cloudBackup = nullptr, .now = [] { return repairAt(6, 1); }});
  }
  // Without a leaving date, left_at is stored as NULL and the membership stays open. A student who
  // leaves and returns gets two rows, one for each stay.
  void join(const QString& group, const QString& student, const QDateTime& joined,
            const std::optional<QDateTime>& left = std::nullopt) {
    c().execute("INSERT INTO group_members (group_id, student_id, joined_at, left_at) VALUES (?, ?, ?, ?)",
                {group, student, joined, left});
  }
  // The lesson is stored as held, with price 0 unless told otherwise. The zero-price tests depend
  // on that default.
  void groupLesson(const QString& id, const QDateTime& when, const QString& group = u"g1"_s,
                   const QString& billingType = u"specific_sessions"_s, qint64 price = 0) {
    c().execute(
        "INSERT INTO sessions (id, teacher_id, group_id, scheduled_at, status, billing_type, session_price)"
        " VALUES (?, '1', ?, ?, 'attended', ?, ?)",
        {id, group, when, billingType, price});
  }
  // The row id is built from lesson and student, for example "L5:s4". The status here is the
  // student's own and is separate from the status of the lesson.
  void mark(const QString& session, const QString& student, const QString& status = u"attended"_s) {
    c().execute("INSERT INTO group_session_attendance (id, session_id, student_id, status) VALUES (?, ?, ?, ?)",
                {session + u':' + student, session, student, status});
  }
  // Reads the first value of the query as an integer, so it serves flags and timestamps as well as
  // real counts. The query must return a row, because the result is dereferenced unchecked.
  qint64 count(const QString& sql) { return c().scalar(sql)->toInt64(); }
  AppPreferencesDao& preferences() { return c().dao<AppPreferencesDao>(); }

  // Declared before the subscription, so it is destroyed after it.
  FinanceRevisionService feed;
  Subscription subscription;
  RepairEffects effects;
  std::unique_ptr<SessionCycleReconcilerImpl> reconciler;
};

// --- Session cycles -------------------------------------------------------

class SessionCycleStartDateRepairServiceTest : public FinanceRepairsFixture {
 protected:
  // Of the four lessons, those on 2, 4 and 6 March lie before the counting start of 10 March and
  // only the one on 12 March lies after it. All four lie after the group start, so moving the
  // start brings three more lessons into the count.
  void SetUp() override {
    FinanceRepairsFixture::SetUp();
    // Created on 10 March with its counting start at that moment, started on 1 March.
    c().execute(
        "UPDATE student_groups SET payment_type = 'specific_sessions', sessions_per_billing_cycle = 4,"
        " session_price = 400, session_cycle_collection_timing = 'after', created_at = ?,"
        " billing_config_effective_at = ?, group_start_date = ? WHERE id IN ('g1', 'g2')",
        {repairAt(3, 10), repairAt(3, 10), repairAt(3, 1, 0)});
    // g2's counting start differs from its creation by one second: not touched.
    c().execute(
        "UPDATE student_groups SET billing_config_effective_at = billing_config_effective_at + 1"
        " WHERE id = 'g2'");
    // The membership opens together with the group, so the joining date keeps none of the four
    // lessons out.
    join(u"g1"_s, u"s1"_s, repairAt(3, 1, 0));
    for (int day : {2, 4, 6, 12}) {
      const QString id = u"L"_s + QString::number(day);
      groupLesson(id, repairAt(3, day));
      mark(id, u"s1"_s);
    }
    service = std::make_unique<SessionCycleStartDateRepairService>(SessionCycleStartDateRepairService::Dependencies{
        .database = &c(), .reconciler = reconciler.get(), .cloudBackup = &effects, .now = [] { return repairAt(6, 1); }});
  }
  // The value is stored as whole seconds since the epoch, which is why the tests compare it with
  // toSecsSinceEpoch.
  qint64 countingStart(const char* group) {
    return count(u"SELECT billing_config_effective_at FROM student_groups WHERE id = '"_s + QLatin1StringView(group) +
                 u"'"_s);
  }
  std::unique_ptr<SessionCycleStartDateRepairService> service;
};

// The return value is the number of groups moved: g1 is, because its counting start equals its
// creation time, and g2 is not.
TEST_F(SessionCycleStartDateRepairServiceTest, TheCountingStartMovesToTheGroupStartAndItsLessonsCount) {
  ASSERT_EQ(service->repair(), 1);
  EXPECT_EQ(countingStart("g1"), repairAt(3, 1, 0).toSecsSinceEpoch());
  // One second of difference is enough to count as a start somebody chose, so it must survive the
  // repair.
  EXPECT_EQ(countingStart("g2"), repairAt(3, 10).toSecsSinceEpoch() + 1);
  // The ids are sorted as text, which puts L12 before L2.
  EXPECT_EQ(testing::rowsOf(c(),
                            u"SELECT session_id FROM obligation_consumptions WHERE is_deleted = 0"
                            " ORDER BY session_id"_s),
            (QStringList{u"L12"_s, u"L2"_s, u"L4"_s, u"L6"_s}));
  // The moved group has to be left unsynced, so that the new start is still due to reach the
  // cloud.
  EXPECT_EQ(count(u"SELECT is_synced FROM student_groups WHERE id = 'g1'"_s), 0);
  EXPECT_EQ(effects.events.count(u"backup"_s), 1);
  // Nothing is left to do at the next start.
  effects.events.clear();
  // After the move, g1 counts from 1 March but was created on 10 March. The two no longer match,
  // so the group drops out of the selection without any separate marker.
  EXPECT_EQ(service->repair(), 0);
  EXPECT_TRUE(effects.events.isEmpty());
}

TEST_F(SessionCycleStartDateRepairServiceTest, AFailedReplayKeepsTheOldStartSoTheNextStartRepairsAgain) {
  // The trigger lets the repair begin and fails it at the first consumption the replay writes,
  // which is the point where a start saved on its own would already be in place.
  c().executeScript(
      "CREATE TRIGGER refuse_consumption BEFORE INSERT ON obligation_consumptions "
      "BEGIN SELECT RAISE(ABORT, 'no consumptions today'); END");
  EXPECT_THROW(service->repair(), std::exception);
  // The old start is also what selects the group. Had the new one been kept without its replays,
  // the next run would pass the group over and the three early lessons would stay uncounted.
  EXPECT_EQ(countingStart("g1"), repairAt(3, 10).toSecsSinceEpoch()) << "the new start and its replays commit together";
  c().executeScript("DROP TRIGGER refuse_consumption");
  EXPECT_EQ(service->repair(), 1);
  // The retry counts each of the four lessons once, with nothing left over from the failed run.
  EXPECT_EQ(count(u"SELECT COUNT(*) FROM obligation_consumptions WHERE is_deleted = 0"_s), 4);
}

class SessionCycleZeroPriceRepairServiceTest : public FinanceRepairsFixture {
 protected:
  void SetUp() override {
    FinanceRepairsFixture::SetUp();
    for (int i = 3; i <= 7; ++i) {
      c().execute("INSERT INTO student_groups (id, teacher_id, name) VALUES (?, '1', 'G')",
                  {u"g"_s + QString::number(i)});
    }
    // The clock stands on 1 June, well after the lessons of 5 March.
    service = std::make_unique<SessionCycleZeroPriceRepairService>(SessionCycleZeroPriceRepairService::Dependencies{
        .database = &c(), .reconciler = reconciler.get(), .cloudBackup = &effects, .now = [] { return repairAt(6, 1); }});
  }
  /// A priced cycle group whose one member has a zero cycle and a held lesson at price 0.
  void zeroGroup(const QString& group, const QString& student) {
    // The group's price is 400 while its cycle and its lesson both carry 0; that mismatch is what
    // the repair looks for. Counting starts on 1 March, before the lesson.
    c().execute(
        "UPDATE student_groups SET payment_type = 'specific_sessions', sessions_per_billing_cycle = 4,"
        " session_price = 400, session_cycle_collection_timing = 'after', billing_config_effective_at = ?"
        " WHERE id = ?",
        {repairAt(3, 1, 0), group});
    join(group, student, repairAt(3, 1, 0));
    // The id is "c-" plus the group and the source is "group:" plus the group. A rebuilt cycle
    // gets a new id but keeps the source, so tests find the old one by id and the new one by
    // source.
    addCycle(
        Cycle{.id = u"c-"_s + group, .student = student, .group = group, .sourceId = u"group:"_s + group, .amount = 0});
    groupLesson(u"l-"_s + group, repairAt(3, 5), group);
    mark(u"l-"_s + group, student);
  }
  std::unique_ptr<SessionCycleZeroPriceRepairService> service;
};

// Groups g2 to g6 each differ from g1 in a single respect, so every reason to leave a group alone
// is tested by itself.
TEST_F(SessionCycleZeroPriceRepairServiceTest, OnlyAGroupWithNothingAttachedIsRebuiltAtItsPrice) {
  zeroGroup(u"g1"_s, u"s1"_s);  // rebuilt
  zeroGroup(u"g2"_s, u"s2"_s);  // a deleted allocation
  // The payment is made without allocations and the allocation is added by hand, already deleted.
  // Even a deleted allocation points at the old cycle, so the cycle must not be replaced.
  pay(u"p-g2"_s, 10, {});
  c().execute(
      "INSERT INTO payment_allocations (id, payment_id, obligation_id, amount, is_deleted)"
      " VALUES ('a-g2', 'p-g2', 'c-g2', 10, 1)");
  zeroGroup(u"g3"_s, u"s3"_s);  // a completed cycle
  c().execute("UPDATE billing_obligations SET completed_at = 1 WHERE id = 'c-g3'");
  zeroGroup(u"g4"_s, u"s4"_s);  // an exempt cycle
  c().execute("UPDATE billing_obligations SET exemption_snapshot = 1 WHERE id = 'c-g4'");
  zeroGroup(u"g5"_s, u"s5"_s);  // a cycle of a workspace
  c().execute("UPDATE billing_obligations SET workspace_id = 'ws' WHERE id = 'c-g5'");
  zeroGroup(u"g6"_s, u"s6"_s);  // a group of a workspace
  c().execute("UPDATE student_groups SET workspace_id = 'ws' WHERE id = 'g6'");

  ASSERT_EQ(service->repair(), 1);
  // The lesson takes over the group's price, currency and cycle length, so a later replay finds
  // 400 and not 0.
  EXPECT_EQ(testing::rowsOf(c(),
                            u"SELECT session_price, currency, billing_cycle_target_sessions FROM sessions"
                            " WHERE id = 'l-g1'"_s),
            QStringList{u"400|EGP|4"_s});
  // The cycle carries the full price of 400 although only one of its four lessons has been held;
  // it is not split into 100 for each lesson.
  EXPECT_EQ(testing::rowsOf(c(), u"SELECT original_amount FROM billing_obligations WHERE source_id = 'group:g1'"_s),
            QStringList{u"400"_s});
  // The query does not filter on is_deleted, so the old row must be gone altogether, not just
  // marked as deleted.
  EXPECT_EQ(count(u"SELECT COUNT(*) FROM billing_obligations WHERE id = 'c-g1'"_s), 0) << "rebuilt from scratch";
  for (const char* kept : {"c-g2", "c-g3", "c-g4", "c-g5", "c-g6"}) {
    // The untouched cycles keep both their id and their zero amount.
    EXPECT_EQ(testing::rowsOf(c(), u"SELECT original_amount FROM billing_obligations WHERE id = '"_s +
                                       QLatin1StringView(kept) + u"'"_s),
              QStringList{u"0"_s})
        << kept;
  }
  EXPECT_EQ(effects.events.count(u"backup"_s), 1);
  EXPECT_EQ(service->repair(), 0) << "a rebuilt group carries an amount and leaves the selection";
}

using SessionCycleGroupRecountRunnerTest = FinanceRepairsFixture;

TEST_F(SessionCycleGroupRecountRunnerTest, RunsOnceAndRecordsItsKey) {
  SessionCycleGroupRecountRunner runner(*reconciler, preferences());
  // Zero means the recount ran and had nothing to change. An empty result, as on the second call,
  // means the stored key made the runner skip the work.
  EXPECT_EQ(runner.runOnce(), std::optional<int>(0));
  EXPECT_TRUE(preferences().getBool(u"finance_session_cycle_group_recount_v1_completed"_s));
  EXPECT_EQ(runner.runOnce(), std::nullopt);
}

// --- Monthly dues ---------------------------------------------------------

using PrivateEnrollmentDuesLeakRepairServiceTest = FinanceRepairsFixture;

TEST_F(PrivateEnrollmentDuesLeakRepairServiceTest, WithdrawsUnpaidLeaksOnceAndKeepsMoney) {
  // A due without a group is proper for a privately taught student. Making s2 a group student is
  // what turns its dues without a group into leaks, while the one of s1 stays valid.
  c().execute("UPDATE students SET enrollment_type = 'group' WHERE id = 's2'");
  addDue(Due{.id = u"own"_s, .student = u"s1"_s, .billingMode = u"monthly"_s});
  addDue(Due{.id = u"leak"_s, .student = u"s2"_s, .billingMode = u"monthly"_s});
  addDue(Due{.id = u"paid"_s, .student = u"s2"_s, .billingMode = u"monthly"_s});
  // This due names its group, so it belongs to a group student and has to stay.
  addDue(Due{.id = u"group-due"_s, .student = u"s2"_s, .group = u"g1"_s, .billingMode = u"monthly"_s});
  pay(u"p"_s, 30, {{u"paid"_s, 30}}, std::nullopt, u"s2"_s);
  PrivateEnrollmentDuesLeakRepairService service(
      MonthlyDuesRepairDependencies{.database = &c(), .cloudBackup = &effects, .revisions = &feed});
  PrivateEnrollmentDuesLeakRepairRunner runner(service, preferences());

  const auto report = runner.runOnce();
  ASSERT_TRUE(report.has_value());
  // Three dues are looked at, the unpaid leak is withdrawn, and the paid one is only reported,
  // because withdrawing it would leave its 30 without a due.
  EXPECT_EQ(*report, (PrivateEnrollmentDuesLeakRepairReport{3, {u"leak"_s}, {u"paid"_s}}));
  EXPECT_EQ(testing::rowsOf(c(), u"SELECT id, is_deleted FROM billing_obligations ORDER BY id"_s),
            (QStringList{u"group-due|0"_s, u"leak|1"_s, u"own|0"_s, u"paid|0"_s}));
  EXPECT_EQ(billing().allocatedAmount(u"paid"_s), 30) << "money is never withdrawn";
  // The backup is marked before the change is published, and one change without a student or group
  // covers the whole run.
  EXPECT_EQ(effects.events, (QStringList{u"backup"_s, u"publish:-:-"_s}));
  EXPECT_TRUE(preferences().getBool(u"finance_private_enrollment_dues_leak_repair_v1_completed"_s));

  // Once per account: a new leak after the run is left alone.
  addDue(Due{.id = u"later"_s, .student = u"s2"_s, .billingMode = u"monthly"_s});
  // This due would qualify as a leak, so only the stored key keeps it from being withdrawn.
  EXPECT_EQ(runner.runOnce(), std::nullopt);
  EXPECT_EQ(count(u"SELECT is_deleted FROM billing_obligations WHERE id = 'later'"_s), 0);
  // A run that withdraws nothing marks and publishes nothing.
  effects.events.clear();
  // With every student private there are no leaks left. The service is called directly here,
  // because the runner would already stop at its key.
  c().execute("UPDATE students SET enrollment_type = 'individual'");
  EXPECT_TRUE(service.apply().cancelled.isEmpty());
  EXPECT_TRUE(effects.events.isEmpty());
}

using GroupTransferDuesRepairServiceTest = FinanceRepairsFixture;

TEST_F(GroupTransferDuesRepairServiceTest, KeepsEveryMonthTheStudentTookPartIn) {
  // Must come before the dates below, since they are built in local time and the end of March
  // depends on the zone.
  CairoZoneForRepairs cairo;
  const auto marchDue = [this](const QString& student) {
    addDue(Due{.id = u"due-"_s + student,
               .student = student,
               .group = u"g1"_s,
               .billingMode = u"monthly"_s,
               .month = 3,
               .year = 2026});
  };
  // The only lesson of March falls before the 10 March departures, so the marks on it alone
  // separate s3, s4 and s5.
  groupLesson(u"L5"_s, repairAt(3, 5), u"g1"_s, u"monthly"_s);
  const QDateTime left = repairAt(3, 10);
  // s3: left on 10 March, no lesson recorded in March.
  join(u"g1"_s, u"s3"_s, repairAt(2, 1), left);
  // s4: an absence recorded on 5 March.
  join(u"g1"_s, u"s4"_s, repairAt(2, 1), left);
  // An absence still shows that the student belonged to the group that month, so the March due is
  // preserved.
  mark(u"L5"_s, u"s4"_s, u"absent"_s);
  // s5: only a "late" on 5 March, which is no participation here.
  join(u"g1"_s, u"s5"_s, repairAt(2, 1), left);
  mark(u"L5"_s, u"s5"_s, u"late"_s);
  // s6: left on 10 March and came back on 20 March.
  join(u"g1"_s, u"s6"_s, repairAt(2, 1), left);
  // The second membership is open at the end of March, so the due stays even though the first one
  // ended on the 10th.
  join(u"g1"_s, u"s6"_s, repairAt(3, 20));
  // s7: the membership ended at 1 April 00:00: a member at March's end.
  join(u"g1"_s, u"s7"_s, repairAt(2, 1), QDate(2026, 4, 1).startOfDay());
  // s8: never a member of the group.
  // s9: would be withdrawn, but money is applied to the due.
  join(u"g1"_s, u"s9"_s, repairAt(2, 1), left);
  // s8 gets a due as well but has no membership row, which leaves the repair without grounds to
  // decide.
  for (int i = 3; i <= 9; ++i) marchDue(u"s"_s + QString::number(i));
  pay(u"p9"_s, 50, {{u"due-s9"_s, 50}}, std::nullopt, u"s9"_s);

  GroupTransferDuesRepairService service(
      MonthlyDuesRepairDependencies{.database = &c(), .cloudBackup = &effects, .revisions = &feed});
  GroupTransferDuesRepairRunner runner(service, preferences());
  const auto report = runner.runOnce();
  ASSERT_TRUE(report.has_value());
  // The seven dues split up completely: s4, s6 and s7 are preserved, s3 and s5 withdrawn, s9
  // flagged because of its money, and s8 reported as ambiguous.
  EXPECT_EQ(report->scanned, 7);
  EXPECT_EQ(report->preserved, 3);
  EXPECT_EQ(report->cancelled, (QStringList{u"due-s3"_s, u"due-s5"_s}));
  EXPECT_EQ(report->flagged, QStringList{u"due-s9"_s});
  EXPECT_EQ(report->ambiguous, QStringList{u"due-s8"_s});
  // Flagged and ambiguous dues are only reported; the rows themselves stay live.
  EXPECT_EQ(testing::rowsOf(c(), u"SELECT id FROM billing_obligations WHERE is_deleted = 1 ORDER BY id"_s),
            (QStringList{u"due-s3"_s, u"due-s5"_s}));
  EXPECT_EQ(billing().allocatedAmount(u"due-s9"_s), 50);
  EXPECT_EQ(effects.events, (QStringList{u"backup"_s, u"publish:-:-"_s}));
  EXPECT_TRUE(preferences().getBool(u"finance_group_transfer_dues_repair_v1_completed"_s));
  EXPECT_EQ(runner.runOnce(), std::nullopt);
}

// --- Legacy resets --------------------------------------------------------

/// Records the billing engine's calls.
struct RecordingMaterializer final : AutomaticObligationMaterializer {
  QStringList calls;
  QString failOn;
  int ensureMonthlyGroupObligations(int year, int month, const std::optional<QString>& groupId,
                                    const std::optional<QString>& studentId, bool, bool) override {
    // Months are written without a leading zero, as in "month:2026-3:g1:s1", and a missing group
    // or student becomes "-".
    const QString call =
        u"month:%1-%2:%3:%4"_s.arg(year).arg(month).arg(groupId.value_or(u"-"_s), studentId.value_or(u"-"_s));
    // Throws before the call is recorded, so a failed month never appears in the list.
    if (call == failOn) throw std::runtime_error("engine failed");
    calls << call;
    return 0;
  }
  void reconcileSession(const QString& sessionId, bool fromRemoteChange) override {
    // The prefix shows which flag was passed. The tests expect "lesson:", meaning the repair
    // replays lessons as local changes.
    calls << (fromRemoteChange ? u"remote:"_s : u"lesson:"_s) + sessionId;
  }
  // This and the overrides below return neutral values and leave no trace in the list, so the
  // expectations cover only lesson replays and group months.
  bool applyPendingSwitchBilling(const QString&) override { return false; }
  void reconcilePrivateBillingStartChange(const QDateTime&, const QDateTime&, const QString&) override {}
  int reapplyBillingAdjustment(const QString&) override { return 0; }
  int ensurePrivateMonthlyObligations(int, int, const std::optional<QString>&, bool) override { return 0; }
};

class FinanceResetRepairServiceTest : public FinanceRepairsFixture {
 protected:
  void SetUp() override {
    FinanceRepairsFixture::SetUp();
    c().execute("UPDATE student_groups SET payment_type = 'monthly', group_start_date = ? WHERE id = 'g1'",
                {repairAt(1, 1, 0)});
    // s1 joins g1 in mid-February although the group began in January, so a walk that starts at
    // the membership differs from one that starts at the group.
    join(u"g1"_s, u"s1"_s, repairAt(2, 15));
    join(u"g2"_s, u"s1"_s, repairAt(1, 5));  // not a monthly group
    // One private lesson for s1 and one for s2, so that a marker for a single student can be told
    // from one for everybody.
    c().execute(
        "INSERT INTO sessions (id, teacher_id, student_id, scheduled_at) VALUES ('private-mar', '1', 's1', ?),"
        " ('other', '1', 's2', ?)",
        {repairAt(3, 3), repairAt(3, 4)});
    // A deleted lesson of s1 in the same month, which no replay may pick up.
    c().execute(
        "INSERT INTO sessions (id, teacher_id, student_id, scheduled_at, is_deleted)"
        " VALUES ('deleted', '1', 's1', ?, 1)",
        {repairAt(3, 6)});
    // This lesson names no student of its own; it is linked to s1 only through the attendance
    // mark.
    groupLesson(u"group-apr"_s, repairAt(4, 2), u"g2"_s, u"monthly"_s);
    mark(u"group-apr"_s, u"s1"_s);
    service = std::make_unique<FinanceResetRepairService>(FinanceResetRepairService::Dependencies{
        .database = &c(), .markers = &c().dao<FinanceResetMarkerDao>(), .materializer = &engine, .now = [] {
          // The clock decides where a walk without a marker month ends: May 2026.
          return repairAt(5, 10);
        }});
  }
  // The year is filled in only together with a month. The scope text is "x" for student and month
  // markers alike, so their different results come from the columns that are filled.
  void legacyMarker(const QString& id, const std::optional<QString>& student, const std::optional<int>& month) {
    c().execute(
        "INSERT INTO finance_reset_markers (id, scope_type, student_id, period_month, period_year, cutoff_at,"
        " is_legacy) VALUES (?, 'x', ?, ?, ?, 0, 1)",
        {id, student, month, month ? std::optional<int>(2026) : std::nullopt});
  }
  QStringList repairedMarkers() {
    return testing::rowsOf(c(),
                           u"SELECT id FROM finance_reset_markers WHERE legacy_repaired_at IS NOT NULL"
                           " ORDER BY id"_s);
  }
  RecordingMaterializer engine;
  std::unique_ptr<FinanceResetRepairService> service;
};

TEST_F(FinanceResetRepairServiceTest, AStudentMarkerReplaysItsLessonsAndWalksItsMonthlyGroupsToThisMonth) {
  legacyMarker(u"m1"_s, u"s1"_s, std::nullopt);
  EXPECT_EQ(service->repairLegacyResets(), 1);
  // Lessons come first, oldest to newest, and then the months from s1's joining in February to the
  // clock's May. g2 gets no month calls because it is not billed monthly.
  EXPECT_EQ(engine.calls, (QStringList{u"lesson:private-mar"_s, u"lesson:group-apr"_s, u"month:2026-2:g1:s1"_s,
                                       u"month:2026-3:g1:s1"_s, u"month:2026-4:g1:s1"_s, u"month:2026-5:g1:s1"_s}));
  EXPECT_EQ(repairedMarkers(), QStringList{u"m1"_s});
  engine.calls.clear();
  // The first run stamped the marker as repaired, which takes it out of the selection.
  EXPECT_EQ(service->repairLegacyResets(), 0);
  EXPECT_TRUE(engine.calls.isEmpty());
}

TEST_F(FinanceResetRepairServiceTest, AMonthMarkerLimitsTheLessonsButWalksEveryMonthlyGroupFromItsStart) {
  legacyMarker(u"m2"_s, std::nullopt, 3);
  EXPECT_EQ(service->repairLegacyResets(), 1);
  // The marker's month limits the lessons to March, which drops the one in April, and also ends
  // the walk in March instead of May. Without a student the walk starts at the group's own
  // beginning in January.
  EXPECT_EQ(engine.calls, (QStringList{u"lesson:private-mar"_s, u"lesson:other"_s, u"month:2026-1:g1:-"_s,
                                       u"month:2026-2:g1:-"_s, u"month:2026-3:g1:-"_s}));
}

TEST_F(FinanceResetRepairServiceTest, AGroupMarkerWithAStudentStartsAtTheMembershipAndAWalkStopsAt240Months) {
  groupLesson(u"g1-mar"_s, repairAt(3, 9), u"g1"_s, u"monthly"_s);
  c().execute("INSERT INTO finance_reset_markers (id, scope_type, student_id, group_id, period_month, period_year,"
              " cutoff_at, is_legacy) VALUES ('m3', 'group_month', 's1', 'g1', 3, 2026, 0, 1)");
  EXPECT_EQ(service->repairLegacyResets(), 1);
  // The private lesson of s1 in March is left out, since the marker names g1. The walk starts in
  // February with the membership, not in January with the group.
  EXPECT_EQ(engine.calls, (QStringList{u"lesson:g1-mar"_s, u"month:2026-2:g1:s1"_s, u"month:2026-3:g1:s1"_s}));

  engine.calls.clear();
  // From January 1990 to May 2026 would be 437 months. The cap of 240 is exactly 20 years, so the
  // last month is December 2009.
  c().execute("UPDATE student_groups SET group_start_date = ? WHERE id = 'g1'", {QDateTime(QDate(1990, 1, 1), QTime(0, 0))});
  // Without lessons the list holds nothing but month calls, so its size is the length of the walk.
  c().execute("DELETE FROM sessions");
  legacyMarker(u"m4"_s, std::nullopt, std::nullopt);
  EXPECT_EQ(service->repairLegacyResets(), 1);
  ASSERT_EQ(engine.calls.size(), 240);
  EXPECT_EQ(engine.calls.front(), u"month:1990-1:g1:-"_s);
  EXPECT_EQ(engine.calls.back(), u"month:2009-12:g1:-"_s);
}

TEST_F(FinanceResetRepairServiceTest, AnErrorLeavesTheMarkerUnrepairedForTheNextStart) {
  legacyMarker(u"m1"_s, u"s1"_s, std::nullopt);
  // March is the second month of the walk, so both lessons and February have already gone through
  // when the engine fails.
  engine.failOn = u"month:2026-3:g1:s1"_s;
  EXPECT_THROW(service->repairLegacyResets(), std::runtime_error);
  // The stamp covers a marker as a whole; work done before the failure does not count as a partial
  // repair.
  EXPECT_TRUE(repairedMarkers().isEmpty());
  engine.failOn.clear();
  EXPECT_EQ(service->repairLegacyResets(), 1);
  EXPECT_EQ(repairedMarkers(), QStringList{u"m1"_s});
}

}  // namespace
}  // namespace quorvi
