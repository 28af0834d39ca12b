/*
 * Tests removal of a student, a group or all user data against one graph of linked rows.
 * AccountGraphFixture rebuilds that graph before each test, with links that cross from one student
 * to the other, so that a purge has rows it must remove next to similar rows it must keep. The
 * tests then call the purge service or clearAllUserData and count what is left. For failures they
 * plant a temp trigger that aborts a delete halfway and compare full dumps from before and after,
 * which shows whether the whole operation was rolled back.
 */
#include "core/database/services/entity_purge_service.h"
#include "core/database/daos/student_dao.h"
#include "core/database/database_exceptions.h"
#include "core/database/tables/additional_dues_tables.h"
#include "core/database/tables/attendance_tables.h"
#include "core/database/tables/exam_tables.h"
#include "core/database/tables/ledger_tables.h"
#include "core/database/tables/note_tables.h"
#include "core/database/tables/scheduling_tables.h"

#include "../daos/core_dao_fixture.h"

namespace quorvi::testing {
namespace {

using namespace Qt::Literals::StringLiterals;

/// Two students (s1 private and in g1, s2 in g1), their lessons, dues,
/// payments and the rows tied to them, including cross-student links.
class AccountGraphFixture : public CoreDaoFixture {
protected:
  // Rows are added after the rows they refer to, so that foreign keys hold at each insert. The
  // tests below count on exact numbers, so a row added here can change their expected counts.
  void SetUp() override {
    CoreDaoFixture::SetUp();
    addGroup(u"g1"_s);
    addGroup(u"g2"_s);
    addStudent(u"s1"_s);
    addStudent(u"s2"_s);
    c().execute("INSERT INTO group_members (group_id, student_id) VALUES ('g1', 's1'), ('g1', 's2')");
    const QDateTime at = QDateTime::fromSecsSinceEpoch(1'700'000'000);

    // The teacher id 1 is the teacher row that expectHealthy expects in a newly opened account, so
    // no teacher is added here.
    auto privateLesson = SessionsCompanion::insert(u"1"_s, at);
    privateLesson.id = u"private"_s;
    privateLesson.studentId = std::optional<QString>(u"s1"_s);
    c().insert(SessionsTable::instance(), privateLesson);
    auto groupLesson = SessionsCompanion::insert(u"1"_s, at);
    groupLesson.id = u"grouplesson"_s;
    groupLesson.groupId = std::optional<QString>(u"g1"_s);
    c().insert(SessionsTable::instance(), groupLesson);
    // s2 attended s1's private lesson; both attended the group lesson.
    for (const auto& [session, who] : {std::pair{u"private"_s, u"s2"_s}, std::pair{u"grouplesson"_s, u"s1"_s},
                                       std::pair{u"grouplesson"_s, u"s2"_s}}) {
      c().insert(GroupSessionAttendanceTable::instance(), GroupSessionAttendanceCompanion::insert(session, who));
    }

    // The exam belongs to g1 and has a score for both students. Purging s1 must take one score and
    // leave the exam, while purging g1 must take the exam as well.
    auto groupExam = ExamsCompanion::insert(u"Group exam"_s, 20);
    groupExam.id = u"gexam"_s;
    groupExam.groupId = std::optional<QString>(u"g1"_s);
    c().insert(ExamsTable::instance(), groupExam);
    c().insert(ExamScoresTable::instance(), ExamScoresCompanion::insert(u"gexam"_s, u"s1"_s));
    c().insert(ExamScoresTable::instance(), ExamScoresCompanion::insert(u"gexam"_s, u"s2"_s));

    // Three dues separate the two kinds of purge: d1 goes with s1, dg goes with g1, and d2 belongs
    // to s2 without any group.
    addDue(u"d1"_s, u"s1"_s, std::nullopt);
    addDue(u"d2"_s, u"s2"_s, std::nullopt);
    addDue(u"dg"_s, u"s2"_s, u"g1"_s);
    // One payment of s2 covers dues of both students: a21 puts 10 on d1 and a22 puts 10 on d2.
    // Purging s1 has to reach a21 through the due, because the payment's own student is s2, and
    // must leave p2 and a22 alone.
    addPayment(u"p2"_s, u"s2"_s);
    // Another student's payment allocated to s1's due, with a reversal.
    auto allocation = PaymentAllocationsCompanion::insert(u"p2"_s, u"d1"_s, 10);
    allocation.id = u"a21"_s;
    c().insert(PaymentAllocationsTable::instance(), allocation);
    // The reversal names the allocation and no student, so it is found only by following r21 to
    // a21 to d1.
    auto reversal = PaymentAllocationReversalsCompanion::insert(u"a21"_s, 5);
    reversal.id = u"r21"_s;
    c().insert(PaymentAllocationReversalsTable::instance(), reversal);
    auto own = PaymentAllocationsCompanion::insert(u"p2"_s, u"d2"_s, 10);
    own.id = u"a22"_s;
    c().insert(PaymentAllocationsTable::instance(), own);
    auto payReversal = PaymentReversalsCompanion::insert(u"p2"_s, u"refund"_s, 1);
    payReversal.id = u"pr"_s;
    c().insert(PaymentReversalsTable::instance(), payReversal);
    // Ties d1 to the private lesson, two rows that both disappear when s1 is purged.
    c().insert(ObligationConsumptionsTable::instance(), ObligationConsumptionsCompanion::insert(u"d1"_s, u"private"_s, at));
    c().insert(SessionCycleAnomaliesTable::instance(),
               SessionCycleAnomaliesCompanion::insert(u"an"_s, u"d1"_s, u"s1"_s, u"src"_s, u"reason"_s));
    c().insert(FinanceReleaseReviewsTable::instance(), FinanceReleaseReviewsCompanion::insert(u"d1"_s, u"s1"_s, 10));
    // The assignment at the end of this chain links the issue, the student and d1, so it has to go
    // when s1 does.
    auto type = AdditionalDueTypesCompanion::insert(u"Books"_s, 50);
    type.id = u"t"_s;
    c().insert(AdditionalDueTypesTable::instance(), type);
    auto issue = AdditionalDueIssuesCompanion::insert(u"i"_s, u"t"_s, u"Books"_s, 50, u"EGP"_s, u"students"_s, at);
    c().insert(AdditionalDueIssuesTable::instance(), issue);
    c().insert(AdditionalDueAssignmentsTable::instance(), AdditionalDueAssignmentsCompanion::insert(u"i"_s, u"s1"_s, u"d1"_s));

    // One transfer names s1, g1 and g2, so purging either the student or g1 has to remove it. Its
    // operation id "op" is the one that OperationIdIsWrittenOnce tries to reuse.
    auto transfer = StudentGroupTransfersCompanion::insert(u"op"_s, u"s1"_s, u"g1"_s, u"g2"_s, u"G1"_s, u"G2"_s, at, at,
                                                       u"start_next_period"_s);
    c().insert(StudentGroupTransfersTable::instance(), transfer);
    c().execute("INSERT INTO parent_portal_links (id, student_id, token, permissions) VALUES ('l1', 's1', 'tok', '[]')");
    c().execute("INSERT INTO student_notes (id, student_id, type, content) VALUES ('sn1', 's1', 'note', 'x')");
    // The cached report names no student or group, which lets the tests see that a purge empties
    // the cache whatever id it is given.
    c().execute("INSERT INTO financial_reports_cache (period_type, period_start, period_end, total_collected, "
                "total_outstanding, payments_count) VALUES ('month', 1, 2, 0, 0, 0)");
  }

  // With std::nullopt as group the due belongs to the student alone, and a group purge has no
  // reason to touch it.
  void addDue(const QString& id, const QString& student, const std::optional<QString>& group) {
    auto due = BillingObligationsCompanion::insert(student, u"monthly_fee"_s, u"monthly_period"_s, u"Fee"_s, 100, 100);
    due.id = id;
    due.groupId = group;
    c().insert(BillingObligationsTable::instance(), due);
  }
  void addPayment(const QString& id, const QString& student) {
    auto p = PaymentsCompanion::insert(student, 100, QDateTime::fromSecsSinceEpoch(1'700'000'000));
    p.id = id;
    c().insert(PaymentsTable::instance(), p);
  }
  // Makes a new service over the same database for each call, so nothing but the database carries
  // over from one purge to the next.
  EntityPurgeService purge() { return EntityPurgeService(*db); }
};

class EntityPurgeServiceTest : public AccountGraphFixture {};

// Purges s1 and checks a pair of outcomes for most shared things: what belonged to s1 is gone, and
// what s2 still needs is there.
TEST_F(EntityPurgeServiceTest, StudentPurgeReachesCrossStudentRows) {
  purge().purgeStudent(u"s1"_s);
  struct Left {
    const char* sql;
    qint64 expected;
  };
  // The counts follow from the graph. The group lesson had two attendance rows and keeps that of
  // s2, the exam had two scores and keeps one, and p2 stays because s2 paid it. The private lesson
  // goes together with the attendance of s2 in it. The reversal count is 0 because r21, the only
  // one, hung on a21.
  for (const Left& k : std::initializer_list<Left>{
           {"SELECT COUNT(*) FROM students", 2},  // tombstone stays
           {"SELECT COUNT(*) FROM billing_obligations WHERE student_id = 's1'", 0},
           {"SELECT COUNT(*) FROM payment_allocations WHERE id = 'a21'", 0},
           {"SELECT COUNT(*) FROM payment_allocation_reversals", 0},
           {"SELECT COUNT(*) FROM payment_allocations WHERE id = 'a22'", 1},
           {"SELECT COUNT(*) FROM payments", 1},
           {"SELECT COUNT(*) FROM sessions WHERE id = 'private'", 0},
           {"SELECT COUNT(*) FROM sessions WHERE id = 'grouplesson'", 1},
           {"SELECT COUNT(*) FROM group_session_attendance WHERE session_id = 'private'", 0},
           {"SELECT COUNT(*) FROM group_session_attendance WHERE session_id = 'grouplesson'", 1},
           {"SELECT COUNT(*) FROM exams", 1},
           {"SELECT COUNT(*) FROM exam_scores", 1},
           {"SELECT COUNT(*) FROM group_members WHERE student_id = 's1'", 0},
           {"SELECT COUNT(*) FROM group_members WHERE student_id = 's2'", 1},
           {"SELECT COUNT(*) FROM student_group_transfers", 0},
           {"SELECT COUNT(*) FROM parent_portal_links", 0},
           {"SELECT COUNT(*) FROM student_notes", 0},
           {"SELECT COUNT(*) FROM obligation_consumptions", 0},
           {"SELECT COUNT(*) FROM session_cycle_anomalies", 0},
           {"SELECT COUNT(*) FROM finance_release_reviews", 0},
           {"SELECT COUNT(*) FROM additional_due_assignments", 0},
           {"SELECT COUNT(*) FROM financial_reports_cache", 0},
       }) {
    // Printing the query names the failing entry, since all of them share this line.
    EXPECT_EQ(count(QString::fromUtf8(k.sql)), k.expected) << k.sql;
  }
}

TEST_F(EntityPurgeServiceTest, GroupPurgeKeepsStudents) {
  // The graph links students to g1 through group_members. This adds the direct link in the
  // students table, so the purge has a reference to clear on both students.
  c().execute("UPDATE students SET group_id = 'g1'");
  purge().purgeGroup(u"g1"_s);
  EXPECT_EQ(rows(u"students"_s), 2);
  EXPECT_EQ(count(u"SELECT COUNT(*) FROM students WHERE group_id IS NOT NULL"_s), 0);
  // Both g1 and g2 are still counted: purgeGroup removes what hangs on the group but leaves its
  // own row.
  EXPECT_EQ(rows(u"student_groups"_s), 2);
  EXPECT_EQ(count(u"SELECT COUNT(*) FROM sessions WHERE group_id = 'g1'"_s), 0);
  EXPECT_EQ(rows(u"exams"_s), 0);
  EXPECT_EQ(rows(u"group_members"_s), 0);
  EXPECT_EQ(rows(u"student_group_transfers"_s), 0);
  // dg carries group g1 and goes, although its student stays. d1 has no group and remains.
  EXPECT_EQ(count(u"SELECT COUNT(*) FROM billing_obligations WHERE id = 'dg'"_s), 0);
  EXPECT_EQ(count(u"SELECT COUNT(*) FROM billing_obligations WHERE id = 'd1'"_s), 1);
  // With no transfer rows left, the group row itself may now go.
  c().execute("DELETE FROM student_groups WHERE id = 'g1'");
}

TEST_F(EntityPurgeServiceTest, UnknownIdOnlyEmptiesTheCache) {
  // The cache is emptied by any purge; everything else must stay as it was.
  purge().purgeStudent(u"nobody"_s);
  // The first purge takes the cache row away before the dump below. Were the dump taken earlier,
  // that row would make the two dumps differ.
  EXPECT_EQ(count(u"SELECT COUNT(*) FROM financial_reports_cache"_s), 0);
  const QStringList before = dumpDatabase(c());
  purge().purgeStudent(u"nobody"_s);
  purge().purgeGroup(u"nothing"_s);
  EXPECT_EQ(dumpDatabase(c()), before);
}

TEST_F(EntityPurgeServiceTest, FailingStatementLeavesTheFileUnchanged) {
  // RAISE(ABORT) undoes the failing statement but leaves earlier statements of the transaction in
  // place. Equal dumps therefore show that the purge itself rolled back. The trigger fires per
  // deleted row, and s1 has a row in group_members to set it off.
  c().execute("CREATE TEMP TRIGGER fail_purge BEFORE DELETE ON group_members BEGIN SELECT RAISE(ABORT, 'boom'); END");
  const QStringList before = dumpDatabase(c());
  EXPECT_THROW(purge().purgeStudent(u"s1"_s), SqliteException);
  EXPECT_EQ(dumpDatabase(c()), before);
  // Soft delete and purge together: the student stays visible and deletable.
  EXPECT_THROW(purge().deleteAndPurgeStudent(u"s1"_s, u"u"_s), SqliteException);
  EXPECT_EQ(dumpDatabase(c()), before);
  // Had the soft delete been committed separately from the purge, the student would be marked
  // deleted here while the related rows were still present.
  EXPECT_FALSE(c().dao<StudentDao>().getStudentById(u"s1"_s)->isDeleted);
  c().execute("DROP TRIGGER fail_purge");
  // The same call goes through once the trigger is gone, so the failed attempts left nothing
  // behind that blocks a retry. The result 1 matches the one student deleted.
  EXPECT_EQ(purge().deleteAndPurgeStudent(u"s1"_s, u"u"_s), 1);
  EXPECT_TRUE(c().dao<StudentDao>().getStudentById(u"s1"_s)->isDeleted);
  EXPECT_EQ(count(u"SELECT COUNT(*) FROM billing_obligations WHERE student_id = 's1'"_s), 0);
}

class StudentGroupTransfersTableTest : public AccountGraphFixture {};

TEST_F(StudentGroupTransfersTableTest, OperationIdIsWrittenOnce) {
  const QDateTime at = QDateTime::fromSecsSinceEpoch(1'700'000'000);
  // Differs from the stored transfer in student and in the last argument but shares the operation
  // id "op", so the id alone must make the insert fail.
  auto again = StudentGroupTransfersCompanion::insert(u"op"_s, u"s2"_s, u"g1"_s, u"g2"_s, u"G1"_s, u"G2"_s, at, at,
                                                  u"move_current_period"_s);
  EXPECT_THROW(c().insert(StudentGroupTransfersTable::instance(), again), SqliteException);
  EXPECT_EQ(rows(u"student_group_transfers"_s), 1);
  // RESTRICT: the named group cannot go while the transfer row exists.
  EXPECT_THROW(c().execute("DELETE FROM student_groups WHERE id = 'g2'"), SqliteException);
}

class ClearAllUserDataTest : public AccountGraphFixture {};

TEST_F(ClearAllUserDataTest, WipesTheFinanceGraphAndKeepsReferenceData) {
  // The teacher row survives the wipe, so this note cannot vanish along with its teacher and has
  // to be deleted in its own right.
  c().execute("INSERT INTO teacher_notes (id, teacher_id, content) VALUES ('tn1', '1', 'n')");
  // Reference counts are read before the wipe, so the later checks compare with this file's own
  // numbers.
  const qint64 currencies = rows(u"currencies"_s);
  const qint64 fields = rows(u"follow_up_field_definitions"_s);
  std::vector<size_t> emitted;
  // Records the length of the student list at each delivery, to see how often a watcher hears
  // about the wipe and with what result.
  const Subscription sub = c().watch([this] { return c().dao<StudentDao>().getAllStudents(); })
                               .listen([&](const auto& all) { emitted.push_back(all.size()); });
  // Lets the first list, with two students, arrive before the wipe. Without this step the two
  // deliveries could not be told apart.
  processEvents();
  db->clearAllUserData();
  processEvents();
  for (const char* table : {"payments", "billing_obligations", "payment_allocations", "payment_allocation_reversals",
                            "payment_reversals", "obligation_consumptions", "session_cycle_anomalies",
                            "finance_release_reviews", "additional_due_types", "additional_due_issues",
                            "additional_due_assignments", "students", "student_groups", "sessions", "exams",
                            "exam_scores", "group_members", "student_group_transfers", "teacher_notes",
                            "parent_portal_links", "student_notes", "financial_reports_cache", "subjects"}) {
    EXPECT_EQ(rows(QString::fromUtf8(table)), 0) << table;
  }
  EXPECT_EQ(rows(u"teachers"_s), 1);
  EXPECT_EQ(rows(u"currencies"_s), currencies);
  // Guards the comparison above, which would also pass with 0 before and 0 after.
  EXPECT_GT(currencies, 0);
  EXPECT_EQ(rows(u"follow_up_field_definitions"_s), fields);
  EXPECT_EQ(rows(u"sync_queue"_s), 0);
  // One delivery for the starting list and one for the wipe: the many deletes reach the watcher as
  // a single change. ASSERT stops the test here on a wrong size, since back() on an empty vector
  // is undefined.
  ASSERT_EQ(emitted.size(), 2u);
  EXPECT_EQ(emitted.back(), 0u);
  // A second wipe of an empty account succeeds and changes nothing.
  const QStringList before = dumpDatabase(c());
  db->clearAllUserData();
  EXPECT_EQ(dumpDatabase(c()), before);
}

TEST_F(ClearAllUserDataTest, FailureRollsBackEverything) {
  // The students of the graph make the trigger fire. Rows that the wipe deleted before reaching
  // them must be back for the dumps to match.
  c().execute("CREATE TEMP TRIGGER fail_wipe BEFORE DELETE ON students BEGIN SELECT RAISE(ABORT, 'boom'); END");
  const QStringList before = dumpDatabase(c());
  EXPECT_THROW(db->clearAllUserData(), SqliteException);
  EXPECT_EQ(dumpDatabase(c()), before);
}

}  // namespace
}  // namespace quorvi::testing
