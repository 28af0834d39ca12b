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
#include "features/workspace/domain/workspace_session_service.h"

#include "in_memory_workspace_table.h"
#include "schema_fixture.h"
#include "workspace_test_support.h"

#include <QRandomGenerator>
#include <QSettings>
#include <QTimeZone>
#include <QTimer>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using quorvi::testing::InMemoryWorkspaceTable;
using quorvi::testing::TableFault;
using quorvi::testing::rowsOf;

constexpr auto kProbeTable = "sync_probe";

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
    const SqlRow& r = rows.front();
    ProbeRow row{r.at(0).toText(), std::nullopt, r.at(2).toText(), r.at(3).toText()};
    if (!r.at(1).isNull()) row.workspaceId = r.at(1).toText();
    return row;
  }
  std::optional<QString> workspaceIdOf(const ProbeRow& row) const override { return row.workspaceId; }
  RemoteRow toRemotePayload(const ProbeRow& row) const override {
    RemoteRow payload = RemoteRow::object();
    payload["id"] = row.id.toStdString();
    payload["workspace_id"] = row.workspaceId.value_or(QString()).toStdString();
    payload["title"] = row.title.toStdString();
    payload["body"] = row.body.toStdString();
    return payload;
  }
  void applyRemoteRow(const RemoteRow& row) override {
    ++applied;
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

private:
  DatabaseConnection& db_;
};

class ConditionalProbeAdapter final : public ProbeAdapter, public ConditionalPushAdapter {
public:
  using ProbeAdapter::ProbeAdapter;
};

void awaitSync(const QFuture<void>& future) { ASSERT_TRUE(quorvi::testing::awaitWithEvents(future)); }

WorkspaceContext activeContext(WorkspaceRole role) {
  return quorvi::testing::workspaceMember(role, WorkspaceMemberStatus::active, {}, u"ws"_s);
}

class WorkspaceSyncEngineTest : public testing::SchemaFixture {
protected:
  void SetUp() override {
    SchemaFixture::SetUp();
    db = open();
    c().executeScript(
        "CREATE TABLE sync_probe (id TEXT PRIMARY KEY, workspace_id TEXT, title TEXT NOT NULL, body TEXT NOT NULL, "
        "is_synced INTEGER NOT NULL DEFAULT 0)");
    settings = std::make_unique<QSettings>(dir.filePath(u"settings.ini"_s), QSettings::IniFormat);
    session.setCurrentContext(activeContext(WorkspaceRole::owner));
  }

  DatabaseConnection& c() { return db->connection(); }
  WorkspaceOutboxDao& outbox() { return db->workspaceOutboxDao(); }

  /// An engine over a new adapter; `over` stands in for the account's session.
  std::unique_ptr<WorkspaceSyncEngine> engine(bool conditional, std::chrono::milliseconds limit = 15s,
                                              const WorkspaceSessionService* over = nullptr) {
    adapter = conditional ? std::unique_ptr<ProbeAdapter>(std::make_unique<ConditionalProbeAdapter>(c()))
                          : std::make_unique<ProbeAdapter>(c());
    WorkspaceSyncEngine::Dependencies deps;
    deps.adapter = adapter.get();
    deps.outbox = &outbox();
    deps.settings = settings.get();
    deps.remote = &peer;
    deps.session = over ? over : &session;
    deps.revisions = &db->workspaceServerRevisionDao();
    deps.clock = clock.fn();
    deps.requestLimit = limit;
    return std::make_unique<WorkspaceSyncEngine>(std::move(deps));
  }

  /// A local write as the writers make it: the row, then its outbox entry.
  void write(const QString& id, const QString& title, const QString& body,
             const std::optional<QStringList>& fields = std::nullopt) {
    c().execute("INSERT INTO sync_probe (id, workspace_id, title, body) VALUES (?, 'ws', ?, ?) "
                "ON CONFLICT(id) DO UPDATE SET title = excluded.title, body = excluded.body, is_synced = 0",
                {id, title, body});
    outbox().enqueue(id, QString::fromLatin1(kProbeTable), u"ws"_s, fields);
  }
  RemoteRow remoteRow(const QString& id, const QString& title, const QString& body) {
    RemoteRow row = RemoteRow::object();
    row["id"] = id.toStdString();
    row["workspace_id"] = "ws";
    row["title"] = title.toStdString();
    row["body"] = body.toStdString();
    return row;
  }
  QStringList localRows() { return rowsOf(c(), u"SELECT id || '=' || title || '/' || body FROM sync_probe ORDER BY id"_s); }
  QStringList remoteRows() {
    QStringList out;
    for (const RemoteRow& row : peer.rows()) {
      out << QString::fromStdString(row.at("id").get<std::string>() + "=" + row.at("title").get<std::string>() + "/" +
                                    row.at("body").get<std::string>());
    }
    return out;
  }
  QStringList outboxState() {
    return rowsOf(c(), u"SELECT record_id || ' ' || retry_count || ' ' || coalesce(last_error, '-') FROM sync_queue ORDER BY created_at, rowid"_s);
  }
  std::optional<QString> cursor() {
    const QVariant v = settings->value(WorkspaceSyncEngine::cursorKey(QString::fromLatin1(kProbeTable), u"ws"_s));
    return v.isValid() ? std::optional(v.toString()) : std::nullopt;
  }

  quorvi::testing::TempDir dir;
  quorvi::testing::FixedClock clock{QDateTime(QDate(2026, 1, 1), QTime(12, 0), QTimeZone::utc())};
  std::unique_ptr<AppDatabase> db;
  std::unique_ptr<QSettings> settings;
  WorkspaceSessionService session;
  InMemoryWorkspaceTable peer;
  std::unique_ptr<ProbeAdapter> adapter;
};

TEST_F(WorkspaceSyncEngineTest, OutboxRowsArePushedInCreationOrder) {
  auto sync = engine(false);
  write(u"b"_s, u"second"_s, u"-"_s);
  c().execute("UPDATE sync_queue SET created_at = created_at - 10 WHERE record_id = 'b'");
  write(u"a"_s, u"first"_s, u"-"_s);
  awaitSync(sync->syncNow());
  EXPECT_EQ(peer.requests().mid(0, 2), (QStringList{u"upsert:b"_s, u"upsert:a"_s}));
  EXPECT_TRUE(outboxState().isEmpty());
  EXPECT_EQ(rowsOf(c(), u"SELECT group_concat(is_synced) FROM sync_probe"_s), QStringList{u"1,1"_s});
  EXPECT_EQ(sync->pendingCount(), 0);
}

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
  const auto attempts = [&] { return peer.requests().filter(u"upsert:"_s).size(); };
  for (int i = 0; i < 3; ++i) {
    peer.injectFault(TableFault::serverError);
    awaitSync(sync->syncNow());
  }
  EXPECT_EQ(attempts(), 3);  // the first two failures wait for nothing
  EXPECT_EQ(outboxState(), QStringList{u"r 3 503 upsert refused"_s});
  clock.advanceSecs(29);
  awaitSync(sync->syncNow());
  EXPECT_EQ(attempts(), 3);  // within the 30 s: no remote call
  clock.advanceSecs(2);
  awaitSync(sync->syncNow());
  EXPECT_EQ(attempts(), 4);
  EXPECT_TRUE(outboxState().isEmpty());

  // From the tenth failure on, the wait is an hour.
  write(u"s"_s, u"t"_s, u"b"_s);
  c().execute("UPDATE sync_queue SET retry_count = 9 WHERE record_id = 's'");
  peer.injectFault(TableFault::serverError);
  awaitSync(sync->syncNow());
  EXPECT_EQ(outboxState(), QStringList{u"s 10 503 upsert refused"_s});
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
  c().execute("UPDATE sync_queue SET retry_count = 7");
  peer.injectFault(TableFault::serverError);
  peer.injectFault(TableFault::serverError);
  awaitSync(sync->syncNow());
  EXPECT_EQ(sync->pendingCount(), 2);
  EXPECT_EQ(sync->failedCount(), 2);
  clock.advanceSecs(WorkspaceSyncEngine::backOffAfter(8)->count() + 1);
  awaitSync(sync->syncNow());
  EXPECT_EQ(sync->pendingCount(), 0);
  EXPECT_EQ(sync->failedCount(), 0);
}

TEST_F(WorkspaceSyncEngineTest, ADuplicateInsertMergesTheChangedFieldsOntoTheRemoteRow) {
  auto sync = engine(true);
  ASSERT_TRUE(sync->pushesConditionally());
  peer.writeByAnotherMember(remoteRow(u"r"_s, u"theirs"_s, u"their body"_s));
  write(u"r"_s, u"mine"_s, u"my body"_s, QStringList{u"title"_s});
  awaitSync(sync->syncNow());
  EXPECT_EQ(peer.requests().mid(0, 3), (QStringList{u"insert:r"_s, u"fetch:r"_s, u"update:r"_s}));
  EXPECT_EQ(remoteRows(), QStringList{u"r=mine/their body"_s});
  EXPECT_EQ(localRows(), QStringList{u"r=mine/their body"_s});
  EXPECT_TRUE(outboxState().isEmpty());
  EXPECT_EQ(db->workspaceServerRevisionDao().get(u"r"_s, QString::fromLatin1(kProbeTable)),
            QString::fromStdString(peer.rows().value(u"r"_s).at("updated_at").get<std::string>()));
}

TEST_F(WorkspaceSyncEngineTest, AConflictWithUnknownFieldsTakesTheRemoteRowAndRetries) {
  auto sync = engine(true);
  peer.writeByAnotherMember(remoteRow(u"r"_s, u"theirs"_s, u"their body"_s));
  write(u"r"_s, u"mine"_s, u"my body"_s);  // "f": null
  awaitSync(sync->syncNow());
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
  peer.writeByAnotherMember(remoteRow(u"r"_s, u"one"_s, u"their body"_s));
  write(u"r"_s, u"two"_s, u"their body"_s, QStringList{u"title"_s});
  c().execute("UPDATE sync_probe SET body = 'body' WHERE id = 'r'");  // local copy is stale
  awaitSync(sync->syncNow());
  EXPECT_EQ(peer.requests().mid(peer.requests().size() - 4, 3),
            (QStringList{u"update:r"_s, u"fetch:r"_s, u"update:r"_s}));
  EXPECT_EQ(remoteRows(), QStringList{u"r=two/their body"_s});
  EXPECT_EQ(localRows(), remoteRows());
}

TEST_F(WorkspaceSyncEngineTest, ALostAnswerAfterTheWriteIsRetriedWithoutADuplicate) {
  for (bool conditional : {false, true}) {
    SCOPED_TRACE(conditional);
    auto sync = engine(conditional);
    const QString id = conditional ? u"c"_s : u"p"_s;
    write(id, u"t"_s, u"b"_s, QStringList{u"title"_s, u"body"_s});
    peer.injectFault(TableFault::dropAfterApply);
    awaitSync(sync->syncNow());
    EXPECT_EQ(outboxState(), QStringList{id + u" 1 connection reset"_s});
    awaitSync(sync->syncNow());
    EXPECT_TRUE(outboxState().isEmpty());
  }
  EXPECT_EQ(remoteRows(), (QStringList{u"c=t/b"_s, u"p=t/b"_s}));
  EXPECT_EQ(localRows(), remoteRows());
}

TEST_F(WorkspaceSyncEngineTest, AChangeMadeWhileThePushWasOutStaysQueued) {
  auto sync = engine(false);
  write(u"r"_s, u"first"_s, u"b"_s);
  peer.injectFault(TableFault::answerLater);
  QFuture<void> running = sync->syncNow();
  quorvi::testing::processEvents();
  EXPECT_EQ(remoteRows(), QStringList{u"r=first/b"_s});
  write(u"r"_s, u"second"_s, u"b"_s);  // the outbox payload text stays the same: "f": null
  peer.releaseHeld();
  awaitSync(running);
  EXPECT_EQ(outboxState(), QStringList{u"r 0 -"_s});
  EXPECT_EQ(rowsOf(c(), u"SELECT is_synced FROM sync_probe"_s), QStringList{u"0"_s});
  awaitSync(sync->syncNow());
  EXPECT_EQ(remoteRows(), QStringList{u"r=second/b"_s});
  EXPECT_TRUE(outboxState().isEmpty());
}

TEST_F(WorkspaceSyncEngineTest, APendingRowHoldsTheCursorBelowItsStamp) {
  auto sync = engine(true);
  peer.writeByAnotherMember(remoteRow(u"a"_s, u"A"_s, u"-"_s));
  peer.writeByAnotherMember(remoteRow(u"b"_s, u"B"_s, u"-"_s));
  peer.writeByAnotherMember(remoteRow(u"c"_s, u"C"_s, u"-"_s));
  const auto stampOf = [&](const QString& id) {
    return QString::fromStdString(peer.rows().value(id).at("updated_at").get<std::string>());
  };
  write(u"b"_s, u"mine"_s, u"-"_s, QStringList{u"title"_s});
  peer.injectFault(TableFault::serverError);  // b's push fails, so it stays pending
  awaitSync(sync->syncNow());
  EXPECT_EQ(localRows(), (QStringList{u"a=A/-"_s, u"b=mine/-"_s, u"c=C/-"_s}));
  EXPECT_EQ(cursor(), stampOf(u"a"_s));
  awaitSync(sync->syncNow());  // b is pushed (merged), then the pull moves on
  EXPECT_EQ(remoteRows(), localRows());
  EXPECT_EQ(cursor(), stampOf(u"c"_s) > stampOf(u"b"_s) ? stampOf(u"c"_s) : stampOf(u"b"_s));
}

TEST_F(WorkspaceSyncEngineTest, RowsSharingAStampAreAppliedAndTheCursorStaysBelowASkippedOne) {
  auto sync = engine(false);
  peer.holdStamp(true);
  for (const char* id : {"a", "b", "c"}) peer.writeByAnotherMember(remoteRow(QString::fromLatin1(id), u"X"_s, u"-"_s));
  peer.holdStamp(false);
  write(u"b"_s, u"mine"_s, u"-"_s);
  peer.injectFault(TableFault::serverError);
  awaitSync(sync->syncNow());
  EXPECT_EQ(adapter->applied, 2);
  EXPECT_EQ(cursor(), std::nullopt);  // a and c share b's stamp
  awaitSync(sync->syncNow());
  EXPECT_EQ(remoteRows(), localRows());
  EXPECT_TRUE(cursor());
}

TEST_F(WorkspaceSyncEngineTest, PullRunsOnlyForAnActiveMemberButPushAlwaysForAnOwner) {
  WorkspaceSessionService alone;  // no context: a teacher alone
  auto lone = engine(false, 15s, &alone);
  write(u"r"_s, u"t"_s, u"b"_s);
  awaitSync(lone->syncNow());
  EXPECT_EQ(peer.requests(), QStringList{u"upsert:r"_s});
}

TEST_F(WorkspaceSyncEngineTest, AnUnconfirmedAssistantPushesNothingAndItsRowsStayQueued) {
  WorkspaceSessionService::Dependencies sessionDeps;
  sessionDeps.lastKnown = activeContext(WorkspaceRole::assistant);
  WorkspaceSessionService unresolved(std::move(sessionDeps));
  auto held = engine(false, 15s, &unresolved);
  write(u"r"_s, u"t"_s, u"b"_s);
  awaitSync(held->syncNow());
  EXPECT_TRUE(peer.requests().isEmpty());
  EXPECT_EQ(outboxState(), QStringList{u"r 0 -"_s});
  EXPECT_EQ(held->pendingCount(), 1);

  unresolved.setCurrentContext(activeContext(WorkspaceRole::assistant));
  awaitSync(held->syncNow());
  EXPECT_TRUE(outboxState().isEmpty());

  WorkspaceContext paused = activeContext(WorkspaceRole::assistant);
  paused.status = WorkspaceMemberStatus::disabled;
  unresolved.setCurrentContext(paused);
  write(u"r"_s, u"t2"_s, u"b"_s);
  peer.clearRequests();
  awaitSync(held->syncNow());
  EXPECT_TRUE(peer.requests().isEmpty());
}

TEST_F(WorkspaceSyncEngineTest, ASecondCallWhileRunningReturnsAtOnceAndAHungRequestEndsTheRun) {
  auto sync = engine(false, 60ms);
  write(u"r"_s, u"t"_s, u"b"_s);
  peer.injectFault(TableFault::hang);
  QFuture<void> first = sync->syncNow();
  EXPECT_TRUE(sync->isRunning());
  QFuture<void> second = sync->syncNow();
  EXPECT_TRUE(second.isFinished());
  EXPECT_FALSE(first.isFinished());
  awaitSync(first);
  EXPECT_FALSE(sync->isRunning());
  EXPECT_EQ(peer.requests(), (QStringList{u"upsert:r"_s, u"pull"_s}));
  EXPECT_EQ(outboxState(), QStringList{u"r 1 sync request timed out after 60 ms"_s});
}

TEST_F(WorkspaceSyncEngineTest, AFailedPullLeavesTheCursorAndEndsTheRunQuietly) {
  auto sync = engine(false);
  peer.writeByAnotherMember(remoteRow(u"a"_s, u"A"_s, u"-"_s));
  peer.injectFault(TableFault::serverError);
  awaitSync(sync->syncNow());
  EXPECT_EQ(cursor(), std::nullopt);
  awaitSync(sync->syncNow());
  EXPECT_EQ(localRows(), QStringList{u"a=A/-"_s});
}

TEST_F(WorkspaceSyncEngineTest, ACoordinatorRunsItsEnginesOneAfterAnother) {
  auto first = engine(false);
  auto firstAdapter = std::move(adapter);
  auto second = engine(true);
  write(u"r"_s, u"t"_s, u"b"_s);
  WorkspaceSyncCoordinator coordinator({first.get(), second.get()});
  awaitSync(coordinator.syncNow());
  EXPECT_EQ(peer.requests(), (QStringList{u"upsert:r"_s, u"pull"_s, u"pull"_s}));
}

// Many writers, many faults: afterwards both sides hold the same rows and
// nothing is left to push.
TEST_F(WorkspaceSyncEngineTest, AScriptedRunOfWritesAndFaultsEndsWithEqualRows) {
  for (bool conditional : {false, true}) {
    SCOPED_TRACE(conditional);
    auto sync = engine(conditional);
    QRandomGenerator random(conditional ? 7 : 11);
    const QStringList ids{u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s};
    for (int step = 0; step < 60; ++step) {
      const QString id = ids[random.bounded(ids.size())];
      const QString text = QString::number(step);
      switch (random.bounded(5)) {
        case 0: write(id, text, u"local"_s, QStringList{u"title"_s}); break;
        case 1: write(id, u"x"_s, text); break;
        case 2: peer.writeByAnotherMember(remoteRow(id, u"remote"_s, text)); break;
        case 3: peer.injectFault(random.bounded(2) ? TableFault::serverError : TableFault::dropAfterApply); break;
        default: break;
      }
      if (random.bounded(3) == 0) awaitSync(sync->syncNow());
    }
    for (int i = 0; i < 8 && (!outboxState().isEmpty() || remoteRows() != localRows()); ++i) {
      clock.advanceSecs(7200);
      awaitSync(sync->syncNow());
    }
    EXPECT_TRUE(outboxState().isEmpty());
    EXPECT_EQ(remoteRows(), localRows());
    c().execute("DELETE FROM sync_probe");
    settings->clear();
  }
}

TEST(RemoteFieldDiffTest, NamesTheChangedKeysInTheirOrder) {
  RemoteRow before = {{"id", "1"}, {"title", "a"}, {"body", "b"}};
  RemoteRow after = {{"id", "1"}, {"body", "c"}, {"title", "a"}, {"extra", nullptr}};
  EXPECT_EQ(RemoteFieldDiff::compare(before, after), (QStringList{u"body"_s, u"extra"_s}));
  EXPECT_EQ(RemoteFieldDiff::compare(std::nullopt, after), std::nullopt);
  EXPECT_EQ(RemoteFieldDiff::compare(after, after), QStringList{});
}

}  // namespace
}  // namespace quorvi
