// The teaching and lesson tables on a real database: what their insert
// constructors and defaults write, and what their keys, checks and foreign
// keys refuse or carry along.
#include "core/database/database_connection.h"
#include "core/database/migration/migrator.h"
#include "core/database/tables/attendance_tables.h"
#include "core/database/tables/core_tables.h"
#include "core/database/tables/daily_followup_tables.h"
#include "core/database/tables/exam_tables.h"
#include "core/database/tables/follow_up_field_tables.h"
#include "core/database/tables/note_tables.h"
#include "core/database/tables/scheduling_tables.h"
#include "core/database/tables/student_tables.h"
#include "core/database/tables/subject_tables.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// Builds a fresh in-memory SQLite database for each test, fills it with a small set of linked
// rows, and probes the schema from two sides. Rows go in through companion objects and come back
// through the table objects, which shows the defaults and the typed reading. Raw SQL then breaks
// one rule at a time, and SQLite's extended error code tells which constraint answered. The delete
// tests remove a parent row and look at which children vanish, which only lose their link and
// which block the delete. The tests refer to the shared rows by their fixed ids, so a changed id
// or link in the setup reaches into the SQL strings of many tests.
const QDateTime kMonday = QDateTime(QDate(2025, 3, 10), QTime(16, 0));

// A teacher with one subject, two groups, a student in the first group, a
// weekly slot of that group with one lesson and its make-up, and one
// custom follow-up field.
class TeachingTablesTest : public ::testing::Test {
protected:
  // Writes parents before children, because the foreign keys are already enforced and a row naming
  // a parent that does not exist yet would be refused. An exception from any step here fails the
  // test before its body runs.
  void SetUp() override {
    // SQLite keeps foreign key enforcement as a setting of the connection and normally leaves it
    // off. With it off, no delete would cascade or be refused, and the expected foreign key codes
    // would come back as 0.
    db->execute("PRAGMA foreign_keys = ON");
    Migrator m(*db);
    for (const TableInfo* t : std::initializer_list<const TableInfo*>{
             &TeachersTable::instance(), &SubjectsTable::instance(), &TeacherNotesTable::instance(),
             &StudentGroupsTable::instance(), &StudentsTable::instance(), &GroupMembersTable::instance(),
             &StudentGroupTransfersTable::instance(), &StudentNotesTable::instance(),
             &ParentPortalLinksTable::instance(), &RecurringSchedulesTable::instance(),
             &ScheduleExceptionsTable::instance(), &SessionsTable::instance(),
             &GroupSessionAttendanceTable::instance(), &GroupSessionRosterTable::instance(),
             &DailyFollowUpsTable::instance(), &FollowUpFieldDefinitionsTable::instance(),
             &FollowUpFieldValuesTable::instance(), &ExamsTable::instance(), &ExamScoresTable::instance()}) {
      // The schema comes from the same table objects that the tests later read and write through,
      // so the constraints under test are the ones these definitions declare.
      m.createTable(*t);
    }
    db->insert(TeachersTable::instance(), TeachersCompanion{.id = u"t1"_s, .name = u"المعلم"_s});
    db->execute("INSERT INTO subjects (id, teacher_id, name) VALUES ('sub1', 't1', 'Maths')");
    // Both groups share the teacher and the subject, but the student, the slot and the lessons
    // hang on g1 alone. That leaves g2 as the target of transfers, with nothing else pointing at
    // it.
    for (const char16_t* g : {u"g1", u"g2"}) {
      auto group = StudentGroupsCompanion::insert(u"t1"_s, u"Group "_s + QString::fromUtf16(g));
      group.id = QString::fromUtf16(g);
      group.subjectId = u"sub1"_s;
      db->insert(StudentGroupsTable::instance(), group);
    }
    // The student belongs to g1 through its own group column only. No group_members row is written
    // here, so tests that need a membership add one and can count from zero.
    auto student = StudentsCompanion::insert(u"t1"_s, u"سارة"_s);
    student.id = u"s1"_s;
    student.subjectId = u"sub1"_s;
    student.groupId = u"g1"_s;
    db->insert(StudentsTable::instance(), student);
    auto slot = RecurringSchedulesCompanion::insert(u"t1"_s, 1, u"16:00"_s, kMonday);
    slot.id = u"r1"_s;
    slot.groupId = u"g1"_s;
    db->insert(RecurringSchedulesTable::instance(), slot);
    // This lesson names the slot r1 but sets no flag, status or type, so a later test can read
    // those defaults from it. It also carries no subject and no student of its own.
    auto lesson = SessionsCompanion::insert(u"t1"_s, kMonday);
    lesson.id = u"x1"_s;
    lesson.groupId = u"g1"_s;
    lesson.recurringScheduleId = u"r1"_s;
    db->insert(SessionsTable::instance(), lesson);
    // The make-up falls on Wednesday 12 March at 16:00 and points back to x1. It has no slot link,
    // so x1 is at first the only lesson that r1 holds.
    auto makeup = SessionsCompanion::insert(u"t1"_s, kMonday.addDays(2));
    makeup.id = u"x2"_s;
    makeup.groupId = u"g1"_s;
    makeup.sessionType = u"makeup"_s;
    makeup.originSessionId = u"x1"_s;
    db->insert(SessionsTable::instance(), makeup);
    auto field = FollowUpFieldDefinitionsCompanion::insert(u"custom_0a1b2c3d"_s, u"customField"_s, u"text"_s,
                                                          u"Reading"_s, false, 8);
    field.id = u"f1"_s;
    db->insert(FollowUpFieldDefinitionsTable::instance(), field);
  }

  // The result is dereferenced without a check, so the query must give a row. A count(*) gives one
  // even over an empty table.
  [[nodiscard]] qint64 count(const QString& sql) { return db->scalar(sql)->toInt64(); }
  // Needs a query that yields a row, like the count helper. The value in that row may be NULL,
  // which callers test with isNull.
  [[nodiscard]] SqlValue value(const QString& sql) { return *db->scalar(sql); }

  /// Runs `sql` and gives SQLite's extended code of its refusal, 0 when it went through.
  int refusal(const QString& sql) {
    try {
      db->execute(sql);
      return 0;
    } catch (const SqliteException& e) {
      return e.extendedCode();
    }
  }

  // GoogleTest makes a new fixture object for each test, so this initializer gives each one its
  // own empty database and nothing carries over between tests.
  std::unique_ptr<DatabaseConnection> db = DatabaseConnection::inMemory();
};

// These are SQLite's extended result codes. The low byte is 19, the general constraint error, and
// the part above it names the kind: 2067 is 8 * 256 + 19 for a unique key, 275 is 1 * 256 + 19 for
// a check.
constexpr int kUnique = 2067;
constexpr int kPrimaryKey = 1555;
constexpr int kNotNull = 1299;
constexpr int kCheck = 275;
constexpr int kForeignKey = 787;
// SQLite refuses an ON DELETE RESTRICT at once, under its trigger code.
constexpr int kRestrict = 1811;

// Each insert constructor, with nothing else but the parents' ids, makes a
// row that SQLite accepts and that reads back.
TEST_F(TeachingTablesTest, InsertConstructorsAloneMakeAReadableRow) {
  // Taken before the inserts, so a default time must not lie before it. The comparison is in whole
  // seconds, which keeps a dropped millisecond part from failing the test.
  const qint64 before = QDateTime::currentSecsSinceEpoch();
  db->insert(TeacherNotesTable::instance(), TeacherNotesCompanion::insert(u"t1"_s, u"Buy chalk"_s));
  db->insert(GroupMembersTable::instance(), GroupMembersCompanion::insert(u"g1"_s, u"s1"_s));
  db->insert(StudentGroupTransfersTable::instance(),
             StudentGroupTransfersCompanion::insert(u"op-1"_s, u"s1"_s, u"g1"_s, u"g2"_s, u"Group g1"_s, u"Group g2"_s,
                                                    kMonday, kMonday, u"start_next_period"_s));
  db->insert(ParentPortalLinksTable::instance(),
             ParentPortalLinksCompanion::insert(u"s1"_s, u"tok-1"_s, uR"(["attendance"])"_s));
  db->insert(GroupSessionAttendanceTable::instance(), GroupSessionAttendanceCompanion::insert(u"x1"_s, u"s1"_s));
  db->insert(GroupSessionRosterTable::instance(), GroupSessionRosterCompanion::insert(u"x1"_s, u"s1"_s));
  db->insert(DailyFollowUpsTable::instance(), DailyFollowUpsCompanion::insert(u"x1"_s, u"s1"_s));
  db->insert(FollowUpFieldValuesTable::instance(), FollowUpFieldValuesCompanion::insert(u"f1"_s, u"x1"_s, u"s1"_s));
  db->insert(ExamsTable::instance(), ExamsCompanion::insert(u"Quiz"_s, 20));
  // The constructor made the exam's id itself, so it has to be read back before a score can point
  // to it. No WHERE is needed because this is the only exam in the table.
  const QString examId = value(u"SELECT id FROM exams"_s).toText();
  db->insert(ExamScoresTable::instance(), ExamScoresCompanion::insert(examId, u"s1"_s));

  // Accepts the plain lower-case form of a random UUID: 36 characters without braces, a 4 opening
  // the third block, and 8, 9, a or b opening the fourth. An id in braces or in capitals would not
  // match.
  const QRegularExpression uuid4(u"^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"_s);
  const auto note = db->selectFirst(TeacherNotesTable::instance(), "SELECT * FROM teacher_notes");
  // The ASSERT form leaves the test when no row came back, so the lines below never dereference an
  // empty optional. The same guard stands before each of the other rows whose fields are read.
  ASSERT_TRUE(note);
  EXPECT_TRUE(uuid4.match(note->id).hasMatch()) << note->id.toStdString();
  EXPECT_FALSE(note->isPinned);
  EXPECT_EQ(note->title, std::nullopt);

  const auto member = db->selectFirst(GroupMembersTable::instance(), "SELECT * FROM group_members");
  // The id is optional in this row type, unlike the ids of the notes and exams, so it is checked
  // as well before the pattern is matched against it.
  ASSERT_TRUE(member && member->id);
  EXPECT_TRUE(uuid4.match(*member->id).hasMatch());
  EXPECT_GE(member->joinedAt.toSecsSinceEpoch(), before);
  EXPECT_EQ(member->leftAt, std::nullopt);
  EXPECT_FALSE(member->isSynced);

  const auto transfer = db->selectFirst(StudentGroupTransfersTable::instance(), "SELECT * FROM student_group_transfers");
  ASSERT_TRUE(transfer);
  // The transfer date must survive writing and reading as the same moment, 10 March 2025 at 16:00,
  // and not only as the same day.
  EXPECT_EQ(transfer->membershipTransferDate, kMonday);
  EXPECT_EQ(transfer->reallocatedAmount, 0);
  EXPECT_EQ(transfer->currency, u"EGP"_s);
  // The two default times must be equal, not just close, so a new row does not look as if it had
  // been changed after it was made.
  EXPECT_EQ(transfer->updatedAt, transfer->createdAt);

  const auto link = db->selectFirst(ParentPortalLinksTable::instance(), "SELECT * FROM parent_portal_links");
  ASSERT_TRUE(link);
  EXPECT_TRUE(link->isActive);
  EXPECT_FALSE(link->isSynced);

  const auto attendance = db->selectFirst(GroupSessionAttendanceTable::instance(), "SELECT * FROM group_session_attendance");
  ASSERT_TRUE(attendance);
  EXPECT_EQ(attendance->status, u"attended"_s);
  EXPECT_EQ(attendance->paymentStatus, u"pending"_s);
  // An unset homework flag reads back as no value and not as false, which keeps an unrecorded
  // answer apart from a negative one.
  EXPECT_EQ(attendance->isHomeworkDone, std::nullopt);

  EXPECT_TRUE(db->selectFirst(GroupSessionRosterTable::instance(), "SELECT * FROM group_session_roster"));
  const auto followUp = db->selectFirst(DailyFollowUpsTable::instance(), "SELECT * FROM daily_follow_ups");
  ASSERT_TRUE(followUp);
  EXPECT_EQ(followUp->memorization, std::nullopt);
  EXPECT_FALSE(followUp->isDeleted);
  const auto fieldValue = db->selectFirst(FollowUpFieldValuesTable::instance(), "SELECT * FROM follow_up_field_values");
  ASSERT_TRUE(fieldValue);
  EXPECT_EQ(fieldValue->value, std::nullopt);

  const auto exam = db->selectFirst(ExamsTable::instance(), "SELECT * FROM exams");
  ASSERT_TRUE(exam);
  EXPECT_TRUE(uuid4.match(exam->id).hasMatch());
  EXPECT_GE(exam->date.toSecsSinceEpoch(), before);
  EXPECT_EQ(exam->groupId, std::nullopt);
  EXPECT_EQ(exam->studentId, std::nullopt);
  EXPECT_EQ(exam->sessionId, std::nullopt);
  EXPECT_FALSE(exam->isSynced);
  const auto score = db->selectFirst(ExamScoresTable::instance(), "SELECT * FROM exam_scores");
  ASSERT_TRUE(score);
  EXPECT_EQ(score->score, std::nullopt);
  EXPECT_FALSE(score->isAbsent);

  // This row comes from the setup, which gave none of the three flags checked below. The id is
  // named in the query so that the result does not depend on other definitions in the table.
  const auto field = db->selectFirst(FollowUpFieldDefinitionsTable::instance(),
                                     "SELECT * FROM follow_up_field_definitions WHERE id = 'f1'");
  ASSERT_TRUE(field);
  EXPECT_TRUE(field->enabled);
  EXPECT_TRUE(field->includeInReport);
  EXPECT_FALSE(field->isArchived);
}

// Spells out the default values, so a change to one of them in the table definition shows up here.
// The group and the lesson are the setup's rows, read only for columns the setup left alone.
TEST_F(TeachingTablesTest, StudentWithOnlyTeacherAndNameTakesEveryDefault) {
  const qint64 before = QDateTime::currentSecsSinceEpoch();
  db->insert(StudentsTable::instance(), StudentsCompanion::insert(u"t1"_s, u"Omar"_s));
  const auto s = db->selectFirst(StudentsTable::instance(), "SELECT * FROM students WHERE name = 'Omar'");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->id.size(), 36);
  EXPECT_EQ(s->enrollmentType, u"individual"_s);
  EXPECT_EQ(s->sessionPrice, 0);
  EXPECT_EQ(s->sessionDuration, 60);
  EXPECT_EQ(s->currency, u"EGP"_s);
  EXPECT_EQ(s->educationType, u"online"_s);
  EXPECT_EQ(s->status, u"active"_s);
  EXPECT_EQ(s->paymentType, u"per_session"_s);
  EXPECT_TRUE(s->autoRenewSessionCycle);
  EXPECT_EQ(s->billingAdjustment, u"standard"_s);
  EXPECT_EQ(s->discountValue, 0);
  EXPECT_FALSE(s->isDeleted);
  EXPECT_FALSE(s->isSynced);
  EXPECT_GE(s->createdAt.toSecsSinceEpoch(), before);
  EXPECT_EQ(s->updatedAt, s->createdAt);
  EXPECT_EQ(s->groupId, std::nullopt);

  const auto g = db->selectFirst(StudentGroupsTable::instance(), "SELECT * FROM student_groups WHERE id = 'g1'");
  ASSERT_TRUE(g);
  EXPECT_EQ(g->groupType, u"center"_s);
  EXPECT_EQ(g->pricingMode, u"per_student"_s);
  EXPECT_EQ(g->firstMonthBillingMode, u"full_month"_s);
  EXPECT_TRUE(g->isActive);
  EXPECT_TRUE(g->autoRenewSessionCycle);
  EXPECT_EQ(g->maxCapacity, std::nullopt);

  const auto lesson = db->selectFirst(SessionsTable::instance(), "SELECT * FROM sessions WHERE id = 'x1'");
  ASSERT_TRUE(lesson);
  EXPECT_EQ(lesson->status, u"scheduled"_s);
  EXPECT_EQ(lesson->currency, u"EGP"_s);
  EXPECT_EQ(lesson->sessionType, u"regular"_s);
  // The recurring flag stays false although this lesson is linked to slot r1: setting the link
  // does not set the flag. The five flags share one check, so a failure does not say which of them
  // was true.
  EXPECT_FALSE(lesson->isRecurring || lesson->isMakeup || lesson->isDeleted || lesson->pausedByCycleRound ||
               lesson->isSynced);
  // A lesson leaves its duration and price empty, while the student above starts with 60 and 0.
  // Code that reads a lesson has to handle the missing values.
  EXPECT_EQ(lesson->durationMinutes, std::nullopt);
  EXPECT_EQ(lesson->sessionPrice, std::nullopt);
}

// The name bound of students and groups, both on insert and on update.
TEST_F(TeachingTablesTest, StudentAndGroupNamesMustBeTwoToHundredCharacters) {
  struct Case {
    int length;
    bool accepted;
  };
  // The lengths sit on both sides of each bound: 1 and 101 must fail, 2 and 100 must pass.
  for (const Case k : {Case{1, false}, Case{2, true}, Case{100, true}, Case{101, false}}) {
    SCOPED_TRACE(k.length);
    // The letter takes two bytes in UTF-8 but is one QString character, so the test tells
    // characters from bytes. Counted in bytes, the single letter would measure 2 and pass, and the
    // 100 letters would measure 200 and be refused.
    const QString name(k.length, u'ع');
    // Runs the write once under the expectation that fits the case. A refusal has to arrive as
    // InvalidDataException; some other exception type fails the check too.
    auto write = [&](auto&& body) {
      if (k.accepted) {
        EXPECT_NO_THROW(body());
      } else {
        EXPECT_THROW(body(), InvalidDataException);
      }
    };
    // The id is left to its default, so the names that are accepted pile up as separate rows and
    // do not collide on the key.
    write([&] { db->insert(StudentsTable::instance(), StudentsCompanion::insert(u"t1"_s, name)); });
    write([&] { db->insert(StudentGroupsTable::instance(), StudentGroupsCompanion::insert(u"t1"_s, name)); });
    // Only the name is set in this companion. The row keeps its other columns, at least its id,
    // since the last check of the test still finds it as s1.
    StudentsCompanion renameStudent;
    renameStudent.name = name;
    write([&] { db->update(StudentsTable::instance(), renameStudent, "id = ?", {u"s1"_s}); });
    StudentGroupsCompanion renameGroup;
    renameGroup.name = name;
    write([&] { db->update(StudentGroupsTable::instance(), renameGroup, "id = ?", {u"g1"_s}); });
  }
  // The updates ran with 1, 2, 100 and 101 letters. Ending on 100 shows that the last accepted
  // name was written and that the refused one of 101 left the row untouched.
  EXPECT_EQ(value(u"SELECT name FROM students WHERE id = 's1'"_s).toText(), QString(100, u'ع'));
}

TEST_F(TeachingTablesTest, UniqueKeysRefuseASecondRow) {
  // The first statement prepares the table and must go through; the second is the one being
  // judged.
  struct Case {
    const char* what;
    QString first;
    QString second;
    int code;  // 0: the second row is allowed
  };
  // Each pair differs in as much as it can outside the key under test. The roster row with the
  // repeated id uses lesson x2, so only the primary key can refuse it, and the second transfer
  // runs from g2 to g1, so only the operation id repeats. For memberships the join time is part of
  // the key: 100 twice is refused, 100 and 101 are both kept.
  const Case cases[] = {
      {"attendance pair under a new id",
       u"INSERT INTO group_session_attendance (id, session_id, student_id) VALUES ('a1', 'x1', 's1')"_s,
       u"INSERT INTO group_session_attendance (id, session_id, student_id) VALUES ('a2', 'x1', 's1')"_s, kUnique},
      {"roster pair under a new id",
       u"INSERT INTO group_session_roster (id, session_id, student_id) VALUES ('ro1', 'x1', 's1')"_s,
       u"INSERT INTO group_session_roster (id, session_id, student_id) VALUES ('ro2', 'x1', 's1')"_s, kUnique},
      {"roster row under the same id",
       u"INSERT INTO group_session_roster (id, session_id, student_id) VALUES ('ro1', 'x1', 's1')"_s,
       u"INSERT INTO group_session_roster (id, session_id, student_id) VALUES ('ro1', 'x2', 's1')"_s, kPrimaryKey},
      {"follow-up pair, even over a deleted row",
       u"INSERT INTO daily_follow_ups (id, session_id, student_id, is_deleted) VALUES ('d1', 'x1', 's1', 1)"_s,
       u"INSERT INTO daily_follow_ups (id, session_id, student_id) VALUES ('d2', 'x1', 's1')"_s, kUnique},
      {"field value triple",
       u"INSERT INTO follow_up_field_values (id, field_id, session_id, student_id) VALUES ('v1', 'f1', 'x1', 's1')"_s,
       u"INSERT INTO follow_up_field_values (id, field_id, session_id, student_id) VALUES ('v2', 'f1', 'x1', 's1')"_s,
       kUnique},
      {"field value of another lesson",
       u"INSERT INTO follow_up_field_values (id, field_id, session_id, student_id) VALUES ('v1', 'f1', 'x1', 's1')"_s,
       u"INSERT INTO follow_up_field_values (id, field_id, session_id, student_id) VALUES ('v2', 'f1', 'x2', 's1')"_s,
       0},
      {"membership with the same join moment",
       u"INSERT INTO group_members (group_id, student_id, joined_at, id) VALUES ('g1', 's1', 100, 'm1')"_s,
       u"INSERT INTO group_members (group_id, student_id, joined_at, id) VALUES ('g1', 's1', 100, 'm2')"_s, kUnique},
      {"membership one second later",
       u"INSERT INTO group_members (group_id, student_id, joined_at, left_at, id) VALUES ('g1', 's1', 100, 100, 'm1')"_s,
       u"INSERT INTO group_members (group_id, student_id, joined_at, id) VALUES ('g1', 's1', 101, 'm2')"_s, 0},
      {"transfer operation id",
       u"INSERT INTO student_group_transfers (id, operation_id, student_id, from_group_id, to_group_id, "
       u"from_group_name_snapshot, to_group_name_snapshot, membership_transfer_date, financial_effective_date, "
       u"financial_mode) VALUES ('tr1', 'op', 's1', 'g1', 'g2', 'A', 'B', 0, 0, 'move_current_period')"_s,
       u"INSERT INTO student_group_transfers (id, operation_id, student_id, from_group_id, to_group_id, "
       u"from_group_name_snapshot, to_group_name_snapshot, membership_transfer_date, financial_effective_date, "
       u"financial_mode) VALUES ('tr2', 'op', 's1', 'g2', 'g1', 'B', 'A', 0, 0, 'move_current_period')"_s,
       kUnique},
      {"portal token",
       u"INSERT INTO parent_portal_links (id, student_id, token, permissions) VALUES ('p1', 's1', 'tok', '[]')"_s,
       u"INSERT INTO parent_portal_links (id, student_id, token, permissions) VALUES ('p2', 's1', 'tok', '[]')"_s,
       kUnique},
      {"two scores of one exam and student (no unique pair)",
       u"INSERT INTO exams (id, name, max_score) VALUES ('e1', 'Quiz', 10)"_s,
       u"INSERT INTO exam_scores (id, exam_id, student_id) VALUES ('sc1', 'e1', 's1'), ('sc2', 'e1', 's1')"_s, 0},
      {"two definitions with one key",
       u"INSERT INTO follow_up_field_definitions (id, key, source, value_type, name, is_built_in, sort_order) "
       u"VALUES ('k1', 'attendance', 'canonicalAttendance', 'select', 'A', 1, 0)"_s,
       u"INSERT INTO follow_up_field_definitions (id, key, source, value_type, name, is_built_in, sort_order) "
       u"VALUES ('k2', 'attendance', 'canonicalAttendance', 'select', 'A', 1, 0)"_s,
       0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // If the first statement failed, the result of the second would prove nothing, so the test
    // stops here.
    ASSERT_EQ(refusal(k.first), 0);
    EXPECT_EQ(refusal(k.second), k.code);
    // The cases reuse the same ids and the same pair of x1 and s1, so leftovers would make a later
    // first statement fail. Scores go before the exams they point to. Definition f1 stays because
    // the field value cases need it as a parent.
    for (const char* clear : {"DELETE FROM group_session_attendance", "DELETE FROM group_session_roster",
                              "DELETE FROM daily_follow_ups", "DELETE FROM follow_up_field_values",
                              "DELETE FROM group_members", "DELETE FROM student_group_transfers",
                              "DELETE FROM parent_portal_links", "DELETE FROM exam_scores", "DELETE FROM exams",
                              "DELETE FROM follow_up_field_definitions WHERE id <> 'f1'"}) {
      db->execute(clear);
    }
  }
}

TEST_F(TeachingTablesTest, ChecksAndNotNullRefuseBadValues) {
  struct Case {
    const char* what;
    QString sql;
    int code;
  };
  // One case is meant to go through, the homework flag of NULL, and its row 'a' is read again
  // below. The case before it can use the same id because a refused insert leaves nothing behind.
  // The definition without a built-in flag is refused as NULL, so that column has no default to
  // fall back on.
  const Case cases[] = {
      {"lesson flag of 2", u"UPDATE sessions SET paused_by_cycle_round = 2 WHERE id = 'x1'"_s, kCheck},
      {"lesson without status", u"UPDATE sessions SET status = NULL WHERE id = 'x1'"_s, kNotNull},
      {"group inactive flag of -1", u"UPDATE student_groups SET is_active = -1 WHERE id = 'g1'"_s, kCheck},
      {"homework flag of 2",
       u"INSERT INTO group_session_attendance (id, session_id, student_id, is_homework_done) VALUES ('a', 'x1', 's1', 2)"_s,
       kCheck},
      {"homework flag not recorded",
       u"INSERT INTO group_session_attendance (id, session_id, student_id, is_homework_done) VALUES ('a', 'x1', 's1', NULL)"_s,
       0},
      {"portal link without token",
       u"INSERT INTO parent_portal_links (id, student_id, token, permissions) VALUES ('p', 's1', NULL, '[]')"_s,
       kNotNull},
      {"follow-up field without built-in flag",
       u"INSERT INTO follow_up_field_definitions (id, key, source, value_type, name, sort_order) "
       u"VALUES ('k', 'note', 'followUpColumn', 'text', 'N', 1)"_s,
       kNotNull},
      {"score of a missing exam", u"INSERT INTO exam_scores (id, exam_id, student_id) VALUES ('sc', 'nope', 's1')"_s,
       kForeignKey},
      {"lesson of a missing teacher", u"INSERT INTO sessions (id, teacher_id, scheduled_at) VALUES ('y', 'nope', 0)"_s,
       kForeignKey},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(refusal(k.sql), k.code);
  }
  // The nullable flag keeps NULL apart from false.
  db->execute("INSERT INTO group_session_attendance (id, session_id, student_id, is_homework_done) "
              "VALUES ('b', 'x2', 's1', 0)");
  // The order by id puts 'a' with NULL first and 'b' with 0 second, which the two index checks
  // rely on.
  const auto rows = db->select(GroupSessionAttendanceTable::instance(),
                               "SELECT * FROM group_session_attendance ORDER BY id");
  // Stops before the indexing if a row is missing, or if a case that should have been refused left
  // an extra one.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].isHomeworkDone, std::nullopt);
  EXPECT_EQ(rows[1].isHomeworkDone, std::optional<bool>(false));
}

TEST_F(TeachingTablesTest, DeletingALessonTakesItsChildRowsAndUnlinksTheRest) {
  db->execute("INSERT INTO group_session_attendance (id, session_id, student_id) VALUES ('a', 'x1', 's1')");
  db->execute("INSERT INTO group_session_roster (id, session_id, student_id) VALUES ('ro', 'x1', 's1')");
  db->execute("INSERT INTO daily_follow_ups (id, session_id, student_id) VALUES ('d', 'x1', 's1')");
  db->execute("INSERT INTO follow_up_field_values (id, field_id, session_id, student_id) VALUES ('v', 'f1', 'x1', 's1')");
  // The exam hangs on both the group and the lesson, so deleting the lesson shows what the lesson
  // link does while the group stays in place.
  db->execute("INSERT INTO exams (id, group_id, session_id, name, max_score) VALUES ('e', 'g1', 'x1', 'Quiz', 10)");
  db->execute("INSERT INTO exam_scores (id, exam_id, student_id, score) VALUES ('sc', 'e', 's1', 7.5)");

  // Run directly and not through the refusal helper, so a constraint that blocked the delete would
  // throw and fail the test.
  db->execute("DELETE FROM sessions WHERE id = 'x1'");
  for (const char* table : {"group_session_attendance", "group_session_roster", "daily_follow_ups",
                            "follow_up_field_values"}) {
    EXPECT_EQ(count(u"SELECT count(*) FROM "_s + QLatin1StringView(table)), 0) << table;
  }
  // The exam and the make-up outlive the lesson, and each has just its link set to NULL.
  EXPECT_TRUE(value(u"SELECT session_id FROM exams WHERE id = 'e'"_s).isNull());
  EXPECT_TRUE(value(u"SELECT origin_session_id FROM sessions WHERE id = 'x2'"_s).isNull());
  // The score depends on the exam and not on the lesson, so it survives along with the exam,
  // fraction included.
  const auto score = db->selectFirst(ExamScoresTable::instance(), "SELECT * FROM exam_scores");
  ASSERT_TRUE(score);
  EXPECT_EQ(score->score, std::optional<double>(7.5));

  // A weekly slot takes its exceptions with it and leaves its lessons.
  db->execute("INSERT INTO schedule_exceptions (id, recurring_schedule_id, exception_date) VALUES "
              "('ex', 'r1', '2025-03-17')");
  // The lesson that held the slot is gone by now, so x2 is linked to it first. Without this step
  // the NULL check at the end would pass without proving anything.
  db->execute("UPDATE sessions SET recurring_schedule_id = 'r1' WHERE id = 'x2'");
  db->execute("DELETE FROM recurring_schedules WHERE id = 'r1'");
  EXPECT_EQ(count(u"SELECT count(*) FROM schedule_exceptions"_s), 0);
  EXPECT_TRUE(value(u"SELECT recurring_schedule_id FROM sessions WHERE id = 'x2'"_s).isNull());
}

TEST_F(TeachingTablesTest, TransfersKeepTheirStudentAndGroupsFromBeingDeleted) {
  // The membership and the exam would go with the group if nothing blocked the delete, so their
  // counts show whether a refused delete had any effect.
  db->execute("INSERT INTO group_members (group_id, student_id, id) VALUES ('g1', 's1', 'm1')");
  db->execute("INSERT INTO exams (id, group_id, name, max_score) VALUES ('e', 'g1', 'Quiz', 10)");
  db->insert(StudentGroupTransfersTable::instance(),
             StudentGroupTransfersCompanion::insert(u"op-1"_s, u"s1"_s, u"g1"_s, u"g2"_s, u"Group g1"_s, u"Group g2"_s,
                                                    kMonday, kMonday, u"move_current_period"_s));
  // The three deletes test the three links of a transfer one by one: the group left, the group
  // joined and the student. Nothing else names g2, so its refusal can come only from the joined
  // side.
  EXPECT_EQ(refusal(u"DELETE FROM student_groups WHERE id = 'g1'"_s), kRestrict);
  EXPECT_EQ(refusal(u"DELETE FROM student_groups WHERE id = 'g2'"_s), kRestrict);
  EXPECT_EQ(refusal(u"DELETE FROM students WHERE id = 's1'"_s), kRestrict);
  // A refused statement is undone as a whole, so the rows that would have been carried along are
  // still there.
  EXPECT_EQ(count(u"SELECT count(*) FROM group_members"_s), 1);
  EXPECT_EQ(count(u"SELECT count(*) FROM exams"_s), 1);

  // Without the transfer the group goes, with its memberships and exams;
  // its lessons, slots and students only lose the link.
  db->execute("DELETE FROM student_group_transfers");
  db->execute("DELETE FROM student_groups WHERE id = 'g1'");
  EXPECT_EQ(count(u"SELECT count(*) FROM group_members"_s), 0);
  EXPECT_EQ(count(u"SELECT count(*) FROM exams"_s), 0);
  // Both lessons of the setup, x1 and its make-up x2, were in g1, hence 2.
  EXPECT_EQ(count(u"SELECT count(*) FROM sessions WHERE group_id IS NULL"_s), 2);
  EXPECT_TRUE(value(u"SELECT group_id FROM recurring_schedules WHERE id = 'r1'"_s).isNull());
  EXPECT_TRUE(value(u"SELECT group_id FROM students WHERE id = 's1'"_s).isNull());
}

TEST_F(TeachingTablesTest, SubjectsAreUnlinkedFromStudentsAndGroupsButHeldByLessons) {
  // The setup gives lessons no subject, so one is linked here; otherwise nothing would hold the
  // subject back.
  db->execute("UPDATE sessions SET subject_id = 'sub1' WHERE id = 'x1'");
  // The expected code is the plain foreign key one, 787, and not the 1811 of the transfer test:
  // this link blocks the delete without being a RESTRICT.
  EXPECT_EQ(refusal(u"DELETE FROM subjects WHERE id = 'sub1'"_s), kForeignKey);
  db->execute("UPDATE sessions SET subject_id = NULL");
  db->execute("DELETE FROM subjects WHERE id = 'sub1'");
  // The setup's only student and both of its groups carried the subject, so the counts are 1 and 2
  // and no row was deleted along with it.
  EXPECT_EQ(count(u"SELECT count(*) FROM students WHERE subject_id IS NULL"_s), 1);
  EXPECT_EQ(count(u"SELECT count(*) FROM student_groups WHERE subject_id IS NULL"_s), 2);
}

// No transfer is written here, because one would block the delete of the student.
TEST_F(TeachingTablesTest, DeletingAStudentTakesItsOwnRows) {
  db->execute("INSERT INTO group_members (group_id, student_id, id) VALUES ('g1', 's1', 'm1')");
  db->execute("INSERT INTO student_notes (id, student_id, type, content) VALUES ('n', 's1', 'general', 'x')");
  db->execute("INSERT INTO parent_portal_links (id, student_id, token, permissions) VALUES ('p', 's1', 'tok', '[]')");
  db->execute("INSERT INTO group_session_attendance (id, session_id, student_id) VALUES ('a', 'x1', 's1')");
  // This exam names the student and no group or lesson, so it can only go through the student
  // link.
  db->execute("INSERT INTO exams (id, student_id, name, max_score) VALUES ('e', 's1', 'Quiz', 10)");
  // The lessons of the setup name a group but no student, so a third one is needed to show that a
  // lesson outlives its student and only loses the link.
  db->execute("INSERT INTO sessions (id, teacher_id, student_id, scheduled_at) VALUES ('x3', 't1', 's1', 0)");
  db->execute("DELETE FROM students WHERE id = 's1'");
  for (const char* table : {"group_members", "student_notes", "parent_portal_links", "group_session_attendance",
                            "exams"}) {
    EXPECT_EQ(count(u"SELECT count(*) FROM "_s + QLatin1StringView(table)), 0) << table;
  }
  EXPECT_TRUE(value(u"SELECT student_id FROM sessions WHERE id = 'x3'"_s).isNull());
}

}  // namespace
}  // namespace quorvi
