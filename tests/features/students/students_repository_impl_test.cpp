/*
 * Runs the students repository over a real database and checks what each operation stores,
 * refuses, rolls back and sets off. The doubles for backup, sync, portal, reminders, cycles and
 * dues write to one shared log, as does the finance feed, so comparing the log checks the order of
 * the follow-ups across services. The tables and the sync_queue outbox show what was committed.
 * The fixture supplies the students s1 and s2, and its clock now stands still until a test moves
 * it.
 */
#include "features/students/data/students_repository_impl.h"

#include "core/database/services/entity_purge_service.h"
#include "core/di/account_maintenance_services.h"
#include "core/database/services/finance_revision_service.h"
#include "features/billing/domain/automatic_obligation_materializer.h"
#include "features/billing/domain/session_cycle_reconciler.h"
#include "features/finance/domain/repositories/payment_repository.h"
#include "features/notifications/domain/session_notification_scheduler.h"
#include "features/schedule/data/services/recurring_schedule_write_service.h"
#include "features/schedule/data/services/schedule_engine.h"
#include "features/students/data/student_local_data_source.h"
#include "features/students/domain/usecases/add_student.h"
#include "features/students/domain/usecases/delete_student.h"
#include "features/students/domain/usecases/get_all_students.h"
#include "features/students/domain/usecases/update_student.h"
#include "features/students/domain/workspace_student_sync_service.h"
#include "core/access/workspace_session_service.h"

#include "../../core/database/daos/ledger_fixture.h"
#include "students_test_doubles.h"
#include "workspace_test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::rowsOf;
using testing::workspaceMember;

using testing::StudentsEventLog;
using testing::StudentsTestBackup;
using testing::StudentsTestPortal;
using testing::StudentsTestReminders;

// Records that a sync was asked for and does no syncing, so a log entry proves the request and
// nothing about a result.
class StudentsTestSync final : public WorkspaceStudentSyncService {
public:
  explicit StudentsTestSync(StudentsEventLog& log) : log_(log) {}
  void syncNow() override { log_ << u"sync"_s; }

private:
  StudentsEventLog& log_;
};

// Logs each activation as "activate:group:student", and can be told to break for one student to
// test how the repository takes a failing follow-up.
class StudentsTestReconciler final : public SessionCycleReconciler {
public:
  explicit StudentsTestReconciler(StudentsEventLog& log) : log_(log) {}
  int openNextPrepaidPackages(const QDateTime&, const std::optional<QString>&, const std::optional<QString>&) override {
    return 0;
  }
  bool activateJoinedGroupMemberIfPlanActive(const QString& groupId, const QString& studentId) override {
    // Throws before logging, so a failed activation leaves no entry in the log.
    if (studentId == failFor) throw std::runtime_error("injected failure");
    log_ << u"activate:%1:%2"_s.arg(groupId, studentId);
    return false;
  }
  QString failFor;

private:
  StudentsEventLog& log_;
};

// Writes each request for monthly dues as one log line. The remaining operations do nothing and
// are not logged, so a call to one of them would go unnoticed by the tests.
class StudentsTestDues final : public AutomaticObligationMaterializer {
public:
  explicit StudentsTestDues(StudentsEventLog& log) : log_(log) {}
  int ensureMonthlyGroupObligations(int year, int month, const std::optional<QString>& groupId,
                                    const std::optional<QString>& studentId, bool recalculateExisting,
                                    bool repriceToGroupRate) override {
    // Reads as year-month, group, student and two flags: "dues:2026-03:g1:b1:r-" recalculates
    // existing dues and does not reprice them. An absent group or student is written as a star.
    log_ << u"dues:%1-%2:%3:%4:%5%6"_s.arg(year)
                .arg(month, 2, 10, QLatin1Char('0'))
                .arg(groupId.value_or(u"*"_s), studentId.value_or(u"*"_s))
                .arg(recalculateExisting ? "r" : "-", repriceToGroupRate ? "p" : "-");
    return 1;
  }
  void reconcileSession(const QString&, bool) override {}
  bool applyPendingSwitchBilling(const QString&) override { return false; }
  void reconcilePrivateBillingStartChange(const QDateTime&, const QDateTime&, const QString&) override {}
  int reapplyBillingAdjustment(const QString&) override { return 0; }
  int ensurePrivateMonthlyObligations(int, int, const std::optional<QString>&, bool) override { return 0; }

private:
  StudentsEventLog& log_;
};

/// Fails every operation as a broken disk would.
class ThrowingStudentSource final : public StudentLocalDataSource {
public:
  // Throws a plain std::runtime_error and not a Failure, so the repository itself has to turn it
  // into a DatabaseFailure with the right text.
  std::vector<StudentModel> getAllStudents() override { throw std::runtime_error("disk I/O error"); }
  void addStudent(const Student&) override { throw std::runtime_error("disk I/O error"); }
  bool updateStudent(const Student&) override { throw std::runtime_error("disk I/O error"); }
  qint64 deleteStudent(const QString&) override { throw std::runtime_error("disk I/O error"); }
  BulkInsertResult addStudentsBulk(const std::vector<Student>&, const QString&) override {
    throw std::runtime_error("disk I/O error");
  }
};

QDateTime studentsRepoTime(int y, int mo, int d, int h = 0) { return QDateTime(QDate(y, mo, d), QTime(h, 0)); }

// Builds the repository with the real schedule engine, purge service and data source, and with
// doubles around them. The members are ordered on purpose: the log comes before the doubles that
// keep a reference to it, and the repository comes last, so it is destroyed before everything it
// points to.
class StudentsRepositoryImplTest : public testing::LedgerFixture {
protected:
  void SetUp() override {
    // The base SetUp has to run first, because every service below takes the database from c().
    LedgerFixture::SetUp();
    writes = std::make_unique<RecurringScheduleWriteService>(
        RecurringScheduleWriteService::Dependencies{.db = &c(), .workspace = &session});
    ScheduleEngine::Dependencies engineDeps;
    engineDeps.db = &c();
    engineDeps.notifications = &reminders;
    engineDeps.writes = writes.get();
    engine = std::make_unique<ScheduleEngine>(engineDeps);
    purge = std::make_unique<EntityPurgeService>(c());
    // The finance feed joins the same log, which lets a test check where its notice falls among
    // the other follow-ups.
    financeSubscription = feed.listen([this](const FinanceChange& change) {
      log << u"finance:"_s + change.studentId.value_or(u"*"_s);
    });
    repository = makeRepository(&session);
  }

  // The gate is a parameter so that a test can try another session than the fixture's. The user is
  // always u1, which is the value expected later in last_modified_by_user_id. The clock is read at
  // each call, so moving now also affects sources built earlier.
  std::unique_ptr<StudentLocalDataSourceImpl> makeSource(const WorkspaceSessionService* gate) {
    return std::make_unique<StudentLocalDataSourceImpl>(StudentLocalDataSourceImpl::Dependencies{
        .dao = &c().dao<StudentDao>(),
        .session = gate,
        .currentUserId = [] { return std::optional<QString>(u"u1"_s); },
        .now = [this] { return now; }});
  }

  std::unique_ptr<StudentsRepositoryImpl> makeRepository(const WorkspaceSessionService* gate,
                                                         StudentLocalDataSource* source = nullptr) {
    // The repository keeps a bare pointer to its data source, so the source is stored here for the
    // life of the test. Each one sits behind its own unique_ptr and stays in place when the vector
    // grows.
    sources.push_back(makeSource(gate));
    return std::make_unique<StudentsRepositoryImpl>(StudentsRepositoryImpl::Dependencies{
        .dataSource = source ? source : sources.back().get(),
        .database = &c(),
        .session = gate,
        .cloudBackup = &backup,
        .parentPortal = &portal,
        .schedules = engine.get(),
        .sync = &sync,
        .reconciler = &reconciler,
        .materializer = &dues,
        .purge = purge.get(),
        .revisions = &feed,
        .now = [this] { return now; }});
  }

  // Carries neither a group nor a cycle start. Tests add these where they matter, so whatever
  // start is found later was put there by the test or by the repository.
  Student newStudent(const QString& id, const QString& paymentType = u"per_session"_s) const {
    Student s;
    s.id = id;
    s.teacherId = u"1"_s;
    s.name = u"طالب "_s + id;
    s.paymentType = paymentType;
    s.sessionPrice = 200;
    return s;
  }

  // Reads through the repository, so the result also passes the mapping from row to Student and
  // the read permission of the fixture's session. An unknown id fails the test and yields a
  // default student.
  Student stored(const QString& id) {
    const auto all = repository->getAllStudents();
    EXPECT_TRUE(all.has_value());
    for (const Student& s : *all)
      if (s.id == id) return s;
    ADD_FAILURE() << "no student " << id.toStdString();
    return {};
  }

  // Rows come in the order they were queued, each as its columns joined by a bar, such as
  // "students|n1".
  QStringList outbox() { return rowsOf(c(), u"SELECT target_table, record_id FROM sync_queue ORDER BY rowid"_s); }

  /// What a refused or failed write must leave as it was.
  QStringList traces() {
    // Puts the outbox, the tables a student write can touch and the event log into one flat list.
    // Equal lists before and after mean that no row changed, nothing was queued and no follow-up
    // ran. The fixed ordering keeps the comparison stable, and updated_at reveals a write that
    // changed nothing else.
    QStringList t = outbox();
    t << rowsOf(c(), u"SELECT id, name, is_deleted, updated_at FROM students ORDER BY id"_s);
    t << rowsOf(c(), u"SELECT group_id, student_id, left_at FROM group_members ORDER BY rowid"_s);
    t << rowsOf(c(), u"SELECT id, is_deleted FROM sessions ORDER BY id"_s);
    t << rowsOf(c(), u"SELECT id, is_active FROM recurring_schedules ORDER BY id"_s);
    t << log;
    return t;
  }

  /// A weekly slot of s1 and one upcoming lesson made from it.
  void giveS1ASchedule() {
    c().execute(
        "INSERT INTO recurring_schedules (id, teacher_id, student_id, day_of_week, start_time, duration_minutes, "
        "starts_on, is_active) VALUES ('rs1', '1', 's1', 1, '10:00', 60, ?, 1)",
        {now.addDays(-30)});
    // Dated from the real clock and not from now, since the engine built in SetUp is handed no
    // clock. A lesson three days after the fixture's date would stop being upcoming as real time
    // passes.
    auto lesson = SessionsCompanion::insert(u"1"_s, QDateTime::currentDateTime().addDays(3));
    lesson.id = u"lesson1"_s;
    lesson.studentId = std::optional<QString>(u"s1"_s);
    lesson.recurringScheduleId = std::optional<QString>(u"rs1"_s);
    c().insert(SessionsTable::instance(), lesson);
  }

  // Sunday-to-Saturday details play no part; what counts is the month. March 2026 is the current
  // month wherever dues are expected.
  QDateTime now = studentsRepoTime(2026, 3, 15, 10);
  StudentsEventLog log;
  WorkspaceSessionService session;
  StudentsTestBackup backup{log};
  StudentsTestSync sync{log};
  StudentsTestPortal portal{log};
  StudentsTestReminders reminders{log};
  StudentsTestReconciler reconciler{log};
  StudentsTestDues dues{log};
  FinanceRevisionService feed;
  // Declared after the feed it listens to, so it ends before the feed does.
  Subscription financeSubscription;
  std::unique_ptr<RecurringScheduleWriteService> writes;
  std::unique_ptr<ScheduleEngine> engine;
  std::unique_ptr<EntityPurgeService> purge;
  std::vector<std::unique_ptr<StudentLocalDataSourceImpl>> sources;
  std::unique_ptr<StudentsRepositoryImpl> repository;
};

TEST_F(StudentsRepositoryImplTest, ReadsLiveStudentsWithTheirOpenMemberships) {
  // A soft-deleted student must not appear in the roster, although the row is still in the table.
  c().execute("INSERT INTO students (id, teacher_id, name, is_deleted) VALUES ('gone', '1', 'Gone', 1)");
  c().execute("INSERT INTO group_members (group_id, student_id, joined_at, left_at) VALUES "
              "('g2', 's1', ?, NULL), ('g1', 's1', ?, NULL), ('g1', 's2', ?, ?)",
              {studentsRepoTime(2026, 1, 5), studentsRepoTime(2026, 2, 1), studentsRepoTime(2025, 9, 1), now});
  GetAllStudents getAll(*repository);
  const auto all = getAll.call(NoParams{});
  ASSERT_TRUE(all.has_value());
  ASSERT_EQ(all->size(), 2u);
  const Student& s1 = (*all)[0];
  EXPECT_EQ(s1.id, u"s1"_s);
  // g2 was joined and inserted first, so the list is not sorted by group id.
  EXPECT_EQ(s1.groupIds, (QStringList{u"g2"_s, u"g1"_s}));
  // The inserted rows name no billing choice, and the enrolment reads back as reportsOnly. A
  // student who is read and saved again therefore does not ask for past months to be billed.
  EXPECT_EQ(s1.groupEnrollments.value(u"g1"_s),
            (GroupEnrollment{u"g1"_s, studentsRepoTime(2026, 2, 1), HistoricalBillingChoice::reportsOnly}));
  EXPECT_TRUE((*all)[1].groupIds.isEmpty()) << "a closed membership is not listed";
  EXPECT_TRUE(log.isEmpty());
}

// The one-student read gives each student exactly as the roster does, and
// nothing for a deleted or unknown id.
TEST_F(StudentsRepositoryImplTest, TheOneStudentReadGivesWhatTheRosterGives) {
  c().execute("INSERT INTO students (id, teacher_id, name, is_deleted) VALUES ('gone', '1', 'Gone', 1)");
  c().execute("INSERT INTO group_members (group_id, student_id, joined_at, left_at) VALUES "
              "('g2', 's1', ?, NULL), ('g1', 's1', ?, NULL), ('g1', 's2', ?, ?)",
              {studentsRepoTime(2026, 1, 5), studentsRepoTime(2026, 2, 1), studentsRepoTime(2025, 9, 1), now});
  const auto all = repository->getAllStudents();
  ASSERT_TRUE(all.has_value());
  // Without this, an empty roster would skip the loop and the comparison would pass without
  // comparing anything.
  ASSERT_FALSE(all->empty());
  for (const Student& listed : *all) {
    // The call returns a function that does the reading on the database it is given. Its result
    // has two layers: the outer one tells whether the read worked, the inner one whether there is
    // such a student.
    const auto one = repository->studentReadElsewhere(listed.id)(c());
    ASSERT_TRUE(one.has_value()) << listed.id.toStdString();
    ASSERT_TRUE(one->has_value()) << listed.id.toStdString();
    EXPECT_EQ(**one, listed) << listed.id.toStdString();
  }
  // An unknown or deleted student is a successful read with nothing in it, not a failure.
  for (const QString& id : {u"gone"_s, u"nobody"_s}) {
    const auto one = repository->studentReadElsewhere(id)(c());
    ASSERT_TRUE(one.has_value()) << id.toStdString();
    EXPECT_FALSE(one->has_value()) << id.toStdString();
  }
  EXPECT_TRUE(log.isEmpty());
}

// Tries every operation under each kind of membership. A read without the right succeeds and comes
// back empty, while a write without it returns WorkspacePermissionFailure and leaves no trace.
TEST_F(StudentsRepositoryImplTest, PermissionsOfEveryOperation) {
  using R = WorkspaceRole;
  using S = WorkspaceMemberStatus;
  using P = WorkspacePermission;
  const WorkspacePermissionSet all{P::viewStudents, P::createStudents, P::editStudents, P::deleteStudents};
  struct Case {
    const char* label;
    std::optional<WorkspaceContext> context;
    // False means that the context is known just from before, given as lastKnown. An owner may
    // still write in that state, an assistant may not.
    bool resolved;
    bool mayRead;
    bool mayWrite;
  };
  const Case cases[] = {
      {"no workspace", std::nullopt, true, true, true},
      {"owner", workspaceMember(R::owner, S::active), true, true, true},
      {"owner not yet resolved", workspaceMember(R::owner, S::active), false, true, true},
      {"assistant with every right", workspaceMember(R::assistant, S::active, all), true, true, true},
      {"assistant who only views", workspaceMember(R::assistant, S::active, {P::viewStudents}), true, true, false},
      {"assistant without rights", workspaceMember(R::assistant, S::active), true, false, false},
      {"pending assistant", workspaceMember(R::assistant, S::pending, all), true, false, false},
      {"disabled owner", workspaceMember(R::owner, S::disabled), true, false, false},
      // Last known as an assistant, the backend not asked yet: reads keep
      // the cached rights, writes get none.
      {"assistant last known, unresolved", workspaceMember(R::assistant, S::active, all), false, true, false},
  };
  int n = 0;
  for (const Case& tc : cases) {
    WorkspaceSessionService::Dependencies known;
    if (!tc.resolved) known.lastKnown = tc.context;
    WorkspaceSessionService gate(std::move(known));
    if (tc.resolved) gate.setCurrentContext(tc.context);
    auto repo = makeRepository(&gate);
    const QString id = u"p%1"_s.arg(++n);
    // Inserted with plain SQL, past the permission check, so that even a refused case has a
    // student to read, edit and delete. The counter gives each case fresh ids, and rows of earlier
    // cases cannot collide with them.
    c().execute("INSERT INTO students (id, teacher_id, name) VALUES (?, '1', 'Existing')", {id + u"x"_s});

    const auto read = repo->getAllStudents();
    ASSERT_TRUE(read.has_value()) << tc.label;
    EXPECT_EQ(read->empty(), !tc.mayRead) << tc.label;
    const auto one = repo->studentReadElsewhere(id + u"x"_s)(c());
    ASSERT_TRUE(one.has_value()) << tc.label;
    EXPECT_EQ(one->has_value(), tc.mayRead) << tc.label << ": the one-student read follows the same right";

    const QStringList before = traces();
    // Counts as refused just for the permission failure. A write that broke for another reason
    // would look allowed here and fail the cases that expect a refusal.
    const auto refused = [](const auto& result) {
      return !result.has_value() && result.error() == WorkspacePermissionFailure::instance();
    };
    Student edited = newStudent(id + u"x"_s);
    edited.name = u"Edited"_s;
    // Elements of a braced list are evaluated from left to right. The delete thus comes after the
    // update, which needs the row to be live.
    const bool refusals[] = {
        refused(repo->addStudent(newStudent(id))),
        refused(repo->addStudentsBulk(u"g1"_s, {newStudent(id + u"b"_s)})),
        refused(repo->updateStudent(edited)),
        refused(repo->deleteStudent(id + u"x"_s)),
    };
    for (int i = 0; i < 4; ++i) EXPECT_EQ(refusals[i], !tc.mayWrite) << tc.label << " write " << i;
    if (!tc.mayWrite) { EXPECT_EQ(traces(), before) << tc.label << ": a refused write leaves nothing behind"; }
    log.clear();
  }
}

TEST_F(StudentsRepositoryImplTest, TheDataSourceAsksAgainJustBeforeWriting) {
  // The data source does not rely on its caller's check.
  WorkspaceSessionService::Dependencies known;
  // The rights for both writes are present but merely last known. The refusal therefore comes from
  // the unconfirmed membership and not from an absent right.
  known.lastKnown = workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active,
                                    {WorkspacePermission::createStudents, WorkspacePermission::deleteStudents});
  WorkspaceSessionService gate(std::move(known));
  auto source = makeSource(&gate);
  const QStringList before = traces();
  // The data source reports a refusal by throwing the Failure, where the repository returns it as
  // a result.
  try {
    source->addStudent(newStudent(u"n1"_s));
    ADD_FAILURE() << "the write went through";
  } catch (const Failure& f) {
    EXPECT_EQ(f, WorkspacePermissionFailure::instance());
  }
  EXPECT_THROW((void)source->deleteStudent(u"s1"_s), Failure);
  EXPECT_EQ(traces(), before);
}

TEST_F(StudentsRepositoryImplTest, AddStoresStampsQueuesThenMarksAndSyncs) {
  session.setCurrentContext(workspaceMember(WorkspaceRole::owner, WorkspaceMemberStatus::active));
  Student s = newStudent(u"n1"_s, u"specific_sessions"_s);
  s.groupIds = {u"g1"_s};
  s.groupEnrollments.insert(u"g1"_s, GroupEnrollment{u"g1"_s, studentsRepoTime(2026, 2, 3)});
  AddStudent add(*repository);
  ASSERT_TRUE(add.call(StudentParams{s}).has_value());

  // Backup is marked before the sync is asked for. The order is part of the expectation, not just
  // the two entries.
  EXPECT_EQ(log, (QStringList{u"backup"_s, u"sync"_s}));
  EXPECT_EQ(outbox(), (QStringList{u"students|n1"_s}));
  // The row carries the workspace, the user who wrote it and is_synced 0, which leaves it waiting
  // for the sync to send it.
  EXPECT_EQ(rowsOf(c(), u"SELECT workspace_id, last_modified_by_user_id, is_synced FROM students WHERE id = 'n1'"_s),
            (QStringList{u"ws-1|u1|0"_s}));
  const Student read = stored(u"n1"_s);
  // The student was given no start, and its specific_sessions plan bills by cycle, so the
  // repository fills in the clock's time.
  EXPECT_EQ(read.billingConfigEffectiveAt, now) << "a new cycle plan starts now";
  EXPECT_EQ(read.groupEnrollments.value(u"g1"_s).enrollmentDate, studentsRepoTime(2026, 2, 3));

  // Outside a workspace the row stays local: no workspace id, no outbox row.
  session.setCurrentContext(std::nullopt);
  ASSERT_TRUE(repository->addStudent(newStudent(u"n2"_s)).has_value());
  // Still the single entry of n1; the second student added none.
  EXPECT_EQ(outbox().size(), 1);
  EXPECT_EQ(stored(u"n2"_s).billingConfigEffectiveAt, std::nullopt) << "only cycle plans get a start";
}

TEST_F(StudentsRepositoryImplTest, UpdateKeepsStoredColumnsAndNotifiesAfterTheSync) {
  // These columns are set by SQL because an edit of the student must leave them alone. The check
  // further down finds them unchanged.
  c().execute("UPDATE students SET created_at = ?, session_cycle_round_starts_at = ?, workspace_id = 'ws-1' "
              "WHERE id = 's1'",
              {studentsRepoTime(2025, 5, 1), studentsRepoTime(2026, 1, 1)});
  c().execute("UPDATE students SET is_deleted = 1, deleted_at = ? WHERE id = 's2'", {studentsRepoTime(2026, 3, 1)});
  Student s = stored(u"s1"_s);
  s = copyWith(s, {.name = u"Ali Hassan"_s, .notes = u"moved"_s});
  UpdateStudent update(*repository);
  ASSERT_TRUE(update.call(StudentParams{s}).has_value());
  EXPECT_EQ(log, (QStringList{u"backup"_s, u"sync"_s, u"portal:s1"_s}));
  // No workspace is current in this test, and the row, which carries ws-1, is queued all the same.
  EXPECT_EQ(outbox(), (QStringList{u"students|s1"_s}));

  // An edit writes the student's own columns only.
  Student s2 = newStudent(u"s2"_s);
  // Updating a soft-deleted student succeeds, unlike updating an id that has no row at all.
  ASSERT_TRUE(repository->updateStudent(s2).has_value());
  const auto keptOf = [&](const char* id) {
    return rowsOf(c(), u"SELECT name, created_at, is_deleted, deleted_at, session_cycle_round_starts_at, workspace_id "
                       "FROM students WHERE id = ?"_s.replace(u'?', u"'"_s + QString::fromLatin1(id) + u"'"_s));
  };
  // The database keeps times as whole seconds since the epoch, so the expected text is built the
  // same way. The sign ∅ in the row below stands for NULL.
  const QString createdS1 = QString::number(studentsRepoTime(2025, 5, 1).toSecsSinceEpoch());
  const QString roundS1 = QString::number(studentsRepoTime(2026, 1, 1).toSecsSinceEpoch());
  EXPECT_EQ(keptOf("s1"), (QStringList{u"Ali Hassan|%1|0|∅|%2|ws-1"_s.arg(createdS1, roundS1)}));
  const QString deletedS2 = QString::number(studentsRepoTime(2026, 3, 1).toSecsSinceEpoch());
  // Sections 2 and 3 of the joined row are is_deleted and deleted_at; the deletion mark and its
  // date both survive the edit.
  EXPECT_EQ(keptOf("s2").value(0).section(u'|', 2, 3), u"1|"_s + deletedS2) << "an edit does not undelete";
}

TEST_F(StudentsRepositoryImplTest, UpdateOfAMissingStudentFailsWithoutSideEffects) {
  const QStringList before = traces();
  const auto result = repository->updateStudent(newStudent(u"nobody"_s));
  ASSERT_FALSE(result.has_value());
  // The message joins the operation's own Arabic prefix with the text of the underlying error,
  // which makes both visible to the caller.
  EXPECT_EQ(result.error(), DatabaseFailure(u"فشل في تحديث الطالب: no student with this id"_s));
  EXPECT_EQ(traces(), before);
}

// A cycle plan keeps its start through unrelated edits, but a change of price, lessons per cycle
// or collection timing starts a new cycle at the current time. A date given with the edit wins
// over both.
TEST_F(StudentsRepositoryImplTest, UpdateKeepsTheCycleStartOnlyWhileThePlanIsUnchanged) {
  const QDateTime start = studentsRepoTime(2026, 1, 10, 9);
  Student plan = newStudent(u"c1"_s, u"specific_sessions"_s);
  plan.billingConfigEffectiveAt = start;
  plan.sessionsPerBillingCycle = 8;
  ASSERT_TRUE(repository->addStudent(plan).has_value());
  // The clock moves from 15 to 20 March, so a restarted cycle can be told from the January start
  // and from the time of the insert.
  now = studentsRepoTime(2026, 3, 20, 12);

  struct Case {
    const char* label;
    std::function<void(Student&)> change;
    std::optional<QDateTime> expected;
  };
  const QDateTime given = studentsRepoTime(2026, 2, 2);
  const Case cases[] = {
      {"name only", [](Student& s) { s.name = u"Renamed"_s; }, start},
      {"price", [](Student& s) { s.sessionPrice = 250; }, now},
      {"lessons per cycle", [](Student& s) { s.sessionsPerBillingCycle = 10; }, now},
      {"collection timing", [](Student& s) { s.sessionCycleCollectionTiming = SessionCycleCollectionTiming::before; },
       now},
      {"a given date", [&](Student& s) { s.billingConfigEffectiveAt = given; }, given},
  };
  for (const Case& tc : cases) {
    Student edited = plan;
    // An edit without a start leaves the decision to the repository. This must come before the
    // case's change, or the row that gives a date would lose it again.
    edited.billingConfigEffectiveAt = std::nullopt;
    tc.change(edited);
    ASSERT_TRUE(repository->updateStudent(edited).has_value()) << tc.label;
    EXPECT_EQ(stored(u"c1"_s).billingConfigEffectiveAt, tc.expected) << tc.label;
    // Back to the original plan for the next case.
    ASSERT_TRUE(repository->updateStudent(plan).has_value());
  }
  // A monthly plan has no cycle. The empty start is stored as given, and the January date of the
  // former plan does not linger.
  Student monthly = plan;
  monthly.paymentType = u"monthly"_s;
  monthly.billingConfigEffectiveAt = std::nullopt;
  ASSERT_TRUE(repository->updateStudent(monthly).has_value());
  EXPECT_EQ(stored(u"c1"_s).billingConfigEffectiveAt, std::nullopt) << "other plans keep what they are given";
}

// A NULL timing reads back as after. If the stored NULL were compared as such with the edited
// after, renaming the student would look like a changed plan and restart the cycle.
TEST_F(StudentsRepositoryImplTest, AnOlderRowWithoutATimingWordKeepsItsCycleStartOnAnUnrelatedEdit) {
  const QDateTime start = studentsRepoTime(2026, 1, 10, 9);
  Student plan = newStudent(u"c1"_s, u"specific_sessions"_s);
  plan.billingConfigEffectiveAt = start;
  plan.sessionsPerBillingCycle = 8;
  ASSERT_TRUE(repository->addStudent(plan).has_value());
  now = studentsRepoTime(2026, 3, 20, 12);
  struct Case {
    const char* label;
    std::function<void(Student&)> change;
    std::optional<QDateTime> expected;
  };
  const Case cases[] = {
      {"name only", [](Student& s) { s.name = u"Renamed"_s; }, start},
      {"the default timing kept", [](Student& s) { s.sessionCycleCollectionTiming = SessionCycleCollectionTiming::after; },
       start},
      {"timing changed", [](Student& s) { s.sessionCycleCollectionTiming = SessionCycleCollectionTiming::before; }, now},
  };
  for (const Case& tc : cases) {
    // Puts back both the NULL and the start by SQL for every case, since the update of the case
    // before has written a timing word and maybe a new start.
    c().execute("UPDATE students SET session_cycle_collection_timing = NULL, billing_config_effective_at = ? "
                "WHERE id = 'c1'",
                {start});
    // The screen edits what the repository reads back.
    Student edited = stored(u"c1"_s);
    EXPECT_EQ(edited.sessionCycleCollectionTiming, SessionCycleCollectionTiming::after) << tc.label;
    edited.billingConfigEffectiveAt = std::nullopt;
    tc.change(edited);
    ASSERT_TRUE(repository->updateStudent(edited).has_value()) << tc.label;
    EXPECT_EQ(stored(u"c1"_s).billingConfigEffectiveAt, tc.expected) << tc.label;
  }
}

// Deleting soft-deletes the student row but removes the lessons, dues and weekly slots for good.
// The reminder is cancelled first, then finance is told, and backup and sync follow.
TEST_F(StudentsRepositoryImplTest, DeleteCommitsTogetherThenRunsItsFollowUps) {
  giveS1ASchedule();
  addDue(u"d1"_s, 100);
  DeleteStudent remove(*repository);
  ASSERT_TRUE(remove.call(u"s1"_s).has_value());
  EXPECT_EQ(log, (QStringList{u"reminder-cancel:lesson1"_s, u"finance:s1"_s, u"backup"_s, u"sync"_s}));
  EXPECT_EQ(rowsOf(c(), u"SELECT is_deleted, last_modified_by_user_id FROM students WHERE id = 's1'"_s),
            (QStringList{u"1|u1"_s}));
  EXPECT_TRUE(rowsOf(c(), u"SELECT id FROM sessions WHERE student_id = 's1'"_s).isEmpty());
  EXPECT_TRUE(rowsOf(c(), u"SELECT id FROM billing_obligations WHERE student_id = 's1'"_s).isEmpty());
  EXPECT_TRUE(rowsOf(c(), u"SELECT id FROM recurring_schedules WHERE student_id = 's1'"_s).isEmpty());
  // The whole deletion raises the finance revision by one, however many rows it removed.
  EXPECT_EQ(feed.revision(), 1);
}

TEST_F(StudentsRepositoryImplTest, AFailedPurgeLeavesTheStudentAndItsLessonsLive) {
  giveS1ASchedule();
  addDue(u"d1"_s, 100);
  // The trigger makes the purge fail when it reaches the dues, after other steps of the deletion
  // may already have written. It is a way to prove the rollback with a real database error.
  c().execute("CREATE TRIGGER block_due_delete BEFORE DELETE ON billing_obligations "
              "BEGIN SELECT RAISE(ABORT, 'dues are locked'); END");
  const QStringList before = traces();
  const auto result = repository->deleteStudent(u"s1"_s);
  ASSERT_FALSE(result.has_value());
  EXPECT_TRUE(result.error().is<DatabaseFailure>());
  // The rest of the message is the database's own wording, so the test holds on to the prefix
  // alone.
  EXPECT_TRUE(result.error().message().startsWith(u"فشل في حذف الطالب: "_s)) << result.error().message().toStdString();
  // The log is part of the traces, so this also proves that the lesson's reminder was not
  // cancelled for a deletion that did not happen.
  EXPECT_EQ(traces(), before) << "soft delete, retirement and purge roll back together; nothing follows";
}

TEST_F(StudentsRepositoryImplTest, EveryFailureCarriesItsText) {
  ThrowingStudentSource broken;
  // The session has no workspace and so permits everything. The calls get past the permission
  // check and fail in the data source, which is what this test is after.
  auto repo = makeRepository(&session, &broken);
  const QString error = u"disk I/O error"_s;
  EXPECT_EQ(repo->getAllStudents().error(), DatabaseFailure(u"فشل في جلب الطلاب: "_s + error));
  EXPECT_EQ(repo->addStudent(newStudent(u"n"_s)).error(), DatabaseFailure(u"فشل في إضافة الطالب: "_s + error));
  EXPECT_EQ(repo->updateStudent(newStudent(u"s1"_s)).error(), DatabaseFailure(u"فشل في تحديث الطالب: "_s + error));
  EXPECT_EQ(repo->deleteStudent(u"s1"_s).error(), DatabaseFailure(u"فشل في حذف الطالب: "_s + error));
  EXPECT_EQ(repo->addStudentsBulk(u"g1"_s, {newStudent(u"n"_s)}).error(),
            DatabaseFailure(u"فشل في إضافة الطلاب: "_s + error));
  EXPECT_TRUE(log.isEmpty());

  // A real insert error reaches the caller with the same prefix.
  const auto duplicate = repository->addStudent(newStudent(u"s1"_s));
  // The id s1 is already taken, so the database rejects the insert. No backup mark and no sync may
  // follow.
  ASSERT_FALSE(duplicate.has_value());
  EXPECT_TRUE(duplicate.error().message().startsWith(u"فشل في إضافة الطالب: "_s));
  EXPECT_TRUE(log.isEmpty());
}

// With now in March 2026, b1 started in December and asks for its past, so it is billed for
// December to March, four months. b2 wants reports only and gets the current month. b3 starts in
// April and gets none yet. All three are activated before the first dues are made.
TEST_F(StudentsRepositoryImplTest, BulkAddBillsTheMonthsEachEnrolmentAsksFor) {
  const auto joining = [&](const QString& id, const QDateTime& start, HistoricalBillingChoice choice) {
    Student s = newStudent(id);
    s.enrollmentType = u"group"_s;
    s.groupEnrollments.insert(u"g1"_s, GroupEnrollment{u"g1"_s, start, choice});
    return s;
  };
  const std::vector<Student> students{
      joining(u"b1"_s, studentsRepoTime(2025, 12, 20, 18), HistoricalBillingChoice::fromEnrollmentDate),
      joining(u"b2"_s, studentsRepoTime(2025, 12, 20), HistoricalBillingChoice::reportsOnly),
      joining(u"b3"_s, studentsRepoTime(2026, 4, 2), HistoricalBillingChoice::fromEnrollmentDate),
      newStudent(u"s1"_s),  // already stored: its insert fails
  };
  // One failing insert neither stops the others nor turns the call into a failure. It shows in the
  // failed count of the result.
  const auto result = repository->addStudentsBulk(u"g1"_s, students);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(*result, (BulkStudentAddResult{.added = 3, .skipped = 0, .failed = 1}));
  // The student whose insert failed gets no cycle and no dues.
  EXPECT_EQ(log, (QStringList{u"activate:g1:b1"_s, u"activate:g1:b2"_s, u"activate:g1:b3"_s,
                              u"dues:2025-12:g1:b1:r-"_s, u"dues:2026-01:g1:b1:r-"_s, u"dues:2026-02:g1:b1:r-"_s,
                              u"dues:2026-03:g1:b1:r-"_s, u"dues:2026-03:g1:b2:r-"_s, u"backup"_s, u"sync"_s}));
  // The membership starts on the enrolment's calendar day.
  EXPECT_EQ(rowsOf(c(), u"SELECT joined_at FROM group_members WHERE student_id = 'b1'"_s),
            (QStringList{QString::number(studentsRepoTime(2025, 12, 20).toSecsSinceEpoch())}));
}

// The follow-ups need the id that the insert hands out. Reading it from the caller's student would
// activate and bill a student with an empty id.
TEST_F(StudentsRepositoryImplTest, BulkAddGivesAStudentWithoutAnIdItsIdBeforeTheFollowUps) {
  Student unnamed = newStudent(QString());
  unnamed.name = u"No id yet"_s;
  unnamed.enrollmentType = u"group"_s;
  unnamed.groupEnrollments.insert(
      u"g1"_s, GroupEnrollment{u"g1"_s, studentsRepoTime(2026, 2, 14), HistoricalBillingChoice::fromEnrollmentDate});
  const auto result = repository->addStudentsBulk(u"g1"_s, {unnamed, newStudent(u"s1"_s)});
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(*result, (BulkStudentAddResult{.added = 1, .skipped = 0, .failed = 1}));
  // The id is not known beforehand, so the row is found by its name. Its id must then turn up in
  // the activation, in the dues for February and March and in the membership.
  const QStringList stored = rowsOf(c(), u"SELECT id FROM students WHERE name = 'No id yet'"_s);
  ASSERT_EQ(stored.size(), 1);
  const QString id = stored.front();
  EXPECT_FALSE(id.isEmpty());
  EXPECT_EQ(log, (QStringList{u"activate:g1:"_s + id, u"dues:2026-02:g1:"_s + id + u":r-"_s,
                              u"dues:2026-03:g1:"_s + id + u":r-"_s, u"backup"_s, u"sync"_s}));
  EXPECT_EQ(rowsOf(c(), u"SELECT joined_at FROM group_members WHERE student_id = '"_s + id + u"'"_s),
            (QStringList{QString::number(studentsRepoTime(2026, 2, 14).toSecsSinceEpoch())}));
}

// An unknown id is an error and not a silent success, and it must not raise the finance revision,
// which would make listeners refresh for nothing.
TEST_F(StudentsRepositoryImplTest, DeletingAnUnknownStudentFailsAndRunsNoFollowUp) {
  const QStringList before = traces();
  const auto result = repository->deleteStudent(u"nobody"_s);
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error(), DatabaseFailure(u"فشل في حذف الطالب: no student with this id"_s));
  EXPECT_EQ(traces(), before);
  EXPECT_TRUE(log.isEmpty());
  EXPECT_EQ(feed.revision(), 0);
}

TEST_F(StudentsRepositoryImplTest, BulkAddEdges) {
  // An empty list touches nothing.
  EXPECT_EQ(repository->addStudentsBulk(u"g1"_s, {}), (BulkStudentAddResult{0, 0, 0}));
  EXPECT_TRUE(log.isEmpty());

  // Every insert failing: no follow-ups, no backup mark, no sync.
  const auto allFailed = repository->addStudentsBulk(u"g1"_s, {newStudent(u"s1"_s), newStudent(u"s2"_s)});
  // Even when no student could be stored, the call returns a result with counts. The caller has to
  // look at added and failed, not just at success.
  EXPECT_EQ(allFailed, (BulkStudentAddResult{0, 0, 2}));
  EXPECT_TRUE(log.isEmpty());

  // A follow-up error is only logged: the inserts are still reported.
  reconciler.failFor = u"f1"_s;
  Student joining = newStudent(u"f1"_s);
  joining.groupEnrollments.insert(u"g1"_s, GroupEnrollment{u"g1"_s, now, HistoricalBillingChoice::fromEnrollmentDate});
  // The activation throws for f1, so neither an activation nor dues are logged. The student is
  // stored all the same, and therefore backup and sync still run.
  EXPECT_EQ(repository->addStudentsBulk(u"g1"_s, {joining}), (BulkStudentAddResult{1, 0, 0}));
  EXPECT_EQ(log, (QStringList{u"backup"_s, u"sync"_s}));
}

}  // namespace
}  // namespace quorvi
