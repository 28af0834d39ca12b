/*
 * Runs the student schedule setup repository on a test database with the real write service,
 * schedule engine, conflict checker and local data source. Doubles take the place of dues,
 * reminders, cloud backup and parent portal, and they write to one shared log. A test can
 * therefore check the stored rows and also which follow-ups ran, and in which order. A refused or
 * rolled-back save has to leave the table snapshot equal and the log empty. Tests that prepare
 * data with a first save clear the log before the save they examine. Weekdays are picked relative
 * to today, or the clock is fixed, where the time of day would change the result.
 */
#include "features/students/data/student_schedule_setup_repository_impl.h"

#include "core/di/account_maintenance_services.h"
#include "features/billing/domain/automatic_obligation_materializer.h"
#include "features/finance/domain/repositories/payment_repository.h"
#include "features/notifications/domain/session_notification_scheduler.h"
#include "features/schedule/data/services/recurring_schedule_write_service.h"
#include "features/schedule/data/services/schedule_engine.h"
#include "core/database/daos/recurring_schedules_dao.h"
#include "features/schedule/data/services/session_cycle_round_service.h"
#include "features/schedule/domain/services/conflict_detector.h"
#include "features/schedule/domain/services/recurring_session_conflict_checker.h"
#include "features/students/data/student_local_data_source.h"
#include "features/students/domain/student_schedule_setup_failure.h"
#include "core/access/workspace_session_service.h"

#include "../../core/database/daos/ledger_fixture.h"
#include "../../core/database/daos/lesson_fixture.h"
#include "students_test_doubles.h"
#include "workspace_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <stdexcept>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::rowsOf;

using ScheduleSetupLog = testing::StudentsEventLog;
using testing::StudentsTestBackup;
using testing::StudentsTestPortal;
using testing::StudentsTestReminders;

// Records its calls as text in the shared log, with "*" for an id that was not given. Months are
// not padded: March 2026 for student m reads "monthly:2026-3:m". The tests compare these strings
// exactly, so a change of format has to be made in both places.
class ScheduleSetupTestDues final : public AutomaticObligationMaterializer {
public:
  explicit ScheduleSetupTestDues(ScheduleSetupLog& log) : log_(log) {}
  int ensureMonthlyGroupObligations(int year, int month, const std::optional<QString>& groupId,
                                    const std::optional<QString>& studentId, bool, bool) override {
    log_ << u"dues:%1-%2:%3:%4"_s.arg(year).arg(month).arg(groupId.value_or(u"*"_s), studentId.value_or(u"*"_s));
    return 1;
  }
  // Leaves no entry, so an empty log says nothing about this call or the next one.
  void reconcileSession(const QString&, bool) override {}
  bool applyPendingSwitchBilling(const QString&) override { return false; }
  void reconcilePrivateBillingStartChange(const QDateTime& newStart, const QDateTime& previousStart,
                                          const QString& studentId) override {
    // The new date comes first and the previous one second, both in ISO form.
    log_ << u"start:%1:%2:%3"_s.arg(newStart.date().toString(Qt::ISODate), previousStart.date().toString(Qt::ISODate),
                                     studentId);
  }
  int reapplyBillingAdjustment(const QString& studentId) override {
    log_ << u"adjust:"_s + studentId;
    // The flag is cleared before the throw, so one call fails and the next succeeds. The entry
    // above is logged even for the failing call.
    if (std::exchange(failAdjustOnce, false)) throw std::runtime_error("disk I/O error");
    return 0;
  }
  int ensurePrivateMonthlyObligations(int year, int month, const std::optional<QString>& studentId, bool) override {
    log_ << u"monthly:%1-%2:%3"_s.arg(year).arg(month).arg(studentId.value_or(u"*"_s));
    return 1;
  }

  // Set by a test to make the next adjustment fail, which happens after the student has been
  // committed.
  bool failAdjustOnce = false;

private:
  ScheduleSetupLog& log_;
};

/// Lets the student row through and fails the membership write, as a broken
/// disk would in the middle of the transaction.
class ScheduleSetupFailingSchedules final : public StudentLocalDataSource {
public:
  explicit ScheduleSetupFailingSchedules(StudentLocalDataSource& inner) : inner_(inner) {}
  std::vector<StudentModel> getAllStudents() override { return inner_.getAllStudents(); }
  void addStudent(const Student& s) override {
    // The real insert has to come first: a throw before it would leave nothing to undo, and the
    // test would pass without any rollback.
    inner_.addStudent(s);
    throw std::runtime_error("disk I/O error");
  }
  bool updateStudent(const Student& s) override { return inner_.updateStudent(s); }
  qint64 deleteStudent(const QString& id) override { return inner_.deleteStudent(id); }
  BulkInsertResult addStudentsBulk(const std::vector<Student>& s, const QString& g) override {
    return inner_.addStudentsBulk(s, g);
  }

private:
  // Not owned; the wrapped source has to outlive this object.
  StudentLocalDataSource& inner_;
};

// Wires the repository to services that the test can reach, and holds the helpers for building
// drafts and reading rows. The services refer to each other by plain pointer or reference, so the
// fixture owns them all.
class StudentScheduleSetupRepositoryTest : public testing::LedgerFixture {
protected:
  void SetUp() override {
    // Has to run first, because everything below takes its database from c().
    LedgerFixture::SetUp();
    // Created before the engine, which receives a plain pointer to it.
    writes = std::make_unique<RecurringScheduleWriteService>(
        RecurringScheduleWriteService::Dependencies{.db = &c(), .workspace = &session});
    ScheduleEngine::Dependencies engineDeps;
    engineDeps.db = &c();
    engineDeps.notifications = &reminders;
    engineDeps.writes = writes.get();
    engine = std::make_unique<ScheduleEngine>(engineDeps);
    // The lambda returns the same "1" that privateStudent uses as teacherId.
    detector = std::make_unique<ConflictDetector>(ConflictDetector::Dependencies{&c(), [] { return u"1"_s; }});
    checker = std::make_unique<RecurringSessionConflictChecker>(*detector);
    source = std::make_unique<StudentLocalDataSourceImpl>(StudentLocalDataSourceImpl::Dependencies{
        .dao = &c().dao<StudentDao>(),
        .session = &session,
        .currentUserId = [] { return std::optional<QString>(u"u1"_s); }});
    repository = make(source.get());
  }

  // Builds a repository on the fixture's own services, with room to swap the student source, add a
  // round service or fix the clock. The caller keeps ownership of students and rounds, and both
  // have to outlive the result.
  std::unique_ptr<StudentScheduleSetupRepositoryImpl> make(StudentLocalDataSource* students,
                                                           SessionCycleRoundService* rounds = nullptr,
                                                           std::function<QDateTime()> now = {}) {
    // Calling an empty std::function throws, so a missing clock is replaced by the real one.
    if (!now) now = [] { return QDateTime::currentDateTime(); };
    return std::make_unique<StudentScheduleSetupRepositoryImpl>(StudentScheduleSetupRepositoryImpl::Dependencies{
        .database = &c(),
        .students = students,
        .session = &session,
        .writes = writes.get(),
        .conflicts = checker.get(),
        .engine = engine.get(),
        .rounds = rounds,
        .materializer = &dues,
        .reminders = &reminders,
        .cloudBackup = &backup,
        .parentPortal = &portal,
        .now = std::move(now)});
  }

  // The smallest student the tests save: paid per session and starting today. The id also ends the
  // name, which is how the conflict test can expect the name of student a.
  static Student privateStudent(const QString& id) {
    Student s;
    s.id = id;
    s.teacherId = u"1"_s;
    s.name = u"طالب "_s + id;
    s.paymentType = u"per_session"_s;
    s.sessionPrice = 200;
    s.startDate = QDateTime(QDate::currentDate(), QTime(0, 0));
    return s;
  }

  // Days run from 0 to 6, and 7 is refused as invalid. Without an id the draft is a new weekly
  // time; with the id of a stored schedule it refers to that schedule.
  static PrivateScheduleDraft draft(int day, const QString& start, int minutes = 60,
                                    std::optional<QString> id = std::nullopt) {
    return PrivateScheduleDraft{.id = std::move(id), .dayOfWeek = day, .startTime = start, .durationMinutes = minutes};
  }

  // Gives one text per weekly time still in force, as day, start and minutes: "1|17:00|60".
  // Retired times are left out. Rows are sorted by day only, so tests that compare several slots
  // use different days.
  QStringList activeSlots(const QString& studentId) {
    return rowsOf(c(), u"SELECT day_of_week, start_time, duration_minutes FROM recurring_schedules "
                       "WHERE student_id = '%1' AND is_active = 1 AND is_deleted = 0 ORDER BY day_of_week"_s.arg(studentId));
  }
  // The query needs exactly one placeholder and one result row. Some calls pass a schedule id
  // instead of a student id.
  qint64 count(const char* sql, const QString& studentId) {
    return c().scalar(sql, {studentId})->toInt64();
  }
  // A snapshot for comparing before and after a save that must not write. The sync queue is
  // included so that a queued change is noticed even when the other tables look the same. Columns
  // that are not selected here are not compared.
  QStringList everything() {
    QStringList t = rowsOf(c(), u"SELECT id, name, payment_type FROM students ORDER BY id"_s);
    t << rowsOf(c(), u"SELECT id, start_time, is_active FROM recurring_schedules ORDER BY id"_s);
    t << rowsOf(c(), u"SELECT id, is_deleted FROM sessions ORDER BY id"_s);
    t << rowsOf(c(), u"SELECT target_table, record_id FROM sync_queue ORDER BY rowid"_s);
    return t;
  }

  // Sets the local zone before SetUp runs. The test of the skipped midnight depends on this zone's
  // clock change.
  testing::ScopedTimeZone cairo{"Africa/Cairo"};
  // Declared before the doubles, which keep a reference to it. Members are built in this order and
  // destroyed in reverse, so the log outlives them.
  ScheduleSetupLog log;
  WorkspaceSessionService session;
  StudentsTestBackup backup{log};
  StudentsTestPortal portal{log};
  StudentsTestReminders reminders{log};
  ScheduleSetupTestDues dues{log};
  std::unique_ptr<RecurringScheduleWriteService> writes;
  std::unique_ptr<ScheduleEngine> engine;
  std::unique_ptr<ConflictDetector> detector;
  std::unique_ptr<RecurringSessionConflictChecker> checker;
  std::unique_ptr<StudentLocalDataSourceImpl> source;
  // Declared last and therefore destroyed first, while the services it points to still exist.
  std::unique_ptr<StudentScheduleSetupRepositoryImpl> repository;
};

TEST_F(StudentScheduleSetupRepositoryTest, NewPrivateStudentGetsScheduleLessonsAndDues) {
  // The second start time is given with seconds and is expected back as "18:30".
  const auto saved = repository->save(false, false, {draft(1, u"17:00"_s), draft(3, u"18:30:00"_s, 90)},
                                      privateStudent(u"new"_s));
  ASSERT_TRUE(saved.has_value()) << saved.error().message().toStdString();
  EXPECT_EQ(rowsOf(c(), u"SELECT name FROM students WHERE id = 'new'"_s), QStringList{u"طالب new"_s});
  EXPECT_EQ(activeSlots(u"new"_s), (QStringList{u"1|17:00|60"_s, u"3|18:30|90"_s}));
  EXPECT_GT(count("SELECT COUNT(*) FROM sessions WHERE student_id = ? AND is_deleted = 0", u"new"_s), 0);
  EXPECT_TRUE(log.contains(u"backup"_s));
  EXPECT_TRUE(log.contains(u"adjust:new"_s)) << "a new student always reapplies its adjustment";
  // The same date twice: for a new student the previous start equals the new one.
  EXPECT_TRUE(log.contains(u"start:%1:%1:new"_s.arg(QDate::currentDate().toString(Qt::ISODate))));
  EXPECT_FALSE(log.contains(u"portal:new"_s)) << "the portal hears only of edits";

  const auto loaded = repository->load(u"new"_s);
  ASSERT_TRUE(loaded.has_value());
  ASSERT_EQ(loaded->size(), 2u);
  EXPECT_EQ((*loaded)[0].dayOfWeek, 1);
  // The drafts were saved without ids. An edit passes these loaded ids back to say which stored
  // time it means.
  EXPECT_TRUE((*loaded)[0].id.has_value());
}

TEST_F(StudentScheduleSetupRepositoryTest, EditRetiresChangedTimesAndReconcilesStartDate) {
  // Days clear of today and tomorrow: a lesson about to start is not moved,
  // so the counts below would depend on the time of day.
  const int todayNumber = QDate::currentDate().dayOfWeek() % 7;
  // Day numbers wrap around at 7. On a Friday, number 5, the kept day is 0 and the moved day is 2.
  const int keptDay = (todayNumber + 2) % 7;
  const int movedDay = (todayNumber + 4) % 7;
  ASSERT_TRUE(repository->save(false, false, {draft(keptDay, u"17:00"_s), draft(movedDay, u"18:00"_s)},
                               privateStudent(u"s9"_s)));
  const auto loaded = repository->load(u"s9"_s);
  ASSERT_TRUE(loaded.has_value());
  ASSERT_EQ(loaded->size(), 2u);
  const qint64 lessonsBefore = count("SELECT COUNT(*) FROM sessions WHERE student_id = ? AND is_deleted = 0", u"s9"_s);
  // Drops the entries of the first save, so that the checks below see only the edit.
  log.clear();

  Student edited = privateStudent(u"s9"_s);
  // Forty days back, so the start date differs from the stored one and has to be reconciled.
  edited.startDate = QDateTime(QDate::currentDate().addDays(-40), QTime(0, 0));
  std::vector<PrivateScheduleDraft> times = *loaded;
  // The loaded order follows the weekday, which changes with the date of the run, so the kept time
  // is looked up by its day.
  const std::size_t kept = times[0].dayOfWeek == keptDay ? 0 : 1;
  const std::size_t moved = 1 - kept;
  times[moved].startTime = u"19:00"_s;  // one day keeps its time, the other moves
  const auto saved = repository->save(false, true, times, edited);
  ASSERT_TRUE(saved.has_value()) << saved.error().message().toStdString();

  QStringList slots{u"%1|17:00|60"_s.arg(keptDay), u"%1|19:00|60"_s.arg(movedDay)};
  // activeSlots sorts by day. On a Wednesday, number 3, the kept day is 5 and the moved day is 0,
  // so the moved slot comes first.
  if (movedDay < keptDay) std::swap(slots[0], slots[1]);
  EXPECT_EQ(activeSlots(u"s9"_s), slots);
  // The draft kept its id, yet the old row is now inactive while 19:00 is active. A changed time
  // is thus stored as a new schedule instead of being rewritten in place.
  EXPECT_EQ(rowsOf(c(), u"SELECT is_active FROM recurring_schedules WHERE id = '%1'"_s.arg(*(*loaded)[moved].id)),
            QStringList{u"0"_s});
  EXPECT_EQ(rowsOf(c(), u"SELECT is_active FROM recurring_schedules WHERE id = '%1'"_s.arg(*(*loaded)[kept].id)),
            QStringList{u"1"_s}) << "an unchanged time keeps its schedule";
  EXPECT_GT(lessonsBefore, 0);
  // Counts by schedule id, because the student still has lessons from the other time and from the
  // new one.
  EXPECT_EQ(count("SELECT COUNT(*) FROM sessions WHERE recurring_schedule_id = ? AND is_deleted = 0",
                  *(*loaded)[moved].id),
            0) << "the moved time's coming lessons are gone";
  EXPECT_GT(count("SELECT COUNT(*) FROM sessions WHERE recurring_schedule_id = ? AND is_deleted = 0",
                  *(*loaded)[kept].id),
            0);
  // Only the prefix is checked, as the rest of the entry depends on generated data.
  EXPECT_TRUE(std::any_of(log.cbegin(), log.cend(), [](const QString& e) { return e.startsWith(u"reminder-cancel:"_s); }));
  EXPECT_TRUE(log.contains(u"start:%1:%2:s9"_s.arg(edited.startDate->date().toString(Qt::ISODate),
                                                   QDate::currentDate().toString(Qt::ISODate))));
  EXPECT_FALSE(log.contains(u"adjust:s9"_s)) << "the adjustment did not change";
  EXPECT_TRUE(log.contains(u"portal:s9"_s));
  EXPECT_TRUE(log.contains(u"backup"_s));
}

TEST_F(StudentScheduleSetupRepositoryTest, RefusalsWriteNothing) {
  struct Case {
    const char* label;
    std::vector<PrivateScheduleDraft> times;
    StudentScheduleSetupFailureCode code;
  };
  // One bad draft refuses the whole save, even next to a valid one as in the first case. Two
  // identical times also overlap, but are reported as duplicates. In the last case 17:00 plus 60
  // minutes runs to 18:00, so a start at 17:30 falls inside it.
  const std::vector<Case> cases{
      {"invalid", {draft(1, u"17:00"_s), draft(7, u"10:00"_s)}, StudentScheduleSetupFailureCode::invalidSchedule},
      {"duplicate", {draft(2, u"17:00"_s), draft(2, u"17:00"_s)}, StudentScheduleSetupFailureCode::duplicateSchedule},
      {"overlap", {draft(2, u"17:00"_s), draft(2, u"17:30"_s)}, StudentScheduleSetupFailureCode::internalConflict},
  };
  const QStringList before = everything();
  for (const Case& k : cases) {
    // The same id can be used in each round because no earlier round stored it.
    const auto saved = repository->save(false, false, k.times, privateStudent(u"x"_s));
    ASSERT_FALSE(saved.has_value()) << k.label;
    const auto* detail = StudentScheduleSetupFailure::detailOf(saved.error());
    // A null detail would mean a failure of some other kind, and the next line dereferences it.
    ASSERT_NE(detail, nullptr) << k.label;
    EXPECT_EQ(detail->code(), k.code) << k.label;
    EXPECT_EQ(everything(), before) << k.label;
  }
  EXPECT_TRUE(log.isEmpty());
}

TEST_F(StudentScheduleSetupRepositoryTest, ConflictWithAnotherStudentRefusesUntilOverridden) {
  ASSERT_TRUE(repository->save(false, false, {draft(1, u"17:00"_s)}, privateStudent(u"a"_s)));
  log.clear();
  const QStringList before = everything();
  // Student a is taught from 17:00 to 18:00, so 17:30 on the same day overlaps.
  const auto refused = repository->save(false, false, {draft(1, u"17:30"_s)}, privateStudent(u"b"_s));
  ASSERT_FALSE(refused.has_value());
  const auto* detail = StudentScheduleSetupFailure::detailOf(refused.error());
  ASSERT_NE(detail, nullptr);
  // A clash with a stored schedule has its own code; a clash between the drafts of one save is
  // internalConflict. The failure also carries the other student's name.
  EXPECT_EQ(detail->code(), StudentScheduleSetupFailureCode::existingConflict);
  EXPECT_EQ(detail->conflictingEntityName(), std::optional(u"طالب a"_s));
  EXPECT_EQ(everything(), before);
  EXPECT_TRUE(log.isEmpty());

  // The first argument accepts the conflict: the refused save passes once it is true.
  ASSERT_TRUE(repository->save(true, false, {draft(1, u"17:30"_s)}, privateStudent(u"b"_s)));
  EXPECT_EQ(activeSlots(u"b"_s), QStringList{u"1|17:30|60"_s});
}

TEST_F(StudentScheduleSetupRepositoryTest, FailureInsideTheTransactionRollsEverythingBack) {
  // Declared before the repository that points to it, so it is destroyed after it.
  ScheduleSetupFailingSchedules failing(*source);
  auto broken = make(&failing);
  const QStringList before = everything();
  const auto saved = broken->save(false, false, {draft(1, u"17:00"_s)}, privateStudent(u"z"_s));
  ASSERT_FALSE(saved.has_value());
  // The exception does not leave save(); it comes back as a database failure with the exception's
  // text as its message.
  EXPECT_EQ(saved.error().kind(), FailureKind::Database);
  EXPECT_EQ(saved.error().message(), u"disk I/O error"_s);
  EXPECT_EQ(everything(), before);
  EXPECT_TRUE(log.isEmpty()) << "no follow-up runs for a rolled-back save";
}

TEST_F(StudentScheduleSetupRepositoryTest, BillingHistoryOfMemberships) {
  // An empty list of groups is answered with false and is not treated as a failure.
  EXPECT_EQ(repository->hasBillingHistoryForMemberships(u"s1"_s, {}), false);
  EXPECT_EQ(repository->hasBillingHistoryForMemberships(u"s1"_s, {u"g1"_s}), false);
}

TEST_F(StudentScheduleSetupRepositoryTest, RetryAfterACommittedWriteSavesTheSameStudentAgain) {
  // In the morning, so that no lesson of the drafted slot has begun today.
  const QDateTime morning(QDate::currentDate(), QTime(9, 0));
  // Replaces the fixture's repository with one whose clock stands at 09:00, well before the 17:00
  // slot.
  repository = make(source.get(), nullptr, [morning] { return morning; });
  const qint64 studentsBefore = c().scalar("SELECT COUNT(*) FROM students")->toInt64();
  // Fails a follow-up and not the write, so save() reports a failure although the student is
  // already stored.
  dues.failAdjustOnce = true;
  const auto failed = repository->save(false, false, {draft(1, u"17:00"_s)}, privateStudent(u"r"_s));
  ASSERT_FALSE(failed.has_value());
  ASSERT_EQ(count("SELECT COUNT(*) FROM students WHERE id = ?", u"r"_s), 1) << "the write itself had committed";
  log.clear();

  // Still sent as a new student with the same id. It has to succeed on the existing row instead of
  // being refused or adding a second one.
  const auto retried = repository->save(false, false, {draft(1, u"17:00"_s)}, privateStudent(u"r"_s));
  ASSERT_TRUE(retried.has_value()) << retried.error().message().toStdString();
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM students")->toInt64(), studentsBefore + 1) << "no second student";
  // The retried draft has no id, yet one active slot remains, so the time was not stored twice.
  EXPECT_EQ(activeSlots(u"r"_s), QStringList{u"1|17:00|60"_s});
  // Compared with the row as it was before the first write: none.
  EXPECT_TRUE(log.contains(u"adjust:r"_s));
  // Today appears as both dates, just as in a first save.
  EXPECT_TRUE(log.contains(u"start:%1:%1:r"_s.arg(QDate::currentDate().toString(Qt::ISODate))));
  EXPECT_FALSE(log.contains(u"portal:r"_s));

  // Once saved, an edit compares with the stored row again.
  log.clear();
  // With editing on and nothing changed in the adjustment, the stored row gives no reason to apply
  // it again.
  const auto edited = repository->save(false, true, {draft(1, u"17:00"_s)}, privateStudent(u"r"_s));
  ASSERT_TRUE(edited.has_value()) << edited.error().message().toStdString();
  EXPECT_FALSE(log.contains(u"adjust:r"_s));
}

TEST_F(StudentScheduleSetupRepositoryTest, SwitchAwayFromMonthlyEnsuresThisMonthsDueBeforeTheWrite) {
  Student s = privateStudent(u"m"_s);
  s.paymentType = u"monthly"_s;
  // Saved without weekly times, since this test is only about the payment type.
  ASSERT_TRUE(repository->save(false, false, {}, s));
  log.clear();
  s.paymentType = u"per_session"_s;
  ASSERT_TRUE(repository->save(false, true, {}, s));
  const QDate today = QDate::currentDate();
  const QString ensured = u"monthly:%1-%2:m"_s.arg(today.year()).arg(today.month());
  ASSERT_TRUE(log.contains(ensured)) << log.join(u' ').toStdString();
  // The backup entry belongs to the follow-ups of a finished save, so a smaller index shows that
  // the month's due was ensured earlier.
  EXPECT_LT(log.indexOf(ensured), log.indexOf(u"backup"_s));
  const std::optional<StudentData> row = c().dao<StudentDao>().getStudentById(u"m"_s);
  ASSERT_TRUE(row && row->billingConfigEffectiveAt);
  // The new plan takes effect at the start of next month: a switch on 15 March gives 1 April.
  // Counting from day 1 keeps addMonths from having to shorten the day, and startOfDay gives a
  // valid time even where midnight is skipped.
  EXPECT_EQ(*row->billingConfigEffectiveAt, QDate(today.year(), today.month(), 1).addMonths(1).startOfDay());

  // Into monthly there is no month of the old plan to settle.
  log.clear();
  s.paymentType = u"monthly"_s;
  ASSERT_TRUE(repository->save(false, true, {}, s));
  EXPECT_FALSE(std::any_of(log.cbegin(), log.cend(), [](const QString& e) { return e.startsWith(u"monthly:"_s); }));
}

TEST_F(StudentScheduleSetupRepositoryTest, ManualRenewCycleKeepsOnlyTheRoundsLessons) {
  // Declared before the repository that keeps a pointer to it.
  SessionCycleRoundService rounds({.db = &c(), .notifications = &reminders});
  auto withRounds = make(source.get(), &rounds);
  Student s = privateStudent(u"c"_s);
  s.paymentType = u"specific_sessions"_s;
  // Two lessons make one round, and without automatic renewal no further round begins by itself.
  s.sessionsPerBillingCycle = 2;
  s.autoRenewSessionCycle = false;
  // Days clear of today: a lesson of today that has already begun would
  // count apart from the round, so the count would depend on the time of day.
  const int todayNumber = QDate::currentDate().dayOfWeek() % 7;
  ASSERT_TRUE(withRounds->save(
      false, false, {draft((todayNumber + 2) % 7, u"17:00"_s), draft((todayNumber + 4) % 7, u"17:00"_s)}, s));
  // Lessons beyond the round stay in the table, marked as paused, so this count is above zero.
  EXPECT_GT(count("SELECT COUNT(*) FROM sessions WHERE student_id = ? AND paused_by_cycle_round = 1", u"c"_s), 0);
  // Exactly the size of the round, although two weekly times would go on producing lessons.
  EXPECT_EQ(count("SELECT COUNT(*) FROM sessions WHERE student_id = ? AND is_deleted = 0", u"c"_s), 2);
}

TEST_F(StudentScheduleSetupRepositoryTest, NewScheduleStartsOnTheDayWhoseMidnightIsSkipped) {
  // Africa/Cairo moves its clocks from 00:00 to 01:00 on 24 April 2026.
  const QDateTime morning(QDate(2026, 4, 24), QTime(10, 0));
  auto onThatDay = make(source.get(), nullptr, [morning] { return morning; });
  // Day 6 is a Saturday and 24 April 2026 a Friday, so the date expected below is the day of the
  // save and not that of the first lesson.
  ASSERT_TRUE(onThatDay->save(false, false, {draft(6, u"17:00"_s)}, privateStudent(u"d"_s)));
  const std::vector<RecurringScheduleData> rows = c().dao<RecurringSchedulesDao>().getSchedulesByStudent(u"d"_s);
  ASSERT_EQ(rows.size(), 1u);
  ASSERT_TRUE(rows[0].startsOn.isValid());
  // That day begins at 01:00 local time, which is 22:00 UTC on the 23rd. The date therefore has to
  // be read in local time.
  EXPECT_EQ(rows[0].startsOn.toLocalTime().date(), QDate(2026, 4, 24));
}

TEST_F(StudentScheduleSetupRepositoryTest, SaveNeedsTheRightOfItsModeAndOtherwiseWritesNothing) {
  using P = WorkspacePermission;
  // Saved before a member with limited rights becomes the current context, so that the editing
  // cases find an existing student.
  ASSERT_TRUE(repository->save(false, false, {}, privateStudent(u"kept"_s)));
  struct Case {
    const char* label;
    WorkspacePermissionSet rights;
    bool isEditing;
    bool allowed;
  };
  // Every case holds manageSessions, so the outcome rests on the create or edit right alone.
  // Neither right stands in for the other.
  const Case cases[] = {
      {"edit right adds", {P::editStudents, P::manageSessions}, false, false},
      {"create right adds", {P::createStudents, P::manageSessions}, false, true},
      {"create right edits", {P::createStudents, P::manageSessions}, true, false},
      {"edit right edits", {P::editStudents, P::manageSessions}, true, true},
  };
  int n = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    session.setCurrentContext(
        testing::workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active, k.rights));
    log.clear();
    // Taken anew for each case, because an allowed case changes the tables.
    const QStringList before = everything();
    // Each added student gets a fresh id. The counter moves only when adding, since the other
    // branch does not evaluate it.
    Student student = privateStudent(k.isEditing ? u"kept"_s : u"new%1"_s.arg(++n));
    student.name = u"changed"_s;
    // Adding uses day 2 and editing day 3, so the allowed saves do not clash with each other at
    // 10:00.
    const auto saved = repository->save(false, k.isEditing, {draft(k.isEditing ? 3 : 2, u"10:00"_s)}, student);
    EXPECT_EQ(saved.has_value(), k.allowed) << (saved ? std::string() : saved.error().message().toStdString());
    if (k.allowed) continue;
    // The check above lets the test go on after a mismatch; this one has to stop it before error()
    // is read.
    ASSERT_FALSE(saved.has_value());
    EXPECT_TRUE(saved.error().is<WorkspacePermissionFailure>());
    EXPECT_EQ(saved.error().message(), u"ليس لديك صلاحية للقيام بهذا الإجراء."_s);
    EXPECT_EQ(everything(), before);
    EXPECT_TRUE(log.isEmpty());
  }
}

TEST_F(StudentScheduleSetupRepositoryTest, WeeklyTimesNeedTheRightToManageSessions) {
  using P = WorkspacePermission;
  ASSERT_TRUE(repository->save(false, false, {draft(1, u"16:00"_s)}, privateStudent(u"timed"_s)));
  const std::vector<RecurringScheduleData> stored = c().dao<RecurringSchedulesDao>().getSchedulesByStudent(u"timed"_s);
  ASSERT_EQ(stored.size(), 1u);
  // Repeats the stored day, time, length and id, so that the save sees no change in the weekly
  // times.
  const PrivateScheduleDraft kept =
      draft(int(stored[0].dayOfWeek), stored[0].startTime, int(stored[0].durationMinutes), stored[0].id);
  struct Case {
    const char* label;
    WorkspacePermissionSet rights;
    bool isEditing;
    std::vector<PrivateScheduleDraft> schedules;
    bool allowed;
  };
  // The right to manage sessions is needed only when weekly times change. Adding, moving and
  // removing each count as a change, while sending back the stored time or adding a student with
  // none does not. The refused edits write nothing, so the stored id stays valid from one case to
  // the next.
  const Case cases[] = {
      {"adds a student with weekly times", {P::createStudents}, false, {draft(2, u"10:00"_s)}, false},
      {"adds a student without weekly times", {P::createStudents}, false, {}, true},
      {"edits keeping the times", {P::editStudents}, true, {kept}, true},
      {"edits moving a time", {P::editStudents}, true, {draft(1, u"18:00"_s, 60, stored[0].id)}, false},
      {"edits removing the times", {P::editStudents}, true, {}, false},
      {"adds with the right", {P::createStudents, P::manageSessions}, false, {draft(3, u"10:00"_s)}, true},
  };
  int n = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    // Sets the rights for this case only; the next round replaces them.
    session.setCurrentContext(
        testing::workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active, k.rights));
    log.clear();
    const QStringList before = everything();
    Student student = privateStudent(k.isEditing ? u"timed"_s : u"assistant%1"_s.arg(++n));
    const auto saved = repository->save(false, k.isEditing, k.schedules, student);
    EXPECT_EQ(saved.has_value(), k.allowed) << (saved ? std::string() : saved.error().message().toStdString());
    if (k.allowed) continue;
    ASSERT_FALSE(saved.has_value());
    EXPECT_TRUE(saved.error().is<WorkspacePermissionFailure>()) << saved.error().message().toStdString();
    // The student's own data is held back as well: a refused change of times does not leave half
    // of the save behind.
    EXPECT_EQ(everything(), before);
    EXPECT_TRUE(log.isEmpty());
  }
}

}  // namespace
}  // namespace quorvi
