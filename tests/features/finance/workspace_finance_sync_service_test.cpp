/*
 * Checks that the service keeps `workspace_finance_sync_context` in step with the session's
 * membership, and that this table decides whether a new payment reaches `sync_queue`. The fixture
 * holds the database, the settings and the session, and `build()` lends them to a service local to
 * each test. A test then changes the session and reads both tables straight from the database. No
 * event loop runs in between, so the context must be written, or cleared, within
 * `setCurrentContext` itself.
 */
#include "features/finance/data/services/workspace_finance_sync_service.h"

#include "core/database/app_database.h"
#include "core/database/migration/finance_sync_table.h"
#include "core/workspace_sync/workspace_sync_coordinator.h"
#include "core/workspace_sync/workspace_sync_engine.h"
#include "core/workspace_sync/workspace_table_remote_data_source.h"
#include "features/finance/data/services/workspace_finance_sync_switch.h"
#include "core/access/workspace_session_service.h"

#include "../../core/database/schema_fixture.h"
#include "test_support.h"
#include "workspace_test_support.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <stdexcept>

namespace quorvi {
namespace {

using namespace Qt::StringLiterals;

// Checked at compile time: turning the switch on stops this file from building until the line is
// changed as well.
static_assert(!kWorkspaceFinanceSyncEnabled, "the workspace finance sync stays off");

/// A remote table that is never reached: the service never starts a run.
struct UnreachedFinanceRemote final : WorkspaceTableRemoteDataSource {
  // Throwing, instead of returning an empty future, keeps an unexpected pull from looking like an
  // empty table.
  QFuture<std::vector<RemoteRow>> pullSince(const std::optional<QString>&, const QString&) override {
    throw std::logic_error("not reached");
  }
  QFuture<void> upsert(const RemoteRow&) override { throw std::logic_error("not reached"); }
  QFuture<std::optional<RemoteRow>> fetchById(const QString&) override { throw std::logic_error("not reached"); }
  QFuture<ConditionalUpsertResult> upsertConditional(const RemoteRow&, const std::optional<QString>&) override {
    throw std::logic_error("not reached");
  }
};

class WorkspaceFinanceSyncServiceTest : public testing::SchemaFixture {
 protected:
  void SetUp() override {
    SchemaFixture::SetUp();
    db = open();
    settings = std::make_unique<QSettings>(dir.filePath(u"settings.ini"_s), QSettings::IniFormat);
    // `recordPayment` refers to this student and workspace, so the row is stored before any test
    // body runs.
    c().execute("INSERT INTO students (id, teacher_id, name, workspace_id) VALUES ('s1', '1', 'Ali', 'ws-1')");
  }
  DatabaseConnection& c() { return db->connection(); }
  // The service gets raw pointers to fixture members. Each test keeps it in a local variable, so
  // it is gone before they are.
  std::unique_ptr<WorkspaceFinanceSyncService> build() {
    return std::make_unique<WorkspaceFinanceSyncService>(WorkspaceFinanceSyncService::Dependencies{
        .database = &c(),
        .outbox = &db->workspaceOutboxDao(),
        .settings = settings.get(),
        .revisions = &db->workspaceServerRevisionDao(),
        .session = &session,
        .remoteTable = [this](const QString& remote) -> std::unique_ptr<WorkspaceTableRemoteDataSource> {
          // Noted in call order, which lets a test compare the sequence as well as the set of
          // names.
          remotes << remote;
          return std::make_unique<UnreachedFinanceRemote>();
        }});
  }
  // Each row comes back as one string with `|` between columns: `ws-1|1|,,` is workspace `ws-1`,
  // owner flag 1 and a permissions text of `,,`.
  QStringList contextRows() {
    return testing::rowsOf(c(), u"SELECT workspace_id, is_owner, permissions FROM workspace_finance_sync_context"_s);
  }
  qint64 queuedPayments() {
    return c().scalar("SELECT COUNT(*) FROM sync_queue WHERE target_table = 'payments'")->toInt64();
  }
  // A plain insert that queues nothing itself, so a queue row seen afterwards comes from the
  // capture.
  void recordPayment(const QString& id) {
    c().execute(
        "INSERT INTO payments (id, student_id, amount, paid_at, workspace_id) VALUES (?, 's1', 100, 10, 'ws-1')", {id});
  }

  // Declared before `settings`, so it is destroyed after it: QSettings may still write its file
  // while being destroyed.
  testing::TempDir dir;
  std::unique_ptr<AppDatabase> db;
  std::unique_ptr<QSettings> settings;
  WorkspaceSessionService session;
  QStringList remotes;
};

TEST_F(WorkspaceFinanceSyncServiceTest, BuildsOneEnginePerFinanceTableInListOrder) {
  auto service = build();
  // An assertion that ends the test, since the loop below indexes the engines up to 12.
  ASSERT_EQ(service->coordinator().engines().size(), 13);
  QStringList expected;
  for (const FinanceSyncTable& table : financeSyncTables()) expected << table.remoteTable;
  EXPECT_EQ(remotes, expected);
  for (qsizetype i = 0; i < 13; ++i) {
    EXPECT_EQ(service->coordinator().engines()[i]->pushesConditionally(), financeSyncTables()[i].conditional) << i;
  }
  EXPECT_TRUE(contextRows().isEmpty()) << "no workspace, no context";
}

TEST_F(WorkspaceFinanceSyncServiceTest, TheContextFollowsTheMembershipAndSteersTheCapture) {
  auto service = build();
  session.setCurrentContext(testing::workspaceMember(WorkspaceRole::owner, WorkspaceMemberStatus::active));
  EXPECT_EQ(contextRows(), QStringList{u"ws-1|1|,,"_s});
  recordPayment(u"p1"_s);
  EXPECT_EQ(queuedPayments(), 1);

  // The new membership must replace the owner's row, not add a second one. Just the start of the
  // row is compared, which leaves the names and order of the permissions open.
  session.setCurrentContext(testing::workspaceMember(
      WorkspaceRole::assistant, WorkspaceMemberStatus::active,
      WorkspacePermissionSet{WorkspacePermission::addPayments, WorkspacePermission::viewPayments}));
  ASSERT_EQ(contextRows().size(), 1);
  EXPECT_TRUE(contextRows()[0].startsWith(u"ws-1|0|,"_s)) << contextRows()[0].toStdString();

  // The role is still owner here; the disabled status alone has to empty the table.
  session.setCurrentContext(testing::workspaceMember(WorkspaceRole::owner, WorkspaceMemberStatus::disabled));
  EXPECT_TRUE(contextRows().isEmpty());
  recordPayment(u"p2"_s);
  // The one queued row is `p1` from the owner stage. Capturing `p2` would make it 2.
  EXPECT_EQ(queuedPayments(), 1) << "a disabled membership captures nothing";

  service->dispose();
  // The same membership wrote a row at the start of this test, so an empty table now shows the
  // effect of `dispose()`.
  session.setCurrentContext(testing::workspaceMember(WorkspaceRole::owner, WorkspaceMemberStatus::active));
  EXPECT_TRUE(contextRows().isEmpty()) << "a disposed service follows nothing";
}

TEST_F(WorkspaceFinanceSyncServiceTest, AFailedContextWriteStopsTheCaptureAndTheNextChangeWritesAgain) {
  auto service = build();
  session.setCurrentContext(testing::workspaceMember(WorkspaceRole::owner, WorkspaceMemberStatus::active));
  ASSERT_EQ(contextRows(), QStringList{u"ws-1|1|,,"_s});
  // The trigger refuses updates but not deletes, so the existing row cannot be rewritten yet can
  // still be removed. That is why the owner row has to be there first.
  c().executeScript(
      "CREATE TRIGGER refuse_context BEFORE UPDATE ON workspace_finance_sync_context "
      "BEGIN SELECT RAISE(ABORT, 'context refused'); END");
  // Must exist before the session changes, as the failure is logged during that call.
  testing::LogCapture log;
  // Now an assistant without finance rights: the old owner row must not stay.
  session.setCurrentContext(testing::workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active));
  EXPECT_TRUE(contextRows().isEmpty());
  EXPECT_TRUE(log.contains(u"[WorkspaceFinanceSync] context write failed: "_s));
  recordPayment(u"p1"_s);
  EXPECT_EQ(queuedPayments(), 0);

  c().executeScript("DROP TRIGGER refuse_context");
  // The same service instance has to recover: the table is empty at this point and the next change
  // of membership fills it again.
  session.setCurrentContext(testing::workspaceMember(WorkspaceRole::owner, WorkspaceMemberStatus::active));
  EXPECT_EQ(contextRows(), QStringList{u"ws-1|1|,,"_s});
}

}  // namespace
}  // namespace quorvi
