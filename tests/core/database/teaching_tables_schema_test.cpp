// The declarations of the teaching and lesson tables: the CREATE statement of
// each table against one hand-written column list, the columns an insert
// must give, and the typed insert constructors against those columns.
#include "core/database/database_connection.h"
#include "core/database/migration/migrator.h"
#include "core/database/tables/attendance_tables.h"
#include "core/database/tables/daily_followup_tables.h"
#include "core/database/tables/exam_tables.h"
#include "core/database/tables/follow_up_field_tables.h"
#include "core/database/tables/note_tables.h"
#include "core/database/tables/scheduling_tables.h"
#include "core/database/tables/student_tables.h"
#include "core/database/tables/subject_tables.h"
#include "core/database/tables/table_registry.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// SQLite takes an expression as a default only inside its own parentheses, and strftime returns
// text, so the cast makes the stored value an integer count of seconds since 1970: an insert at
// 1970-01-02 00:00:00 stores 86400. The default is worked out at each insert that leaves the
// column out. It does nothing on an update, so a row's updated_at moves only when a statement sets
// it. The text is compared character for character with the generated SQL, spaces included.
const QString kNowDefault = u"DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))"_s;
// A table clause, so it belongs after the last column. SQLite lets a TEXT primary key hold NULL
// unless the column forbids it, which is why the id columns that go with this clause also say NOT
// NULL.
const QString kKey = uR"(PRIMARY KEY ("id"))"_s;

// Builds the definition of a yes/no column, which SQLite stores as an integer held to 0 or 1 by
// the CHECK. flag("is_deleted", 0) gives "is_deleted" INTEGER NOT NULL DEFAULT 0 CHECK
// ("is_deleted" IN (0, 1)). It fits only columns that are both NOT NULL and defaulted.
// is_homework_done, which may be NULL, and is_built_in, which has no default, are therefore
// written out by hand below.
QString flag(const char* name, int byDefault) {
  // The first arg call fills both %1 places with the name, since arg replaces every occurrence of
  // the lowest marker. The second call then finds only %2 left, so the order of the two calls
  // matters.
  return uR"("%1" INTEGER NOT NULL DEFAULT %2 CHECK ("%1" IN (0, 1)))"_s.arg(QLatin1StringView(name)).arg(byDefault);
}
// The space before the closing parenthesis of the literal is part of the SQL: it separates NULL
// from the DEFAULT that is appended. A column built this way can be left out of an insert. Time
// columns without the default, such as scheduled_at or deleted_at, are spelled out instead.
QString stamp(const char* name) { return uR"("%1" INTEGER NOT NULL )"_s.arg(QLatin1StringView(name)) + kNowDefault; }

// The expected side of the tests for one table. The definitions are kept as plain text and not
// derived from the table object, because a list built from the same source would agree with any
// mistake in it.
struct TableDeclaration {
  // Not owned. The registry test looks this address up in allTables(), so it has to be the very
  // object that is registered there, not an equal copy.
  const TableInfo* table;
  QStringList definitions;  // columns in order, then the table clauses
  // These are the names of the C++ row fields, such as teacherId, not the SQL names such as
  // teacher_id. They are compared as a list, so they stand in column order.
  QStringList required;     // row fields an insert must give
};

// GoogleTest finds this function through the namespace of its argument, so it must stay in the
// same namespace as TableDeclaration. With it, a failing case prints the table name and not a dump
// of the struct's bytes.
void PrintTo(const TableDeclaration& d, std::ostream* os) { *os << d.table->sqlName().toStdString(); }

// A field is listed as required when its column is NOT NULL and has no default, with one
// exception: id meets both conditions in most tables and is still left out, so an insert is
// expected to work without the caller giving one. In the subjects entry, color has a default and
// default_price may be NULL, which leaves teacherId and name. When a column is added, its
// definition goes at the same position as in the table's own column list, and its field joins the
// second list only if the insert must give it.
std::vector<TableDeclaration> teachingDeclarations() {
  // Some differences between the entries are easy to smooth over by accident. group_members has no
  // primary key and a nullable id; its UNIQUE clause includes joined_at, so the same student and
  // group may appear with joined_at 1000 and again with 2000, but not twice with 1000. The
  // teacher_id of recurring_schedules and sessions has no ON DELETE action, while other tables
  // cascade from it. The UNIQUE clauses on session and student do not look at is_deleted, so a row
  // marked as deleted still occupies its pair.
  return {
      {&SubjectsTable::instance(),
       {uR"("id" TEXT NOT NULL)"_s, uR"("teacher_id" TEXT NOT NULL REFERENCES teachers (id) ON DELETE CASCADE)"_s,
        uR"("name" TEXT NOT NULL)"_s, uR"("color" TEXT NOT NULL DEFAULT '#5C6BC0')"_s,
        uR"("default_price" INTEGER)"_s, uR"("default_duration" INTEGER)"_s, flag("is_deleted", 0),
        uR"("deleted_at" INTEGER)"_s, stamp("updated_at"), flag("is_synced", 0), kKey},
       {u"teacherId"_s, u"name"_s}},
      {&TeacherNotesTable::instance(),
       {uR"("id" TEXT NOT NULL)"_s, uR"("teacher_id" TEXT NOT NULL REFERENCES teachers (id) ON DELETE CASCADE)"_s,
        uR"("title" TEXT)"_s, uR"("content" TEXT NOT NULL)"_s, uR"("color" TEXT)"_s, flag("is_pinned", 0),
        stamp("created_at"), stamp("updated_at"), flag("is_deleted", 0), uR"("deleted_at" INTEGER)"_s,
        flag("is_synced", 0), kKey},
       {u"teacherId"_s, u"content"_s}},
      {&StudentGroupsTable::instance(),
       {uR"("id" TEXT NOT NULL)"_s,
        uR"("teacher_id" TEXT NOT NULL REFERENCES teachers (id) ON DELETE CASCADE)"_s,
        uR"("name" TEXT NOT NULL)"_s,
        uR"("subject_id" TEXT REFERENCES subjects (id) ON DELETE SET NULL)"_s,
        uR"("grade" TEXT)"_s,
        uR"("max_capacity" INTEGER)"_s,
        uR"("color" TEXT)"_s,
        uR"("icon" TEXT)"_s,
        uR"("group_type" TEXT NOT NULL DEFAULT 'center')"_s,
        uR"("pricing_mode" TEXT NOT NULL DEFAULT 'per_student')"_s,
        uR"("payment_type" TEXT NOT NULL DEFAULT 'per_session')"_s,
        uR"("session_price" INTEGER NOT NULL DEFAULT 0)"_s,
        uR"("currency" TEXT NOT NULL DEFAULT 'EGP')"_s,
        uR"("first_month_billing_mode" TEXT NOT NULL DEFAULT 'full_month')"_s,
        uR"("custom_first_month_amount" INTEGER)"_s,
        uR"("sessions_per_billing_cycle" INTEGER)"_s,
        uR"("session_cycle_collection_timing" TEXT)"_s,
        uR"("billing_config_effective_at" INTEGER)"_s,
        flag("auto_renew_session_cycle", 1),
        uR"("session_cycle_round_starts_at" INTEGER)"_s,
        flag("is_active", 1),
        uR"("group_start_date" INTEGER)"_s,
        stamp("created_at"),
        stamp("updated_at"),
        flag("is_deleted", 0),
        uR"("deleted_at" INTEGER)"_s,
        flag("is_synced", 0),
        uR"("whatsapp_group_link" TEXT)"_s,
        uR"("workspace_id" TEXT)"_s,
        uR"("last_modified_by_user_id" TEXT)"_s,
        kKey},
       {u"teacherId"_s, u"name"_s}},
      {&StudentsTable::instance(),
       {uR"("id" TEXT NOT NULL)"_s,
        uR"("teacher_id" TEXT NOT NULL REFERENCES teachers (id) ON DELETE CASCADE)"_s,
        uR"("code" TEXT)"_s,
        uR"("name" TEXT NOT NULL)"_s,
        uR"("phone" TEXT)"_s,
        uR"("parent_name" TEXT)"_s,
        uR"("parent_phone" TEXT)"_s,
        uR"("grade" TEXT)"_s,
        uR"("subject_id" TEXT REFERENCES subjects (id) ON DELETE SET NULL)"_s,
        uR"("enrollment_type" TEXT NOT NULL DEFAULT 'individual')"_s,
        uR"("group_id" TEXT REFERENCES student_groups (id) ON DELETE SET NULL)"_s,
        uR"("session_price" INTEGER NOT NULL DEFAULT 0)"_s,
        uR"("session_duration" INTEGER NOT NULL DEFAULT 60)"_s,
        uR"("currency" TEXT NOT NULL DEFAULT 'EGP')"_s,
        uR"("education_type" TEXT NOT NULL DEFAULT 'online')"_s,
        uR"("platform" TEXT)"_s,
        uR"("address" TEXT)"_s,
        uR"("avatar_path" TEXT)"_s,
        uR"("status" TEXT NOT NULL DEFAULT 'active')"_s,
        uR"("payment_type" TEXT NOT NULL DEFAULT 'per_session')"_s,
        uR"("sessions_per_billing_cycle" INTEGER)"_s,
        uR"("session_cycle_collection_timing" TEXT)"_s,
        uR"("billing_config_effective_at" INTEGER)"_s,
        flag("auto_renew_session_cycle", 1),
        uR"("session_cycle_round_starts_at" INTEGER)"_s,
        uR"("notes" TEXT)"_s,
        uR"("start_date" INTEGER)"_s,
        stamp("created_at"),
        stamp("updated_at"),
        flag("is_deleted", 0),
        uR"("deleted_at" INTEGER)"_s,
        flag("is_synced", 0),
        uR"("workspace_id" TEXT)"_s,
        uR"("last_modified_by_user_id" TEXT)"_s,
        uR"("billing_adjustment" TEXT NOT NULL DEFAULT 'standard')"_s,
        uR"("discount_type" TEXT)"_s,
        uR"("discount_value" INTEGER NOT NULL DEFAULT 0)"_s,
        uR"("billing_adjustment_reason" TEXT)"_s,
        kKey},
       {u"teacherId"_s, u"name"_s}},
      {&GroupMembersTable::instance(),
       {uR"("group_id" TEXT NOT NULL REFERENCES student_groups (id) ON DELETE CASCADE)"_s,
        uR"("student_id" TEXT NOT NULL REFERENCES students (id) ON DELETE CASCADE)"_s, stamp("joined_at"),
        uR"("left_at" INTEGER)"_s, flag("is_synced", 0), uR"("id" TEXT)"_s,
        uR"(UNIQUE ("group_id", "student_id", "joined_at"))"_s},
       {u"groupId"_s, u"studentId"_s}},
      {&StudentGroupTransfersTable::instance(),
       {uR"("id" TEXT NOT NULL)"_s,
        uR"("operation_id" TEXT NOT NULL UNIQUE)"_s,
        uR"("student_id" TEXT NOT NULL REFERENCES students (id) ON DELETE RESTRICT)"_s,
        uR"("from_group_id" TEXT NOT NULL REFERENCES student_groups (id) ON DELETE RESTRICT)"_s,
        uR"("to_group_id" TEXT NOT NULL REFERENCES student_groups (id) ON DELETE RESTRICT)"_s,
        uR"("from_group_name_snapshot" TEXT NOT NULL)"_s,
        uR"("to_group_name_snapshot" TEXT NOT NULL)"_s,
        uR"("membership_transfer_date" INTEGER NOT NULL)"_s,
        uR"("financial_effective_date" INTEGER NOT NULL)"_s,
        uR"("financial_mode" TEXT NOT NULL)"_s,
        uR"("reallocated_amount" INTEGER NOT NULL DEFAULT 0)"_s,
        uR"("resulting_credit" INTEGER NOT NULL DEFAULT 0)"_s,
        uR"("currency" TEXT NOT NULL DEFAULT 'EGP')"_s,
        stamp("created_at"),
        stamp("updated_at"),
        uR"("workspace_id" TEXT)"_s,
        uR"("last_modified_by_user_id" TEXT)"_s,
        kKey},
       {u"operationId"_s, u"studentId"_s, u"fromGroupId"_s, u"toGroupId"_s, u"fromGroupNameSnapshot"_s,
        u"toGroupNameSnapshot"_s, u"membershipTransferDate"_s, u"financialEffectiveDate"_s, u"financialMode"_s}},
      {&StudentNotesTable::instance(),
       {uR"("id" TEXT NOT NULL)"_s, uR"("student_id" TEXT NOT NULL REFERENCES students (id) ON DELETE CASCADE)"_s,
        uR"("type" TEXT NOT NULL)"_s, uR"("content" TEXT NOT NULL)"_s, stamp("created_at"), stamp("updated_at"),
        flag("is_deleted", 0), uR"("deleted_at" INTEGER)"_s, flag("is_synced", 0), kKey},
       {u"studentId"_s, u"type"_s, u"content"_s}},
      {&ParentPortalLinksTable::instance(),
       {uR"("id" TEXT NOT NULL)"_s, uR"("student_id" TEXT NOT NULL REFERENCES students (id) ON DELETE CASCADE)"_s,
        uR"("token" TEXT NOT NULL UNIQUE)"_s, uR"("permissions" TEXT NOT NULL)"_s, flag("is_active", 1),
        uR"("last_visited_at" INTEGER)"_s, stamp("created_at"), stamp("updated_at"), flag("is_synced", 0), kKey},
       {u"studentId"_s, u"token"_s, u"permissions"_s}},
      {&RecurringSchedulesTable::instance(),
       {uR"("id" TEXT NOT NULL)"_s,
        uR"("teacher_id" TEXT NOT NULL REFERENCES teachers (id))"_s,
        uR"("student_id" TEXT REFERENCES students (id) ON DELETE SET NULL)"_s,
        uR"("group_id" TEXT REFERENCES student_groups (id) ON DELETE SET NULL)"_s,
        uR"("subject_id" TEXT REFERENCES subjects (id))"_s,
        uR"("day_of_week" INTEGER NOT NULL)"_s,
        uR"("start_time" TEXT NOT NULL)"_s,
        uR"("duration_minutes" INTEGER NOT NULL DEFAULT 60)"_s,
        uR"("session_price" INTEGER NOT NULL DEFAULT 0)"_s,
        uR"("currency" TEXT NOT NULL DEFAULT 'EGP')"_s,
        uR"("starts_on" INTEGER NOT NULL)"_s,
        uR"("ends_on" INTEGER)"_s,
        flag("is_active", 1),
        stamp("created_at"),
        stamp("updated_at"),
        flag("is_deleted", 0),
        uR"("deleted_at" INTEGER)"_s,
        flag("is_synced", 0),
        uR"("workspace_id" TEXT)"_s,
        uR"("last_modified_by_user_id" TEXT)"_s,
        kKey},
       {u"teacherId"_s, u"dayOfWeek"_s, u"startTime"_s, u"startsOn"_s}},
      {&ScheduleExceptionsTable::instance(),
       {uR"("id" TEXT NOT NULL)"_s,
        uR"("recurring_schedule_id" TEXT NOT NULL REFERENCES recurring_schedules (id) ON DELETE CASCADE)"_s,
        uR"("exception_date" TEXT NOT NULL)"_s, uR"("reason" TEXT)"_s, stamp("created_at"), stamp("updated_at"),
        flag("is_deleted", 0), uR"("deleted_at" INTEGER)"_s, flag("is_synced", 0), kKey},
       {u"recurringScheduleId"_s, u"exceptionDate"_s}},
      {&SessionsTable::instance(),
       {uR"("id" TEXT NOT NULL)"_s,
        uR"("teacher_id" TEXT NOT NULL REFERENCES teachers (id))"_s,
        uR"("student_id" TEXT REFERENCES students (id) ON DELETE SET NULL)"_s,
        uR"("group_id" TEXT REFERENCES student_groups (id) ON DELETE SET NULL)"_s,
        uR"("recurring_schedule_id" TEXT REFERENCES recurring_schedules (id) ON DELETE SET NULL)"_s,
        uR"("subject_id" TEXT REFERENCES subjects (id))"_s,
        uR"("scheduled_at" INTEGER NOT NULL)"_s,
        uR"("started_at" INTEGER)"_s,
        uR"("ended_at" INTEGER)"_s,
        uR"("duration_minutes" INTEGER)"_s,
        uR"("status" TEXT NOT NULL DEFAULT 'scheduled')"_s,
        uR"("session_price" INTEGER)"_s,
        uR"("currency" TEXT NOT NULL DEFAULT 'EGP')"_s,
        uR"("billing_type" TEXT)"_s,
        uR"("billing_cycle_target_sessions" INTEGER)"_s,
        uR"("performance_score" INTEGER)"_s,
        uR"("homework" TEXT)"_s,
        uR"("notes" TEXT)"_s,
        uR"("recitation_score" INTEGER)"_s,
        uR"("recitation_max_score" INTEGER)"_s,
        flag("is_recurring", 0),
        flag("is_makeup", 0),
        uR"("session_type" TEXT NOT NULL DEFAULT 'regular')"_s,
        uR"("origin_session_id" TEXT REFERENCES sessions (id) ON DELETE SET NULL)"_s,
        stamp("created_at"),
        stamp("updated_at"),
        flag("is_deleted", 0),
        uR"("deleted_at" INTEGER)"_s,
        flag("paused_by_cycle_round", 0),
        flag("is_synced", 0),
        uR"("workspace_id" TEXT)"_s,
        uR"("last_modified_by_user_id" TEXT)"_s,
        kKey},
       {u"teacherId"_s, u"scheduledAt"_s}},
      {&GroupSessionAttendanceTable::instance(),
       {uR"("id" TEXT NOT NULL)"_s,
        uR"("session_id" TEXT NOT NULL REFERENCES sessions (id) ON DELETE CASCADE)"_s,
        uR"("student_id" TEXT NOT NULL REFERENCES students (id) ON DELETE CASCADE)"_s,
        uR"("status" TEXT NOT NULL DEFAULT 'attended')"_s,
        uR"("payment_status" TEXT NOT NULL DEFAULT 'pending')"_s,
        uR"("performance_score" INTEGER)"_s,
        uR"("recitation_score" INTEGER)"_s,
        uR"("recitation_max_score" INTEGER)"_s,
        uR"("notes" TEXT)"_s,
        uR"("is_homework_done" INTEGER CHECK ("is_homework_done" IN (0, 1)))"_s,
        stamp("created_at"),
        flag("is_deleted", 0),
        uR"("deleted_at" INTEGER)"_s,
        kKey,
        uR"(UNIQUE ("session_id", "student_id"))"_s},
       {u"sessionId"_s, u"studentId"_s}},
      {&GroupSessionRosterTable::instance(),
       {uR"("id" TEXT NOT NULL)"_s,
        uR"("session_id" TEXT NOT NULL REFERENCES sessions (id) ON DELETE CASCADE)"_s,
        uR"("student_id" TEXT NOT NULL REFERENCES students (id) ON DELETE CASCADE)"_s, stamp("created_at"), kKey,
        uR"(UNIQUE ("session_id", "student_id"))"_s},
       {u"sessionId"_s, u"studentId"_s}},
      {&DailyFollowUpsTable::instance(),
       {uR"("id" TEXT NOT NULL)"_s,
        uR"("session_id" TEXT NOT NULL REFERENCES sessions (id) ON DELETE CASCADE)"_s,
        uR"("student_id" TEXT NOT NULL REFERENCES students (id) ON DELETE CASCADE)"_s, uR"("memorization" TEXT)"_s,
        uR"("homework" TEXT)"_s, uR"("interaction" TEXT)"_s, uR"("note" TEXT)"_s, stamp("created_at"),
        stamp("updated_at"), flag("is_deleted", 0), uR"("deleted_at" INTEGER)"_s, kKey,
        uR"(UNIQUE ("session_id", "student_id"))"_s},
       {u"sessionId"_s, u"studentId"_s}},
      {&FollowUpFieldDefinitionsTable::instance(),
       {uR"("id" TEXT NOT NULL)"_s, uR"("key" TEXT NOT NULL)"_s, uR"("source" TEXT NOT NULL)"_s,
        uR"("value_type" TEXT NOT NULL)"_s, uR"("name" TEXT NOT NULL)"_s, uR"("options_json" TEXT)"_s,
        uR"("is_built_in" INTEGER NOT NULL CHECK ("is_built_in" IN (0, 1)))"_s, flag("enabled", 1),
        flag("include_in_report", 1), uR"("sort_order" INTEGER NOT NULL)"_s, flag("is_archived", 0),
        stamp("created_at"), stamp("updated_at"), kKey},
       {u"key"_s, u"source"_s, u"valueType"_s, u"name"_s, u"isBuiltIn"_s, u"sortOrder"_s}},
      {&FollowUpFieldValuesTable::instance(),
       {uR"("id" TEXT NOT NULL)"_s,
        uR"("field_id" TEXT NOT NULL REFERENCES follow_up_field_definitions (id) ON DELETE CASCADE)"_s,
        uR"("session_id" TEXT NOT NULL REFERENCES sessions (id) ON DELETE CASCADE)"_s,
        uR"("student_id" TEXT NOT NULL REFERENCES students (id) ON DELETE CASCADE)"_s, uR"("value" TEXT)"_s,
        stamp("created_at"), stamp("updated_at"), flag("is_deleted", 0), uR"("deleted_at" INTEGER)"_s, kKey,
        uR"(UNIQUE ("field_id", "session_id", "student_id"))"_s},
       {u"fieldId"_s, u"sessionId"_s, u"studentId"_s}},
      {&ExamsTable::instance(),
       {uR"("id" TEXT NOT NULL)"_s,
        uR"("group_id" TEXT REFERENCES student_groups (id) ON DELETE CASCADE)"_s,
        uR"("student_id" TEXT REFERENCES students (id) ON DELETE CASCADE)"_s,
        uR"("session_id" TEXT REFERENCES sessions (id) ON DELETE SET NULL)"_s,
        uR"("name" TEXT NOT NULL)"_s,
        stamp("date"),
        uR"("max_score" INTEGER NOT NULL)"_s,
        stamp("created_at"),
        stamp("updated_at"),
        flag("is_deleted", 0),
        uR"("deleted_at" INTEGER)"_s,
        flag("is_synced", 0),
        uR"("workspace_id" TEXT)"_s,
        uR"("last_modified_by_user_id" TEXT)"_s,
        kKey},
       {u"name"_s, u"maxScore"_s}},
      {&ExamScoresTable::instance(),
       {uR"("id" TEXT NOT NULL)"_s,
        uR"("exam_id" TEXT NOT NULL REFERENCES exams (id) ON DELETE CASCADE)"_s,
        uR"("student_id" TEXT NOT NULL REFERENCES students (id) ON DELETE CASCADE)"_s,
        uR"("score" REAL)"_s,
        flag("is_absent", 0),
        uR"("notes" TEXT)"_s,
        stamp("created_at"),
        stamp("updated_at"),
        flag("is_deleted", 0),
        uR"("deleted_at" INTEGER)"_s,
        flag("is_synced", 0),
        uR"("workspace_id" TEXT)"_s,
        uR"("last_modified_by_user_id" TEXT)"_s,
        kKey},
       {u"examId"_s, u"studentId"_s}},
  };
}

// Empty because each case needs nothing but its parameter. Every TEST_P on this fixture runs once
// per entry of teachingDeclarations(), so a new entry there is covered by both tests without
// further code.
class TeachingTableDeclarationTest : public ::testing::TestWithParam<TableDeclaration> {};

// Checks the statement in two stages: first as text against the hand-written list, then by running
// it and asking SQLite what it stored. The first catches a changed default, reference or CHECK,
// the second a column list that differs from the table actually created.
TEST_P(TeachingTableDeclarationTest, CreateStatementMatchesTheDeclarationList) {
  const TableDeclaration& d = GetParam();
  // The definitions are joined with a comma and a space, and table clauses are joined just like
  // columns, so a clause placed before a column would change the text. For definitions A, B and a
  // table t the result is CREATE TABLE IF NOT EXISTS "t" (A, B).
  const QString expected = u"CREATE TABLE IF NOT EXISTS \""_s + d.table->sqlName() + u"\" ("_s +
                           d.definitions.join(u", "_s) + u')';
  EXPECT_EQ(d.table->createTableSql(), expected);

  // SQLite takes the statement, and sees the columns in that order.
  auto db = DatabaseConnection::inMemory();
  // Each case has a new, empty database, so IF NOT EXISTS cannot skip the creation. The tables
  // named in REFERENCES are absent here, which is no obstacle: SQLite does not look for a parent
  // table when it creates the child.
  db->execute(d.table->createTableSql());
  QStringList stored;
  for (const SqlRow& r : db->query(u"SELECT name FROM pragma_table_info('%1') ORDER BY cid"_s.arg(d.table->sqlName())))
    stored << r.at(0).toText();
  // Taken from the table object and not from d.definitions, so this ties the order of the C++
  // columns to the order in the database.
  QStringList declared;
  for (const auto& c : d.table->columns()) declared << c.sqlName;
  EXPECT_EQ(stored, declared);
}

// Fails in both directions: when a field becomes required without being listed, and when a listed
// one gains a default or becomes nullable. Exam scores show the rule: score may be NULL and
// is_absent has a default, so only examId and studentId remain.
TEST_P(TeachingTableDeclarationTest, RequiredOnInsertAreExactlyTheListedFields) {
  const TableDeclaration& d = GetParam();
  QStringList required;
  for (const auto& c : d.table->columns()) {
    if (c.requiredOnInsert()) required << c.fieldName;
  }
  EXPECT_EQ(required, d.required);
}

// The last argument names each case after its table, so a failure reads as .../student_notes and
// not as .../6. GoogleTest accepts only letters, digits and underscores in such a name and
// requires it to be unique, so two entries for one table would stop the test program.
INSTANTIATE_TEST_SUITE_P(TeachingTables, TeachingTableDeclarationTest, ::testing::ValuesIn(teachingDeclarations()),
                         [](const auto& info) { return info.param.table->sqlName().toStdString(); });

// Every teaching table is registered once, in its slot of the fixed order.
TEST(TableRegistryTest, TeachingTablesTakeTheirFixedSlots) {
  // Two separate lists are compared here: the registered table objects and the fixed order, which
  // holds only names. They must agree position by position.
  const auto& tables = allTables();
  const QStringList& order = accountTableOrder();
  for (const TableDeclaration& d : teachingDeclarations()) {
    // Compares addresses. The declarations are built anew by this call, but instance() has to lead
    // to the same objects each time for the search to succeed.
    const auto found = std::find(tables.begin(), tables.end(), d.table);
    // An ASSERT, because the position computed below means nothing when the search ran to the end.
    // It ends the whole test, so tables after the first missing one are not looked at.
    ASSERT_NE(found, tables.end()) << d.table->sqlName().toStdString();
    // The search stops at the first match, so a second registration of the same table would go
    // unnoticed without this count.
    EXPECT_EQ(std::count(tables.begin(), tables.end(), d.table), 1);
    // A table found at index 7 must have its name at index 7 of the order. A name missing from the
    // order gives -1, which no found position can equal, so that case fails here too.
    EXPECT_EQ(found - tables.begin(), order.indexOf(d.table->sqlName())) << d.table->sqlName().toStdString();
  }
}

}  // namespace
}  // namespace quorvi
