// The finance adapter against a real account database: wire forms, the
// applied rows that queue nothing, the insert-only teacher and the guard.
#include "core/workspace_sync/finance_table_sync_adapter.h"

#include "core/database/database_connection.h"
#include "core/database/migration/finance_change_capture.h"
#include "core/access/workspace_context.h"

#include "schema_fixture.h"
#include "workspace_test_support.h"

#include <stdexcept>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::rowsOf;

// Throws on an unknown table name, so a misspelt name fails the test at the lookup and no other
// table's descriptor is used by mistake.
const FinanceSyncTable& financeDescriptor(const QString& table) {
  for (const FinanceSyncTable& t : financeSyncTables()) {
    if (t.localTable == table) return t;
  }
  throw std::logic_error("no such descriptor");
}

WorkspaceContext activeOwnerContext(WorkspacePermissionSet permissions = {}) {
  return testing::workspaceMember(WorkspaceRole::owner, WorkspaceMemberStatus::active, std::move(permissions), u"ws"_s);
}

class FinanceTableSyncAdapterTest : public testing::SchemaFixture {
protected:
  // The base fixture has to be set up before open(). Two teachers are needed: t1 comes first by
  // rowid and is the one an insert receives, while t2 gives a test a different value to move the
  // row to.
  void SetUp() override {
    SchemaFixture::SetUp();
    db = open();
    c().execute("INSERT INTO teachers (id, name) VALUES ('t1', 'First'), ('t2', 'Second')");
  }
  DatabaseConnection& c() { return db->connection(); }
  // Lists what change capture has queued, oldest first, as "table:record". An empty list means
  // that no write so far was captured.
  QStringList queued() { return rowsOf(c(), u"SELECT target_table || ':' || record_id FROM sync_queue ORDER BY rowid"_s); }
  // The three timestamps come in different wire forms on purpose: no fraction, milliseconds with
  // Z, and microseconds with a numeric offset. The row has no teacher_id, so the adapter has to
  // find one itself.
  RemoteRow remoteExpense(const char* id, qint64 amount) {
    RemoteRow row = RemoteRow::object();
    row["id"] = id;
    row["workspace_id"] = "ws";
    row["category"] = "rent";
    row["description"] = "Office";
    row["amount"] = amount;
    row["paid_at"] = "2024-03-01T10:00:00Z";
    row["month"] = 3;
    row["year"] = 2024;
    row["is_deleted"] = false;
    row["created_at"] = "2024-03-01T09:00:00.000Z";
    row["updated_at"] = "2024-03-02T00:00:00.123456+00:00";
    row["updated_by"] = "user-b";
    return row;
  }

  std::unique_ptr<AppDatabase> db;
};

TEST_F(FinanceTableSyncAdapterTest, DateTimesTravelAsUtcTextsWithMilliseconds) {
  EXPECT_EQ(FinanceTableSyncAdapter::fromWire("2024-03-01T10:00:00Z", FinanceColumnType::dateTime), SqlValue(1709287200));
  // 12:00 at +02:00 is 10:00 UTC, the same instant as above. The .999 is cut off, not rounded up,
  // or the result would be 1709287201.
  EXPECT_EQ(FinanceTableSyncAdapter::fromWire("2024-03-01T12:00:00.999+02:00", FinanceColumnType::dateTime),
            SqlValue(1709287200));
  // Only whole seconds are stored, so the milliseconds written out are .000 whatever fraction came
  // in.
  EXPECT_EQ(FinanceTableSyncAdapter::toWire(SqlValue(1709287200), FinanceColumnType::dateTime),
            RemoteRow("2024-03-01T10:00:00.000Z"));
  // Null passes through in both directions whatever the column type; it must not turn into 0,
  // false or the epoch.
  EXPECT_TRUE(FinanceTableSyncAdapter::fromWire(nullptr, FinanceColumnType::dateTime).isNull());
  EXPECT_TRUE(FinanceTableSyncAdapter::toWire(SqlValue(), FinanceColumnType::integer).is_null());
  EXPECT_EQ(FinanceTableSyncAdapter::toWire(SqlValue(1), FinanceColumnType::boolean), RemoteRow(true));
  EXPECT_EQ(FinanceTableSyncAdapter::toWire(SqlValue(0), FinanceColumnType::boolean), RemoteRow(false));
  EXPECT_EQ(FinanceTableSyncAdapter::fromWire(true, FinanceColumnType::boolean), SqlValue(1));
  EXPECT_EQ(FinanceTableSyncAdapter::fromWire(12.0, FinanceColumnType::real), SqlValue(12.0));
}

TEST_F(FinanceTableSyncAdapterTest, AnAppliedRowQueuesNothingAndReadsBackInWireOrder) {
  // The context has to be written before the row is applied. Capture is then on, and the empty
  // queue below shows that the apply itself was kept out of it.
  FinanceChangeCapture::writeContext(c(), activeOwnerContext());
  FinanceTableSyncAdapter adapter(c(), financeDescriptor(u"expenses"_s));
  adapter.applyRemoteRow(remoteExpense("e1", 250));
  EXPECT_TRUE(queued().isEmpty());
  // The stored seconds follow from the wire texts: 10:00 on 1 March is 1709287200, created_at is
  // an hour earlier, and updated_at at midnight is 14 hours (50400 s) later with its microseconds
  // dropped. The row arrives already marked as synced and keeps the remote author.
  EXPECT_EQ(rowsOf(c(), u"SELECT paid_at || ' ' || is_synced || ' ' || last_modified_by_user_id || ' ' || created_at "
                        u"|| ' ' || updated_at FROM expenses"_s),
            QStringList{u"1709287200 1 user-b 1709283600 1709337600"_s});

  // The same table written locally under the context is captured.
  c().execute("UPDATE expenses SET amount = 300 WHERE id = 'e1'");
  EXPECT_EQ(queued(), QStringList{u"expenses:e1"_s});

  const auto local = adapter.readLocal(u"e1"_s);
  ASSERT_TRUE(local);
  EXPECT_EQ(adapter.workspaceIdOf(*local), u"ws"_s);
  const RemoteRow payload = adapter.toRemotePayload(*local);
  // The payload's keys are compared as an ordered list, so a missing, extra or moved key fails: id
  // and workspace_id first, then the descriptor's columns in their own order, then created_at.
  std::vector<std::string> keys;
  for (const auto& item : payload.items()) keys.push_back(item.key());
  std::vector<std::string> expected{"id", "workspace_id"};
  for (const auto& column : financeDescriptor(u"expenses"_s).columns) expected.push_back(column.first.toStdString());
  expected.push_back("created_at");
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(payload["paid_at"], "2024-03-01T10:00:00.000Z");
  // 300 comes from the local update, not the 250 that was applied, so readLocal sees the current
  // row.
  EXPECT_EQ(payload["amount"], 300);
  EXPECT_EQ(payload["is_deleted"], false);
  EXPECT_EQ(adapter.readLocal(u"missing"_s), std::nullopt);
}

TEST_F(FinanceTableSyncAdapterTest, TheTeacherIsWrittenOnInsertOnly) {
  FinanceTableSyncAdapter adapter(c(), financeDescriptor(u"expenses"_s));
  adapter.applyRemoteRow(remoteExpense("e1", 250));
  // The remote row names no teacher, so the insert takes the first one by rowid.
  EXPECT_EQ(rowsOf(c(), u"SELECT teacher_id FROM expenses"_s),
            rowsOf(c(), u"SELECT id FROM teachers ORDER BY rowid LIMIT 1"_s));
  // Moving the row to t2 makes the second apply telling: amount must change from 250 to 400 while
  // teacher_id stays t2. Writing the teacher on update as well would put t1 back.
  c().execute("UPDATE expenses SET teacher_id = 't2'");
  adapter.applyRemoteRow(remoteExpense("e1", 400));
  EXPECT_EQ(rowsOf(c(), u"SELECT teacher_id || ' ' || amount FROM expenses"_s), QStringList{u"t2 400"_s});
}

TEST_F(FinanceTableSyncAdapterTest, ContextRowsHoldThePermissionTextOrNothing) {
  FinanceChangeCapture::writeContext(c(), activeOwnerContext());
  // The permission text starts and ends with a comma, so an empty set reads ",,". Each name then
  // has a comma on both sides, and a search for ",addPayments," cannot match part of a longer
  // name.
  EXPECT_EQ(rowsOf(c(), u"SELECT workspace_id || ' ' || is_owner || ' ' || permissions FROM workspace_finance_sync_context"_s),
            QStringList{u"ws 1 ,,"_s});
  WorkspaceContext assistant = activeOwnerContext({WorkspacePermission::viewStudents, WorkspacePermission::addPayments});
  assistant.role = WorkspaceRole::assistant;
  FinanceChangeCapture::writeContext(c(), assistant);
  // A single row comes back, so the second writeContext replaced the owner's row and did not add
  // to it.
  EXPECT_EQ(rowsOf(c(), u"SELECT is_owner || ' ' || permissions FROM workspace_finance_sync_context"_s),
            QStringList{u"0 ,viewStudents,addPayments,"_s});
  // A member who is not active leaves no context row at all, even though the role and permissions
  // are still set.
  assistant.status = WorkspaceMemberStatus::disabled;
  FinanceChangeCapture::writeContext(c(), assistant);
  EXPECT_TRUE(rowsOf(c(), u"SELECT id FROM workspace_finance_sync_context"_s).isEmpty());
}

TEST_F(FinanceTableSyncAdapterTest, AFailedApplyResetsTheGuardAndRollsBack) {
  FinanceChangeCapture::writeContext(c(), activeOwnerContext());
  FinanceTableSyncAdapter adapter(c(), financeDescriptor(u"expenses"_s));
  // The row is applied in full before the throw, so its absence further down is due to the
  // rollback. The exception must also reach the caller unchanged.
  EXPECT_THROW(FinanceChangeCapture::runApplyingRemote(c(),
                                                       [&] {
                                                         adapter.applyRemoteRow(remoteExpense("e1", 1));
                                                         throw std::runtime_error("apply failed");
                                                       }),
               std::runtime_error);
  RemoteRow broken = remoteExpense("e2", 1);
  broken["amount"] = nullptr;  // NOT NULL
  // Here the failure comes from the database inside the adapter's own apply, with no outer
  // runApplyingRemote around it.
  EXPECT_ANY_THROW(adapter.applyRemoteRow(broken));
  // Checked after both failures. A guard left at 1 would keep later local writes out of the queue.
  EXPECT_EQ(rowsOf(c(), u"SELECT active FROM temp.workspace_finance_apply_guard"_s), QStringList{u"0"_s});
  EXPECT_TRUE(rowsOf(c(), u"SELECT id FROM expenses"_s).isEmpty());
  // With the guard down, local writes are captured again.
  c().execute("INSERT INTO expenses (id, teacher_id, category, description, amount, paid_at, month, year) "
              "VALUES ('e3', 't1', 'rent', 'x', 5, 1, 1, 2024)");
  // Only e3 is queued: the two failed applies left no entries behind either.
  EXPECT_EQ(queued(), QStringList{u"expenses:e3"_s});
}

}  // namespace
}  // namespace quorvi
