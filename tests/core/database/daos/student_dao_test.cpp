/*
 * Checks that StudentDao writes leave the expected rows in students, group_members, sync_queue and
 * billing_obligations. A test writes through dao(), then reads back through its getters or through
 * raw SQL, so a getter that filters rows cannot hide a bad write. Several tests also change
 * columns by raw SQL between two DAO calls, to see whether the second call keeps or resets them.
 * Groups g1 and g2 exist before each test, because a membership must point to a stored group. An
 * insert is expected to queue an outbox row only when it is given a workspace id.
 */
#include "core/database/daos/student_dao.h"
#include "core/database/database_exceptions.h"

#include "core_dao_fixture.h"

namespace quorvi::testing {
namespace {

using namespace Qt::Literals::StringLiterals;

class StudentDaoTest : public CoreDaoFixture {
protected:
  // The base set-up must run first, since the two groups are inserted into the database it
  // prepares.
  void SetUp() override {
    CoreDaoFixture::SetUp();
    addGroup(u"g1"_s);
    addGroup(u"g2"_s);
  }
  StudentDao& dao() { return db->studentDao(); }
  // Record ids are only meaningful within a table, so the count filters on target_table as well.
  qint64 outboxRows(const QString& id) {
    return count(u"SELECT COUNT(*) FROM sync_queue WHERE target_table = 'students' AND record_id = ?"_s, {id});
  }
  // A membership is open while left_at is null. Comparing the two modes reveals closed rows: 1
  // open out of 2 in total means the student left the group once and came back.
  qint64 memberships(const QString& student, const QString& group, bool openOnly) {
    return count(openOnly ? u"SELECT COUNT(*) FROM group_members WHERE student_id = ? AND group_id = ? AND left_at IS NULL"_s
                          : u"SELECT COUNT(*) FROM group_members WHERE student_id = ? AND group_id = ?"_s,
                 {student, group});
  }
  // Plants a monthly due of 100 by plain SQL. It counts as unpaid until a test adds a payment
  // allocation for it.
  void addMonthlyDue(const QString& id, const QString& student, const QString& group, int year, int month) {
    c().execute("INSERT INTO billing_obligations (id, student_id, group_id, category, billing_mode, source_type, "
                "description, original_amount, adjusted_amount, target_year, target_month) "
                "VALUES (?, ?, ?, 'monthly_fee', 'monthly', 'monthly_period', 'Fee', 100, 100, ?, ?)",
                {id, student, group, year, month});
  }
};

TEST_F(StudentDaoTest, InsertWritesMembershipsAndOutbox) {
  const QDateTime wished = QDateTime::fromSecsSinceEpoch(1'700'000'000);
  // Only g1 has a wished join moment, so its joined_at must match to the second, while g2 is
  // checked just for being open.
  dao().insertStudent(student(u"s1"_s), u"user"_s, {u"g1"_s, u"g2"_s}, {{u"g1"_s, wished}}, u"ws"_s);
  const auto row = dao().getStudentById(u"s1"_s);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->workspaceId, u"ws"_s);
  EXPECT_EQ(row->lastModifiedByUserId, u"user"_s);
  EXPECT_EQ(row->enrollmentType, u"individual");
  EXPECT_EQ(row->sessionDuration, 60);
  EXPECT_EQ(row->billingAdjustment, u"standard");
  EXPECT_EQ(memberships(u"s1"_s, u"g1"_s, true), 1);
  EXPECT_EQ(count(u"SELECT joined_at FROM group_members WHERE student_id = 's1' AND group_id = 'g1'"_s), 1'700'000'000);
  EXPECT_EQ(memberships(u"s1"_s, u"g2"_s, true), 1);
  // Joining two groups still queues a single row, because the outbox tracks the student record
  // here and not each membership.
  EXPECT_EQ(outboxRows(u"s1"_s), 1);
}

TEST_F(StudentDaoTest, InsertWithoutIdGeneratesOneAndWritesItsRows) {
  // No id is supplied, so the generated one is read back from the stored row. The membership and
  // the outbox row must both carry that same id.
  dao().insertStudent(student({}), std::nullopt, {u"g1"_s}, {}, u"ws"_s);
  const auto all = dao().getAllStudents();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].id.size(), 36);
  EXPECT_EQ(memberships(all[0].id, u"g1"_s, true), 1);
  EXPECT_EQ(outboxRows(all[0].id), 1);
}

// An insert must be all or nothing. The last two cases fail on database constraints rather than on
// the name checks: with g1 listed twice, the clash concerns the second membership, and neither the
// student nor the first membership may remain.
TEST_F(StudentDaoTest, BadInsertsWriteNothing) {
  struct Case {
    const char* what;
    StudentsCompanion companion;
    QStringList groups;
    const char* message;
  };
  // The name is left unset, which must be reported as a missing value and not as a name that is
  // too short.
  StudentsCompanion noName;
  noName.id = u"x"_s;
  noName.teacherId = u"1"_s;
  const std::vector<Case> cases{
      {"short name", student(u"x"_s, u"a"_s), {}, "Must at least be 2 characters long."},
      {"long name", student(u"x"_s, QString(101, u'ب')), {}, "Must at most be 100 characters long."},
      {"missing name", noName, {}, "This value was required"},
      {"missing group", student(u"x"_s), {u"nope"_s}, "FOREIGN KEY"},
      {"group twice", student(u"x"_s), {u"g1"_s, u"g1"_s}, "UNIQUE"},
  };
  for (const Case& k : cases) {
    try {
      dao().insertStudent(k.companion, std::nullopt, k.groups, {}, u"ws"_s);
      // Reached only when the insert did not throw. ADD_FAILURE records the miss without leaving
      // the loop, so the row counts below are still checked.
      ADD_FAILURE() << k.what << ": no error";
    } catch (const std::exception& e) {
      EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(k.message))) << k.what << ": " << e.what();
    }
    // These totals cover whole tables, so they rely on every earlier case having left nothing
    // behind as well.
    EXPECT_EQ(rows(u"students"_s), 0) << k.what;
    EXPECT_EQ(rows(u"group_members"_s), 0) << k.what;
    EXPECT_EQ(rows(u"sync_queue"_s), 0) << k.what;
  }
  // Names of exactly 2 and 100 units are stored.
  dao().insertStudent(student(u"a"_s, u"ab"_s), std::nullopt, {}, {}, std::nullopt);
  // Each of these letters takes two bytes in UTF-8. A limit counted in bytes would see 200 and
  // refuse the name, while a count of QString units sees exactly 100.
  dao().insertStudent(student(u"b"_s, QString(100, u'ب')), std::nullopt, {}, {}, std::nullopt);
  EXPECT_EQ(rows(u"students"_s), 2);
  EXPECT_EQ(rows(u"sync_queue"_s), 0);  // outside a workspace nothing is queued
}

TEST_F(StudentDaoTest, UpdateKeepsAbsentColumnsAndReportsUnknownIds) {
  dao().insertStudent(student(u"s1"_s), u"u"_s, {}, {}, u"ws"_s);
  // None of these columns is set by the edit below, so their odd values show whether the update
  // leaves absent columns alone. No WHERE is needed, as s1 is the only student.
  c().execute("UPDATE students SET created_at = 1000, is_deleted = 1, deleted_at = 1100, "
              "session_cycle_round_starts_at = 1200");
  StudentsCompanion edit = student(u"s1"_s, u"Sara B"_s);
  edit.phone = std::optional<QString>(u"0100"_s);
  EXPECT_TRUE(dao().updateStudent(edit, u"u2"_s, {}, {}));
  const auto row = dao().getStudentById(u"s1"_s);
  EXPECT_EQ(row->name, u"Sara B");
  EXPECT_EQ(row->phone, u"0100"_s);
  EXPECT_EQ(row->createdAt.toSecsSinceEpoch(), 1000);
  EXPECT_TRUE(row->isDeleted);
  EXPECT_EQ(row->deletedAt->toSecsSinceEpoch(), 1100);
  EXPECT_EQ(row->sessionCycleRoundStartsAt->toSecsSinceEpoch(), 1200);
  // updateStudent takes no workspace argument, so this value has to survive from the insert,
  // whereas the modifying user is replaced.
  EXPECT_EQ(row->workspaceId, u"ws"_s);
  EXPECT_EQ(row->lastModifiedByUserId, u"u2"_s);

  // The insert and update above concern s1. Emptying the queue lets the zero below speak for the
  // unknown id alone, which must return false before any membership is written.
  c().execute("DELETE FROM sync_queue");
  EXPECT_FALSE(dao().updateStudent(student(u"ghost"_s), u"u"_s, {u"g1"_s}, {}));
  EXPECT_EQ(rows(u"group_members"_s), 0);
  EXPECT_EQ(rows(u"sync_queue"_s), 0);
}

TEST_F(StudentDaoTest, MembershipRules) {
  // Each step edits s1's group list; the expectations are open/all rows per group afterwards.
  struct Step {
    const char* what;
    QStringList groups;
    qint64 g1Open, g1All, g2Open, g2All;
  };
  dao().insertStudent(student(u"s1"_s), std::nullopt, {u"g1"_s}, {}, std::nullopt);
  // The order matters, since each step starts from the rows left by the one before. Dropping g1
  // leaves it at 0 open of 1, re-joining makes it 1 of 2, and the final list names only g1, so g2
  // closes and ends at 0 of 1.
  const std::vector<Step> steps{
      {"same groups write nothing", {u"g1"_s}, 1, 1, 0, 0},
      {"add a group", {u"g1"_s, u"g2"_s}, 1, 1, 1, 1},
      {"drop a group closes it", {u"g2"_s}, 0, 1, 1, 1},
      {"re-join within the same second opens a new row", {u"g1"_s, u"g2"_s}, 1, 2, 1, 1},
      {"repeated entries count once", {u"g1"_s, u"g1"_s}, 1, 2, 0, 1},
  };
  for (const Step& s : steps) {
    ASSERT_TRUE(dao().updateStudent(student(u"s1"_s), std::nullopt, s.groups, {})) << s.what;
    EXPECT_EQ(memberships(u"s1"_s, u"g1"_s, true), s.g1Open) << s.what;
    EXPECT_EQ(memberships(u"s1"_s, u"g1"_s, false), s.g1All) << s.what;
    EXPECT_EQ(memberships(u"s1"_s, u"g2"_s, true), s.g2Open) << s.what;
    EXPECT_EQ(memberships(u"s1"_s, u"g2"_s, false), s.g2All) << s.what;
  }
  // The re-joined row follows the old one by at least a second.
  const auto joins = c().query("SELECT joined_at FROM group_members WHERE student_id = 's1' AND group_id = 'g1' "
                               "ORDER BY joined_at");
  ASSERT_EQ(joins.size(), 2u);
  // Times are stored in whole seconds. If the first join is at 1000 and the re-join falls in the
  // same second, the new row must be dated 1001 or later.
  EXPECT_GE(joins[1].at(0).toInt64(), joins[0].at(0).toInt64() + 1);
  // The table holds three rows by now, two for g1 and one for g2, so a size of 1 shows that only
  // open memberships are listed.
  EXPECT_EQ(dao().getAllGroupMembers().size(), 1u);
}

TEST_F(StudentDaoTest, WishedJoinMomentsRedateAndTruncate) {
  dao().insertStudent(student(u"s1"_s), std::nullopt, {u"g1"_s}, {}, std::nullopt);
  const QDateTime redated = QDateTime::fromSecsSinceEpoch(1'600'000'000);
  const QDateTime withMillis = QDateTime::fromMSecsSinceEpoch(1'650'000'000'789);
  // g1 is already open, so its wish moves the date of the existing row; g2 is new and starts at
  // its wish. The 789 milliseconds are cut off, not rounded up.
  ASSERT_TRUE(dao().updateStudent(student(u"s1"_s), std::nullopt, {u"g1"_s, u"g2"_s},
                                  {{u"g1"_s, redated}, {u"g2"_s, withMillis}}));
  EXPECT_EQ(count(u"SELECT joined_at FROM group_members WHERE group_id = 'g1'"_s), 1'600'000'000);
  EXPECT_EQ(count(u"SELECT joined_at FROM group_members WHERE group_id = 'g2'"_s), 1'650'000'000);
}

TEST_F(StudentDaoTest, LeavingReleasesLaterMonthlyDuesOnly) {
  dao().insertStudent(student(u"s1"_s), std::nullopt, {u"g1"_s}, {}, std::nullopt);
  // The months are derived from today so that the test holds on any date. Year and month are taken
  // together from the shifted date, because in December the next month belongs to the following
  // year.
  const QDate today = QDate::currentDate();
  const QDate next = today.addMonths(1);
  const QDate prev = today.addMonths(-1);
  addMonthlyDue(u"current"_s, u"s1"_s, u"g1"_s, today.year(), today.month());
  addMonthlyDue(u"previous"_s, u"s1"_s, u"g1"_s, prev.year(), prev.month());
  addMonthlyDue(u"next"_s, u"s1"_s, u"g1"_s, next.year(), next.month());
  addMonthlyDue(u"paid-next"_s, u"s1"_s, u"g1"_s, next.year(), next.month());
  c().execute("INSERT INTO payments (id, student_id, amount, paid_at) VALUES ('p', 's1', 100, 1)");
  // The allocation covers 50 of 100, so even a partly paid due must be kept when the student
  // leaves.
  c().execute("INSERT INTO payment_allocations (id, payment_id, obligation_id, amount) VALUES ('a', 'p', 'paid-next', 50)");

  // An empty group list closes the g1 membership, and that is what releases the unpaid due of the
  // coming month.
  ASSERT_TRUE(dao().updateStudent(student(u"s1"_s), std::nullopt, {}, {}));
  const auto deleted = [&](const char* id) {
    return count(u"SELECT is_deleted FROM billing_obligations WHERE id = ?"_s, {QString::fromUtf8(id)});
  };
  EXPECT_EQ(deleted("next"), 1);
  EXPECT_EQ(deleted("paid-next"), 0);
  EXPECT_EQ(deleted("current"), 0);
  EXPECT_EQ(deleted("previous"), 0);
}

TEST_F(StudentDaoTest, SoftDelete) {
  EXPECT_EQ(dao().deleteStudentById(u"none"_s, u"u"_s), 0);
  EXPECT_EQ(rows(u"sync_queue"_s), 0);
  dao().insertStudent(student(u"s1"_s), std::nullopt, {}, {}, u"ws"_s);
  EXPECT_EQ(dao().deleteStudentById(u"s1"_s, u"u"_s), 1);
  // Deleting again still returns 1, because the row remains in the table. The result tells whether
  // the id exists, not whether the state changed.
  EXPECT_EQ(dao().deleteStudentById(u"s1"_s, u"u"_s), 1);
  const auto row = dao().getStudentById(u"s1"_s);
  EXPECT_TRUE(row->isDeleted);
  EXPECT_TRUE(row->deletedAt);
  EXPECT_TRUE(dao().getAllStudents().empty());
  // Lookup by id still returns a soft-deleted student, unlike getAllStudents, and leaves out ids
  // that do not exist.
  EXPECT_EQ(dao().getStudentsByIds({u"s1"_s, u"none"_s}).size(), 1u);
  EXPECT_TRUE(dao().getStudentsByIds({}).empty());
  // The insert and both deletes share one outbox row.
  EXPECT_EQ(outboxRows(u"s1"_s), 1);
}

TEST_F(StudentDaoTest, BulkInsertCountsEachStudent) {
  dao().insertStudent(student(u"taken"_s), std::nullopt, {}, {}, std::nullopt);
  // Two entries must fail without stopping the others: the id taken is already stored, and b has a
  // name of one character.
  const BulkInsertResult result = dao().bulkInsertStudentsWithGroup(
      {student(u"a"_s), student(u"taken"_s), student(u"b"_s, u"x"_s), student(u"c"_s)}, u"g1"_s, u"u"_s,
      {{u"a"_s, QDateTime::fromSecsSinceEpoch(1'600'000'000)}}, u"ws"_s);
  EXPECT_EQ(result, (BulkInsertResult{.added = 2, .failed = 2, .insertedIds = {u"a"_s, u"c"_s}}));
  EXPECT_EQ(memberships(u"a"_s, u"g1"_s, true), 1);
  EXPECT_EQ(count(u"SELECT joined_at FROM group_members WHERE student_id = 'a'"_s), 1'600'000'000);
  EXPECT_EQ(memberships(u"c"_s, u"g1"_s, true), 1);
  // The student taken exists from before, yet the failed entry must not add a membership or an
  // outbox row to it.
  EXPECT_EQ(memberships(u"taken"_s, u"g1"_s, false), 0);
  EXPECT_EQ(outboxRows(u"taken"_s), 0);
  EXPECT_EQ(rows(u"sync_queue"_s), 2);
  EXPECT_EQ(dao().bulkInsertStudentsWithGroup({}, u"g1"_s, std::nullopt, {}, std::nullopt), BulkInsertResult{});
}

TEST_F(StudentDaoTest, RemoteUpsertKeepsLocalOnlyColumns) {
  StudentsCompanion pulled = student(u"r"_s, u"Remote"_s);
  dao().applyRemoteUpsert(pulled);
  auto row = dao().getStudentById(u"r"_s);
  EXPECT_TRUE(row->isSynced);
  EXPECT_EQ(row->currency, u"EGP");
  // The next upsert must leave discount_value and group_id as they are but turn is_synced back on,
  // so all three are changed by hand first.
  c().execute("UPDATE students SET discount_value = 7, group_id = 'g1', is_synced = 0");
  pulled.name = u"Renamed"_s;
  dao().applyRemoteUpsert(pulled);
  row = dao().getStudentById(u"r"_s);
  EXPECT_EQ(row->name, u"Renamed");
  EXPECT_EQ(row->discountValue, 7);
  EXPECT_EQ(row->groupId, u"g1"_s);
  EXPECT_TRUE(row->isSynced);
  c().execute("UPDATE students SET is_synced = 0");
  EXPECT_EQ(dao().markSynced(u"r"_s), 1);
  EXPECT_EQ(dao().markSynced(u"none"_s), 0);
}

TEST_F(StudentDaoTest, StudentsStreamEmitsAfterCommitsOnly) {
  std::vector<size_t> sizes;
  // sizes is declared before sub and is therefore destroyed after it, so the vector outlives the
  // subscription object that refers to it.
  const Subscription sub =
      c().watch([this] { return dao().getAllStudents(); }).listen([&](const auto& all) { sizes.push_back(all.size()); });
  // Emissions are delivered through the event loop, so each expectation on sizes needs this call
  // first. The first emission reports the current state, here 0 students.
  processEvents();
  ASSERT_EQ(sizes, std::vector<size_t>{0});
  try {
    c().transaction([&] {
      dao().insertStudent(student(u"s1"_s), std::nullopt, {u"g1"_s}, {}, std::nullopt);
      throw std::runtime_error("abort");
    });
  } catch (const std::runtime_error&) {
  }
  processEvents();
  // The number of emissions is checked, not the last value, since a wrong emission after the
  // rollback would also report 0.
  EXPECT_EQ(sizes.size(), 1u);
  // The same id can be inserted again because the aborted transaction left no row.
  dao().insertStudent(student(u"s1"_s), std::nullopt, {u"g1"_s}, {}, std::nullopt);
  processEvents();
  EXPECT_EQ(sizes.back(), 1u);
  dao().deleteStudentById(u"s1"_s, std::nullopt);
  processEvents();
  EXPECT_EQ(sizes.back(), 0u);
}

}  // namespace
}  // namespace quorvi::testing
