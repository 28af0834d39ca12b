/*
 * Builds SQLite files whose tables have the shape they had at a given schema version, for tests
 * that start from an old file. Lists of facts record which step created a table, added a column or
 * rebuilt a table; today's declarations supply the rest. For a requested version,
 * legacyTableBornAt finds the step whose CREATE statement the table still carries, legacyTable
 * splits the columns into those of that CREATE and those appended by later ALTER statements, and
 * createSql writes the statement. createDatabaseAtVersion runs the result in one transaction, adds
 * seed rows if asked, then stamps the version. Seed rows pass through the same history, so tables
 * and columns a version lacks are left out.
 */
#include "legacy_schema_fixture.h"

#include "core/database/database_exceptions.h"
#include "core/database/migration/seed_data.h"
#include "core/database/tables/table_registry.h"

#include <algorithm>

namespace quorvi::testing {

using namespace Qt::Literals::StringLiterals;

namespace {

// ---------------------------------------------------------------------------
// The history of the schema, as the upgrade steps tell it.
// ---------------------------------------------------------------------------

/// A table that a step creates (a file below that version does not have it).
struct TableCreated {
  int version;
  const char* table;
};

/// A column that a step adds to an existing table; `definition` is the
/// step's own text, or null where the step uses the declared definition.
struct ColumnAdded {
  int version;
  const char* table;
  const char* column;
  const char* definition;
};

/// A step that rebuilds a table from its declaration: before it, the table
/// lacks `newColumn` and, when given, has `legacyKey` instead of its
/// declared keys.
struct TableRebuilt {
  int version;
  const char* table;
  const char* newColumn;
  const char* legacyKey;
};

/// Everything before the rebuilds of 5 and 6 was dropped and made again
/// from the declarations of that time.
constexpr int kRebuildAllVersion = 6;
/// A file above it was written by a newer app: today's declarations.
constexpr int kCurrentVersion = 67;

// Tables missing from this list count as present from version 0, as createdAt returns 0 for them.
// A new table therefore needs its row here, or files of older versions would be built with it.
const std::vector<TableCreated>& createdTables() {
  static const std::vector<TableCreated> facts = {
      {2, "currencies"}, {2, "exchange_rates"}, {2, "expenses"}, {2, "monthly_summaries"}, {2, "center_commissions"},
      {7, "student_groups"}, {7, "group_members"}, {7, "recurring_schedules"}, {7, "schedule_exceptions"},
      {7, "group_session_attendance"}, {7, "student_notes"},
      {10, "exams"}, {10, "exam_scores"},
      {15, "notification_queue"}, {15, "notification_history"}, {15, "notification_settings"},
      {15, "reminder_templates"}, {15, "financial_reports_cache"}, {15, "missed_payments"},
      {15, "notification_device_state"},
      {20, "teacher_notes"}, {21, "chat_messages"}, {23, "parent_portal_links"}, {25, "app_preferences"},
      {30, "group_session_roster"}, {34, "parent_report_logs"},
      {38, "billing_obligations"}, {38, "payment_allocations"}, {38, "obligation_consumptions"},
      {40, "finance_reset_markers"}, {44, "session_cycle_anomalies"},
      {46, "parent_daily_report_snapshots"}, {46, "parent_report_delivery_attempts"},
      {49, "additional_due_types"}, {49, "additional_due_issues"}, {49, "additional_due_assignments"},
      {50, "certificates"}, {50, "certificate_settings"}, {50, "certificate_reason_presets"},
      {51, "parent_report_configurations"}, {51, "parent_report_presets"},
      {52, "payment_reversals"}, {53, "payment_allocation_reversals"}, {55, "daily_follow_ups"},
      {57, "follow_up_field_definitions"}, {57, "follow_up_field_values"}, {59, "student_group_transfers"},
      {61, "workspace_server_revisions"}, {66, "finance_release_reviews"},
      {67, "sync_pull_set_aside"},
  };
  return facts;
}

// Keep the rows in ascending version order: legacyTable emits its ALTER statements in list order,
// and that decides the physical column order. Name a table and column pair once, since columnSince
// takes the first match. SQLite refuses to add a NOT NULL column without a non-null default, so
// each NOT NULL definition written here has one.
std::vector<ColumnAdded> buildAddedColumns() {
  std::vector<ColumnAdded> facts = {
      {2, "payments", "currency", nullptr},
      {2, "payments", "amount_in_base_currency", nullptr},
      {2, "payments", "exchange_rate_used", nullptr},
      {3, "students", "code", nullptr},
      {7, "students", "enrollment_type", "TEXT NOT NULL DEFAULT 'individual'"},
      {7, "students", "group_id", "TEXT"},
      {11, "student_groups", "whatsapp_group_link", "TEXT"},
      {12, "student_groups", "pricing_mode", "TEXT NOT NULL DEFAULT 'per_student'"},
      {12, "student_groups", "payment_type", "TEXT NOT NULL DEFAULT 'per_session'"},
      {12, "student_groups", "session_price", "INTEGER NOT NULL DEFAULT 0"},
      {12, "student_groups", "currency", "TEXT NOT NULL DEFAULT 'EGP'"},
      {14, "payments", "target_month", "INTEGER"},
      {14, "payments", "target_year", "INTEGER"},
      {16, "payments", "group_id", "TEXT"},
      {17, "payments", "exchange_rate_source", "TEXT NOT NULL DEFAULT 'api'"},
      {17, "expenses", "exchange_rate_used", "REAL NOT NULL DEFAULT 1.0"},
      {17, "expenses", "exchange_rate_source", "TEXT NOT NULL DEFAULT 'api'"},
      {18, "payments", "category", "TEXT NOT NULL DEFAULT 'monthly_fee'"},
      {19, "group_session_attendance", "performance_score", "INTEGER"},
      {19, "group_session_attendance", "notes", "TEXT"},
      {22, "group_session_attendance", "is_homework_done", "INTEGER"},
      {24, "teachers", "specialization", "TEXT"},
      {24, "teachers", "education_level", "TEXT"},
      {24, "teachers", "bio", "TEXT"},
      {24, "teachers", "years_of_experience", "INTEGER"},
      {24, "teachers", "center_name", "TEXT"},
      {24, "teachers", "address", "TEXT"},
      {26, "student_groups", "group_type", "TEXT NOT NULL DEFAULT 'center'"},
      {28, "recurring_schedules", "session_price", "INTEGER NOT NULL DEFAULT 0"},
      {28, "recurring_schedules", "currency", "TEXT NOT NULL DEFAULT 'EGP'"},
      {31, "students", "billing_adjustment", "TEXT NOT NULL DEFAULT 'standard'"},
      {31, "students", "discount_type", "TEXT"},
      {31, "students", "discount_value", "INTEGER NOT NULL DEFAULT 0"},
      {31, "students", "billing_adjustment_reason", "TEXT"},
      {32, "sessions", "session_type", "TEXT NOT NULL DEFAULT 'regular'"},
      {32, "sessions", "origin_session_id", "TEXT"},
      {33, "sessions", "billing_type", "TEXT"},
      {35, "student_groups", "group_start_date", "INTEGER"},
      {36, "student_groups", "sessions_per_billing_cycle", "INTEGER"},
      {36, "sessions", "billing_cycle_target_sessions", "INTEGER"},
      {36, "payments", "billing_cycle_index", "INTEGER"},
      {37, "students", "sessions_per_billing_cycle", "INTEGER"},
      {38, "payments", "finance_ledger_version", "INTEGER"},
      {41, "finance_reset_markers", "reset_mode", "TEXT NOT NULL DEFAULT 'paymentsOnly'"},
      {41, "finance_reset_markers", "is_legacy", "BOOLEAN NOT NULL DEFAULT 0"},
      {41, "finance_reset_markers", "legacy_repaired_at", "INTEGER"},
      {43, "billing_obligations", "lifecycle", "TEXT NOT NULL DEFAULT 'due'"},
      {43, "billing_obligations", "started_at", "INTEGER"},
      {43, "billing_obligations", "became_due_at", "INTEGER"},
      {43, "billing_obligations", "completed_at", "INTEGER"},
      {43, "student_groups", "session_cycle_collection_timing", "TEXT"},
      {43, "student_groups", "billing_config_effective_at", "INTEGER"},
      {43, "students", "session_cycle_collection_timing", "TEXT"},
      {43, "students", "billing_config_effective_at", "INTEGER"},
      {45, "payments", "payment_operation_id", "TEXT"},
      {48, "group_session_attendance", "recitation_score", "INTEGER"},
      {48, "group_session_attendance", "recitation_max_score", "INTEGER"},
      {54, "students", "workspace_id", "TEXT"},
      {54, "students", "last_modified_by_user_id", "TEXT"},
      {56, "exams", "session_id", "TEXT"},
      {58, "student_groups", "first_month_billing_mode", "TEXT NOT NULL DEFAULT 'full_month'"},
      {58, "student_groups", "custom_first_month_amount", "INTEGER"},
      {58, "billing_obligations", "billing_rate_snapshot", "INTEGER"},
      {58, "billing_obligations", "total_eligible_sessions_snapshot", "INTEGER"},
      {58, "billing_obligations", "student_eligible_sessions_snapshot", "INTEGER"},
      {58, "billing_obligations", "enrollment_date_snapshot", "INTEGER"},
      {58, "billing_obligations", "proration_mode_snapshot", "TEXT"},
      {60, "student_groups", "workspace_id", "TEXT"},
      {60, "student_groups", "last_modified_by_user_id", "TEXT"},
      {60, "group_members", "id", "TEXT"},
      {61, "recurring_schedules", "workspace_id", "TEXT"},
      {61, "recurring_schedules", "last_modified_by_user_id", "TEXT"},
      {61, "sessions", "workspace_id", "TEXT"},
      {61, "sessions", "last_modified_by_user_id", "TEXT"},
      {62, "exams", "workspace_id", "TEXT"},
      {62, "exams", "last_modified_by_user_id", "TEXT"},
      {62, "exam_scores", "workspace_id", "TEXT"},
      {62, "exam_scores", "last_modified_by_user_id", "TEXT"},
  };
  // v63: the finance tables and the transfers, in this order.
  for (const char* table :
       {"payments", "billing_obligations", "payment_allocations", "payment_reversals", "payment_allocation_reversals",
        "obligation_consumptions", "session_cycle_anomalies", "finance_reset_markers", "additional_due_types",
        "additional_due_issues", "additional_due_assignments", "expenses", "student_group_transfers"}) {
    // Each of the 13 tables gets both columns one after the other, giving 26 facts, all behind the
    // rows up to version 62.
    facts.push_back({63, table, "workspace_id", "TEXT"});
    facts.push_back({63, table, "last_modified_by_user_id", "TEXT"});
  }
  // These steps are appended after the loop so that versions 64 to 67 stay behind the rows of 63.
  for (const ColumnAdded& tail : std::initializer_list<ColumnAdded>{
           {64, "sessions", "recitation_score", "INTEGER"},
           {64, "sessions", "recitation_max_score", "INTEGER"},
           {65, "student_groups", "auto_renew_session_cycle", "INTEGER NOT NULL DEFAULT 1"},
           {65, "student_groups", "session_cycle_round_starts_at", "INTEGER"},
           {65, "students", "auto_renew_session_cycle", "INTEGER NOT NULL DEFAULT 1"},
           {65, "students", "session_cycle_round_starts_at", "INTEGER"},
           {65, "sessions", "paused_by_cycle_round", "INTEGER NOT NULL DEFAULT 0"},
           {67, "missed_payments", "currency", nullptr},
       }) {
    facts.push_back(tail);
  }
  return facts;
}

const std::vector<ColumnAdded>& addedColumns() {
  static const std::vector<ColumnAdded> facts = buildAddedColumns();
  return facts;
}

// A rebuild moves the table's birth forward, so columns added by earlier steps end up in the
// CREATE statement. At version 63 exams gets session_id (56) by ALTER; at 64 the same column sits
// in its declared place. Columns added after a rebuild are still appended, as id (60) is to
// group_members, which was rebuilt at 39.
const std::vector<TableRebuilt>& rebuiltTables() {
  static const std::vector<TableRebuilt> facts = {
      // One membership per pair, no leave moment: periods came with the rebuild.
      {39, "group_members", "left_at", R"(PRIMARY KEY ("group_id", "student_id"))"},
      {64, "exams", "student_id", nullptr},
  };
  return facts;
}

// ---------------------------------------------------------------------------

const TableInfo* declaredTable(const QString& name) {
  // A linear search by exact name. Null means there is no declaration today, which
  // legacyTableBornAt turns into -1 and insertLegacyRow into an exception.
  for (const TableInfo* t : allTables()) {
    if (t->sqlName() == name) return t;
  }
  return nullptr;
}

int createdAt(const QString& table) {
  for (const auto& f : createdTables()) {
    if (table == QLatin1StringView(f.table)) return f.version;
  }
  // No creating step is known, so the table is taken to be as old as the history itself.
  return 0;
}

/// Since when a column of the declaration exists in files of the table's
/// history: the step that added it or rebuilt the table with it, else 0.
int columnSince(const QString& table, const QString& column) {
  // Added columns are looked up before rebuilds. For example, exams.session_id gives 56,
  // group_members.left_at gives 39 through its rebuild, and students.name gives 0 because no step
  // mentions it.
  for (const auto& f : addedColumns()) {
    if (table == QLatin1StringView(f.table) && column == QLatin1StringView(f.column)) return f.version;
  }
  for (const auto& f : rebuiltTables()) {
    if (table == QLatin1StringView(f.table) && column == QLatin1StringView(f.newColumn)) return f.version;
  }
  return 0;
}

// Finds a rebuild the file has not been through yet: group_members at version 38 yields the entry
// of 39, while at 39 it yields null. The pointer leads into the static list, so it stays valid
// after the call.
const TableRebuilt* pendingRebuild(const QString& table, int version) {
  for (const auto& f : rebuiltTables()) {
    if (table == QLatin1StringView(f.table) && f.version > version) return &f;
  }
  return nullptr;
}

QString quotedList(const QStringList& names) {
  QStringList q;
  for (const auto& n : names) q << quoteIdentifier(n);
  return q.join(u", "_s);
}

// A table split by how its columns came to be. The pointers refer to the declaration and are not
// owned. columnNames holds the created columns followed by the altered ones, which is also their
// order in the file, because SQLite appends an added column at the end.
struct LegacyTable {
  const TableInfo* info = nullptr;
  /// Columns of the CREATE statement, in declaration order.
  std::vector<const ColumnInfo*> created;
  /// Then the ALTER TABLE statements, in step order.
  QStringList alters;
  QStringList columnNames;
};

// Expects a table that exists at `version`; the callers check legacyTableBornAt first, since a
// birth of -1 would leave the CREATE statement without columns.
LegacyTable legacyTable(const TableInfo& t, int version) {
  LegacyTable out;
  out.info = &t;
  const QString& name = t.sqlName();
  const int born = legacyTableBornAt(name, version);
  for (const ColumnInfo& c : t.columns()) {
    // Take students at version 40, born at 6: code (3) goes into the CREATE statement,
    // enrollment_type (7) is left for the ALTER loop below, and workspace_id (54) appears in
    // neither.
    const int since = columnSince(name, c.sqlName);
    if (since <= born && since <= version) {
      out.created.push_back(&c);
      out.columnNames << c.sqlName;
    }
  }
  for (const auto& f : addedColumns()) {
    // Steps up to the birth are already contained in the CREATE statement, and adding such a
    // column again would fail as a duplicate. Steps above the version have not happened in this
    // file.
    if (name != QLatin1StringView(f.table) || f.version <= born || f.version > version) continue;
    const QString column = QString::fromLatin1(f.column);
    // definitionSql begins with the column name, so section drops the first space-separated word
    // and keeps the type and constraints; the name is written separately below. A fact with a null
    // definition must therefore name a column that is still declared.
    const QString definition = f.definition ? QString::fromLatin1(f.definition)
                                            : t.columnNamed(column)->definitionSql().section(u' ', 1);
    out.alters << u"ALTER TABLE "_s + name + u" ADD COLUMN "_s + column + u' ' + definition;
    out.columnNames << column;
  }
  return out;
}

// Writes only the CREATE statement; the ALTER statements in `lt` must run after it. The version
// serves to find out whether a rebuild is still ahead and the older key applies.
QString createSql(const LegacyTable& lt, int version) {
  const TableInfo& t = *lt.info;
  QStringList parts;
  QStringList names;
  bool autoIncrementKey = false;
  for (const ColumnInfo* c : lt.created) {
    parts << c->definitionSql();
    names << c->sqlName;
    autoIncrementKey = autoIncrementKey || c->autoIncrement;
  }
  // `names` holds the created columns alone. A key over a column that arrives later by ALTER
  // cannot be part of this statement, as SQLite would reject a key on an unknown column.
  auto allPresent = [&](const QStringList& cols) {
    return std::all_of(cols.begin(), cols.end(), [&](const QString& c) { return names.contains(c); });
  };
  // The legacy key replaces the declared primary key and the unique keys together. group_members
  // at version 38 thus gets only the key over group_id and student_id. exams at 63 also has a
  // rebuild ahead, but no legacy key, so it takes the other branch.
  if (const TableRebuilt* r = pendingRebuild(t.sqlName(), version); r && r->legacyKey) {
    parts << QString::fromLatin1(r->legacyKey);
  } else {
    // In SQLite, AUTOINCREMENT belongs to a column that is itself declared PRIMARY KEY. A second
    // key clause at table level would make the statement invalid.
    if (!t.primaryKey().isEmpty() && !autoIncrementKey && allPresent(t.primaryKey())) {
      parts << u"PRIMARY KEY ("_s + quotedList(t.primaryKey()) + u')';
    }
    for (const auto& key : t.uniqueKeys()) {
      if (allPresent(key)) parts << u"UNIQUE ("_s + quotedList(key) + u')';
    }
  }
  // Unlike the keys, these are copied without looking at the columns, so a constraint must hold
  // for the columns the table was created with at each version that has it.
  for (const auto& c : t.tableConstraints()) parts << c;
  return u"CREATE TABLE "_s + quoteIdentifier(t.sqlName()) + u" ("_s + parts.join(u", "_s) + u')';
}

// Rows are inserted parents first: the teacher before the student, both before the lesson and the
// payment, and the group before whatever names it. Keep that order, so that a row never refers to
// an id that does not exist yet.
void insertSeedRows(DatabaseConnection& db, int version) {
  namespace s = legacy_seed;
  // Every file since the rebuilds was given the currencies when it was made.
  if (version >= kRebuildAllVersion) insertDefaultCurrencies(db);
  insertLegacyRow(db, version, u"teachers"_s,
                  {{u"id"_s, u"1"_s}, {u"name"_s, defaultTeacherName()}, {u"currency"_s, s::teacherCurrency}});
  insertLegacyRow(db, version, u"students"_s,
                  {{u"id"_s, s::studentId}, {u"teacher_id"_s, u"1"_s}, {u"name"_s, u"طالب قديم"_s}});
  insertLegacyRow(db, version, u"sessions"_s,
                  {{u"id"_s, s::privateSessionId},
                   {u"teacher_id"_s, u"1"_s},
                   {u"student_id"_s, s::studentId},
                   {u"scheduled_at"_s, s::lessonAt},
                   {u"status"_s, u"attended"_s}});
  insertLegacyRow(db, version, u"payments"_s,
                  {{u"id"_s, s::paymentId}, {u"student_id"_s, s::studentId}, {u"amount"_s, 150},
                   {u"paid_at"_s, s::paidAt}, {u"created_at"_s, s::paidAt}, {u"updated_at"_s, s::paidAt}});
  // Groups arrive with version 7. Skipping missing tables would not be enough here: sessions
  // exists earlier, so the group lesson below would be inserted and point to a group the file
  // cannot hold.
  if (version < 7) return;

  insertLegacyRow(db, version, u"student_groups"_s,
                  {{u"id"_s, s::groupId}, {u"teacher_id"_s, u"1"_s}, {u"name"_s, u"مجموعة قديمة"_s},
                   {u"created_at"_s, s::groupCreatedAt}, {u"updated_at"_s, s::groupCreatedAt}});
  ColumnMap membership{{u"group_id"_s, s::groupId}, {u"student_id"_s, s::studentId},
                       {u"joined_at"_s, s::joinedAt}, {u"is_synced"_s, 1}};
  // The step of 60 adds this column as plain TEXT without a default, so the row has to bring its
  // own id from then on.
  if (version >= 60) membership.emplace_back(u"id"_s, s::membershipId);
  insertLegacyRow(db, version, u"group_members"_s, membership);
  insertLegacyRow(db, version, u"sessions"_s,
                  {{u"id"_s, s::groupSessionId},
                   {u"teacher_id"_s, u"1"_s},
                   {u"group_id"_s, s::groupId},
                   {u"scheduled_at"_s, s::lessonAt},
                   {u"status"_s, u"attended"_s}});
  const ColumnMap child{{u"session_id"_s, s::groupSessionId}, {u"student_id"_s, s::studentId}};
  // Copies the shared pair on each call, so the attendance, roster and follow-up rows get separate
  // ids without changing `child`.
  auto withId = [&](const QString& id) {
    ColumnMap m = child;
    m.emplace_back(u"id"_s, id);
    return m;
  };
  ColumnMap attendance = withId(s::attendanceId);
  attendance.emplace_back(u"status"_s, u"attended"_s);
  insertLegacyRow(db, version, u"group_session_attendance"_s, attendance);
  insertLegacyRow(db, version, u"group_session_roster"_s, withId(s::rosterId));
  insertLegacyRow(db, version, u"daily_follow_ups"_s, withId(s::followUpId));
  // One list of values serves all versions. From 10 to 55 session_id is dropped on insertion,
  // since that column arrives at 56; below 10 the whole row is skipped because there is no exams
  // table.
  insertLegacyRow(db, version, u"exams"_s,
                  {{u"id"_s, s::examId}, {u"group_id"_s, s::groupId}, {u"session_id"_s, s::groupSessionId},
                   {u"name"_s, u"اختبار الشهر"_s}, {u"max_score"_s, 20}, {u"date"_s, s::lessonAt},
                   {u"created_at"_s, s::lessonAt}, {u"updated_at"_s, s::lessonAt}});
  insertLegacyRow(db, version, u"exam_scores"_s,
                  {{u"id"_s, s::examScoreId}, {u"exam_id"_s, s::examId}, {u"student_id"_s, s::studentId},
                   {u"score"_s, 17.5}, {u"created_at"_s, s::lessonAt}, {u"updated_at"_s, s::lessonAt}});
  insertLegacyRow(db, version, u"finance_reset_markers"_s,
                  {{u"id"_s, s::resetMarkerId}, {u"scope_type"_s, u"student"_s}, {u"student_id"_s, s::studentId},
                   {u"cutoff_at"_s, s::paidAt}});
}

}  // namespace

// Returns the step whose CREATE statement the table carries in a file of this version, or -1 if it
// has none. Zero is a valid birth, so callers test for a negative result. students gives 0 at
// version 5 and 6 at version 40; group_members gives 7 at 38 and 39 at 40.
int legacyTableBornAt(const QString& table, int version) {
  if (declaredTable(table) == nullptr) return -1;
  const int created = createdAt(table);
  if (created > version) return -1;
  // Being born at the requested version puts every declared column into the CREATE statement and
  // leaves no ALTER to run. A new step must raise kCurrentVersion as well, or files at its version
  // would take this path and ignore the step's facts.
  if (version > kCurrentVersion) return version;
  int born = created;
  if (version >= kRebuildAllVersion) born = std::max(born, kRebuildAllVersion);
  for (const auto& f : rebuiltTables()) {
    if (table == QLatin1StringView(f.table) && f.version <= version) born = std::max(born, f.version);
  }
  return born;
}

QStringList legacyTableNames(int version) {
  QStringList names;
  for (const TableInfo* t : allTables()) {
    if (legacyTableBornAt(t->sqlName(), version) >= 0) names << t->sqlName();
  }
  return names;
}

// The order is that of the file: created columns first, then added ones. An empty list means the
// table is undeclared or not yet created at this version.
QStringList legacyColumnNames(const QString& table, int version) {
  const TableInfo* t = declaredTable(table);
  if (t == nullptr || legacyTableBornAt(table, version) < 0) return {};
  return legacyTable(*t, version).columnNames;
}

const std::vector<LegacyAlteredColumn>& legacyAlteredColumns() {
  static const std::vector<LegacyAlteredColumn> list = [] {
    std::vector<LegacyAlteredColumn> out;
    for (const auto& f : addedColumns()) {
      // A null definition is read from the declaration itself, so it has no text of its own to
      // report; payments.currency is left out for that reason.
      if (f.definition == nullptr) continue;
      out.push_back({f.version, QString::fromLatin1(f.table), QString::fromLatin1(f.column),
                     QString::fromLatin1(f.definition)});
    }
    return out;
  }();
  return list;
}

std::unique_ptr<DatabaseConnection> openRawFile(const QString& path) {
  DatabaseConnection::Setup setup;
  // The path is captured by copy because the callback moves into the connection and can be called
  // after this function has returned.
  setup.resolveFile = [path] { return path; };
  return std::make_unique<DatabaseConnection>(std::move(setup));
}

// Tells mistakes from history. An undeclared table or column throws, while one that is declared
// but not present at this version is passed over silently. At least one given column must be
// present, otherwise the statement would have an empty column list.
void insertLegacyRow(DatabaseConnection& db, int version, const QString& table, const ColumnMap& values) {
  const TableInfo* t = declaredTable(table);
  if (t == nullptr) throw DatabaseException(u"no declared table "_s + table);
  const QStringList present = legacyColumnNames(table, version);
  // This comes before the column checks, so a misspelled column is reported only at versions where
  // the table exists.
  if (present.isEmpty()) return;
  QStringList names;
  QStringList marks;
  SqlArgs args;
  for (const auto& [column, value] : values) {
    if (t->columnNamed(column) == nullptr) throw DatabaseException(table + u" declares no column "_s + column);
    if (!present.contains(column)) continue;
    // Name, mark and argument are added together, which keeps each bound value in the position of
    // its column.
    names << quoteIdentifier(column);
    marks << u"?"_s;
    args.push_back(value);
  }
  db.execute(u"INSERT INTO "_s + quoteIdentifier(table) + u" ("_s + names.join(u", "_s) + u") VALUES ("_s +
                 marks.join(u", "_s) + u')',
             args);
}

// Expects a path without these tables, since a plain CREATE TABLE fails on one that exists. A
// version above the last known step gives today's declarations stamped with that higher number.
void createDatabaseAtVersion(const QString& path, int version, bool withSeedRows) {
  auto db = openRawFile(path);
  db->transaction([&] {
    for (const TableInfo* t : allTables()) {
      if (legacyTableBornAt(t->sqlName(), version) < 0) continue;
      const LegacyTable lt = legacyTable(*t, version);
      db->execute(createSql(lt, version));
      // The added columns must be in place before the seed rows, because insertLegacyRow counts
      // them as present.
      for (const QString& alter : lt.alters) db->execute(alter);
    }
    if (withSeedRows) insertSeedRows(*db, version);
  });
  // SQLite keeps this number in the file itself, so it is still there after the close, when a test
  // opens the path again.
  db->setUserVersion(version);
  db->close();
}

}  // namespace quorvi::testing
