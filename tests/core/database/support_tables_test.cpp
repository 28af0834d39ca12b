// The support tables: their created SQL against one declaration list per
// table, the insert forms against the required columns, and the constraints
// that SQLite enforces on real rows.
#include "core/database/database_connection.h"
#include "core/database/migration/migrator.h"
#include "core/database/tables/certificate_tables.h"
#include "core/database/tables/notification_tables.h"
#include "core/database/tables/parent_report_tables.h"
#include "core/database/tables/support_tables.h"
#include "core/database/tables/table_registry.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// Checks the support tables in two ways: as text, by comparing each table object with a
// hand-written declaration list, and as behaviour, by running inserts and deletes against an
// in-memory SQLite database. supportDeclarations() feeds both: the first test reads its
// expectations from it, and the fixture creates its tables from the same list. The three small
// helpers at the top write the clause texts that recur between tables, so they must give the
// generated SQL character for character. The constraint tests depend on SetUp having switched on
// foreign keys and stored the parent rows before a test writes rows that refer to them.
QString now(const QString& name) {
  return u'"' + name + uR"(" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)))"_s;
}
// The name marker stands twice in the pattern, and the first arg() call fills both places before
// the second fills the default. flag(u"enabled"_s, 1) therefore gives "enabled" INTEGER NOT NULL
// DEFAULT 1 CHECK ("enabled" IN (0, 1)).
QString flag(const QString& name, int byDefault) {
  return uR"("%1" INTEGER NOT NULL DEFAULT %2 CHECK ("%1" IN (0, 1)))"_s.arg(name).arg(byDefault);
}
// Covers only a single-column key written as a table clause. Composite keys are spelled out in the
// list, and AUTOINCREMENT keys sit inside the column definition because SQLite accepts the keyword
// only there.
QString pk(const QString& column) { return uR"(PRIMARY KEY ("%1"))"_s.arg(column); }

// The expected shape of one table, written independently of the table object so that a change on
// either side shows up as a mismatch.
struct SupportDeclared {
  // Not owned: it points at the table's shared instance. The registry check looks for this same
  // pointer, so a second object with equal contents would not count.
  const TableInfo* table;
  QStringList columns;  // each column's definition, in order, then the table clauses
  QStringList required;  // required on insert, in column order
  // Whether the table's insert form also carries a slot for SQLite's implicit rowid. In the list
  // this is false exactly where the key is a single INTEGER column, since that column is itself
  // the rowid, and true for text and composite keys.
  bool rowidSlot;
  // The columns the insert form fills (none: the table has no insert form).
  std::function<ColumnMap()> insertForm;
};

// Keeps the map's order and drops the values. The order matters because the result is compared
// with an ordered list of required columns.
QStringList supportNamesOf(const ColumnMap& map) {
  QStringList names;
  for (const auto& [name, value] : map) names << name;
  return names;
}

// A fixed instant without milliseconds. Dates are stored as whole seconds, so this value compares
// equal after a round trip through the database, where a current time with milliseconds would not.
const QDateTime kAt = QDateTime::fromSecsSinceEpoch(1'700'000'000);

// Builds the list anew on each call. An entry gives the table, its column definitions and clauses,
// the required columns, the rowid slot and the insert form, where {} leaves the function empty. A
// NOT NULL column with no DEFAULT may still be missing from the required list: the id of
// sync_queue is generated on insert, and AUTOINCREMENT ids come from SQLite. The ids of
// chat_messages and of the report snapshots are required, so their writers must supply them.
// Spacing and quoting count, because the comparison is by exact text.
std::vector<SupportDeclared> supportDeclarations() {
  return {
      {&AttachmentsTable::instance(),
       {uR"("id" TEXT NOT NULL)"_s, uR"("student_id" TEXT REFERENCES students (id) ON DELETE SET NULL)"_s,
        uR"("session_id" TEXT REFERENCES sessions (id) ON DELETE SET NULL)"_s, uR"("file_path" TEXT NOT NULL)"_s,
        uR"("file_name" TEXT NOT NULL)"_s, uR"("file_type" TEXT NOT NULL)"_s, uR"("file_size" INTEGER NOT NULL)"_s,
        now(u"created_at"_s), now(u"updated_at"_s), flag(u"is_deleted"_s, 0), uR"("deleted_at" INTEGER)"_s,
        flag(u"is_synced"_s, 0), pk(u"id"_s)},
       {u"file_path"_s, u"file_name"_s, u"file_type"_s, u"file_size"_s},
       true,
       {}},
      {&NotificationsLogTable::instance(),
       {uR"("id" TEXT NOT NULL)"_s, uR"("student_id" TEXT REFERENCES students (id) ON DELETE SET NULL)"_s,
        uR"("session_id" TEXT REFERENCES sessions (id) ON DELETE SET NULL)"_s, uR"("type" TEXT NOT NULL)"_s,
        uR"("title" TEXT NOT NULL)"_s, uR"("body" TEXT NOT NULL)"_s, flag(u"is_read"_s, 0),
        uR"("scheduled_for" INTEGER)"_s, now(u"created_at"_s), pk(u"id"_s)},
       {u"type"_s, u"title"_s, u"body"_s},
       true,
       {}},
      {&SyncQueueTable::instance(),
       {uR"("id" TEXT NOT NULL)"_s, uR"("target_table" TEXT NOT NULL)"_s, uR"("record_id" TEXT NOT NULL)"_s,
        uR"("operation" TEXT NOT NULL)"_s, uR"("payload" TEXT NOT NULL)"_s, now(u"created_at"_s),
        uR"("retry_count" INTEGER NOT NULL DEFAULT 0)"_s, uR"("last_error" TEXT)"_s, pk(u"id"_s)},
       {u"target_table"_s, u"record_id"_s, u"operation"_s, u"payload"_s},
       true,
       [] { return SyncQueueCompanion::insert(u"sessions"_s, u"s1"_s, u"upsert"_s, u"{}"_s).toColumns(); }},
      {&WorkspaceServerRevisionsTable::instance(),
       {uR"("target_table" TEXT NOT NULL)"_s, uR"("record_id" TEXT NOT NULL)"_s,
        uR"("server_updated_at" TEXT NOT NULL)"_s, uR"(PRIMARY KEY ("target_table", "record_id"))"_s},
       {u"target_table"_s, u"record_id"_s, u"server_updated_at"_s},
       true,
       [] { return WorkspaceServerRevisionsCompanion::insert(u"a"_s, u"b"_s, u"c"_s).toColumns(); }},
      {&SyncPullSetAsideTable::instance(),
       {uR"("target_table" TEXT NOT NULL)"_s, uR"("workspace_id" TEXT NOT NULL)"_s, uR"("record_id" TEXT NOT NULL)"_s,
        uR"("remote_updated_at" TEXT NOT NULL)"_s, uR"("row" TEXT NOT NULL)"_s, uR"("state" TEXT NOT NULL)"_s,
        uR"("failures" INTEGER NOT NULL DEFAULT 0)"_s, uR"("last_error" TEXT)"_s, now(u"updated_at"_s),
        uR"(PRIMARY KEY ("target_table", "workspace_id", "record_id"))"_s},
       {u"target_table"_s, u"workspace_id"_s, u"record_id"_s, u"remote_updated_at"_s, u"row"_s, u"state"_s},
       true,
       {}},
      {&ParentReportLogsTable::instance(),
       {uR"("id" TEXT NOT NULL)"_s, uR"("student_id" TEXT REFERENCES students (id) ON DELETE CASCADE)"_s,
        uR"("group_id" TEXT REFERENCES student_groups (id) ON DELETE CASCADE)"_s, uR"("report_mode" TEXT NOT NULL)"_s,
        uR"("period_type" TEXT NOT NULL)"_s, uR"("period_from" INTEGER NOT NULL)"_s,
        uR"("period_to" INTEGER NOT NULL)"_s, uR"("action" TEXT NOT NULL)"_s, uR"("channel" TEXT)"_s,
        now(u"created_at"_s), pk(u"id"_s)},
       {u"report_mode"_s, u"period_type"_s, u"period_from"_s, u"period_to"_s, u"action"_s},
       true,
       {}},
      {&NotificationQueueTable::instance(),
       {uR"("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT)"_s, uR"("notification_key" TEXT NOT NULL)"_s,
        uR"("category" TEXT NOT NULL)"_s, uR"("priority" TEXT NOT NULL)"_s, uR"("source_id" INTEGER)"_s,
        uR"("scheduled_for" INTEGER NOT NULL)"_s, uR"("title" TEXT NOT NULL)"_s, uR"("body" TEXT NOT NULL)"_s,
        uR"("payload_json" TEXT)"_s, flag(u"is_recurring"_s, 0), uR"("status" TEXT NOT NULL DEFAULT 'pending')"_s,
        now(u"created_at"_s)},
       {u"notification_key"_s, u"category"_s, u"priority"_s, u"scheduled_for"_s, u"title"_s, u"body"_s},
       false,
       [] {
         // The six arguments stand for the required columns in column order, with kAt as
         // scheduled_for. Only the resulting column names are compared, so the values are mere
         // placeholders.
         return NotificationQueueCompanion::insert(u"k"_s, u"lesson"_s, u"high"_s, kAt, u"t"_s, u"b"_s).toColumns();
       }},
      {&NotificationHistoryTable::instance(),
       {uR"("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT)"_s, uR"("notification_key" TEXT NOT NULL)"_s,
        uR"("fired_at" INTEGER NOT NULL)"_s, uR"("title" TEXT NOT NULL)"_s, uR"("body" TEXT NOT NULL)"_s,
        flag(u"was_tapped"_s, 0), uR"("source_id" INTEGER)"_s},
       {u"notification_key"_s, u"fired_at"_s, u"title"_s, u"body"_s},
       false,
       [] { return NotificationHistoryCompanion::insert(u"k"_s, kAt, u"t"_s, u"b"_s).toColumns(); }},
      {&NotificationSettingsTable::instance(),
       {uR"("key" TEXT NOT NULL)"_s, flag(u"enabled"_s, 1), uR"("custom_offset_minutes" INTEGER)"_s,
        uR"("custom_time" TEXT)"_s, flag(u"sound_enabled"_s, 1), flag(u"vibration_enabled"_s, 1), pk(u"key"_s)},
       {u"key"_s},
       true,
       [] { return NotificationSettingsCompanion::insert(u"global"_s).toColumns(); }},
      {&ReminderTemplatesTable::instance(),
       {uR"("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT)"_s, uR"("notification_key" TEXT NOT NULL)"_s,
        uR"("title_template" TEXT NOT NULL)"_s, uR"("body_template" TEXT NOT NULL)"_s,
        uR"("locale" TEXT NOT NULL DEFAULT 'ar')"_s},
       {u"notification_key"_s, u"title_template"_s, u"body_template"_s},
       false,
       {}},
      {&FinancialReportsCacheTable::instance(),
       {uR"("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT)"_s, uR"("period_type" TEXT NOT NULL)"_s,
        uR"("period_start" INTEGER NOT NULL)"_s, uR"("period_end" INTEGER NOT NULL)"_s,
        uR"("total_collected" REAL NOT NULL)"_s, uR"("total_outstanding" REAL NOT NULL)"_s,
        uR"("payments_count" INTEGER NOT NULL)"_s, now(u"generated_at"_s)},
       {u"period_type"_s, u"period_start"_s, u"period_end"_s, u"total_collected"_s, u"total_outstanding"_s,
        u"payments_count"_s},
       false,
       {}},
      {&MissedPaymentsTable::instance(),
       {uR"("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT)"_s, uR"("student_id" TEXT NOT NULL)"_s,
        uR"("amount_due" REAL NOT NULL)"_s, uR"("due_date" INTEGER NOT NULL)"_s,
        uR"("days_overdue" INTEGER NOT NULL)"_s, flag(u"notified"_s, 0), uR"("currency" TEXT)"_s},
       {u"student_id"_s, u"amount_due"_s, u"due_date"_s, u"days_overdue"_s},
       false,
       [] { return MissedPaymentsCompanion::insert(u"s1"_s, 1500, kAt, 9).toColumns(); }},
      {&NotificationDeviceStateTable::instance(),
       {uR"("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT)"_s, uR"("last_boot_recovery_at" INTEGER)"_s,
        uR"("last_rolling_window_fill_at" INTEGER)"_s, uR"("last_known_timezone" TEXT)"_s,
        uR"("schema_notification_version" INTEGER NOT NULL DEFAULT 1)"_s},
       {},
       false,
       [] { return NotificationDeviceStateCompanion::insert().toColumns(); }},
      {&ChatMessagesTable::instance(),
       {uR"("id" TEXT NOT NULL)"_s, uR"("session_id" TEXT NOT NULL)"_s, uR"("role" TEXT NOT NULL)"_s,
        uR"("content" TEXT NOT NULL DEFAULT '')"_s, uR"("tool_calls_json" TEXT)"_s,
        uR"("created_at" INTEGER NOT NULL)"_s, pk(u"id"_s)},
       {u"id"_s, u"session_id"_s, u"role"_s, u"created_at"_s},
       true,
       [] { return ChatMessagesCompanion::insert(u"m1"_s, u"c1"_s, u"user"_s, kAt).toColumns(); }},
      {&CertificatesTable::instance(),
       {uR"("id" TEXT NOT NULL)"_s, uR"("student_id" TEXT REFERENCES students (id) ON DELETE SET NULL)"_s,
        uR"("group_id" TEXT REFERENCES student_groups (id) ON DELETE SET NULL)"_s, uR"("batch_id" TEXT)"_s,
        uR"("certificate_type" TEXT NOT NULL)"_s, uR"("template_id" TEXT NOT NULL)"_s,
        uR"("accent_variant" TEXT)"_s, uR"("title_snapshot" TEXT NOT NULL)"_s,
        uR"("student_name_snapshot" TEXT NOT NULL)"_s, uR"("reason_snapshot" TEXT NOT NULL)"_s,
        uR"("teacher_name_snapshot" TEXT)"_s, uR"("center_name_snapshot" TEXT)"_s, uR"("subject_snapshot" TEXT)"_s,
        uR"("group_name_snapshot" TEXT)"_s, uR"("grade_snapshot" TEXT)"_s, uR"("exam_name_snapshot" TEXT)"_s,
        uR"("score_snapshot" REAL)"_s, uR"("max_score_snapshot" REAL)"_s, uR"("percentage_snapshot" REAL)"_s,
        uR"("rank_snapshot" TEXT)"_s, uR"("issue_date" INTEGER NOT NULL)"_s, uR"("logo_asset_id" TEXT)"_s,
        uR"("signature_asset_id" TEXT)"_s, uR"("signature_label_snapshot" TEXT)"_s,
        uR"("secondary_signature_asset_id" TEXT)"_s, uR"("secondary_signature_label_snapshot" TEXT)"_s,
        uR"("secondary_signature_name_snapshot" TEXT)"_s, uR"("template_config_snapshot" TEXT NOT NULL)"_s,
        now(u"created_at"_s), now(u"updated_at"_s), flag(u"is_deleted"_s, 0), uR"("deleted_at" INTEGER)"_s,
        flag(u"is_synced"_s, 0), pk(u"id"_s)},
       {u"certificate_type"_s, u"template_id"_s, u"title_snapshot"_s, u"student_name_snapshot"_s,
        u"reason_snapshot"_s, u"issue_date"_s, u"template_config_snapshot"_s},
       true,
       [] {
         // Seven required values, with issue_date sixth and the template configuration last. The
         // id, both timestamps and the flags must stay out of the map, or the comparison with the
         // required list fails.
         return CertificatesCompanion::insert(u"excellence"_s, u"quorvi_modern_v1"_s, u"t"_s, u"n"_s, u"r"_s, kAt,
                                              u"{}"_s)
             .toColumns();
       }},
      {&CertificateSettingsTable::instance(),
       {uR"("id" INTEGER NOT NULL DEFAULT 1)"_s, uR"("center_name" TEXT)"_s, uR"("teacher_display_name" TEXT)"_s,
        uR"("default_logo_asset_id" TEXT)"_s, uR"("default_signature_asset_id" TEXT)"_s,
        uR"("default_signature_label" TEXT)"_s, uR"("secondary_signature_asset_id" TEXT)"_s,
        uR"("secondary_signature_label" TEXT)"_s, uR"("secondary_signature_name" TEXT)"_s,
        uR"("preferred_template_id" TEXT)"_s, uR"("default_visibility_json" TEXT)"_s, now(u"updated_at"_s),
        pk(u"id"_s)},
       {},
       false,
       [] { return CertificateSettingsCompanion::insert().toColumns(); }},
      {&CertificateReasonPresetsTable::instance(),
       {uR"("id" TEXT NOT NULL)"_s, uR"("label" TEXT NOT NULL)"_s, uR"("template" TEXT NOT NULL)"_s,
        flag(u"is_saved"_s, 0), uR"("use_count" INTEGER NOT NULL DEFAULT 0)"_s, now(u"last_used_at"_s),
        now(u"created_at"_s), pk(u"id"_s)},
       {u"label"_s, u"template"_s},
       true,
       [] { return CertificateReasonPresetsCompanion::insert(u"l"_s, u"t"_s).toColumns(); }},
      {&AppPreferencesTable::instance(),
       {uR"("key" TEXT NOT NULL)"_s, uR"("value" TEXT NOT NULL)"_s, pk(u"key"_s)},
       {u"key"_s, u"value"_s},
       true,
       [] { return AppPreferencesCompanion::insert(u"k"_s, u"v"_s).toColumns(); }},
      {&ParentDailyReportSnapshotsTable::instance(),
       {uR"("id" TEXT NOT NULL)"_s, uR"("logical_report_id" TEXT NOT NULL)"_s, uR"("revision" INTEGER NOT NULL)"_s,
        uR"("student_id" TEXT NOT NULL)"_s, uR"("group_id" TEXT)"_s, uR"("session_id" TEXT)"_s,
        uR"("report_date" INTEGER NOT NULL)"_s, uR"("lifecycle" TEXT NOT NULL)"_s,
        uR"("snapshot_schema_version" INTEGER NOT NULL)"_s, uR"("snapshot_json" TEXT NOT NULL)"_s,
        uR"("created_at" INTEGER NOT NULL)"_s, uR"("updated_at" INTEGER NOT NULL)"_s, uR"("reviewed_at" INTEGER)"_s,
        uR"("published_at" INTEGER)"_s, pk(u"id"_s), uR"(UNIQUE ("logical_report_id", "revision"))"_s},
       {u"id"_s, u"logical_report_id"_s, u"revision"_s, u"student_id"_s, u"report_date"_s, u"lifecycle"_s,
        u"snapshot_schema_version"_s, u"snapshot_json"_s, u"created_at"_s, u"updated_at"_s},
       true,
       [] {
         // Unlike in the certificates table, created_at and updated_at have no DEFAULT here, so
         // the caller passes both, along with the id. The two plain 1s are the revision and the
         // snapshot schema version.
         return ParentDailyReportSnapshotsCompanion::insert(u"r1"_s, u"l1"_s, 1, u"s1"_s, kAt, u"draft"_s, 1,
                                                            u"{}"_s, kAt, kAt)
             .toColumns();
       }},
      {&ParentReportDeliveryAttemptsTable::instance(),
       {uR"("id" TEXT NOT NULL)"_s, uR"("report_id" TEXT NOT NULL)"_s, uR"("channel" TEXT NOT NULL)"_s,
        uR"("recipient" TEXT)"_s, uR"("requested_at" INTEGER NOT NULL)"_s, uR"("status" TEXT NOT NULL)"_s,
        uR"("external_reference" TEXT)"_s, uR"("error" TEXT)"_s, pk(u"id"_s)},
       {u"report_id"_s, u"channel"_s, u"requested_at"_s, u"status"_s},
       true,
       [] {
         // The id is NOT NULL without a DEFAULT but is not required, so the form takes just the
         // report, the channel, the request time and the status.
         return ParentReportDeliveryAttemptsCompanion::insert(u"r1"_s, u"pdf"_s, kAt, u"shareInitiated"_s)
             .toColumns();
       }},
      {&ParentReportConfigurationsTable::instance(),
       {uR"("id" TEXT NOT NULL DEFAULT 'default')"_s, uR"("schema_version" INTEGER NOT NULL DEFAULT 1)"_s,
        uR"("settings_json" TEXT NOT NULL)"_s, uR"("updated_at" INTEGER NOT NULL)"_s, pk(u"id"_s)},
       {u"settings_json"_s, u"updated_at"_s},
       true,
       [] { return ParentReportConfigurationsCompanion::insert(u"{}"_s, kAt).toColumns(); }},
      {&ParentReportPresetsTable::instance(),
       {uR"("id" TEXT NOT NULL)"_s, uR"("name" TEXT NOT NULL)"_s, uR"("preset_json" TEXT NOT NULL)"_s,
        uR"("created_at" INTEGER NOT NULL)"_s, uR"("updated_at" INTEGER NOT NULL)"_s, pk(u"id"_s)},
       {u"id"_s, u"name"_s, u"preset_json"_s, u"created_at"_s, u"updated_at"_s},
       true,
       [] { return ParentReportPresetsCompanion::insert(u"p1"_s, u"n"_s, u"{}"_s, kAt, kAt).toColumns(); }},
  };
}

// Compares the text and metadata of each table object without opening a database. Whether SQLite
// enforces the clauses is left to the fixture tests below.
TEST(SupportTablesTest, CreatedSqlMatchesTheDeclarationList) {
  const auto declared = supportDeclarations();
  // Guards the list itself: an entry dropped by mistake would otherwise just shrink the loop and
  // pass unnoticed. Adding a table to the list means raising this number.
  ASSERT_EQ(declared.size(), 22u);
  for (const SupportDeclared& d : declared) {
    // The same expectations run for each table, so a failure needs the table's name to be
    // traceable.
    SCOPED_TRACE(d.table->sqlName().toStdString());
    // Compares the whole statement, so column order, defaults, checks, references and the trailing
    // key clauses all count. The table name is taken from the table itself, which leaves the
    // columns and clauses as the part under test. For two columns a and b, the join gives (a, b)
    // with no trailing comma.
    EXPECT_EQ(d.table->createTableSql(),
              uR"(CREATE TABLE IF NOT EXISTS ")"_s + d.table->sqlName() + uR"(" ()"_s + d.columns.join(u", "_s) + u')');
    QStringList required;
    for (const ColumnInfo& c : d.table->columns()) {
      // Collects in column order, which is also the order in which the expected list is written.
      if (c.requiredOnInsert()) required << c.sqlName;
    }
    EXPECT_EQ(required, d.required);
    // Links the table's metadata to its key type: a table whose INTEGER key is the rowid must not
    // offer a second way to set it.
    EXPECT_EQ(d.table->hasRowidSlot(), d.rowidSlot);
    // The insert form gives exactly the required columns.
    if (d.insertForm) {
      // Catches both kinds of slip: a required column that insert() leaves out, and an optional
      // one it fills by itself, which would keep the declared default from applying.
      EXPECT_EQ(supportNamesOf(d.insertForm()), d.required);
    }
    // Searches by pointer, not by name. The begin and end come from separate calls, so this relies
    // on allTables() handing out the same container each time.
    EXPECT_NE(std::find(allTables().begin(), allTables().end(), d.table), allTables().end()) << "not registered";
  }
}

// The support tables created into one database, with the referenced core
// tables reduced to their keys.
class SupportTablesConstraintTest : public ::testing::Test {
protected:
  // Prepares parents first, then the support tables. The parents need only an id, because the
  // foreign keys refer to nothing else in them.
  void SetUp() override {
    db->executeScript(
        "PRAGMA foreign_keys = ON;"
        "CREATE TABLE students (id TEXT NOT NULL PRIMARY KEY);"
        "CREATE TABLE student_groups (id TEXT NOT NULL PRIMARY KEY);"
        "CREATE TABLE sessions (id TEXT NOT NULL PRIMARY KEY);"
        "INSERT INTO students VALUES ('s1'), ('s2');"
        "INSERT INTO student_groups VALUES ('g1');"
        "INSERT INTO sessions VALUES ('x1');");
    Migrator m(*db);
    // Runs the generated SQL through the migrator, so a statement that matches its expected text
    // but is not valid SQLite would fail here.
    for (const SupportDeclared& d : supportDeclarations()) m.createTable(*d.table);
  }
  // Needs a query that yields a value, as count(*) does even on an empty table, because the result
  // is dereferenced at once.
  [[nodiscard]] qint64 count(const char* sql) { return db->scalar(sql)->toInt64(); }
  // Turns the outcome of a write into a number: 0 when it goes through, otherwise SQLite's
  // extended result code. Only SqliteException is caught, so an error raised before SQLite is
  // reached, such as InvalidDataException, escapes and fails the test instead of passing for a
  // constraint code.
  [[nodiscard]] static int codeOf(const std::function<void()>& write) {
    try {
      write();
    } catch (const SqliteException& e) {
      return e.extendedCode();
    }
    return 0;
  }

  // GoogleTest constructs a new fixture object for each test, so this initializer gives each test
  // its own empty database before SetUp runs.
  std::unique_ptr<DatabaseConnection> db = DatabaseConnection::inMemory();
};

// SQLite's extended codes carry the general constraint code 19 in the low byte and the kind of
// constraint above it: 1299 is 5 * 256 + 19 and 275 is 1 * 256 + 19. The plain code would be 19
// for all five and could not tell them apart.
constexpr int kSupportNotNull = 1299;
constexpr int kSupportCheck = 275;
constexpr int kSupportForeignKey = 787;
// A repeated primary key and a repeated UNIQUE clause have different codes, so the tests can tell
// which of the two rules refused the row.
constexpr int kSupportPrimaryKey = 1555;
constexpr int kSupportUnique = 2067;

// Each statement breaks one constraint and is otherwise acceptable, so the expected code points at
// that constraint alone. The tables' raw SQL is used because the insert forms would refuse or fill
// some of these values before SQLite saw them.
TEST_F(SupportTablesConstraintTest, SqliteRefusesNullsFlagsOutsideZeroOneAndDuplicateKeys) {
  struct Case {
    const char* sql;
    int code;
  };
  // The values are chosen to reach one rule each. The chat message gives content as an explicit
  // NULL, since leaving it out would take the default. The second revision row differs only in its
  // last value, which shows that the key is the table and record pair. The snapshot has a fresh
  // id, r2, so that the UNIQUE pair (l1, 1) is what collides. The certificate brings its own id,
  // because raw SQL gets no generated one, and names a student that was never seeded.
  const Case cases[] = {
      {"INSERT INTO sync_queue (id, target_table, record_id, operation) VALUES ('q', 't', 'r', 'upsert')", kSupportNotNull},
      {"INSERT INTO chat_messages (id, session_id, role, content, created_at) VALUES ('m', 'c', 'user', NULL, 1)",
       kSupportNotNull},
      {"INSERT INTO notification_history (notification_key, fired_at, title, body, was_tapped) "
       "VALUES ('k', 1, 't', 'b', 2)",
       kSupportCheck},
      {"INSERT INTO notification_settings (key, sound_enabled) VALUES ('global', -1)", kSupportCheck},
      {"INSERT INTO certificate_reason_presets (id, label, template, is_saved) VALUES ('p', 'l', 't', 2)", kSupportCheck},
      {"INSERT INTO workspace_server_revisions VALUES ('sessions', 'r1', 'v2')", kSupportPrimaryKey},
      {"INSERT INTO parent_daily_report_snapshots (id, logical_report_id, revision, student_id, report_date, "
       "lifecycle, snapshot_schema_version, snapshot_json, created_at, updated_at) "
       "VALUES ('r2', 'l1', 1, 's1', 1, 'draft', 1, '{}', 1, 1)",
       kSupportUnique},
      {"INSERT INTO certificates (student_id, certificate_type, template_id, title_snapshot, student_name_snapshot, "
       "reason_snapshot, issue_date, template_config_snapshot, id) VALUES ('nobody', 'c', 't', 't', 'n', 'r', 1, "
       "'{}', 'c9')",
       kSupportForeignKey},
  };
  // Must be stored before the loop: the duplicate-key case needs this row to collide with.
  db->execute("INSERT INTO workspace_server_revisions VALUES ('sessions', 'r1', 'v1')");
  // The counterpart for the UNIQUE case: report l1 at revision 1, under the id r1.
  db->execute(
      "INSERT INTO parent_daily_report_snapshots (id, logical_report_id, revision, student_id, report_date, lifecycle, "
      "snapshot_schema_version, snapshot_json, created_at, updated_at) VALUES ('r1', 'l1', 1, 's1', 1, 'draft', 1, "
      "'{}', 1, 1)");
  for (const Case& k : cases) {
    SCOPED_TRACE(k.sql);
    // A refused insert leaves no row behind, so the cases do not affect one another and their
    // order is free.
    EXPECT_EQ(codeOf([&] { db->execute(k.sql); }), k.code);
  }
  // The keys refuse only the exact pair: another table or another revision is a new row.
  EXPECT_EQ(codeOf([&] { db->execute("INSERT INTO workspace_server_revisions VALUES ('students', 'r1', 'v1')"); }), 0);
  // Revision 2 of l1 is a new pair. Its id r2 is still free, because the earlier statement that
  // used it was refused.
  EXPECT_EQ(codeOf([&] {
              db->insert(ParentDailyReportSnapshotsTable::instance(),
                         ParentDailyReportSnapshotsCompanion::insert(u"r2"_s, u"l1"_s, 2, u"s1"_s, kAt, u"draft"_s, 1,
                                                                     u"{}"_s, kAt, kAt));
            }),
            0);
  // The two rows are r1 from the preparation and r2 from the typed insert just above.
  EXPECT_EQ(count("SELECT count(*) FROM parent_daily_report_snapshots"), 2);
  EXPECT_EQ(count("SELECT count(*) FROM certificates"), 0);
}

// Shows the two delete rules side by side. Report logs go with their student or group, while
// certificates, attachments and logged notifications stay and lose only the reference. The parents
// are removed in two stages, so that each reference can be seen to change on its own.
TEST_F(SupportTablesConstraintTest, DeletingAStudentGroupOrSessionCascadesOrClears) {
  // The lambda is called on the spot: insert() fills the required slots, the optional ones are set
  // on the copy, and the finished companion goes to the database.
  db->insert(CertificatesTable::instance(), [] {
    auto c = CertificatesCompanion::insert(u"excellence"_s, u"quorvi_modern_v1"_s, u"t"_s, u"Sara"_s, u"r"_s, kAt,
                                           u"{}"_s);
    // A known id replaces the generated one. The student and group set next must already exist, or
    // the foreign keys refuse the row.
    c.id = u"c1"_s;
    c.studentId = u"s1"_s;
    c.groupId = u"g1"_s;
    return c;
  }());
  // The three logs hang on different parents: l1 on student s1, l2 on student s2 and l3 on group
  // g1 with no student. Each delete can then be seen to take only its own row.
  db->executeScript(
      "INSERT INTO parent_report_logs (id, student_id, report_mode, period_type, period_from, period_to, action) "
      "VALUES ('l1', 's1', 'm', 'p', 1, 2, 'a'), ('l2', 's2', 'm', 'p', 1, 2, 'a');"
      "INSERT INTO parent_report_logs (id, group_id, report_mode, period_type, period_from, period_to, action) "
      "VALUES ('l3', 'g1', 'm', 'p', 1, 2, 'a');"
      "INSERT INTO attachments (id, student_id, session_id, file_path, file_name, file_type, file_size) "
      "VALUES ('a1', 's1', 'x1', '/f', 'f', 'pdf', 10);"
      "INSERT INTO notifications_log (id, student_id, session_id, type, title, body) "
      "VALUES ('n1', 's1', 'x1', 't', 't', 'b');");

  // First stage: only s1 goes, while s2, the group and the session remain.
  db->execute("DELETE FROM students WHERE id = 's1'");
  // Only l1 is gone. l3 has a NULL student_id, which refers to nothing and so is not reached by
  // deleting a student.
  EXPECT_EQ(db->scalar("SELECT group_concat(id) FROM parent_report_logs")->toText(), u"l2,l3"_s);
  const auto cert = db->selectFirst(CertificatesTable::instance(), "SELECT * FROM certificates");
  ASSERT_TRUE(cert);
  EXPECT_EQ(cert->studentId, std::nullopt);
  // The two references are cleared independently, so losing the student leaves the group in place.
  EXPECT_EQ(cert->groupId, u"g1"_s);
  // The name on the certificate is a copy taken at issue, with no reference behind it, so it
  // outlives the student row.
  EXPECT_EQ(cert->studentNameSnapshot, u"Sara"_s);
  // Both conditions in one count: the row survived with its student cleared, and its session
  // reference was left alone.
  EXPECT_EQ(count("SELECT count(*) FROM attachments WHERE student_id IS NULL AND session_id = 'x1'"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM notifications_log WHERE student_id IS NULL AND session_id = 'x1'"), 1);

  // Second stage: g1 and x1 are the only rows in these tables, so no condition is needed.
  db->execute("DELETE FROM student_groups");
  db->execute("DELETE FROM sessions");
  // l3 followed its group, while l2 remains because its student s2 was never deleted.
  EXPECT_EQ(db->scalar("SELECT group_concat(id) FROM parent_report_logs")->toText(), u"l2"_s);
  // The certificate has now lost both parents and still exists.
  EXPECT_EQ(count("SELECT count(*) FROM certificates WHERE group_id IS NULL"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM attachments WHERE session_id IS NULL"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM notifications_log WHERE session_id IS NULL"), 1);
}

// Writes through the typed insert forms and reads the rows back, to show that slots left absent
// take their defaults, whether those come from the column's DEFAULT clause or from a generated
// value. It ends with a form that is missing required values.
TEST_F(SupportTablesConstraintTest, InsertFormsTakeTheDeclaredDefaults) {
  // Taken in whole seconds, the resolution of the stored timestamps. With milliseconds in it, a
  // row written within the same second could appear older than the start of the test.
  const qint64 before = QDateTime::currentSecsSinceEpoch();
  // The form of a random UUID, version 4: the third group starts with 4 and the fourth with 8, 9,
  // a or b, all in lower case.
  const QRegularExpression uuid(u"^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"_s);

  db->insert(SyncQueueTable::instance(),
             SyncQueueCompanion::insert(u"sessions"_s, u"s1"_s, u"upsert"_s, uR"({"w":"w1","f":null})"_s));
  const auto queued = db->selectFirst(SyncQueueTable::instance(), "SELECT * FROM sync_queue");
  // Stops the test if no row came back, because the lines after it dereference the optional.
  ASSERT_TRUE(queued);
  // The form left the id absent and the column has no DEFAULT, so the value must have been
  // generated on the way in.
  EXPECT_TRUE(uuid.match(queued->id).hasMatch()) << queued->id.toStdString();
  EXPECT_GE(queued->createdAt.toSecsSinceEpoch(), before);
  EXPECT_EQ(queued->retryCount, 0);
  EXPECT_EQ(queued->lastError, std::nullopt);

  // A writer-given id is kept; the next auto-numbered one follows it.
  auto planned = NotificationQueueCompanion::insert(u"lesson.started"_s, u"lesson"_s, u"high"_s, kAt, u"t"_s, u"b"_s);
  // Far above the ids SQLite would choose in an empty table, so a kept id cannot be mistaken for
  // an auto-numbered one.
  planned.id = 123'456;
  // insert() gives back the row's id, here the one that was set.
  EXPECT_EQ(db->insert(NotificationQueueTable::instance(), planned), 123'456);
  const auto entry = db->selectFirst(NotificationQueueTable::instance(), "SELECT * FROM notification_queue");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->status, u"pending"_s);
  EXPECT_FALSE(entry->isRecurring);
  EXPECT_EQ(entry->sourceId, std::nullopt);
  EXPECT_EQ(entry->scheduledFor, kAt);
  EXPECT_GE(entry->createdAt.toSecsSinceEpoch(), before);
  // AUTOINCREMENT continues from the largest id the table has held, so 123456 is followed by
  // 123457 even though this form sets no id.
  EXPECT_EQ(db->insert(NotificationQueueTable::instance(),
                       NotificationQueueCompanion::insert(u"k"_s, u"summary"_s, u"low"_s, kAt, u"t"_s, u"b"_s)),
            123'457);

  // No column of this table is required, so an insert with nothing set must still produce a row,
  // numbered 1 in the new table.
  EXPECT_EQ(db->insert(NotificationDeviceStateTable::instance(), NotificationDeviceStateCompanion::insert()), 1);
  // Here the helper reads a stored value, not a number of rows: the declared default of the
  // version column.
  EXPECT_EQ(count("SELECT schema_notification_version FROM notification_device_state"), 1);

  db->insert(NotificationSettingsTable::instance(), NotificationSettingsCompanion::insert(u"global"_s));
  const auto setting = db->selectFirst(NotificationSettingsTable::instance(), "SELECT * FROM notification_settings");
  ASSERT_TRUE(setting);
  // These three flags start at 1, while the other flags in the declaration list start at 0, so a
  // shared default of 0 would fail here.
  EXPECT_TRUE(setting->enabled && setting->soundEnabled && setting->vibrationEnabled);

  // The settings row is id 1 by default and its key is the rowid, not an
  // auto-numbered one.
  EXPECT_EQ(db->insert(CertificateSettingsTable::instance(), CertificateSettingsCompanion::insert()), 1);
  // Only AUTOINCREMENT tables get an entry in sqlite_sequence. SQLite creates that table along
  // with the first of them, so the query works here because the fixture has created several.
  EXPECT_EQ(count("SELECT count(*) FROM sqlite_sequence WHERE name = 'certificate_settings'"), 0);

  db->insert(ParentReportConfigurationsTable::instance(),
             ParentReportConfigurationsCompanion::insert(u"{}"_s, kAt));
  const auto config =
      db->selectFirst(ParentReportConfigurationsTable::instance(), "SELECT * FROM parent_report_configurations");
  ASSERT_TRUE(config);
  // The key itself has a default. A second insert that leaves the id absent would meet the same
  // key again, so this form suits a single row.
  EXPECT_EQ(config->id, u"default"_s);
  EXPECT_EQ(config->schemaVersion, 1);

  db->insert(ChatMessagesTable::instance(), ChatMessagesCompanion::insert(u"m1"_s, u"c1"_s, u"user"_s, kAt));
  EXPECT_EQ(db->selectFirst(ChatMessagesTable::instance(), "SELECT * FROM chat_messages")->content, u""_s);

  // The template is given with spaces around it on purpose: it must come back untrimmed.
  db->insert(CertificateReasonPresetsTable::instance(), CertificateReasonPresetsCompanion::insert(u"l"_s, u" T "_s));
  const auto preset =
      db->selectFirst(CertificateReasonPresetsTable::instance(), "SELECT * FROM certificate_reason_presets");
  ASSERT_TRUE(preset);
  EXPECT_EQ(preset->templateText, u" T "_s);
  EXPECT_FALSE(preset->isSaved);
  EXPECT_EQ(preset->useCount, 0);
  // Both columns default to CURRENT_TIMESTAMP, which SQLite holds constant within one statement,
  // so they are equal even when the clock ticks during the insert.
  EXPECT_EQ(preset->lastUsedAt, preset->createdAt);

  // No student has the id gone. The column declares no reference, so the row is accepted although
  // foreign keys are on.
  db->insert(MissedPaymentsTable::instance(), MissedPaymentsCompanion::insert(u"gone"_s, 1500, kAt, 3));
  const auto missed = db->selectFirst(MissedPaymentsTable::instance(), "SELECT * FROM missed_payments");
  ASSERT_TRUE(missed);
  EXPECT_EQ(missed->amountDue, 1500.0);
  EXPECT_FALSE(missed->notified);

  // An insert without a required column never reaches SQLite.
  ParentReportPresetsCompanion partial;
  // Sets slots directly instead of calling insert(), which would demand all five required values.
  // That leaves the preset text and both timestamps absent.
  partial.id = u"p1"_s;
  partial.name = u"n"_s;
  try {
    db->insert(ParentReportPresetsTable::instance(), partial);
    FAIL() << "accepted";
  } catch (const InvalidDataException& e) {
    // Only the end is compared, because the message starts with the companion's own text. The
    // missing values are listed by field name, presetJson and not preset_json, in column order.
    EXPECT_TRUE(e.message().endsWith(
        u"• presetJson: This value was required, but isn't present\n"
        u"• createdAt: This value was required, but isn't present\n"
        u"• updatedAt: This value was required, but isn't present\n"_s))
        << e.message().toStdString();
  }
  EXPECT_EQ(count("SELECT count(*) FROM parent_report_presets"), 0);
}

}  // namespace
}  // namespace quorvi
