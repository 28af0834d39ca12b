// The table sync engine against the backend peer (its own thread, real HTTP
// on 127.0.0.1) with a real table adapter writing into an account database:
// a first pull of 10,000 rows (ten pages) applied into SQLite, and a push of
// 1,000 outbox rows, one request each. After the run it prints the median
// and the cost per row against the targets (2 s each: 0.2 ms and 2 ms a row).
// The test run pulls two pages and pushes 100 rows.
#include "core/database/app_database.h"
#include "core/database/daos/workspace_outbox_dao.h"
#include "core/database/daos/workspace_server_revision_dao.h"
#include "core/database/database_connection.h"
#include "core/database/migration/finance_sync_table.h"
#include "core/platform/app_directories.h"
#include "core/platform/http_hosted_backend_client.h"
#include "core/workspace_sync/finance_table_sync_adapter.h"
#include "core/workspace_sync/supabase_workspace_table_remote_data_source.h"
#include "core/workspace_sync/workspace_sync_engine.h"
#include "core/access/workspace_session_service.h"

#include "backend_peer.h"
#include "median_reporter.h"
#include "workspace_backend_peer.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>

namespace {

using namespace quorvi;
using namespace quorvi::testing;

// Whole pages, so the small pull too ends on an empty page as the measured one does.
const int kPullRows = quorvi::bench::sized(10'000, 2'000);
const int kPushRows = quorvi::bench::sized(1'000, 100);
const QString kSyncBenchTable = QStringLiteral("additional_due_types");

const FinanceSyncTable& syncBenchDescriptor() {
  for (const FinanceSyncTable& t : financeSyncTables()) {
    if (t.localTable == kSyncBenchTable) return t;
  }
  throw std::logic_error("no descriptor");
}

/// The peer with the workspace, the account's database and an engine.
struct SyncBenchWorld {
  BackendPeer peer;
  WorkspaceBackendPeer backend{peer};
  QString workspaceId = backend.createWorkspace(QStringLiteral("uid-owner"), QStringLiteral("Centre"));
  HttpHostedBackendClient client{peer.url(), peer.anonKey(),
                                 peerTokenProvider(peer.addAccount({"uid-owner", "owner@example.com", true}))};
  SupabaseWorkspaceTableRemoteDataSource remote{client, kSyncBenchTable};
  QTemporaryDir dir;
  ScopedDocumentsPath documents{dir.path()};
  std::unique_ptr<AppDatabase> app = AppDatabase::forUser(QStringLiteral("bench"));
  DatabaseConnection& db = app->connection();
  QSettings settings{dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
  ConditionalFinanceTableSyncAdapter adapter{db, syncBenchDescriptor()};
  WorkspaceSessionService member;  // an active owner: push and pull
  WorkspaceSessionService alone;   // no workspace context: push only

  SyncBenchWorld() {
    QStringList columns = WorkspaceBackendPeer::syncBaseColumns();
    for (const auto& [name, type] : syncBenchDescriptor().columns) columns.append(name);
    peer.addTable({kSyncBenchTable, columns});
    WorkspaceContext context;
    context.workspaceId = workspaceId;
    context.membershipId = QStringLiteral("m-1");
    context.workspaceName = QStringLiteral("Centre");
    context.role = WorkspaceRole::owner;
    context.status = WorkspaceMemberStatus::active;
    member.setCurrentContext(context);
  }

  std::unique_ptr<WorkspaceSyncEngine> engine(const WorkspaceSessionService& session) {
    WorkspaceSyncEngine::Dependencies deps;
    deps.adapter = &adapter;
    deps.outbox = &app->workspaceOutboxDao();
    deps.settings = &settings;
    deps.remote = &remote;
    deps.session = &session;
    deps.revisions = &app->workspaceServerRevisionDao();
    return std::make_unique<WorkspaceSyncEngine>(std::move(deps));
  }

  void resetLocal() {
    db.execute("DELETE FROM additional_due_types", {});
    db.execute("DELETE FROM workspace_server_revisions", {});
    db.execute("DELETE FROM sync_queue", {});
    settings.clear();
  }
};

PeerJson syncBenchRemoteRow(const QString& workspaceId, int i) {
  return PeerJson{{"id", QStringLiteral("due-type-%1").arg(i, 5, 10, QChar(u'0')).toStdString()},
                  {"workspace_id", workspaceId.toStdString()},
                  {"name", "رسوم الكتب " + std::to_string(i)},
                  {"default_amount", 100 + i % 50},
                  {"currency", "EGP"},
                  {"notes", i % 3 == 0 ? PeerJson() : PeerJson("term " + std::to_string(i % 4))},
                  {"is_active", true},
                  {"is_deleted", false}};
}

/// The remote rows of a first pull, written in batches of 250, so rows share
/// server stamps across page boundaries.
void seedSyncBenchRemote(SyncBenchWorld& world) {
  for (int start = 0; start < kPullRows; start += 250) {
    PeerJson rows = PeerJson::array();
    for (int i = start; i < start + 250; ++i) rows.push_back(syncBenchRemoteRow(world.workspaceId, i));
    world.peer.putRows(kSyncBenchTable, rows);
  }
}

void runSync(WorkspaceSyncEngine& engine) {
  if (!waitForFuture(engine.syncNow(), std::chrono::seconds(60))) throw std::runtime_error("sync did not finish");
}

void BM_FirstPull10k(benchmark::State& state) {
  SyncBenchWorld world;
  seedSyncBenchRemote(world);
  auto engine = world.engine(world.member);
  for (auto _ : state) {
    state.PauseTiming();
    world.resetLocal();
    state.ResumeTiming();
    runSync(*engine);
  }
  const auto local = world.db.query("SELECT COUNT(*) FROM additional_due_types", {});
  if (local.front().at(0).toInt64() != kPullRows) state.SkipWithError("not every row was applied");
  state.SetItemsProcessed(state.iterations() * kPullRows);
}

/// The pull's requests alone: ten pages over HTTP, nothing applied.
void BM_PullPagesOnly10k(benchmark::State& state) {
  SyncBenchWorld world;
  seedSyncBenchRemote(world);
  for (auto _ : state) {
    auto pulled = world.remote.pullSince(std::nullopt, world.workspaceId);
    if (!waitForFuture(pulled, std::chrono::seconds(60)) || pulled.result().size() != size_t(kPullRows)) {
      state.SkipWithError("pull failed");
    }
  }
  state.SetItemsProcessed(state.iterations() * kPullRows);
}

void BM_Push1k(benchmark::State& state) {
  SyncBenchWorld world;
  auto engine = world.engine(world.alone);
  for (auto _ : state) {
    state.PauseTiming();
    world.resetLocal();
    world.peer.clearRows(kSyncBenchTable);
    world.db.transaction([&] {
      for (int i = 0; i < kPushRows; ++i) {
        const QString id = QStringLiteral("local-%1").arg(i);
        world.db.execute(
            "INSERT INTO additional_due_types (id, name, default_amount, currency, workspace_id) VALUES (?, ?, ?, ?, ?)",
            {id, QStringLiteral("Books %1").arg(i), qint64(100 + i), QStringLiteral("EGP"), world.workspaceId});
        world.app->workspaceOutboxDao().enqueue(id, kSyncBenchTable, world.workspaceId);
      }
    });
    state.ResumeTiming();
    runSync(*engine);
  }
  if (world.peer.rows(kSyncBenchTable).size() != size_t(kPushRows)) state.SkipWithError("not every row was pushed");
  state.SetItemsProcessed(state.iterations() * kPushRows);
}

BENCHMARK(BM_FirstPull10k)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(quorvi::bench::repetitions(5))
    ->ReportAggregatesOnly(false);
BENCHMARK(BM_PullPagesOnly10k)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(quorvi::bench::repetitions(3));
BENCHMARK(BM_Push1k)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(quorvi::bench::repetitions(5))
    ->ReportAggregatesOnly(false);

void syncBenchQuiet(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  qInstallMessageHandler(syncBenchQuiet);  // the engine's and the peer's log lines
  benchmark::Initialize(&argc, argv);
  quorvi::bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nWorkspace sync against the backend peer (median, target 2000 ms each):\n");
  for (const auto& [name, rows] : {std::pair{"BM_FirstPull10k", kPullRows}, std::pair{"BM_Push1k", kPushRows}}) {
    if (!reporter.medians.count(name)) continue;
    const double ms = reporter.medians[name];
    std::printf("  %-16s %8.1f ms  %7.3f ms a row  %s\n", name, ms, ms / rows,
                ms <= 2000.0 ? "(met)" : "(MISSED)");
  }
  benchmark::Shutdown();
  return 0;
}
