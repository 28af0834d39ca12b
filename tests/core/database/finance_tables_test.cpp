// The finance tables: their created SQL against one declaration list per
// table, their place in the fixed order, the insert forms, the stored
// defaults and the constraints that refuse bad rows.
#include "core/database/database_connection.h"
#include "core/database/migration/migrator.h"
#include "core/database/tables/additional_dues_tables.h"
#include "core/database/tables/core_tables.h"
#include "core/database/tables/finance_tables.h"
#include "core/database/tables/ledger_tables.h"
#include "core/database/tables/table_registry.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// Column definitions as the schema must hold them, written out by hand.
QString col(const char16_t* name, const char16_t* rest) {
  // Puts the name in double quotes and appends the rest after one space: amount with INTEGER NOT
  // NULL becomes "amount" INTEGER NOT NULL. The result is compared as exact text, so spacing and
  // letter case count.
  return u'"' + QString::fromUtf16(name) + u"\" "_s + QString::fromUtf16(rest);
}
// strftime returns text, hence the cast, and SQLite wants an expression default in parentheses.
// The clock is read once per statement, so two such columns filled by one INSERT hold the same
// second; the tests rely on this when they compare updatedAt with createdAt.
QString nowCol(const char16_t* name) {
  return col(name, u"INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))");
}
// For is_active and 1 this gives "is_active" INTEGER NOT NULL DEFAULT 1 CHECK ("is_active" IN (0,
// 1)). The CHECK alone would let NULL through, since SQLite refuses only a false result, so NOT
// NULL is needed beside it.
QString flagCol(const char16_t* name, int byDefault) {
  const QString n = QString::fromUtf16(name);
  return u'"' + n + u"\" INTEGER NOT NULL DEFAULT "_s + QString::number(byDefault) + u" CHECK (\""_s + n +
         u"\" IN (0, 1))"_s;
}
// A key on a TEXT column does not become an alias of SQLite's rowid, so the rowid stays a separate
// value. SQLite would also accept NULL in such a key, which is why the id columns below carry
// their own NOT NULL.
const QString kIdKey = uR"(PRIMARY KEY ("id"))"_s;

// One expected table. The same entries serve three purposes: they are compared with the generated
// SQL, they fix the place in the table order, and LedgerFixture creates its tables from them. The
// expectations are literals and not read from the TableInfo, so a mistake in a table class shows
// up as a difference.
struct Declared {
  const TableInfo* table;
  int slot;  // 1-based place in the fixed table order
  const char* rowClass;
  const char* companionClass;
  QStringList columns;
  QStringList trailer;   // key clauses after the columns
  QStringList required;  // SQL names an insert must give
};

// Entries must stay sorted by slot, because the order test expects each one to be registered later
// than the one before. Columns must stand in the order of the CREATE statement. A new column goes
// into the column list, and also into the required list if an insert has to give it. The id is
// listed as required only for the session cycle anomalies and the additional due issues; elsewhere
// an insert may leave it out. Slot 27 is skipped here and checked through CurrenciesTable.
std::vector<Declared> declarations() {
  return {
      {&PaymentsTable::instance(), 18, "Payment", "PaymentsCompanion",
       {col(u"id", u"TEXT NOT NULL"), col(u"payment_operation_id", u"TEXT"),
        col(u"student_id", u"TEXT NOT NULL REFERENCES students (id) ON DELETE RESTRICT"),
        col(u"group_id", u"TEXT REFERENCES student_groups (id) ON DELETE SET NULL"),
        col(u"session_id", u"TEXT REFERENCES sessions (id) ON DELETE SET NULL"), col(u"amount", u"INTEGER NOT NULL"),
        col(u"currency", u"TEXT NOT NULL DEFAULT 'EGP'"),
        col(u"amount_in_base_currency", u"INTEGER NOT NULL DEFAULT 0"),
        col(u"exchange_rate_used", u"REAL NOT NULL DEFAULT 1.0"),
        col(u"exchange_rate_source", u"TEXT NOT NULL DEFAULT 'api'"), col(u"target_month", u"INTEGER"),
        col(u"target_year", u"INTEGER"), col(u"billing_cycle_index", u"INTEGER"),
        col(u"finance_ledger_version", u"INTEGER"), col(u"category", u"TEXT NOT NULL DEFAULT 'monthly_fee'"),
        col(u"paid_at", u"INTEGER NOT NULL"), col(u"method", u"TEXT"), col(u"notes", u"TEXT"), nowCol(u"created_at"),
        nowCol(u"updated_at"), flagCol(u"is_deleted", 0), col(u"deleted_at", u"INTEGER"), flagCol(u"is_synced", 0),
        col(u"workspace_id", u"TEXT"), col(u"last_modified_by_user_id", u"TEXT")},
       {kIdKey},
       {u"student_id"_s, u"amount"_s, u"paid_at"_s}},
      {&BillingObligationsTable::instance(), 19, "BillingObligationRow", "BillingObligationsCompanion",
       {col(u"id", u"TEXT NOT NULL"),
        col(u"student_id", u"TEXT NOT NULL REFERENCES students (id) ON DELETE RESTRICT"),
        col(u"group_id", u"TEXT REFERENCES student_groups (id) ON DELETE SET NULL"),
        col(u"session_id", u"TEXT REFERENCES sessions (id) ON DELETE SET NULL"),
        col(u"billing_cycle_index", u"INTEGER"), col(u"category", u"TEXT NOT NULL"), col(u"billing_mode", u"TEXT"),
        col(u"source_type", u"TEXT NOT NULL"), col(u"source_id", u"TEXT"), col(u"unit_count_snapshot", u"INTEGER"),
        col(u"billing_rate_snapshot", u"INTEGER"), col(u"total_eligible_sessions_snapshot", u"INTEGER"),
        col(u"student_eligible_sessions_snapshot", u"INTEGER"), col(u"enrollment_date_snapshot", u"INTEGER"),
        col(u"proration_mode_snapshot", u"TEXT"), col(u"description", u"TEXT NOT NULL"),
        col(u"original_amount", u"INTEGER NOT NULL"), col(u"adjusted_amount", u"INTEGER NOT NULL"),
        col(u"currency", u"TEXT NOT NULL DEFAULT 'EGP'"), col(u"target_month", u"INTEGER"),
        col(u"target_year", u"INTEGER"), col(u"due_date", u"INTEGER"), col(u"discount_type_snapshot", u"TEXT"),
        col(u"discount_value_snapshot", u"INTEGER"), flagCol(u"exemption_snapshot", 0),
        col(u"lifecycle", u"TEXT NOT NULL DEFAULT 'due'"), col(u"started_at", u"INTEGER"),
        col(u"became_due_at", u"INTEGER"), col(u"completed_at", u"INTEGER"), nowCol(u"created_at"),
        nowCol(u"updated_at"), flagCol(u"is_deleted", 0), col(u"workspace_id", u"TEXT"),
        col(u"last_modified_by_user_id", u"TEXT")},
       {kIdKey},
       {u"student_id"_s, u"category"_s, u"source_type"_s, u"description"_s, u"original_amount"_s,
        u"adjusted_amount"_s}},
      {&PaymentAllocationsTable::instance(), 20, "PaymentAllocationRow", "PaymentAllocationsCompanion",
       {col(u"id", u"TEXT NOT NULL"),
        col(u"payment_id", u"TEXT NOT NULL REFERENCES payments (id) ON DELETE RESTRICT"),
        col(u"obligation_id", u"TEXT NOT NULL REFERENCES billing_obligations (id) ON DELETE RESTRICT"),
        col(u"amount", u"INTEGER NOT NULL"), col(u"currency", u"TEXT NOT NULL DEFAULT 'EGP'"), nowCol(u"created_at"),
        flagCol(u"is_deleted", 0), col(u"workspace_id", u"TEXT"), col(u"last_modified_by_user_id", u"TEXT")},
       {kIdKey},
       {u"payment_id"_s, u"obligation_id"_s, u"amount"_s}},
      {&PaymentReversalsTable::instance(), 21, "PaymentReversalRow", "PaymentReversalsCompanion",
       {col(u"id", u"TEXT NOT NULL"),
        col(u"payment_id", u"TEXT NOT NULL REFERENCES payments (id) ON DELETE RESTRICT"),
        col(u"kind", u"TEXT NOT NULL"), col(u"amount", u"INTEGER NOT NULL"),
        col(u"currency", u"TEXT NOT NULL DEFAULT 'EGP'"), col(u"reason", u"TEXT"), nowCol(u"created_at"),
        flagCol(u"is_deleted", 0), col(u"deleted_at", u"INTEGER"), col(u"workspace_id", u"TEXT"),
        col(u"last_modified_by_user_id", u"TEXT")},
       {kIdKey},
       {u"payment_id"_s, u"kind"_s, u"amount"_s}},
      {&PaymentAllocationReversalsTable::instance(), 22, "PaymentAllocationReversalRow",
       "PaymentAllocationReversalsCompanion",
       {col(u"id", u"TEXT NOT NULL"),
        col(u"payment_allocation_id", u"TEXT NOT NULL REFERENCES payment_allocations (id) ON DELETE RESTRICT"),
        col(u"amount", u"INTEGER NOT NULL"), col(u"currency", u"TEXT NOT NULL DEFAULT 'EGP'"), col(u"reason", u"TEXT"),
        nowCol(u"created_at"), flagCol(u"is_deleted", 0), col(u"deleted_at", u"INTEGER"),
        col(u"workspace_id", u"TEXT"), col(u"last_modified_by_user_id", u"TEXT")},
       {kIdKey},
       {u"payment_allocation_id"_s, u"amount"_s}},
      {&ObligationConsumptionsTable::instance(), 23, "ObligationConsumptionRow", "ObligationConsumptionsCompanion",
       {col(u"id", u"TEXT NOT NULL"),
        col(u"obligation_id", u"TEXT NOT NULL REFERENCES billing_obligations (id) ON DELETE RESTRICT"),
        col(u"session_id", u"TEXT NOT NULL REFERENCES sessions (id) ON DELETE RESTRICT"),
        col(u"units", u"INTEGER NOT NULL DEFAULT 1"), col(u"consumed_at", u"INTEGER NOT NULL"),
        nowCol(u"created_at"), flagCol(u"is_deleted", 0), col(u"workspace_id", u"TEXT"),
        col(u"last_modified_by_user_id", u"TEXT")},
       {kIdKey},
       {u"obligation_id"_s, u"session_id"_s, u"consumed_at"_s}},
      {&SessionCycleAnomaliesTable::instance(), 24, "SessionCycleAnomalyRow", "SessionCycleAnomaliesCompanion",
       {col(u"id", u"TEXT NOT NULL"),
        col(u"cycle_id", u"TEXT NOT NULL REFERENCES billing_obligations (id) ON DELETE RESTRICT"),
        col(u"student_id", u"TEXT NOT NULL REFERENCES students (id) ON DELETE RESTRICT"),
        col(u"source_id", u"TEXT NOT NULL"), col(u"reason", u"TEXT NOT NULL"),
        col(u"session_id", u"TEXT REFERENCES sessions (id) ON DELETE SET NULL"), nowCol(u"created_at"),
        col(u"workspace_id", u"TEXT"), col(u"last_modified_by_user_id", u"TEXT")},
       {kIdKey},
       {u"id"_s, u"cycle_id"_s, u"student_id"_s, u"source_id"_s, u"reason"_s}},
      {&FinanceResetMarkersTable::instance(), 25, "FinanceResetMarkerRow", "FinanceResetMarkersCompanion",
       {col(u"id", u"TEXT NOT NULL"), col(u"scope_type", u"TEXT NOT NULL"),
        col(u"student_id", u"TEXT REFERENCES students (id) ON DELETE SET NULL"),
        col(u"group_id", u"TEXT REFERENCES student_groups (id) ON DELETE SET NULL"),
        col(u"period_month", u"INTEGER"), col(u"period_year", u"INTEGER"), col(u"cutoff_at", u"INTEGER NOT NULL"),
        col(u"reason", u"TEXT"), col(u"metadata", u"TEXT"), nowCol(u"created_at"),
        col(u"reset_mode", u"TEXT NOT NULL DEFAULT 'paymentsOnly'"), flagCol(u"is_legacy", 0),
        col(u"legacy_repaired_at", u"INTEGER"), col(u"workspace_id", u"TEXT"),
        col(u"last_modified_by_user_id", u"TEXT")},
       {kIdKey},
       {u"scope_type"_s, u"cutoff_at"_s}},
      {&FinanceReleaseReviewsTable::instance(), 26, "FinanceReleaseReviewRow", "FinanceReleaseReviewsCompanion",
       {col(u"id", u"TEXT NOT NULL"),
        col(u"obligation_id", u"TEXT NOT NULL REFERENCES billing_obligations (id) ON DELETE RESTRICT"),
        col(u"student_id", u"TEXT NOT NULL"), col(u"session_id", u"TEXT"), col(u"held_amount", u"INTEGER NOT NULL"),
        col(u"currency", u"TEXT NOT NULL DEFAULT 'EGP'"), nowCol(u"created_at"), flagCol(u"active", 1),
        col(u"resolution", u"TEXT"), col(u"resolved_at", u"INTEGER")},
       {kIdKey},
       {u"obligation_id"_s, u"student_id"_s, u"held_amount"_s}},
      {&ExchangeRatesTable::instance(), 28, "ExchangeRate", "ExchangeRatesCompanion",
       {col(u"id", u"TEXT NOT NULL"), col(u"from_currency", u"TEXT NOT NULL"), col(u"to_currency", u"TEXT NOT NULL"),
        col(u"rate", u"REAL NOT NULL"), col(u"source", u"TEXT NOT NULL DEFAULT 'api'"),
        col(u"fetched_at", u"INTEGER NOT NULL"), nowCol(u"created_at")},
       {kIdKey},
       {u"from_currency"_s, u"to_currency"_s, u"rate"_s, u"fetched_at"_s}},
      {&ExpensesTable::instance(), 29, "Expense", "ExpensesCompanion",
       {col(u"id", u"TEXT NOT NULL"),
        col(u"teacher_id", u"TEXT NOT NULL REFERENCES teachers (id) ON DELETE CASCADE"),
        col(u"category", u"TEXT NOT NULL"), col(u"description", u"TEXT NOT NULL"), col(u"amount", u"INTEGER NOT NULL"),
        col(u"currency", u"TEXT NOT NULL DEFAULT 'EGP'"),
        col(u"amount_in_base_currency", u"INTEGER NOT NULL DEFAULT 0"),
        col(u"exchange_rate_used", u"REAL NOT NULL DEFAULT 1.0"),
        col(u"exchange_rate_source", u"TEXT NOT NULL DEFAULT 'api'"),
        col(u"recurrence", u"TEXT NOT NULL DEFAULT 'once'"), col(u"paid_at", u"INTEGER NOT NULL"),
        col(u"month", u"INTEGER NOT NULL"), col(u"year", u"INTEGER NOT NULL"), nowCol(u"created_at"),
        nowCol(u"updated_at"), flagCol(u"is_deleted", 0), col(u"deleted_at", u"INTEGER"), flagCol(u"is_synced", 0),
        col(u"workspace_id", u"TEXT"), col(u"last_modified_by_user_id", u"TEXT")},
       {kIdKey},
       {u"teacher_id"_s, u"category"_s, u"description"_s, u"amount"_s, u"paid_at"_s, u"month"_s, u"year"_s}},
      {&MonthlySummariesTable::instance(), 30, "MonthlySummary", "MonthlySummariesCompanion",
       {col(u"id", u"TEXT NOT NULL"),
        col(u"teacher_id", u"TEXT NOT NULL REFERENCES teachers (id) ON DELETE CASCADE"),
        col(u"month", u"INTEGER NOT NULL"), col(u"year", u"INTEGER NOT NULL"),
        col(u"total_revenue", u"INTEGER NOT NULL DEFAULT 0"), col(u"total_collected", u"INTEGER NOT NULL DEFAULT 0"),
        col(u"total_pending", u"INTEGER NOT NULL DEFAULT 0"), col(u"total_expenses", u"INTEGER NOT NULL DEFAULT 0"),
        col(u"net_profit", u"INTEGER NOT NULL DEFAULT 0"), col(u"profit_margin", u"REAL NOT NULL DEFAULT 0.0"),
        col(u"base_currency", u"TEXT NOT NULL DEFAULT 'EGP'"), nowCol(u"calculated_at")},
       {kIdKey, uR"(UNIQUE ("teacher_id", "month", "year"))"_s},
       {u"teacher_id"_s, u"month"_s, u"year"_s}},
      {&CenterCommissionsTable::instance(), 31, "CenterCommission", "CenterCommissionsCompanion",
       {col(u"id", u"TEXT NOT NULL"),
        col(u"teacher_id", u"TEXT NOT NULL REFERENCES teachers (id) ON DELETE CASCADE"),
        col(u"student_id", u"TEXT REFERENCES students (id)"), col(u"percentage", u"REAL NOT NULL"),
        col(u"fixed_amount", u"INTEGER NOT NULL DEFAULT 0"), col(u"type", u"TEXT NOT NULL DEFAULT 'percentage'"),
        nowCol(u"created_at"), nowCol(u"updated_at"), flagCol(u"is_deleted", 0), col(u"deleted_at", u"INTEGER"),
        flagCol(u"is_synced", 0)},
       {kIdKey},
       {u"teacher_id"_s, u"percentage"_s}},
      {&AdditionalDueTypesTable::instance(), 32, "AdditionalDueTypeRow", "AdditionalDueTypesCompanion",
       {col(u"id", u"TEXT NOT NULL"), col(u"name", u"TEXT NOT NULL"), col(u"default_amount", u"INTEGER NOT NULL"),
        col(u"currency", u"TEXT NOT NULL DEFAULT 'EGP'"), col(u"notes", u"TEXT"), flagCol(u"is_active", 1),
        nowCol(u"created_at"), nowCol(u"updated_at"), flagCol(u"is_deleted", 0), col(u"workspace_id", u"TEXT"),
        col(u"last_modified_by_user_id", u"TEXT")},
       {kIdKey},
       {u"name"_s, u"default_amount"_s}},
      {&AdditionalDueIssuesTable::instance(), 33, "AdditionalDueIssueRow", "AdditionalDueIssuesCompanion",
       {col(u"id", u"TEXT NOT NULL"),
        col(u"due_type_id", u"TEXT NOT NULL REFERENCES additional_due_types (id) ON DELETE RESTRICT"),
        col(u"name_snapshot", u"TEXT NOT NULL"), col(u"amount_snapshot", u"INTEGER NOT NULL"),
        col(u"currency_snapshot", u"TEXT NOT NULL"), col(u"notes", u"TEXT"), col(u"target_mode", u"TEXT NOT NULL"),
        col(u"group_id", u"TEXT REFERENCES student_groups (id) ON DELETE SET NULL"),
        col(u"issued_at", u"INTEGER NOT NULL"), col(u"due_date", u"INTEGER"), nowCol(u"created_at"),
        col(u"workspace_id", u"TEXT"), col(u"last_modified_by_user_id", u"TEXT")},
       {kIdKey},
       {u"id"_s, u"due_type_id"_s, u"name_snapshot"_s, u"amount_snapshot"_s, u"currency_snapshot"_s,
        u"target_mode"_s, u"issued_at"_s}},
      {&AdditionalDueAssignmentsTable::instance(), 34, "AdditionalDueAssignmentRow",
       "AdditionalDueAssignmentsCompanion",
       {col(u"id", u"TEXT NOT NULL"),
        col(u"issue_id", u"TEXT NOT NULL REFERENCES additional_due_issues (id) ON DELETE RESTRICT"),
        col(u"student_id", u"TEXT NOT NULL REFERENCES students (id) ON DELETE RESTRICT"),
        col(u"obligation_id", u"TEXT NOT NULL REFERENCES billing_obligations (id) ON DELETE RESTRICT"),
        nowCol(u"created_at"), col(u"workspace_id", u"TEXT"), col(u"last_modified_by_user_id", u"TEXT")},
       {kIdKey, uR"(UNIQUE ("issue_id", "student_id"))"_s},
       {u"issue_id"_s, u"student_id"_s, u"obligation_id"_s}},
  };
}

// Keeps the order in which the map is walked. The insert form test compares this list with the
// columns in table order, so a map that sorted its names would fail there: payments expects
// student_id, amount, paid_at.
QStringList namesOf(const ColumnMap& map) {
  QStringList names;
  for (const auto& [name, value] : map) names << name;
  return names;
}

TEST(FinanceTablesTest, CreateStatementsMatchTheDeclarationList) {
  for (const Declared& d : declarations()) {
    SCOPED_TRACE(d.table->sqlName().toStdString());
    // Columns and key clauses form one comma-separated list. For monthly_summaries the twelve
    // columns are followed by the primary key and then the UNIQUE clause, so a key clause that is
    // missing or misplaced fails just like a wrong column.
    EXPECT_EQ(d.table->createTableSql(), u"CREATE TABLE IF NOT EXISTS \""_s + d.table->sqlName() + u"\" ("_s +
                                             (d.columns + d.trailer).join(u", "_s) + u')');
    QStringList required;
    for (const auto& c : d.table->columns()) {
      // Collects what the table itself demands of an insert. Nullable columns such as group_id and
      // columns with a default such as currency must not turn up, and the sequence has to match as
      // well.
      if (c.requiredOnInsert()) required << c.sqlName;
    }
    EXPECT_EQ(required, d.required);
    EXPECT_EQ(d.table->primaryKey(), QStringList{u"id"_s});
    EXPECT_TRUE(d.table->hasRowidSlot());
    EXPECT_EQ(d.table->rowClassName(), QString::fromLatin1(d.rowClass));
    EXPECT_EQ(d.table->companionClassName(), QString::fromLatin1(d.companionClass));
  }
}

TEST(FinanceTablesTest, TablesTakeTheirSlotsInTheFixedOrder) {
  const auto& order = accountTableOrder();
  const auto& all = allTables();
  // Starting at -1 lets the first table pass even if it were registered at index 0.
  qsizetype lastRegistered = -1;
  for (const Declared& d : declarations()) {
    SCOPED_TRACE(d.table->sqlName().toStdString());
    // indexOf counts from 0 while slots count from 1, so payments with slot 18 must be found at
    // index 17. A missing name gives -1, which no slot here can match.
    EXPECT_EQ(order.indexOf(d.table->sqlName()), d.slot - 1);
    // Searches by address, so the registry has to hold the very object that instance() returns,
    // not an equal copy. The ASSERT stops before the end position could be used as an index.
    const auto at = std::find(all.begin(), all.end(), d.table);
    ASSERT_NE(at, all.end()) << "not registered";
    EXPECT_GT(at - all.begin(), lastRegistered);  // registered in table order
    lastRegistered = at - all.begin();
  }
  // The currencies slot sits between the release reviews and the exchange rates.
  const auto currencies = std::find(all.begin(), all.end(), &CurrenciesTable::instance());
  const auto rates = std::find(all.begin(), all.end(), &ExchangeRatesTable::instance());
  // Equality with the next position means that no other table is registered between the two. The
  // loop above cannot show this, because declarations() goes straight from slot 26 to slot 28.
  EXPECT_EQ(currencies + 1, rates);
}

// Stand-ins for the parent tables of other areas: only their keys matter here.
class LedgerFixture : public ::testing::Test {
protected:
  void SetUp() override {
    // SQLite leaves foreign keys off by default and keeps the setting per connection. Without this
    // line the RESTRICT, SET NULL and CASCADE rules would have no effect, and the constraint tests
    // would see bad rows accepted.
    db->execute("PRAGMA foreign_keys = ON");
    // These tables must exist before the first insert, since SQLite looks up the parent table when
    // it checks a reference. There are two students and two sessions so that a test can tie rows
    // to one and still have the other without those ties.
    db->executeScript(
        "CREATE TABLE students (id TEXT NOT NULL PRIMARY KEY);"
        "CREATE TABLE student_groups (id TEXT NOT NULL PRIMARY KEY);"
        "CREATE TABLE sessions (id TEXT NOT NULL PRIMARY KEY);"
        "INSERT INTO students VALUES ('s1'), ('s2');"
        "INSERT INTO student_groups VALUES ('g1');"
        "INSERT INTO sessions VALUES ('l1'), ('l2');");
    Migrator m(*db);
    // Teachers comes from the real table class, because the row below goes through its companion.
    // Expenses, monthly summaries and center commissions refer to it.
    m.createTable(TeachersTable::instance());
    // Creates the tables in declaration order through the same Migrator call, so the constraint
    // tests run against the generated SQL and not against a hand-written copy.
    for (const Declared& d : declarations()) m.createTable(*d.table);
    db->insert(TeachersTable::instance(), TeachersCompanion{.id = u"t1"_s, .name = u"المعلم"_s});
  }

  // Returns the first value of the query as a number, so it serves for a plain column too, as with
  // units below. The query has to yield a row, because the result is dereferenced.
  [[nodiscard]] qint64 count(const char* sql) { return db->scalar(sql)->toInt64(); }

  // A payment of s1 in g1 with one allocation to one due, through the insert forms only.
  void insertLedger() {
    // insert() takes just the required values: student, amount and time of payment. The id is then
    // set by hand, so that the allocation and the tests can refer to p1 by name.
    PaymentsCompanion p = PaymentsCompanion::insert(u"s1"_s, 300, paidAt);
    p.id = u"p1"_s;
    p.groupId = u"g1"_s;
    p.notes = u"cash at the door"_s;
    db->insert(PaymentsTable::instance(), p);
    // The last two arguments are the original amount, 300, and the adjusted amount, 250. The
    // payment of 300 thus covers the adjusted amount and leaves 50 without an allocation.
    BillingObligationsCompanion due = BillingObligationsCompanion::insert(u"s1"_s, u"tuition"_s, u"monthly_period"_s,
                                                                          u"finance.monthlyTuition"_s, 300, 250);
    due.id = u"o1"_s;
    due.groupId = u"g1"_s;
    db->insert(BillingObligationsTable::instance(), due);
    // The allocation has to come last: it refers to both p1 and o1, and with foreign keys on it
    // would be refused if either were missing.
    PaymentAllocationsCompanion a = PaymentAllocationsCompanion::insert(u"p1"_s, u"o1"_s, 250);
    a.id = u"a1"_s;
    db->insert(PaymentAllocationsTable::instance(), a);
  }

  // Midnight UTC on 1 June 2024, in line with the month 6 and year 2024 that the expenses use. It
  // is a whole number of seconds, so it comes back equal from a column that stores seconds.
  const QDateTime paidAt = QDateTime::fromSecsSinceEpoch(1'717'200'000);
  std::unique_ptr<DatabaseConnection> db = DatabaseConnection::inMemory();
};

using FinanceTablesInsertTest = LedgerFixture;

TEST_F(FinanceTablesInsertTest, InsertFormsGiveExactlyTheRequiredColumnsAndTakeEveryDefault) {
  // Taken before the first insert, so it is a lower bound for the timestamps the database fills
  // in. It is in whole seconds like the columns, which is why the checks allow equality.
  const qint64 before = QDateTime::currentSecsSinceEpoch();
  insertLedger();
  const QDateTime t = paidAt;
  // The values are placeholders that never reach the database; only the names of the columns they
  // fill matter. Monthly summaries and center commissions have no entry and are covered by raw SQL
  // at the end of the test.
  const std::vector<std::pair<const TableInfo*, QStringList>> forms = {
      {&PaymentsTable::instance(), namesOf(PaymentsCompanion::insert(u"s1"_s, 1, t).toColumns())},
      {&BillingObligationsTable::instance(),
       namesOf(BillingObligationsCompanion::insert(u"s1"_s, u"c"_s, u"s"_s, u"d"_s, 1, 1).toColumns())},
      {&PaymentAllocationsTable::instance(),
       namesOf(PaymentAllocationsCompanion::insert(u"p"_s, u"o"_s, 1).toColumns())},
      {&PaymentReversalsTable::instance(),
       namesOf(PaymentReversalsCompanion::insert(u"p"_s, u"refund"_s, 1).toColumns())},
      {&PaymentAllocationReversalsTable::instance(),
       namesOf(PaymentAllocationReversalsCompanion::insert(u"a"_s, 1).toColumns())},
      {&ObligationConsumptionsTable::instance(),
       namesOf(ObligationConsumptionsCompanion::insert(u"o"_s, u"l"_s, t).toColumns())},
      {&SessionCycleAnomaliesTable::instance(),
       namesOf(SessionCycleAnomaliesCompanion::insert(u"x"_s, u"o"_s, u"s"_s, u"src"_s, u"r"_s).toColumns())},
      {&FinanceResetMarkersTable::instance(), namesOf(FinanceResetMarkersCompanion::insert(u"all"_s, t).toColumns())},
      {&FinanceReleaseReviewsTable::instance(),
       namesOf(FinanceReleaseReviewsCompanion::insert(u"o"_s, u"s"_s, 1).toColumns())},
      {&ExchangeRatesTable::instance(),
       namesOf(ExchangeRatesCompanion::insert(u"USD"_s, u"EGP"_s, 48.5, t).toColumns())},
      {&ExpensesTable::instance(),
       namesOf(ExpensesCompanion::insert(u"t1"_s, u"rent"_s, u""_s, 1, t, 6, 2024).toColumns())},
      {&AdditionalDueTypesTable::instance(), namesOf(AdditionalDueTypesCompanion::insert(u"n"_s, 1).toColumns())},
      {&AdditionalDueIssuesTable::instance(),
       namesOf(AdditionalDueIssuesCompanion::insert(u"i"_s, u"d"_s, u"n"_s, 1, u"EGP"_s, u"single"_s, t).toColumns())},
      {&AdditionalDueAssignmentsTable::instance(),
       namesOf(AdditionalDueAssignmentsCompanion::insert(u"i"_s, u"s"_s, u"o"_s).toColumns())},
  };
  for (const auto& [table, present] : forms) {
    SCOPED_TRACE(table->sqlName().toStdString());
    QStringList required;
    for (const auto& c : table->columns()) {
      if (c.requiredOnInsert()) required << c.sqlName;
    }
    // Exact equality works both ways. A form that forgets a required column fails, and so does one
    // that sets an optional column and thereby overrides its default.
    EXPECT_EQ(present, required);
  }

  const auto payment = db->selectFirst(PaymentsTable::instance(), "SELECT * FROM payments");
  // The result is an optional, so the test must stop here when no row was found, before the fields
  // are read.
  ASSERT_TRUE(payment);
  EXPECT_EQ(payment->category, u"monthly_fee"_s);
  EXPECT_EQ(payment->currency, u"EGP"_s);
  EXPECT_EQ(payment->exchangeRateUsed, 1.0);
  EXPECT_EQ(payment->exchangeRateSource, u"api"_s);
  // The amount is 300, yet this stays 0: neither the insert form nor the schema derives it from
  // the amount.
  EXPECT_EQ(payment->amountInBaseCurrency, 0);
  EXPECT_EQ(payment->paymentOperationId, std::nullopt);
  EXPECT_EQ(payment->paidAt, paidAt);
  EXPECT_FALSE(payment->isDeleted);
  EXPECT_FALSE(payment->isSynced);
  EXPECT_GE(payment->createdAt.toSecsSinceEpoch(), before);
  // Neither value was given, so both come from the column default and were read from the clock
  // within the same statement.
  EXPECT_EQ(payment->updatedAt, payment->createdAt);

  // A due given only its six required values.
  db->insert(BillingObligationsTable::instance(),
             BillingObligationsCompanion::insert(u"s2"_s, u"other"_s, u"additional_due"_s, u"كتاب"_s, 50, 50));
  // insertLedger() has already stored a due for s1, so the row is picked by the student, which
  // only the new due has.
  const auto due = db->selectFirst(BillingObligationsTable::instance(),
                                   "SELECT * FROM billing_obligations WHERE student_id = 's2'");
  ASSERT_TRUE(due);
  // The form gave no id, so one was filled in on the way to the database. A UUID written with
  // hyphens and without braces has 36 characters.
  EXPECT_EQ(due->id.size(), 36);
  EXPECT_EQ(due->currency, u"EGP"_s);
  EXPECT_EQ(due->lifecycle, u"due"_s);
  EXPECT_FALSE(due->exemptionSnapshot);
  EXPECT_FALSE(due->isDeleted);
  EXPECT_EQ(due->groupId, std::nullopt);
  EXPECT_EQ(due->targetMonth, std::nullopt);
  EXPECT_EQ(due->dueDate, std::nullopt);
  EXPECT_EQ(due->updatedAt, due->createdAt);

  const auto allocation = db->selectFirst(PaymentAllocationsTable::instance(), "SELECT * FROM payment_allocations");
  ASSERT_TRUE(allocation);
  EXPECT_EQ(allocation->currency, u"EGP"_s);
  EXPECT_GE(allocation->createdAt.toSecsSinceEpoch(), before);

  // The reversal names p1, which insertLedger() stored; foreign keys are on here, so a made-up
  // payment id would be refused.
  db->insert(PaymentReversalsTable::instance(), PaymentReversalsCompanion::insert(u"p1"_s, u"refund"_s, 50));
  const auto reversal = db->selectFirst(PaymentReversalsTable::instance(), "SELECT * FROM payment_reversals");
  ASSERT_TRUE(reversal);
  EXPECT_EQ(reversal->currency, u"EGP"_s);
  EXPECT_EQ(reversal->reason, std::nullopt);

  // Gives the obligation, the session and the time, but no units, so the 1 read back is the column
  // default.
  db->insert(ObligationConsumptionsTable::instance(),
             ObligationConsumptionsCompanion::insert(u"o1"_s, u"l1"_s, paidAt));
  EXPECT_EQ(count("SELECT units FROM obligation_consumptions"), 1);

  // Only the obligation is a foreign key in this table. The student id is plain text to the schema
  // and is not checked against students.
  db->insert(FinanceReleaseReviewsTable::instance(), FinanceReleaseReviewsCompanion::insert(u"o1"_s, u"s1"_s, 250));
  const auto review = db->selectFirst(FinanceReleaseReviewsTable::instance(), "SELECT * FROM finance_release_reviews");
  ASSERT_TRUE(review);
  // The one flag besides is_active that starts at 1; the other flags in these tables start at 0.
  EXPECT_TRUE(review->active);
  EXPECT_EQ(review->currency, u"EGP"_s);
  EXPECT_EQ(review->sessionId, std::nullopt);

  db->insert(FinanceResetMarkersTable::instance(), FinanceResetMarkersCompanion::insert(u"all"_s, paidAt));
  const auto marker = db->selectFirst(FinanceResetMarkersTable::instance(), "SELECT * FROM finance_reset_markers");
  ASSERT_TRUE(marker);
  EXPECT_EQ(marker->resetMode, u"paymentsOnly"_s);
  EXPECT_FALSE(marker->isLegacy);

  // A rate is stored unrounded.
  db->insert(ExchangeRatesTable::instance(), ExchangeRatesCompanion::insert(u"USD"_s, u"EGP"_s, 48.123456789, paidAt));
  const auto rate = db->selectFirst(ExchangeRatesTable::instance(), "SELECT * FROM exchange_rates");
  ASSERT_TRUE(rate);
  // Compares the doubles exactly. SQLite keeps a REAL as the same 8-byte number, so rounding on
  // the way, for example to 48.1235, would fail here.
  EXPECT_EQ(rate->rate, 48.123456789);
  EXPECT_EQ(rate->source, u"api"_s);

  // Needs the teacher t1 from SetUp. Month and year are passed separately from paidAt; the insert
  // form does not work them out from it.
  db->insert(ExpensesTable::instance(), ExpensesCompanion::insert(u"t1"_s, u"rent"_s, u""_s, 900, paidAt, 6, 2024));
  const auto expense = db->selectFirst(ExpensesTable::instance(), "SELECT * FROM expenses");
  ASSERT_TRUE(expense);
  EXPECT_EQ(expense->currency, u"EGP"_s);
  EXPECT_EQ(expense->amountInBaseCurrency, 0);
  EXPECT_EQ(expense->exchangeRateUsed, 1.0);
  EXPECT_EQ(expense->exchangeRateSource, u"api"_s);
  EXPECT_EQ(expense->recurrence, u"once"_s);
  EXPECT_EQ(expense->updatedAt, expense->createdAt);

  db->insert(AdditionalDueTypesTable::instance(), AdditionalDueTypesCompanion::insert(u"كتاب"_s, 50));
  const auto type = db->selectFirst(AdditionalDueTypesTable::instance(), "SELECT * FROM additional_due_types");
  ASSERT_TRUE(type);
  EXPECT_TRUE(type->isActive);
  EXPECT_FALSE(type->isDeleted);
  EXPECT_EQ(type->currency, u"EGP"_s);

  // The two tables nothing writes hold their defaults for rows an older file may carry.
  db->execute("INSERT INTO monthly_summaries (id, teacher_id, month, year) VALUES ('m1', 't1', 6, 2024)");
  // Reads the row through the typed table class, so the test covers both the SQL defaults and
  // their mapping to fields.
  const auto summary = db->selectFirst(MonthlySummariesTable::instance(), "SELECT * FROM monthly_summaries");
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->profitMargin, 0.0);
  EXPECT_EQ(summary->baseCurrency, u"EGP"_s);
  // The percentage has no default and must be given. The student may be left out and is then read
  // back as an empty optional.
  db->execute("INSERT INTO center_commissions (id, teacher_id, percentage) VALUES ('c1', 't1', 12.5)");
  const auto commission = db->selectFirst(CenterCommissionsTable::instance(), "SELECT * FROM center_commissions");
  ASSERT_TRUE(commission);
  EXPECT_EQ(commission->type, u"percentage"_s);
  EXPECT_EQ(commission->fixedAmount, 0);
  EXPECT_EQ(commission->studentId, std::nullopt);
}

TEST_F(FinanceTablesInsertTest, InsertsWithoutACallerIdAreRefusedWhereTheIdHasNoDefault) {
  AdditionalDueIssuesCompanion issue = AdditionalDueIssuesCompanion::insert(u"i1"_s, u"d1"_s, u"كتاب"_s, 50,
                                                                            u"EGP"_s, u"single"_s, paidAt);
  // insert() has set the id, so it is taken away again. Absent means the column is not part of the
  // insert at all, which differs from a value that is present and NULL.
  issue.id = Value<QString>::absent();
  SessionCycleAnomaliesCompanion anomaly =
      SessionCycleAnomaliesCompanion::insert(u"x"_s, u"o1"_s, u"s1"_s, u"group:g1"_s, u"r"_s);
  anomaly.id = Value<QString>::absent();
  // Only the end of the message is compared, so the text in front may vary. As the list begins
  // right after 'because:', the match also proves that id is the only value complained about.
  const QString missing = u"because: \n• id: This value was required, but isn't present\n"_s;
  try {
    db->insert(AdditionalDueIssuesTable::instance(), issue);
    // Reached only when the insert succeeds. It records the failure without leaving the test, so
    // the second table is still tried.
    ADD_FAILURE() << "issue accepted";
  } catch (const InvalidDataException& e) {
    EXPECT_TRUE(e.message().endsWith(missing)) << e.message().toStdString();
  }
  try {
    db->insert(SessionCycleAnomaliesTable::instance(), anomaly);
    ADD_FAILURE() << "anomaly accepted";
  } catch (const InvalidDataException& e) {
    EXPECT_TRUE(e.message().endsWith(missing)) << e.message().toStdString();
  }
  EXPECT_EQ(count("SELECT count(*) FROM additional_due_issues"), 0);
}

using FinanceConstraintsTest = LedgerFixture;

TEST_F(FinanceConstraintsTest, BadRowsAreRefusedByTheSchema) {
  insertLedger();
  // Each row prepares a case below: c1 ties session l1, i1 ties the due type d1, and cc1 is the
  // only row that points to student s2. x1 and m1 are the first halves of the duplicate pairs.
  db->executeScript(
      "INSERT INTO obligation_consumptions (id, obligation_id, session_id, consumed_at) VALUES ('c1', 'o1', 'l1', 0);"
      "INSERT INTO additional_due_types (id, name, default_amount) VALUES ('d1', 'كتاب', 50);"
      "INSERT INTO additional_due_issues (id, due_type_id, name_snapshot, amount_snapshot, currency_snapshot, "
      "  target_mode, issued_at) VALUES ('i1', 'd1', 'كتاب', 50, 'EGP', 'single', 0);"
      "INSERT INTO additional_due_assignments (id, issue_id, student_id, obligation_id) "
      "  VALUES ('x1', 'i1', 's1', 'o1');"
      "INSERT INTO monthly_summaries (id, teacher_id, month, year) VALUES ('m1', 't1', 6, 2024);"
      "INSERT INTO center_commissions (id, teacher_id, student_id, percentage) VALUES ('cc1', 't1', 's2', 10);");
  // SQLite builds an extended code from the primary code 19 (constraint) plus 256 times a detail
  // number: 19 + 5 * 256 = 1299 for NOT NULL and 19 + 8 * 256 = 2067 for UNIQUE. Comparing the
  // extended code shows which constraint refused the row, not just that one did.
  constexpr int notNull = 1299, check = 275, foreignKey = 787, unique = 2067;
  // SQLite reports an ON DELETE RESTRICT refusal with its trigger code, a
  // plain (no action) reference with the foreign-key code.
  constexpr int restricted = 1811;
  struct Case {
    const char* sql;
    int code;
  };
  // All cases share one database and count on being refused, so none changes what the next one
  // finds. A row should break one rule only: the second monthly summary has the new id m2, since a
  // repeated id would report the primary key code 1555 instead of 2067. The UPDATE needs the
  // stored type d1, because a CHECK runs only for rows that are actually changed.
  const Case cases[] = {
      {"INSERT INTO payments (id, student_id, paid_at) VALUES ('p2', 's1', 0)", notNull},
      {"INSERT INTO expenses (id, teacher_id, category, description, amount, paid_at, month) "
       "VALUES ('e1', 't1', 'rent', '', 1, 0, 6)",
       notNull},
      {"INSERT INTO payment_reversals (id, payment_id, kind, amount, is_deleted) VALUES ('r1', 'p1', 'refund', 1, 2)",
       check},
      {"INSERT INTO finance_release_reviews (id, obligation_id, student_id, held_amount, active) "
       "VALUES ('v1', 'o1', 's1', 1, 2)",
       check},
      {"UPDATE additional_due_types SET is_active = -1", check},
      {"INSERT INTO payments (id, student_id, amount, paid_at) VALUES ('p2', 'nobody', 1, 0)", foreignKey},
      {"INSERT INTO payment_allocations (id, payment_id, obligation_id, amount) VALUES ('a2', 'p9', 'o1', 1)",
       foreignKey},
      {"DELETE FROM students WHERE id = 's1'", restricted},    // payments, dues, assignments RESTRICT
      {"DELETE FROM students WHERE id = 's2'", foreignKey},      // the commission's reference has no action
      {"DELETE FROM payments WHERE id = 'p1'", restricted},    // its allocation RESTRICTs
      {"DELETE FROM sessions WHERE id = 'l1'", restricted},    // its consumption RESTRICTs
      {"DELETE FROM additional_due_types WHERE id = 'd1'", restricted},  // an issue names it
      {"INSERT INTO monthly_summaries (id, teacher_id, month, year) VALUES ('m2', 't1', 6, 2024)", unique},
      {"INSERT INTO additional_due_assignments (id, issue_id, student_id, obligation_id) "
       "VALUES ('x2', 'i1', 's1', 'o1')",
       unique},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.sql);
    try {
      db->execute(k.sql);
      ADD_FAILURE() << "accepted";
    } catch (const SqliteException& e) {
      // Another exception type would not be caught here and would fail the whole test, so the
      // remaining cases would not run.
      EXPECT_EQ(e.extendedCode(), k.code) << e.sqliteMessage().toStdString();
    }
  }
  // Confirms that the refusals left nothing behind: p1 is still the only payment, and both
  // students survived the attempts to delete them.
  EXPECT_EQ(count("SELECT count(*) FROM payments"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM students"), 2);
}

TEST_F(FinanceConstraintsTest, DeletingAParentClearsOrTakesItsRowsAsDeclared) {
  insertLedger();
  // Adds rows that depend on l2, g1 and t1 through SET NULL or CASCADE. No row holds these three
  // parents with RESTRICT, so the deletes below can go through.
  db->executeScript(
      "INSERT INTO session_cycle_anomalies (id, cycle_id, student_id, source_id, reason, session_id) "
      "  VALUES ('an1', 'o1', 's1', 'group:g1', 'original_and_makeup_both_countable', 'l2');"
      "INSERT INTO finance_reset_markers (id, scope_type, group_id, cutoff_at) VALUES ('fm1', 'group', 'g1', 0);"
      "INSERT INTO expenses (id, teacher_id, category, description, amount, paid_at, month, year) "
      "  VALUES ('e1', 't1', 'rent', '', 1, 0, 6, 2024);"
      "INSERT INTO monthly_summaries (id, teacher_id, month, year) VALUES ('m1', 't1', 6, 2024);");

  // l2 has no consumption, so nothing blocks its removal. The anomaly stays and loses only its
  // session; its required links to the obligation o1 and the student s1 are untouched.
  db->execute("DELETE FROM sessions WHERE id = 'l2'");
  EXPECT_EQ(count("SELECT count(*) FROM session_cycle_anomalies WHERE session_id IS NULL"), 1);

  // One delete has to clear the group in three tables at once. All three rows held g1 before, so a
  // count of 1 below means that the row survived and its reference was emptied.
  db->execute("DELETE FROM student_groups WHERE id = 'g1'");
  EXPECT_EQ(count("SELECT count(*) FROM payments WHERE group_id IS NULL"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM billing_obligations WHERE group_id IS NULL"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM finance_reset_markers WHERE group_id IS NULL"), 1);

  // Here the children go with the parent. Expenses and monthly summaries declare CASCADE on a
  // required teacher_id, which could not be set to NULL.
  db->execute("DELETE FROM teachers WHERE id = 't1'");
  EXPECT_EQ(count("SELECT count(*) FROM expenses"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM monthly_summaries"), 0);
}

using PaymentsTableTest = LedgerFixture;

TEST_F(PaymentsTableTest, ToCompanionWritesEveryColumnBackIncludingNulls) {
  insertLedger();
  auto stored = db->selectFirst(PaymentsTable::instance(), "SELECT * FROM payments WHERE id = 'p1'");
  ASSERT_TRUE(stored);
  ASSERT_EQ(stored->notes, u"cash at the door"_s);

  // The edits cover three directions: notes goes from a value to NULL, method from NULL to a
  // value, and amount from 300 to 320.
  Payment edited = *stored;
  edited.notes = std::nullopt;
  edited.method = u"cash"_s;
  edited.amount = 320;
  // Without the second argument, NULL fields become values that are present and NULL. An update
  // can thus clear a column, which is what the notes field needs here.
  const PaymentsCompanion full = toCompanion(edited);
  // Payments has 25 columns, so the companion must name 25, including those that are NULL in this
  // row. The rowid is not one of them and stays absent.
  EXPECT_EQ(namesOf(full.toColumns()).size(), static_cast<qsizetype>(PaymentsTable::instance().columns().size()));
  EXPECT_FALSE(full.rowid.present());
  db->update(PaymentsTable::instance(), full, "id = ?", {u"p1"_s});
  const auto afterClear = db->selectFirst(PaymentsTable::instance(), "SELECT * FROM payments WHERE id = 'p1'");
  ASSERT_TRUE(afterClear);
  // Compares the whole row, so a column that was written wrongly or lost its value would show, not
  // just the three that were edited.
  EXPECT_EQ(*afterClear, edited);

  // With NULLs left absent, a NULL field leaves the stored value alone.
  db->execute("UPDATE payments SET notes = 'kept' WHERE id = 'p1'");
  // The edited row still has no notes while the table now says 'kept'. With true, the empty field
  // is left out of the UPDATE, so the stored text survives, while method is still written.
  const PaymentsCompanion sparse = toCompanion(edited, true);
  EXPECT_FALSE(sparse.notes.present());
  EXPECT_TRUE(sparse.method.present());
  db->update(PaymentsTable::instance(), sparse, "id = ?", {u"p1"_s});
  EXPECT_EQ(db->scalar("SELECT notes FROM payments WHERE id = 'p1'")->toText(), u"kept"_s);

  // A companion read back from a row inserts an equal row under a new id.
  BillingObligationRow due = *db->selectFirst(BillingObligationsTable::instance(), "SELECT * FROM billing_obligations");
  BillingObligationsCompanion copy = toCompanion(due);
  // The primary key would refuse a second o1. The other fields, created_at among them, are given
  // explicitly, so the column defaults do not replace them.
  copy.id = u"o2"_s;
  db->insert(BillingObligationsTable::instance(), copy);
  BillingObligationRow copied =
      *db->selectFirst(BillingObligationsTable::instance(), "SELECT * FROM billing_obligations WHERE id = 'o2'");
  // Puts the old id back so that the comparison covers all the remaining fields; the id is the one
  // difference that is expected.
  copied.id = due.id;
  EXPECT_EQ(copied, due);
}

TEST_F(PaymentsTableTest, RowsDifferingInOneTimestampAreNotEqual) {
  PaymentReversalRow a;
  a.id = u"r1"_s;
  a.paymentId = u"p1"_s;
  a.kind = u"refund"_s;
  a.amount = 10;
  PaymentReversalRow b = a;
  EXPECT_EQ(a, b);
  // Changes one optional timestamp from empty to a value and nothing else, so equality and hash
  // must both take this field into account.
  b.deletedAt = paidAt;
  EXPECT_NE(a, b);
  EXPECT_NE(qHash(a), qHash(b));
  // The expected text ends in a comma and a space, so it covers the first four fields in column
  // order and leaves the rest open. Values appear without quotes.
  EXPECT_TRUE(a.toString().startsWith(u"PaymentReversalRow(id: r1, paymentId: p1, kind: refund, amount: 10, "_s))
      << a.toString().toStdString();
  const QString companion = AdditionalDueTypesCompanion::insert(u"كتاب"_s, 50).toString();
  EXPECT_TRUE(companion.startsWith(u"AdditionalDueTypesCompanion("_s)) << companion.toStdString();
  // A companion prints its rowid last, and a value that was not set reads Value.absent(). The
  // fields in between are not compared.
  EXPECT_TRUE(companion.endsWith(u"rowid: Value.absent())"_s)) << companion.toStdString();
}

}  // namespace
}  // namespace quorvi
