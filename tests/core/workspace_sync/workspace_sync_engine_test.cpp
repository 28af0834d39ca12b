// The table sync engine against a backend table with injected faults: push
// order, back-off, conflicts and merges, lost answers, the pull cursor and
// single flight, ending with local and remote rows equal.
#include "core/workspace_sync/workspace_sync_engine.h"

#include "core/database/daos/workspace_outbox_dao.h"
#include "core/database/daos/workspace_server_revision_dao.h"
#include "core/database/database_connection.h"
#include "core/workspace_sync/remote_field_diff.h"
#include "core/workspace_sync/workspace_sync_adapter.h"
#include "core/workspace_sync/workspace_sync_coordinator.h"
#include "core/access/workspace_session_service.h"

#include "core/platform/http_hosted_backend_client.h"
#include "core/workspace_sync/supabase_workspace_table_remote_data_source.h"

#include "backend_peer.h"
#include "future_test_support.h"
#include "schema_fixture.h"
#include "workspace_backend_peer.h"
#include "workspace_test_support.h"

#include "core/database/daos/sync_pull_set_aside_dao.h"

#include <QRandomGenerator>
#include <QSet>
#include <QSettings>
#include <QTimeZone>
#include <QTimer>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using quorvi::testing::BackendPeer;
using quorvi::testing::PeerFault;
using quorvi::testing::PeerJson;
using quorvi::testing::PeerRequest;
using quorvi::testing::WorkspaceBackendPeer;
using quorvi::testing::rowsOf;

// The local name goes into outbox entries, revision lookups and the cursor key, the remote name
// into request paths and calls to the peer. They differ, so mixing them up makes a lookup miss.
constexpr auto kProbeTable = "sync_probe";
const QString kProbeRemoteTable = u"workspace_students"_s;


/// What the engine's next request to the table meets at the peer.
enum class TableFault { serverError, dropAfterApply, hang, answerLater };

// The workspace is empty when the local column is NULL, which readLocal keeps apart from an empty
// text.
struct ProbeRow {
  QString id;
  std::optional<QString> workspaceId;
  QString title;
  QString body;
};

/// The adapter of a small local table with two synced fields.
class ProbeAdapter : public WorkspaceSyncAdapter<ProbeRow> {
public:
  explicit ProbeAdapter(DatabaseConnection& db) : db_(db) {}
  QString targetTable() const override { return QString::fromLatin1(kProbeTable); }
  std::optional<ProbeRow> readLocal(const QString& id) override {
    const auto rows = db_.query("SELECT id, workspace_id, title, body FROM sync_probe WHERE id = ?", {id});
    if (rows.empty()) return std::nullopt;
    // Columns are read by position, so this must follow the order of the SELECT list above.
    const SqlRow& r = rows.front();
    ProbeRow row{r.at(0).toText(), std::nullopt, r.at(2).toText(), r.at(3).toText()};
    if (!r.at(1).isNull()) row.workspaceId = r.at(1).toText();
    return row;
  }
  std::optional<QString> workspaceIdOf(const ProbeRow& row) const override { return row.workspaceId; }
  RemoteRow toRemotePayload(const ProbeRow& row) const override {
    RemoteRow payload = RemoteRow::object();
    payload["id"] = row.id.toStdString();
    // A row without a workspace is sent with an empty text here, not with null.
    payload["workspace_id"] = row.workspaceId.value_or(QString()).toStdString();
    payload["title"] = row.title.toStdString();
    payload["body"] = row.body.toStdString();
    return payload;
  }
  void applyRemoteRow(const RemoteRow& row) override {
    const QString id = QString::fromStdString(row.value("id", std::string()));
    // Thrown before anything is counted or written, so a waiting row leaves no trace in the local
    // table. The engine records it as waiting, not as failing.
    if (waitFor.contains(id)) throw RemoteRowWaitsException("its owner is not here yet");
    // Counted before the write: a row whose values then make the insert fail is included, so this
    // is the number of attempts past the waiting check.
    ++applied;
    // The upsert sets is_synced to 1 in both branches, because a row that came from the server has
    // nothing to push. Applying the same row twice leaves the same result.
    db_.execute("INSERT INTO sync_probe (id, workspace_id, title, body, is_synced) VALUES (?, ?, ?, ?, 1) "
                "ON CONFLICT(id) DO UPDATE SET workspace_id = excluded.workspace_id, title = excluded.title, "
                "body = excluded.body, is_synced = 1",
                {QString::fromStdString(row.at("id").get<std::string>()),
                 QString::fromStdString(row.value("workspace_id", std::string())),
                 QString::fromStdString(row.value("title", std::string())),
                 QString::fromStdString(row.value("body", std::string()))});
  }
  void markLocalSynced(const QString& id) override {
    db_.execute("UPDATE sync_probe SET is_synced = 1 WHERE id = ?", {id});
  }
  int applied = 0;
  /// Rows that wait for a record this device does not hold.
  QSet<QString> waitFor;

private:
  DatabaseConnection& db_;
};

// Adds no behaviour of its own. The second base class is what the engine goes by when
// pushesConditionally() answers true, so the same table code serves both ways of pushing.
class ConditionalProbeAdapter final : public ProbeAdapter, public ConditionalPushAdapter {
public:
  using ProbeAdapter::ProbeAdapter;
};

// Blocks the test until the run has ended. A failed push or pull does not fail this future; tests
// read such errors from the outbox row, the cursor or the engine's counts.
void awaitSync(const QFuture<void>& future) { quorvi::testing::awaitValue(future); }

WorkspaceContext activeContext(WorkspaceRole role, const QString& workspaceId) {
  return quorvi::testing::workspaceMember(role, WorkspaceMemberStatus::active, {}, workspaceId);
}

/// The id a request names: the body's for a POST, the id filter's otherwise.
QString probeRequestId(const PeerRequest& request) {
  if (request.method == "POST") {
    // A body that is not a single object, such as an array of rows, yields an empty id.
    const PeerJson row = request.sentRow();
    return row.is_object() ? QString::fromStdString(row.value("id", std::string())) : QString();
  }
  // Dropping three characters turns "eq.r" into "r"; a request without an id filter gives an empty
  // text.
  return request.queryValue(u"id"_s).value_or(QString()).mid(3);  // "eq.<id>"
}

// Joins a real local database, the engine and an HTTP peer. Tests hold the engine in a local
// variable while the adapter, remote source, settings and session it points to live in the
// fixture, so the engine goes first. Faults and other members' writes are set up at the peer;
// results are read back as short text lines from both sides.
class WorkspaceSyncEngineTest : public testing::SchemaFixture {
protected:
  void SetUp() override {
    SchemaFixture::SetUp();
    db = open();
    c().executeScript(
        "CREATE TABLE sync_probe (id TEXT PRIMARY KEY, workspace_id TEXT, title TEXT NOT NULL, body TEXT NOT NULL, "
        "is_synced INTEGER NOT NULL DEFAULT 0)");
    settings = std::make_unique<QSettings>(dir.filePath(u"settings.ini"_s), QSettings::IniFormat);
    // The peer's table needs the probe's two fields before rows with them are written or pushed.
    peer.addColumns(kProbeRemoteTable, {u"title"_s, u"body"_s});
    // An active owner is the default session: it may push and pull. Tests of other roles hand
    // their own session to engine().
    session.setCurrentContext(activeContext(WorkspaceRole::owner, ws));
  }

  DatabaseConnection& c() { return db->connection(); }
  WorkspaceOutboxDao& outbox() { return db->workspaceOutboxDao(); }

  /// An engine over a new adapter; `over` stands in for the account's session.
  std::unique_ptr<WorkspaceSyncEngine> engine(bool conditional, std::chrono::milliseconds limit = 15s,
                                              const WorkspaceSessionService* over = nullptr) {
    // This replaces the fixture's adapter, and the remote source is replaced below. An engine made
    // earlier keeps plain pointers to the old ones, so a test that needs two engines at once must
    // first move both out of the fixture.
    adapter = conditional ? std::unique_ptr<ProbeAdapter>(std::make_unique<ConditionalProbeAdapter>(c()))
                          : std::make_unique<ProbeAdapter>(c());
    WorkspaceSyncEngine::Dependencies deps;
    deps.adapter = adapter.get();
    deps.outbox = &outbox();
    deps.settings = settings.get();
    remote = std::make_unique<SupabaseWorkspaceTableRemoteDataSource>(client, kProbeRemoteTable, limit);
    deps.remote = remote.get();
    deps.session = over ? over : &session;
    deps.revisions = &db->workspaceServerRevisionDao();
    deps.clock = clock.fn();
    // The engine and the data source get the same limit, so a test that shortens it shortens both.
    deps.requestLimit = limit;
    return std::make_unique<WorkspaceSyncEngine>(std::move(deps));
  }

  /// A local write as the writers make it: the row, then its outbox entry.
  void write(const QString& id, const QString& title, const QString& body,
             const std::optional<QStringList>& fields = std::nullopt) {
    // The conflict branch sets is_synced back to 0, since an edit of a row that was already synced
    // has to be pushed again.
    c().execute("INSERT INTO sync_probe (id, workspace_id, title, body) VALUES (?, ?, ?, ?) "
                "ON CONFLICT(id) DO UPDATE SET title = excluded.title, body = excluded.body, is_synced = 0",
                {id, ws, title, body});
    // The field list decides how a conflict ends: named fields are merged onto the remote row,
    // while no list means the changes are unknown and the remote row wins.
    outbox().enqueue(id, QString::fromLatin1(kProbeTable), ws, fields);
  }
  RemoteRow remoteRow(const QString& id, const QString& title, const QString& body) {
    RemoteRow row = RemoteRow::object();
    row["id"] = id.toStdString();
    row["workspace_id"] = ws.toStdString();
    row["title"] = title.toStdString();
    row["body"] = body.toStdString();
    return row;
  }
  /// Another member's write, stamped by the server.
  void writeByAnotherMember(const RemoteRow& row) { peer.putRows(kProbeRemoteTable, row); }
  /// The next writes share one stamp.
  void holdStamp(bool hold) { peer.setFixedStamp(hold ? std::optional(peer.nextStamp()) : std::nullopt); }
  // A fault meets the next request to the table, be it a push or a pull, so with an empty outbox
  // it hits the pull. Several faults queue up, one for each request. The hang of 1500 ms is only a
  // timeout for engines with a shorter limit; under the default 15 s it would be a slow answer.
  // answerLater leaves 300 ms in which a test can act while the request is out.
  void injectFault(TableFault fault) {
    switch (fault) {
      case TableFault::serverError: peer.injectFault({PeerFault::Kind::serverError, kProbeRemoteTable}); break;
      case TableFault::dropAfterApply: peer.injectFault({PeerFault::Kind::dropAfterApply, kProbeRemoteTable}); break;
      case TableFault::hang: peer.injectFault({PeerFault::Kind::delay, kProbeRemoteTable, {}, 1, 1500ms}); break;
      case TableFault::answerLater: peer.injectFault({PeerFault::Kind::delay, kProbeRemoteTable, {}, 1, 300ms}); break;
    }
  }
  /// The engine's requests to the table: "upsert:<id>", "insert:<id>",
  /// "update:<id>", "fetch:<id>" and "pull", in order.
  QStringList requests() const {
    QStringList out;
    for (const PeerRequest& r : peer.requests()) {
      // Requests to other paths are left out, so they cannot disturb the expected order.
      if (r.path != u"/rest/v1/"_s + kProbeRemoteTable) continue;
      if (r.method == "GET") {
        // Pulls and fetches are both GETs on one path; only a fetch filters on the id.
        out << (r.queryValue(u"id"_s) ? u"fetch:"_s + probeRequestId(r) : u"pull"_s);
      } else if (r.method == "POST") {
        // The on_conflict parameter is what separates an unconditional upsert from a plain insert,
        // as both are POSTs.
        out << (r.queryValue(u"on_conflict"_s) ? u"upsert:"_s : u"insert:"_s) + probeRequestId(r);
      } else if (r.method == "PATCH") {
        out << u"update:"_s + probeRequestId(r);
      }
    }
    return out;
  }
  /// The one outbox row, which must begin with `prefix` (error texts
  /// are the client's wording).
  void expectOneOutboxRow(const QString& prefix) {
    const QStringList rows = outboxState();
    // A failed ASSERT leaves only this helper, not the test that called it; it is here to keep
    // front() from being read on an empty list.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows.front().startsWith(prefix)) << rows.front().toStdString();
  }
  [[nodiscard]] QString remoteStamp(const QString& id) const {
    // The row must exist at the peer and have a text stamp, as the result is dereferenced without
    // a check.
    return QString::fromStdString(peer.row(kProbeRemoteTable, id)->at("updated_at").get<std::string>());
  }
  // Both sides are rendered as "id=title/body" so that they can be compared directly. Here the
  // order is by id, in remoteRows() by the whole line. These agree for ids of one length, but not
  // for r1 and r10: as lines, "r10=" sorts before "r1=".
  QStringList localRows() { return rowsOf(c(), u"SELECT id || '=' || title || '/' || body FROM sync_probe ORDER BY id"_s); }
  QStringList remoteRows() {
    QStringList out;
    for (const PeerJson& row : peer.rows(kProbeRemoteTable)) {
      out << QString::fromStdString(row.at("id").get<std::string>() + "=" + row.at("title").get<std::string>() + "/" +
                                    row.at("body").get<std::string>());
    }
    out.sort();
    return out;
  }
  QStringList outboxState() {
    // Each line is the record id, its failure count and its last error, with "-" for none: "r 0 -"
    // is an entry that has not failed. The rowid settles the order of entries created at the same
    // time.
    return rowsOf(c(), u"SELECT record_id || ' ' || retry_count || ' ' || coalesce(last_error, '-') FROM sync_queue ORDER BY created_at, rowid"_s);
  }
  // An empty result means that no cursor was ever saved for this table and workspace, so the next
  // pull starts from the beginning.
  std::optional<QString> cursor() {
    const QVariant v = settings->value(WorkspaceSyncEngine::cursorKey(QString::fromLatin1(kProbeTable), ws));
    return v.isValid() ? std::optional(v.toString()) : std::nullopt;
  }

  // Members are built in this order and destroyed in reverse. The directory comes before the
  // settings file kept in it, the peer before the workspace, client and remote source that use it,
  // and the database before the adapter that holds its connection.
  quorvi::testing::TempDir dir;
  quorvi::testing::FixedClock clock{QDateTime(QDate(2026, 1, 1), QTime(12, 0), QTimeZone::utc())};
  std::unique_ptr<AppDatabase> db;
  std::unique_ptr<QSettings> settings;
  BackendPeer peer;
  WorkspaceBackendPeer workspace{peer};
  QString ws = workspace.createWorkspace(u"uid-owner"_s, u"Centre"_s);
  HttpHostedBackendClient client{peer.url(), peer.anonKey(),
                                 quorvi::testing::peerTokenProvider(peer.addAccount({u"uid-owner"_s, u"o@example.com"_s, true}))};
  WorkspaceSessionService session;
  std::unique_ptr<SupabaseWorkspaceTableRemoteDataSource> remote;
  std::unique_ptr<ProbeAdapter> adapter;
};

TEST_F(WorkspaceSyncEngineTest, OutboxRowsArePushedInCreationOrder) {
  auto sync = engine(false);
  write(u"b"_s, u"second"_s, u"-"_s);
  // Moves b clearly ahead of a in time. An engine that sorted by id would push a first and fail
  // the test.
  c().execute("UPDATE sync_queue SET created_at = created_at - 10 WHERE record_id = 'b'");
  write(u"a"_s, u"first"_s, u"-"_s);
  awaitSync(sync->syncNow());
  // Only the first two requests are compared, because the pull follows the pushes in the same run.
  EXPECT_EQ(requests().mid(0, 2), (QStringList{u"upsert:b"_s, u"upsert:a"_s}));
  EXPECT_TRUE(outboxState().isEmpty());
  EXPECT_EQ(rowsOf(c(), u"SELECT group_concat(is_synced) FROM sync_probe"_s), QStringList{u"1,1"_s});
  EXPECT_EQ(sync->pendingCount(), 0);
}

// The wait doubles from 30 s at the third failure: the ninth gives 30 * 2^6 = 1920 s. The tenth
// would give 3840 s and is cut to 3600 s, as is every later one checked here.
TEST_F(WorkspaceSyncEngineTest, BackOffStartsAtTheThirdFailureAndCapsAtAnHour) {
  EXPECT_EQ(WorkspaceSyncEngine::backOffAfter(1), std::nullopt);
  EXPECT_EQ(WorkspaceSyncEngine::backOffAfter(2), std::nullopt);
  EXPECT_EQ(WorkspaceSyncEngine::backOffAfter(3), 30s);
  EXPECT_EQ(WorkspaceSyncEngine::backOffAfter(4), 60s);
  EXPECT_EQ(WorkspaceSyncEngine::backOffAfter(9), 1920s);
  EXPECT_EQ(WorkspaceSyncEngine::backOffAfter(10), 3600s);
  EXPECT_EQ(WorkspaceSyncEngine::backOffAfter(40), 3600s);

  auto sync = engine(false);
  write(u"r"_s, u"t"_s, u"b"_s);
  const auto attempts = [&] { return requests().filter(u"upsert:"_s).size(); };
  // The clock stands still in this loop, so three attempts in a row prove that the first two
  // failures cause no wait.
  for (int i = 0; i < 3; ++i) {
    injectFault(TableFault::serverError);
    awaitSync(sync->syncNow());
  }
  EXPECT_EQ(attempts(), 3);  // the first two failures wait for nothing
  expectOneOutboxRow(u"r 3 BackendRestException(503"_s);
  clock.advanceSecs(29);
  awaitSync(sync->syncNow());
  EXPECT_EQ(attempts(), 3);  // within the 30 s: no remote call
  // 29 + 2 = 31 s have now passed, just over the 30 s wait.
  clock.advanceSecs(2);
  awaitSync(sync->syncNow());
  EXPECT_EQ(attempts(), 4);
  EXPECT_TRUE(outboxState().isEmpty());

  // From the tenth failure on, the wait is an hour.
  write(u"s"_s, u"t"_s, u"b"_s);
  // Starting at nine makes the single failure below the tenth, without nine real runs. The checks
  // then fall at 3599 s and 3601 s, on either side of the hour.
  c().execute("UPDATE sync_queue SET retry_count = 9 WHERE record_id = 's'");
  injectFault(TableFault::serverError);
  awaitSync(sync->syncNow());
  expectOneOutboxRow(u"s 10 BackendRestException(503"_s);
  clock.advanceSecs(3599);
  awaitSync(sync->syncNow());
  EXPECT_EQ(outboxState().size(), 1);
  clock.advanceSecs(2);
  awaitSync(sync->syncNow());
  EXPECT_TRUE(outboxState().isEmpty());
}

TEST_F(WorkspaceSyncEngineTest, RowsWithEightFailuresAreCountedAndStillPushed) {
  auto sync = engine(false);
  write(u"r"_s, u"t"_s, u"b"_s);
  write(u"q"_s, u"t"_s, u"b"_s);
  // One more failure each, 7 + 1, brings both rows to eight. Two faults are queued since each row
  // is pushed in its own request.
  c().execute("UPDATE sync_queue SET retry_count = 7");
  injectFault(TableFault::serverError);
  injectFault(TableFault::serverError);
  awaitSync(sync->syncNow());
  EXPECT_EQ(sync->pendingCount(), 2);
  EXPECT_EQ(sync->failedCount(), 2);
  // After eight failures the wait is 30 * 2^5 = 960 s; one second more makes both rows due. Being
  // counted as failed does not take them out of the queue.
  clock.advanceSecs(WorkspaceSyncEngine::backOffAfter(8)->count() + 1);
  awaitSync(sync->syncNow());
  EXPECT_EQ(sync->pendingCount(), 0);
  EXPECT_EQ(sync->failedCount(), 0);
}

// No revision is known for r, so the push starts as an insert and meets the other member's row.
// The engine fetches that row, puts only the named title on it and updates. "my body" is dropped
// on both sides because body was not named as changed.
TEST_F(WorkspaceSyncEngineTest, ADuplicateInsertMergesTheChangedFieldsOntoTheRemoteRow) {
  auto sync = engine(true);
  ASSERT_TRUE(sync->pushesConditionally());
  writeByAnotherMember(remoteRow(u"r"_s, u"theirs"_s, u"their body"_s));
  write(u"r"_s, u"mine"_s, u"my body"_s, QStringList{u"title"_s});
  awaitSync(sync->syncNow());
  EXPECT_EQ(requests().mid(0, 3), (QStringList{u"insert:r"_s, u"fetch:r"_s, u"update:r"_s}));
  EXPECT_EQ(remoteRows(), QStringList{u"r=mine/their body"_s});
  EXPECT_EQ(localRows(), QStringList{u"r=mine/their body"_s});
  EXPECT_TRUE(outboxState().isEmpty());
  // The stored revision must be the stamp of the merged update, not of the fetched row; otherwise
  // the next push of r would meet a conflict with its own write.
  EXPECT_EQ(db->workspaceServerRevisionDao().get(u"r"_s, QString::fromLatin1(kProbeTable)),
            remoteStamp(u"r"_s));
}

TEST_F(WorkspaceSyncEngineTest, AConflictWithUnknownFieldsTakesTheRemoteRowAndRetries) {
  auto sync = engine(true);
  writeByAnotherMember(remoteRow(u"r"_s, u"theirs"_s, u"their body"_s));
  write(u"r"_s, u"mine"_s, u"my body"_s);  // "f": null
  awaitSync(sync->syncNow());
  // Without a field list the engine cannot tell which values are the user's, so the remote row
  // replaces the local one. The entry stays queued with one failure and the text stale_conflict.
  EXPECT_EQ(localRows(), QStringList{u"r=theirs/their body"_s});
  EXPECT_EQ(outboxState(), QStringList{u"r 1 stale_conflict"_s});
  EXPECT_EQ(remoteRows(), QStringList{u"r=theirs/their body"_s});
  // The next run pushes against the revision it took.
  awaitSync(sync->syncNow());
  EXPECT_TRUE(outboxState().isEmpty());
  EXPECT_EQ(remoteRows(), localRows());
}

TEST_F(WorkspaceSyncEngineTest, AStaleRevisionIsSeenAndMerged) {
  auto sync = engine(true);
  write(u"r"_s, u"one"_s, u"body"_s, QStringList{u"title"_s, u"body"_s});
  awaitSync(sync->syncNow());
  writeByAnotherMember(remoteRow(u"r"_s, u"one"_s, u"their body"_s));
  write(u"r"_s, u"two"_s, u"their body"_s, QStringList{u"title"_s});
  // Puts the old body back, so the local row lacks the other member's change when the push goes
  // out. Since only title is named, the merge must bring "their body" here instead of sending
  // "body" there.
  c().execute("UPDATE sync_probe SET body = 'body' WHERE id = 'r'");  // local copy is stale
  awaitSync(sync->syncNow());
  // The last four requests are update, fetch, update and the closing pull; starting four from the
  // end and taking three leaves the pull out.
  EXPECT_EQ(requests().mid(requests().size() - 4, 3),
            (QStringList{u"update:r"_s, u"fetch:r"_s, u"update:r"_s}));
  EXPECT_EQ(remoteRows(), QStringList{u"r=two/their body"_s});
  EXPECT_EQ(localRows(), remoteRows());
}

// The peer writes the row but the answer is lost, so the engine counts a failure for a push that
// took effect. The retry then meets its own row: an upsert writes over it, and a conditional push
// has to settle with it. The two passes use different ids because they share one database and one
// peer.
TEST_F(WorkspaceSyncEngineTest, ALostAnswerAfterTheWriteIsRetriedWithoutADuplicate) {
  for (bool conditional : {false, true}) {
    SCOPED_TRACE(conditional);
    auto sync = engine(conditional);
    const QString id = conditional ? u"c"_s : u"p"_s;
    write(id, u"t"_s, u"b"_s, QStringList{u"title"_s, u"body"_s});
    injectFault(TableFault::dropAfterApply);
    awaitSync(sync->syncNow());
    expectOneOutboxRow(id + u" 1 HttpTransportException"_s);
    awaitSync(sync->syncNow());
    EXPECT_TRUE(outboxState().isEmpty());
  }
  EXPECT_EQ(remoteRows(), (QStringList{u"c=t/b"_s, u"p=t/b"_s}));
  EXPECT_EQ(localRows(), remoteRows());
}

TEST_F(WorkspaceSyncEngineTest, AChangeMadeWhileThePushWasOutStaysQueued) {
  auto sync = engine(false);
  write(u"r"_s, u"first"_s, u"b"_s);
  injectFault(TableFault::answerLater);
  // The first version is already out when syncNow() returns, and its answer takes 300 ms, so the
  // write below lands between request and answer.
  QFuture<void> running = sync->syncNow();
  write(u"r"_s, u"second"_s, u"b"_s);  // the outbox payload text stays the same: "f": null
  awaitSync(running);
  // The late answer belongs to the first version. Removing the entry or setting is_synced on it
  // would lose "second", and comparing payload texts would not reveal the change.
  EXPECT_EQ(outboxState(), QStringList{u"r 0 -"_s});
  EXPECT_EQ(rowsOf(c(), u"SELECT is_synced FROM sync_probe"_s), QStringList{u"0"_s});
  awaitSync(sync->syncNow());
  EXPECT_EQ(remoteRows(), QStringList{u"r=second/b"_s});
  EXPECT_TRUE(outboxState().isEmpty());
}

// While b has an unpushed local edit, the pull skips its remote version and still applies a and c.
// The cursor stops at a: a pull asks only for later stamps, so moving on to c would mean that the
// skipped version of b is never offered again.
TEST_F(WorkspaceSyncEngineTest, APendingRowHoldsTheCursorBelowItsStamp) {
  auto sync = engine(true);
  writeByAnotherMember(remoteRow(u"a"_s, u"A"_s, u"-"_s));
  writeByAnotherMember(remoteRow(u"b"_s, u"B"_s, u"-"_s));
  writeByAnotherMember(remoteRow(u"c"_s, u"C"_s, u"-"_s));
  const auto stampOf = [&](const QString& id) { return remoteStamp(id); };
  write(u"b"_s, u"mine"_s, u"-"_s, QStringList{u"title"_s});
  injectFault(TableFault::serverError);  // b's push fails, so it stays pending
  awaitSync(sync->syncNow());
  EXPECT_EQ(localRows(), (QStringList{u"a=A/-"_s, u"b=mine/-"_s, u"c=C/-"_s}));
  EXPECT_EQ(cursor(), stampOf(u"a"_s));
  awaitSync(sync->syncNow());  // b is pushed (merged), then the pull moves on
  EXPECT_EQ(remoteRows(), localRows());
  // The merged push gives b a new stamp, so the expected cursor is whichever of the two is later.
  EXPECT_EQ(cursor(), stampOf(u"c"_s) > stampOf(u"b"_s) ? stampOf(u"c"_s) : stampOf(u"b"_s));
}

// A cursor at the shared stamp would exclude all three rows next time, b among them. So a and c
// are applied, yet no cursor is saved, and the next run pulls them again.
TEST_F(WorkspaceSyncEngineTest, RowsSharingAStampAreAppliedAndTheCursorStaysBelowASkippedOne) {
  auto sync = engine(false);
  holdStamp(true);
  for (const char* id : {"a", "b", "c"}) writeByAnotherMember(remoteRow(QString::fromLatin1(id), u"X"_s, u"-"_s));
  holdStamp(false);
  write(u"b"_s, u"mine"_s, u"-"_s);
  injectFault(TableFault::serverError);
  awaitSync(sync->syncNow());
  EXPECT_EQ(adapter->applied, 2);
  EXPECT_EQ(cursor(), std::nullopt);  // a and c share b's stamp
  awaitSync(sync->syncNow());
  EXPECT_EQ(remoteRows(), localRows());
  EXPECT_TRUE(cursor());
}

TEST_F(WorkspaceSyncEngineTest, EqualStampsAcrossAPageBoundaryAreEachAppliedOnce) {
  auto sync = engine(false);
  const auto putMany = [&](int from, int count) {
    PeerJson rows = PeerJson::array();
    for (int i = from; i < from + count; ++i) {
      rows.push_back(remoteRow(QStringLiteral("r%1").arg(i, 4, 10, QChar(u'0')), u"T"_s, u"-"_s));
    }
    peer.putRows(kProbeRemoteTable, rows);  // one request: one shared stamp
  };
  // Rows r0000 to r0998 have the first stamp, r0999 to r1001 the second. With pages of 1000 the
  // first page ends at r0999, and the remaining two must each come exactly once: 999 + 3 = 1002
  // applied.
  putMany(0, 999);
  putMany(999, 3);  // the second page starts inside this stamp
  awaitSync(sync->syncNow());
  EXPECT_EQ(adapter->applied, 1002);
  EXPECT_EQ(localRows().size(), 1002);
  EXPECT_EQ(requests().count(u"pull"_s), 2);
  EXPECT_EQ(cursor(), remoteStamp(u"r1001"_s));
  // Nothing changed since: one short page, nothing applied again.
  awaitSync(sync->syncNow());
  EXPECT_EQ(adapter->applied, 1002);
}

// A full page does not show whether more rows follow, so a second pull is sent and comes back
// empty. With nothing queued, these two pulls are the only requests.
TEST_F(WorkspaceSyncEngineTest, ExactlyAThousandChangedRowsNeedASecondRequest) {
  auto sync = engine(false);
  PeerJson rows = PeerJson::array();
  for (int i = 0; i < 1000; ++i) rows.push_back(remoteRow(QStringLiteral("r%1").arg(i), u"T"_s, u"-"_s));
  peer.putRows(kProbeRemoteTable, rows);
  awaitSync(sync->syncNow());
  EXPECT_EQ(adapter->applied, 1000);
  EXPECT_EQ(requests(), (QStringList{u"pull"_s, u"pull"_s}));
}

TEST_F(WorkspaceSyncEngineTest, PullRunsOnlyForAnActiveMemberButPushAlwaysForAnOwner) {
  // This session replaces the fixture's owner context. Without any context the row is still
  // pushed, but no pull follows.
  WorkspaceSessionService alone;  // no context: a teacher alone
  auto lone = engine(false, 15s, &alone);
  write(u"r"_s, u"t"_s, u"b"_s);
  awaitSync(lone->syncNow());
  EXPECT_EQ(requests(), QStringList{u"upsert:r"_s});
}

TEST_F(WorkspaceSyncEngineTest, AnUnconfirmedAssistantPushesNothingAndItsRowsStayQueued) {
  WorkspaceSessionService::Dependencies sessionDeps;
  // A last known context is only remembered, not confirmed, and for an assistant that is not
  // enough to push.
  sessionDeps.lastKnown = activeContext(WorkspaceRole::assistant, ws);
  WorkspaceSessionService unresolved(std::move(sessionDeps));
  auto held = engine(false, 15s, &unresolved);
  write(u"r"_s, u"t"_s, u"b"_s);
  awaitSync(held->syncNow());
  EXPECT_TRUE(requests().isEmpty());
  // Being held back is no failure: the count stays at 0, so no back-off delays the row once the
  // role is confirmed.
  EXPECT_EQ(outboxState(), QStringList{u"r 0 -"_s});
  EXPECT_EQ(held->pendingCount(), 1);

  unresolved.setCurrentContext(activeContext(WorkspaceRole::assistant, ws));
  awaitSync(held->syncNow());
  EXPECT_TRUE(outboxState().isEmpty());

  WorkspaceContext paused = activeContext(WorkspaceRole::assistant, ws);
  paused.status = WorkspaceMemberStatus::disabled;
  unresolved.setCurrentContext(paused);
  write(u"r"_s, u"t2"_s, u"b"_s);
  // The confirmed run above left requests at the peer; without clearing them the check below could
  // not show that a disabled member sends nothing.
  peer.clearRequests();
  awaitSync(held->syncNow());
  EXPECT_TRUE(requests().isEmpty());
}

TEST_F(WorkspaceSyncEngineTest, ASecondCallWhileRunningReturnsAtOnceAndAHungRequestEndsTheRun) {
  auto sync = engine(false, 60ms);
  write(u"r"_s, u"t"_s, u"b"_s);
  injectFault(TableFault::hang);
  QFuture<void> first = sync->syncNow();
  EXPECT_TRUE(sync->isRunning());
  QFuture<void> second = sync->syncNow();
  // The second call starts nothing and does not wait for the first; its future is finished when it
  // returns.
  EXPECT_TRUE(second.isFinished());
  EXPECT_FALSE(first.isFinished());
  awaitSync(first);
  EXPECT_FALSE(sync->isRunning());
  EXPECT_EQ(requests(), QStringList{u"pull"_s});  // the hung push has not been handled yet
  // The limit counts as an ordinary failure of the entry, and the same run still goes on to the
  // pull.
  EXPECT_EQ(outboxState(), QStringList{u"r 1 sync request timed out after 60 ms"_s});
}

TEST_F(WorkspaceSyncEngineTest, AFailedPullLeavesTheCursorAndEndsTheRunQuietly) {
  auto sync = engine(false);
  writeByAnotherMember(remoteRow(u"a"_s, u"A"_s, u"-"_s));
  // Nothing is queued locally, so the fault meets the pull. No cursor is saved, and the next run
  // asks from the same place and gets the row.
  injectFault(TableFault::serverError);
  awaitSync(sync->syncNow());
  EXPECT_EQ(cursor(), std::nullopt);
  awaitSync(sync->syncNow());
  EXPECT_EQ(localRows(), QStringList{u"a=A/-"_s});
}

// A pulled row without a text id or updated_at cannot be applied or
// counted against the cursor: it is set aside with its error, listed with
// the failed rows, and the rows after it arrive.
TEST_F(WorkspaceSyncEngineTest, APulledRowWithoutATextIdOrStampIsSetAsideAndThePullMovesOn) {
  auto sync = engine(false);
  writeByAnotherMember(remoteRow(u"a"_s, u"A"_s, u"-"_s));
  writeByAnotherMember(remoteRow(u"b"_s, u"B"_s, u"-"_s));
  writeByAnotherMember(remoteRow(u"s"_s, u"S"_s, u"-"_s));
  writeByAnotherMember(remoteRow(u"c"_s, u"C"_s, u"-"_s));
  const QString lastStamp = remoteStamp(u"c"_s);
  // Changes the stored rows directly: b gets a number for an id, s loses its stamp. Neither can be
  // addressed or ordered as usual, while a and c stay whole around them.
  peer.editRows(kProbeRemoteTable, [](PeerJson& rows) {
    for (PeerJson& row : rows) {
      if (row["id"] == "b") row["id"] = 17;  // not a text
      if (row["id"] == "s") row["updated_at"] = nullptr;
    }
  });
  const auto aside = [&] {
    // Only six characters of the id are compared, since a row without a text id is listed under a
    // made-up id that begins with "no-id:".
    return rowsOf(c(), u"SELECT substr(record_id, 1, 6) || ' ' || state || ' ' || coalesce(last_error, '-') "
                       u"FROM sync_pull_set_aside ORDER BY record_id"_s);
  };
  // The second run is manual and so tries the rows again. They still lack what they need, and must
  // neither be listed twice nor change the count.
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    awaitSync(sync->syncNow(run == 1 ? WorkspaceSyncRun::automatic : WorkspaceSyncRun::manual));
    EXPECT_EQ(localRows(), (QStringList{u"a=A/-"_s, u"c=C/-"_s}));
    // The broken rows do not hold the cursor back, so it reaches the stamp of c. This differs from
    // a failing row with an id and a stamp, which holds the cursor until its third failure.
    EXPECT_EQ(cursor(), lastStamp);
    EXPECT_EQ(aside(), (QStringList{u"no-id: set_aside a pulled row lacks a text id"_s,
                                    u"s set_aside a pulled row lacks a text updated_at"_s}));
    EXPECT_EQ(sync->pullFailedCount(), 2);
    EXPECT_EQ(db->connection().dao<SyncPullSetAsideDao>().failedRows().size(), 2u);
  }
}

// The teacher's sync asked for while another run is under way is not lost:
// the rows set aside are tried by that run or the next one.
TEST_F(WorkspaceSyncEngineTest, AManualRequestDuringARunStillRetriesTheRowsSetAside) {
  auto sync = engine(false);
  RemoteRow bad = remoteRow(u"b"_s, u"B"_s, u"-"_s);
  bad["title"] = nullptr;
  writeByAnotherMember(bad);
  // Three failed runs move the row from failing to set_aside; only then do automatic runs leave it
  // alone.
  for (int run = 0; run < 3; ++run) awaitSync(sync->syncNow());
  ASSERT_EQ(rowsOf(c(), u"SELECT state FROM sync_pull_set_aside"_s), QStringList{u"set_aside"_s});
  // Mends the copy kept on this device while the server still has the null title. If b arrives
  // later, it can only have come from a retry of the kept row.
  c().execute("UPDATE sync_pull_set_aside SET row = replace(row, '\"title\":null', '\"title\":\"B\"')");
  awaitSync(sync->syncNow());
  ASSERT_EQ(localRows(), QStringList{}) << "an automatic run leaves it aside";
  write(u"r"_s, u"t"_s, u"b"_s);
  injectFault(TableFault::answerLater);
  QFuture<void> automatic = sync->syncNow();
  ASSERT_TRUE(sync->isRunning());
  // The returned future is already finished, so it says nothing about the retry; the request has
  // to be remembered by the engine.
  QFuture<void> manual = sync->syncNow(WorkspaceSyncRun::manual);
  EXPECT_TRUE(manual.isFinished());
  awaitSync(automatic);
  // r is there from the local write, so fewer than two rows means that b is still missing. In that
  // case one more automatic run must be enough.
  if (localRows().size() < 2) awaitSync(sync->syncNow());
  EXPECT_EQ(localRows(), (QStringList{u"b=B/-"_s, u"r=t/b"_s}));
  EXPECT_TRUE(rowsOf(c(), u"SELECT record_id FROM sync_pull_set_aside"_s).isEmpty());
}

// Another member's row that cannot be applied here (a null title for a
// NOT NULL column) must not stop the table's pulls for good.
TEST_F(WorkspaceSyncEngineTest, ARowThatFailsThreeTimesIsSetAsideAndThePullMovesOn) {
  // The engine pushes conditionally here so that the test can also check the revision kept for the
  // failing row.
  auto sync = engine(true);
  QList<int> failedSignals;
  QObject::connect(sync.get(), &WorkspaceSyncEngine::pullFailedCountChanged,
                   [&](int count) { failedSignals.append(count); });
  writeByAnotherMember(remoteRow(u"a"_s, u"A"_s, u"-"_s));
  RemoteRow bad = remoteRow(u"b"_s, u"B"_s, u"-"_s);
  // A null title makes applyRemoteRow throw on each attempt.
  bad["title"] = nullptr;
  writeByAnotherMember(bad);
  writeByAnotherMember(remoteRow(u"c"_s, u"C"_s, u"-"_s));
  const auto aside = [&] {
    return rowsOf(c(), u"SELECT record_id || ' ' || state || ' ' || failures FROM sync_pull_set_aside"_s);
  };

  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    awaitSync(sync->syncNow());
    // The rows around it arrive; the cursor waits below it.
    EXPECT_EQ(localRows(), (QStringList{u"a=A/-"_s, u"c=C/-"_s}));
    // c is applied, but the cursor stays at a so that b is covered by the next pull as well.
    EXPECT_EQ(cursor(), remoteStamp(u"a"_s));
    EXPECT_EQ(aside(), QStringList{u"b failing "_s + QString::number(run)});
    EXPECT_EQ(sync->pullFailedCount(), 1);
    EXPECT_FALSE(sync->pullError().isEmpty());
  }
  awaitSync(sync->syncNow());
  EXPECT_EQ(aside(), QStringList{u"b set_aside 3"_s});
  // Once b is set aside with its row kept locally, it no longer holds the cursor, which moves past
  // it to c.
  EXPECT_EQ(cursor(), remoteStamp(u"c"_s));
  // The signal tells of changes only: the count went to 1 in the first run and stayed there
  // through the next two.
  EXPECT_EQ(failedSignals, QList<int>{1});
  // b never reached the local table, so no server revision may be recorded for it.
  EXPECT_EQ(db->workspaceServerRevisionDao().get(u"b"_s, QString::fromLatin1(kProbeTable)), std::nullopt);

  // Other devices' changes keep arriving; the set-aside row stays put on
  // automatic runs and is tried again on a manual one.
  writeByAnotherMember(remoteRow(u"d"_s, u"D"_s, u"-"_s));
  awaitSync(sync->syncNow());
  EXPECT_EQ(localRows(), (QStringList{u"a=A/-"_s, u"c=C/-"_s, u"d=D/-"_s}));
  EXPECT_EQ(aside(), QStringList{u"b set_aside 3"_s});
  c().execute("UPDATE sync_pull_set_aside SET row = replace(row, '\"title\":null', '\"title\":\"B\"')");
  // The kept copy, mended above, is applied although the cursor has long passed b and no pull
  // would bring it.
  awaitSync(sync->syncNow(WorkspaceSyncRun::manual));
  EXPECT_EQ(localRows(), (QStringList{u"a=A/-"_s, u"b=B/-"_s, u"c=C/-"_s, u"d=D/-"_s}));
  EXPECT_TRUE(aside().isEmpty());
  EXPECT_EQ(sync->pullFailedCount(), 0);
  EXPECT_TRUE(sync->pullError().isEmpty());
  EXPECT_EQ(failedSignals, (QList<int>{1, 0}));
}

TEST_F(WorkspaceSyncEngineTest, ANewerVersionOfAFailingRowReplacesItAndARowThatWaitsIsTriedOnEveryRun) {
  auto sync = engine(false);
  RemoteRow bad = remoteRow(u"b"_s, u"B"_s, u"-"_s);
  bad["title"] = nullptr;
  writeByAnotherMember(bad);
  writeByAnotherMember(remoteRow(u"w"_s, u"W"_s, u"-"_s));
  // w has valid content but is refused until its id is taken out of waitFor, which sets waiting
  // apart from failing in one and the same run.
  adapter->waitFor.insert(u"w"_s);
  awaitSync(sync->syncNow());
  EXPECT_EQ(rowsOf(c(), u"SELECT record_id || ' ' || state FROM sync_pull_set_aside ORDER BY record_id"_s),
            (QStringList{u"b failing"_s, u"w waiting"_s}));
  EXPECT_EQ(sync->pullFailedCount(), 1);  // waiting is no failure

  // b is mended on the server; w's owner has arrived.
  writeByAnotherMember(remoteRow(u"b"_s, u"B2"_s, u"-"_s));
  adapter->waitFor.clear();
  // An automatic run is enough for w; rows that are waiting do not need a manual one.
  awaitSync(sync->syncNow());
  EXPECT_EQ(localRows(), (QStringList{u"b=B2/-"_s, u"w=W/-"_s}));
  EXPECT_TRUE(rowsOf(c(), u"SELECT record_id FROM sync_pull_set_aside"_s).isEmpty());
  EXPECT_EQ(cursor(), remoteStamp(u"b"_s));
  EXPECT_EQ(sync->pullFailedCount(), 0);
}

TEST_F(WorkspaceSyncEngineTest, ACoordinatorRunsItsEnginesOneAfterAnother) {
  auto first = engine(false);
  // The next engine() call overwrites both fixture members, so the first engine's adapter and
  // remote source are moved here to stay alive.
  auto firstAdapter = std::move(adapter);
  auto firstRemote = std::move(remote);
  auto second = engine(true);
  write(u"r"_s, u"t"_s, u"b"_s);
  WorkspaceSyncCoordinator coordinator({first.get(), second.get()});
  awaitSync(coordinator.syncNow());
  // The engines share one outbox. The first has pushed r and pulled before the second starts, so
  // the second finds nothing to push and only pulls; run side by side, both could send r.
  EXPECT_EQ(requests(), (QStringList{u"upsert:r"_s, u"pull"_s, u"pull"_s}));
}

// A run is held by the wait for its engine, never by itself: when the
// coordinator goes mid-run the run is freed and its future ends cancelled
// instead of waiting for ever.
TEST_F(WorkspaceSyncEngineTest, ARunWhoseCoordinatorGoesEndsCancelled) {
  auto sync = engine(true);
  write(u"r"_s, u"t"_s, u"b"_s);
  // Declared outside the block, like the engine, so that only the coordinator goes away while the
  // run is out.
  QFuture<void> done;
  {
    WorkspaceSyncCoordinator coordinator({sync.get()});
    done = coordinator.syncNow();
    ASSERT_FALSE(done.isFinished());
  }
  // Checked directly after the block, without waiting: the coordinator's end itself must finish
  // the future.
  EXPECT_TRUE(done.isFinished());
  EXPECT_TRUE(done.isCanceled());
}

// Many writers, many faults: afterwards both sides hold the same rows and
// nothing is left to push.
TEST_F(WorkspaceSyncEngineTest, AScriptedRunOfWritesAndFaultsEndsWithEqualRows) {
  for (bool conditional : {false, true}) {
    SCOPED_TRACE(conditional);
    auto sync = engine(conditional);
    // Fixed seeds give the same script each time, so a failure can be repeated.
    QRandomGenerator random(conditional ? 7 : 11);
    // Five ids for sixty steps make local and remote edits meet on the same row often.
    const QStringList ids{u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s};
    for (int step = 0; step < 60; ++step) {
      const QString id = ids[random.bounded(ids.size())];
      const QString text = QString::number(step);
      // The cases are a local write with a known field, one with unknown fields, another member's
      // write, a fault, and a step that does nothing. The step number goes into the text so that
      // each write differs from the ones before it.
      switch (random.bounded(5)) {
        case 0: write(id, text, u"local"_s, QStringList{u"title"_s}); break;
        case 1: write(id, u"x"_s, text); break;
        case 2: writeByAnotherMember(remoteRow(id, u"remote"_s, text)); break;
        case 3: injectFault(random.bounded(2) ? TableFault::serverError : TableFault::dropAfterApply); break;
        default: break;
      }
      // Syncing in about one step of three lets several writes and faults pile up between runs.
      if (random.bounded(3) == 0) awaitSync(sync->syncNow());
    }
    // Faults left from the script may still fail some of these runs. Each round moves the clock
    // 7200 s, past the longest back-off of 3600 s, so every queued row is due again. The cap of
    // eight keeps a table that never settles from looping for ever.
    for (int i = 0; i < 8 && (!outboxState().isEmpty() || remoteRows() != localRows()); ++i) {
      clock.advanceSecs(7200);
      awaitSync(sync->syncNow());
    }
    EXPECT_TRUE(outboxState().isEmpty());
    EXPECT_EQ(remoteRows(), localRows());
    // The second pass starts without local rows or a cursor while the peer keeps its rows, so its
    // first pull has to bring the whole table.
    c().execute("DELETE FROM sync_probe");
    settings->clear();
  }
}

TEST(RemoteFieldDiffTest, NamesTheChangedKeysInTheirOrder) {
  RemoteRow before = {{"id", "1"}, {"title", "a"}, {"body", "b"}};
  // title only moves and keeps its value, so it is not named. extra is new with a null value and
  // is named: an absent key and a null are different here.
  RemoteRow after = {{"id", "1"}, {"body", "c"}, {"title", "a"}, {"extra", nullptr}};
  EXPECT_EQ(RemoteFieldDiff::compare(before, after), (QStringList{u"body"_s, u"extra"_s}));
  // Without an earlier row the changes are unknown, which is not the same as the empty list for
  // two equal rows. The outbox keeps the same distinction between no field list and a list.
  EXPECT_EQ(RemoteFieldDiff::compare(std::nullopt, after), std::nullopt);
  EXPECT_EQ(RemoteFieldDiff::compare(after, after), QStringList{});
}

}  // namespace
}  // namespace quorvi
