// The finance change capture installed by every opening: its triggers fit
// the declared finance tables, queue a row only under a context that allows
// the change, and never make a write fail.
#include "core/database/migration/finance_change_capture.h"
#include "core/database/migration/finance_sync_table.h"
#include "core/database/tables/table_registry.h"

#include "schema_fixture.h"

#include <QRegularExpression>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::rowsOf;

// Checks, against a newly opened database, which finance writes end up in sync_queue. SetUp seeds
// rows while no context exists; a test then usually sets one with context(), writes through plain
// SQL and reads the queue back with queued(). What gets queued hangs on the single context row
// (workspace, owner flag, permissions), on the student a row belongs to, and on the apply guard in
// the temp schema. The context must be in place before the write under test, because the triggers
// read it at the moment of the write.
class FinanceChangeCaptureTest : public testing::SchemaFixture {
protected:
  void SetUp() override {
    SchemaFixture::SetUp();
    db = open();
    // Two students, one of the workspace, each with a payment and a due.
    for (const char* sql : {
             "INSERT INTO students (id, teacher_id, name, workspace_id) VALUES ('in', '1', 'Ali', 'ws'), "
             "('out', '1', 'Badr', 'other')",
             "INSERT INTO payments (id, student_id, amount, paid_at, workspace_id) VALUES "
             "('p-in', 'in', 100, 10, 'ws'), ('p-out', 'out', 100, 10, 'other')",
         }) {
      // These rows are written before any context exists, so they leave the queue empty.
      // AnAllowedChangeIsStampedAndQueuedOnce depends on that when it expects exactly one queue
      // row.
      c().execute(sql);
    }
  }

  DatabaseConnection& c() { return db->connection(); }
  // The fixed id 1 with OR REPLACE keeps a single context row, so a second call within a test
  // swaps the rights. Permissions are one string with a comma on both sides of a name, as in
  // ',addPayments,'; ',,' names none.
  void context(bool owner, const QString& permissions) {
    c().execute("INSERT OR REPLACE INTO workspace_finance_sync_context (id, workspace_id, is_owner, permissions) "
                "VALUES (1, 'ws', ?, ?)",
                {owner, permissions});
  }
  // Gives one 'table:id' text per queued row. Sorting by rowid yields the order in which rows
  // entered the queue, which the list comparisons rely on.
  QStringList queued() { return rowsOf(c(), u"SELECT target_table || ':' || record_id FROM sync_queue ORDER BY rowid"_s); }
  // Leaves workspace_id out, so a value found there afterwards can only have come from a trigger.
  void obligation(const QString& id, const QString& student) {
    c().execute("INSERT INTO billing_obligations (id, student_id, category, source_type, description, "
                "original_amount, adjusted_amount) VALUES (?, ?, 'monthly_fee', 'monthly_period', 'd', 10, 10)",
                {id, student});
  }

  std::unique_ptr<AppDatabase> db;
};

TEST_F(FinanceChangeCaptureTest, EveryWatchedColumnExistsInItsTable) {
  ASSERT_EQ(financeSyncTables().size(), 13u);
  for (const FinanceSyncTable& t : financeSyncTables()) {
    SCOPED_TRACE(t.localTable.toStdString());
    const TableInfo* table = nullptr;
    for (const TableInfo* candidate : allTables()) {
      if (candidate->sqlName() == t.localTable) table = candidate;
    }
    ASSERT_NE(table, nullptr);
    QStringList needed{u"id"_s, u"workspace_id"_s};
    for (const auto& column : t.columns) needed << column.first;
    // A scope that names a column, on the row itself or pointing to a parent, adds that column to
    // the names the table must have.
    if (const auto* s = std::get_if<StudentScope>(&t.scope)) needed << s->column;
    if (const auto* p = std::get_if<ParentScope>(&t.scope)) needed << p->column;
    for (const QString& name : needed) EXPECT_NE(table->columnNamed(name), nullptr) << name.toStdString();
    // Writing compiles the table's triggers: an unknown column would fail here.
    EXPECT_NO_THROW(c().execute(u"UPDATE \""_s + t.localTable + u"\" SET id = id WHERE 0"_s));
    // The UPDATE above compiles the update trigger and this INSERT the insert trigger. WHERE 0
    // selects no row, so the data stays as it is.
    EXPECT_NO_THROW(c().execute(u"INSERT INTO \""_s + t.localTable + u"\" SELECT * FROM \""_s + t.localTable + u"\" WHERE 0"_s));
  }
}

TEST_F(FinanceChangeCaptureTest, TriggerStatementsDropThenCreateBothTriggers) {
  const QStringList statements = FinanceChangeCapture::triggerStatements(financeSyncTables().at(0));
  ASSERT_EQ(statements.size(), 4);
  EXPECT_EQ(statements[0], u"DROP TRIGGER IF EXISTS temp.wsfin_billing_obligations_ai"_s);
  EXPECT_EQ(statements[1], u"DROP TRIGGER IF EXISTS temp.wsfin_billing_obligations_au"_s);
  EXPECT_TRUE(statements[2].startsWith(u"CREATE TEMP TRIGGER wsfin_billing_obligations_ai AFTER INSERT ON main.\"billing_obligations\""_s));
  // No column list follows AFTER UPDATE, so an update of any column reaches this trigger; the
  // choice of watched columns has to be made later in the statement.
  EXPECT_TRUE(statements[3].startsWith(u"CREATE TEMP TRIGGER wsfin_billing_obligations_au AFTER UPDATE ON main.\"billing_obligations\""_s));
  // Installing again replaces the triggers instead of failing.
  EXPECT_NO_THROW(FinanceChangeCapture::install(c()));
  // 13 tables with two triggers each give 26, also after the second install. TEMP triggers are
  // listed in sqlite_temp_master and belong to this connection alone.
  EXPECT_EQ(c().scalar("SELECT count(*) FROM sqlite_temp_master WHERE type = 'trigger'")->toInt64(), 26);
  EXPECT_EQ(rowsOf(c(), u"SELECT active FROM temp.workspace_finance_apply_guard"_s), QStringList{u"0"_s});
}

TEST_F(FinanceChangeCaptureTest, NothingIsQueuedWithoutAContext) {
  obligation(u"o1"_s, u"in"_s);
  c().execute("UPDATE billing_obligations SET adjusted_amount = 5");
  EXPECT_TRUE(queued().isEmpty());
  // The row itself is written, only without a workspace: ∅ is how rowsOf shows the NULL that
  // obligation() left.
  EXPECT_EQ(rowsOf(c(), u"SELECT workspace_id FROM billing_obligations"_s), QStringList{u"∅"_s});
}

TEST_F(FinanceChangeCaptureTest, AnAllowedChangeIsStampedAndQueuedOnce) {
  context(false, u",manageFinance,"_s);
  obligation(u"o1"_s, u"in"_s);
  EXPECT_EQ(rowsOf(c(), u"SELECT workspace_id FROM billing_obligations"_s), QStringList{u"ws"_s});
  const auto rows = c().query("SELECT * FROM sync_queue");
  // An AFTER INSERT trigger can stamp the workspace only by updating the row again, and that
  // second write must not add a second queue entry.
  ASSERT_EQ(rows.size(), 1u);
  const SqlRow& q = rows.front();
  EXPECT_TRUE(QRegularExpression(u"^fin-[0-9a-f]{32}$"_s).match(q.value(u"id").toText()).hasMatch());
  EXPECT_EQ(q.value(u"target_table").toText(), u"billing_obligations"_s);
  EXPECT_EQ(q.value(u"record_id").toText(), u"o1"_s);
  EXPECT_EQ(q.value(u"operation").toText(), u"upsert"_s);
  EXPECT_EQ(q.value(u"payload").toText(), uR"({"w":"ws","f":null})"_s);
  EXPECT_NEAR(static_cast<double>(q.value(u"created_at").toInt64()), QDateTime::currentSecsSinceEpoch(), 5.0);
  EXPECT_EQ(q.value(u"retry_count").toInt64(), 0);

  // The entry for o1 is still waiting, so another change of the same record must leave one entry,
  // not two.
  c().execute("UPDATE billing_obligations SET adjusted_amount = 5");
  EXPECT_EQ(queued(), QStringList{u"billing_obligations:o1"_s});

  // Once pushed, a change outside the watched columns does not queue it again.
  c().execute("DELETE FROM sync_queue");
  c().execute("UPDATE billing_obligations SET updated_at = updated_at + 1");
  EXPECT_TRUE(queued().isEmpty());
  // The installed triggers cover inserts and updates, so a deletion travels as a change of
  // is_deleted, which therefore has to be a watched column.
  c().execute("UPDATE billing_obligations SET is_deleted = 1");
  EXPECT_EQ(queued(), QStringList{u"billing_obligations:o1"_s});
}

TEST_F(FinanceChangeCaptureTest, ScopePermissionsAndGuardDecideWhatIsQueued) {
  // An assistant who may add payments: payments and allocations of the
  // workspace's students, not reversals (they need editPayments).
  context(false, u",addPayments,"_s);
  obligation(u"o-in"_s, u"in"_s);
  obligation(u"o-out"_s, u"out"_s);
  // Drops whatever the two obligations may have queued, so the list below holds only payments and
  // allocations.
  c().execute("DELETE FROM sync_queue");
  c().execute("INSERT INTO payments (id, student_id, amount, paid_at) VALUES ('p2', 'in', 5, 10), ('p3', 'out', 5, 10)");
  c().execute("INSERT INTO payment_allocations (id, payment_id, obligation_id, amount) VALUES "
              "('a-in', 'p-in', 'o-in', 5), ('a-out', 'p-out', 'o-out', 5)");
  // p-in belongs to a student of the workspace, so the scope would let this reversal pass; the
  // missing permission alone keeps it out.
  c().execute("INSERT INTO payment_reversals (id, payment_id, kind, amount) VALUES ('r1', 'p-in', 'refund', 5)");
  EXPECT_EQ(queued(), (QStringList{u"payments:p2"_s, u"payment_allocations:a-in"_s}));

  // Owner-only tables are captured for the owner alone; a marker without a
  // student passes the scope.
  c().execute("DELETE FROM sync_queue");
  c().execute("INSERT INTO finance_reset_markers (id, scope_type, cutoff_at) VALUES ('m1', 'all', 10)");
  EXPECT_TRUE(queued().isEmpty());
  context(true, u",,"_s);
  c().execute("INSERT INTO finance_reset_markers (id, scope_type, cutoff_at) VALUES ('m2', 'all', 10)");
  // Even the owner is bound by the scope: 'out' belongs to workspace 'other', so m3 is missing
  // from the expected list while m2, without a student, is there.
  c().execute("INSERT INTO finance_reset_markers (id, scope_type, student_id, cutoff_at) VALUES ('m3', 'student', 'out', 10)");
  c().execute("INSERT INTO expenses (id, teacher_id, category, description, amount, paid_at, month, year) "
              "VALUES ('e1', '1', 'rent', 'Rent', 5, 10, 1, 2025)");
  EXPECT_EQ(queued(), (QStringList{u"finance_reset_markers:m2"_s, u"expenses:e1"_s}));

  // While remote rows are applied, nothing is queued.
  c().execute("DELETE FROM sync_queue");
  // The owner context is still set and the same kind of expense was queued a moment ago, so the
  // guard is the only thing that changes the outcome.
  c().execute("UPDATE temp.workspace_finance_apply_guard SET active = 1");
  c().execute("INSERT INTO expenses (id, teacher_id, category, description, amount, paid_at, month, year) "
              "VALUES ('e2', '1', 'rent', 'Rent', 5, 10, 1, 2025)");
  EXPECT_TRUE(queued().isEmpty());
}

TEST_F(FinanceChangeCaptureTest, ClearingTheContextStopsTheCapture) {
  context(true, u",,"_s);
  // The owner context would have let the obligation below be queued. The triggers stay installed;
  // they just find no context row.
  FinanceChangeCapture::clearContext(c());
  EXPECT_EQ(c().scalar("SELECT count(*) FROM workspace_finance_sync_context")->toInt64(), 0);
  obligation(u"o1"_s, u"in"_s);
  EXPECT_TRUE(queued().isEmpty());
}

}  // namespace
}  // namespace quorvi
