// The follow-up adapter: its remote row, what a pulled row stores, the
// pulled rows it skips, and a run of the lesson sync against the backend
// peer with it as the fifth engine.
#include "features/daily_followup/data/daily_follow_up_workspace_adapter.h"

#include "core/access/workspace_session_service.h"
#include "core/database/daos/workspace_outbox_dao.h"
#include "core/database/identity/session_child_identity.h"
#include "core/platform/http_hosted_backend_client.h"
#include "core/workspace_sync/supabase_workspace_table_remote_data_source.h"
#include "features/schedule/data/services/recurring_schedule_workspace_adapter.h"
#include "features/sessions/data/workspace_sessions_sync_service_impl.h"

#include "../../core/database/daos/lesson_fixture.h"
#include "backend_peer.h"
#include "future_test_support.h"
#include "workspace_backend_peer.h"
#include "workspace_test_support.h"

#include <QSettings>

#include <gtest/gtest.h>

namespace quorvi::testing {
namespace {

using namespace Qt::StringLiterals;

// Exercises the follow-up adapter in both directions over a lesson database: readLocalRecord turns
// a stored row into the payload to push, and applyRemoteRow writes a pulled row back. SetUp stores
// one lesson inside the workspace and one outside it, each with a follow-up, then makes the
// workspace current on the session the adapter consults. The clock is fixed and the zone is Cairo,
// two hours ahead of UTC on these dates, so an unconverted local time shows up in the expected
// strings. The last test replaces the direct calls with a whole sync.
class DailyFollowUpWorkspaceAdapterTest : public LessonFixture {
protected:
  void SetUp() override {
    LessonFixture::SetUp();
    addGroup(u"g"_s, at(2025, 1, 1));
    c().execute("INSERT INTO sessions (id, teacher_id, group_id, scheduled_at, status, workspace_id) "
                "VALUES ('gl1', '1', 'g', ?, 'attended', ?), ('gl2', '1', 'g', ?, 'scheduled', NULL)",
                {at(2025, 3, 3, 16, 0), ws, at(2025, 3, 4, 16, 0)});
    // The first row sits under its name-based id, which a pulled gl1/s1 row has to match before it
    // can replace it. 'f2' is a plain id, enough for a row that is only read locally.
    c().execute("INSERT INTO daily_follow_ups (id, session_id, student_id, memorization, homework, interaction, note, "
                "created_at, updated_at) VALUES (?, 'gl1', 's1', 'good', 'notDone', NULL, 'kind', ?, ?), "
                "('f2', 'gl2', 's2', NULL, NULL, NULL, NULL, ?, ?)",
                {f1, at(2025, 3, 3, 16, 5), at(2025, 3, 3, 16, 5), at(2025, 3, 4, 16, 5), at(2025, 3, 4, 16, 5)});
    session.setCurrentContext(workspaceMember(WorkspaceRole::owner, WorkspaceMemberStatus::active, {}, ws));
    // This clock reads 09:00 in Cairo, so a time the adapter has to fill in itself is stored as
    // 07:00 UTC.
    adapter = std::make_unique<DailyFollowUpWorkspaceAdapter>(c(), &session, [] { return at(2025, 3, 5, 9, 0); });
  }

  QStringList stored(const char* sql) { return rowsOf(c(), QString::fromLatin1(sql)); }
  // Builds a row with just the four identifying keys, its id derived from the lesson and the
  // student. Whatever a test does not add stays absent rather than null, which is how the defaults
  // get exercised.
  RemoteRow pulled(const QString& session, const QString& student) {
    return RemoteRow{{"id", SessionChildIdentity::followUpId(session, student).toStdString()},
                     {"workspace_id", ws.toStdString()},
                     {"session_id", session.toStdString()},
                     {"student_id", student.toStdString()}};
  }

  ScopedTimeZone cairo{"Africa/Cairo"};
  BackendPeer peer;
  WorkspaceBackendPeer workspace{peer};
  // Members are initialised in declaration order, and this id comes from the peer, so it has to
  // stay below both peer members.
  QString ws = workspace.createWorkspace(u"uid-owner"_s, u"Centre"_s);
  QString f1 = SessionChildIdentity::followUpId(u"gl1"_s, u"s1"_s);
  WorkspaceSessionService session;
  // Declared after the session it points to, so it is destroyed first.
  std::unique_ptr<DailyFollowUpWorkspaceAdapter> adapter;
};

TEST_F(DailyFollowUpWorkspaceAdapterTest, ALocalRowTravelsWithItsLessonsWorkspaceInOrderAndInUtc) {
  const std::optional<WorkspaceSyncLocalRecord> record = adapter->readLocalRecord(f1);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->workspaceId, ws);
  // The payload is compared as text, so the key order counts as well as the values. 16:05 in Cairo
  // leaves as 14:05Z, an unset level is sent as null rather than left out, and updated_at is not
  // sent.
  EXPECT_EQ(QString::fromStdString(record->payload.dump()),
            u"{\"id\":\""_s + f1 + u"\",\"workspace_id\":\""_s + ws +
                u"\",\"session_id\":\"gl1\",\"student_id\":\"s1\",\"memorization\":\"good\",\"homework\":\"notDone\","
                "\"interaction\":null,\"note\":\"kind\",\"is_deleted\":false,\"deleted_at\":null,"
                "\"created_at\":\"2025-03-03T14:05:00.000Z\"}"_s);
  // A lesson outside any workspace: read, with no workspace, so never pushed.
  EXPECT_FALSE(adapter->readLocalRecord(u"f2"_s)->workspaceId.has_value());
  // A soft-deleted row has to stay readable, or its deletion could not travel; 10:00 local becomes
  // 08:00Z.
  c().execute("UPDATE daily_follow_ups SET is_deleted = 1, deleted_at = ? WHERE id = ?", {at(2025, 3, 4, 10, 0), f1});
  const RemoteRow deleted = adapter->readLocalRecord(f1)->payload;
  EXPECT_EQ(deleted["is_deleted"], true);
  EXPECT_EQ(deleted["deleted_at"], "2025-03-04T08:00:00.000Z");
  EXPECT_FALSE(adapter->readLocalRecord(u"nope"_s).has_value());
  EXPECT_EQ(adapter->targetTable(), u"daily_follow_ups"_s);
}

TEST_F(DailyFollowUpWorkspaceAdapterTest, APulledRowReplacesTheColumnsAndDefaultsItsTimes) {
  // The stored row has homework 'notDone' and this one has no homework key, yet the column must
  // end up null: applying replaces the row's values and does not merge the keys present.
  RemoteRow row = pulled(u"gl1"_s, u"s1"_s);
  row["memorization"] = "weak";
  row["note"] = nullptr;
  row["created_at"] = "2025-03-03T14:05:00.000Z";
  adapter->applyRemoteRow(row);
  // No row exists for gl2 and s3, so this one is inserted, already deleted. Its two times come in
  // different ISO forms, one ending in Z and one with microseconds and an offset.
  RemoteRow gone = pulled(u"gl2"_s, u"s3"_s);
  gone["is_deleted"] = true;
  gone["deleted_at"] = "2025-03-04T08:00:00Z";
  gone["updated_at"] = "2025-03-04T08:00:00.123456+00:00";
  adapter->applyRemoteRow(gone);
  EXPECT_EQ(stored("SELECT memorization, homework, interaction, note, is_deleted, "
                   "datetime(created_at, 'unixepoch'), datetime(updated_at, 'unixepoch') FROM daily_follow_ups "
                   "WHERE session_id = 'gl1'"),
            QStringList{u"weak|∅|∅|∅|0|2025-03-03 14:05:00|2025-03-05 07:00:00"_s});
  // created_at was absent and takes the clock's 07:00, while updated_at keeps the time that was
  // sent.
  EXPECT_EQ(stored("SELECT is_deleted, datetime(deleted_at, 'unixepoch'), datetime(created_at, 'unixepoch'), "
                   "datetime(updated_at, 'unixepoch') FROM daily_follow_ups WHERE session_id = 'gl2' "
                   "AND student_id = 's3'"),
            QStringList{u"1|2025-03-04 08:00:00|2025-03-05 07:00:00|2025-03-04 08:00:00"_s});
}

TEST_F(DailyFollowUpWorkspaceAdapterTest, APulledRowOfTheWrongTypesIsRefused) {
  // Each case below spoils a single key of this row, so a throw can be put down to that key.
  const RemoteRow base = pulled(u"gl2"_s, u"s3"_s);
  const auto with = [&](const char* key, RemoteRow value) {
    RemoteRow row = base;
    row[key] = std::move(value);
    return row;
  };
  RemoteRow noSession = base;
  noSession.erase("session_id");
  const std::vector<std::pair<const char*, RemoteRow>> refused = {
      {"no session", noSession},
      {"numeric student", with("student_id", 5)},
      {"numeric id", with("id", 7)},
      {"text deletion", with("is_deleted", "true")},
      {"numeric note", with("note", 3)},
      {"unreadable time", with("created_at", "yesterday")},
      {"unreadable deletion time", with("deleted_at", "soon")},
  };
  for (const auto& [name, row] : refused) {
    SCOPED_TRACE(name);
    EXPECT_ANY_THROW(adapter->applyRemoteRow(row));
  }
  // Throwing is not enough: a refused row must also leave nothing behind, not even a partial
  // insert.
  EXPECT_TRUE(stored("SELECT id FROM daily_follow_ups WHERE session_id = 'gl2' AND student_id = 's3'").isEmpty());
}

TEST_F(DailyFollowUpWorkspaceAdapterTest, APulledRowOfAnotherIdOrWorkspaceIsSkipped) {
  // All three rows aim at the stored gl1/s1 follow-up and carry a note that would show if any of
  // them were written.
  RemoteRow otherId = pulled(u"gl1"_s, u"s1"_s);
  otherId["id"] = "legacy-id";
  otherId["note"] = "overwrite";
  RemoteRow otherWorkspace = pulled(u"gl1"_s, u"s1"_s);
  otherWorkspace["workspace_id"] = "ws-other";
  otherWorkspace["note"] = "overwrite";
  RemoteRow noWorkspace = pulled(u"gl1"_s, u"s1"_s);
  noWorkspace.erase("workspace_id");
  noWorkspace["note"] = "overwrite";
  for (const RemoteRow& row : {otherId, otherWorkspace, noWorkspace}) EXPECT_NO_THROW(adapter->applyRemoteRow(row));
  EXPECT_EQ(stored("SELECT id, note FROM daily_follow_ups WHERE session_id = 'gl1'"), QStringList{f1 + u"|kind"_s});

  // Without a workspace being synced nothing is taken.
  DailyFollowUpWorkspaceAdapter unbound(c(), nullptr);
  // Id and workspace are both right here, so only the missing session can be what keeps the note
  // unchanged.
  RemoteRow row = pulled(u"gl1"_s, u"s1"_s);
  row["note"] = "overwrite";
  unbound.applyRemoteRow(row);
  EXPECT_EQ(stored("SELECT note FROM daily_follow_ups WHERE id = (SELECT id FROM daily_follow_ups "
                   "WHERE session_id = 'gl1')"),
            QStringList{u"kind"_s});
}

TEST_F(DailyFollowUpWorkspaceAdapterTest, TheLessonSyncPushesAndPullsFollowUpsAgainstThePeer) {
  const QString remote = u"workspace_daily_followups"_s;
  peer.addColumns(u"workspace_sessions"_s, {u"group_id"_s, u"student_id"_s, u"scheduled_at"_s, u"status"_s,
                                            u"is_deleted"_s});
  peer.addColumns(remote, {u"session_id"_s, u"student_id"_s, u"memorization"_s, u"homework"_s, u"interaction"_s,
                           u"note"_s, u"is_deleted"_s, u"deleted_at"_s});
  QSettings settings(dir.filePath(u"settings.ini"_s), QSettings::IniFormat);
  // The account has the same uid that created the workspace, so the sync talks to the peer as its
  // owner.
  HttpHostedBackendClient client{peer.url(), peer.anonKey(),
                                 peerTokenProvider(peer.addAccount({u"uid-owner"_s, u"o@example.com"_s, true}))};
  WorkspaceSessionsSyncServiceImpl::Dependencies deps;
  deps.db = &c();
  deps.outbox = &db->workspaceOutboxDao();
  deps.settings = &settings;
  deps.session = &session;
  deps.revisions = &db->workspaceServerRevisionDao();
  // The data sources use the client by reference, so it is declared before the service and
  // outlives it.
  deps.remoteTable = [&](const QString& table) {
    return std::make_unique<SupabaseWorkspaceTableRemoteDataSource>(client, table);
  };
  deps.scheduleAdapter = std::make_shared<RecurringScheduleWorkspaceAdapter>(c(), settings);
  deps.followUpAdapter = std::make_shared<DailyFollowUpWorkspaceAdapter>(c(), &session);
  WorkspaceSessionsSyncServiceImpl service(std::move(deps));

  // The outbox names the local table, while the peer keeps the same rows under the remote name
  // above.
  db->workspaceOutboxDao().enqueue(f1, u"daily_follow_ups"_s, ws);
  const QString pulledId = SessionChildIdentity::followUpId(u"gl1"_s, u"s2"_s);
  peer.putRows(remote, PeerJson{{"id", pulledId.toStdString()}, {"workspace_id", ws.toStdString()},
                                {"session_id", "gl1"}, {"student_id", "s2"}, {"homework", "partial"}});
  // A row another device wrote under some other id is set aside, and the
  // pulls go on.
  peer.putRows(remote, PeerJson{{"id", "stray"}, {"workspace_id", ws.toStdString()}, {"session_id", "gl1"},
                                {"student_id", "s3"}, {"homework", "done"}});
  awaitValue(service.sync());

  bool pushed = false;
  // The peer also holds the two rows put there by hand, so the pushed one is picked out by its id.
  for (const auto& row : peer.rows(remote)) {
    if (row.value("id", std::string()) != f1.toStdString()) continue;
    pushed = true;
    EXPECT_EQ(row.value("memorization", std::string()), "good");
    EXPECT_EQ(row.value("note", std::string()), "kind");
  }
  EXPECT_TRUE(pushed);
  // s2 was pulled and s1 kept its own values; the absence of s3 shows that the stray row was not
  // stored.
  EXPECT_EQ(stored("SELECT student_id, homework FROM daily_follow_ups WHERE session_id = 'gl1' ORDER BY student_id"),
            (QStringList{u"s1|notDone"_s, u"s2|partial"_s}));
  EXPECT_TRUE(db->workspaceOutboxDao().getPending(u"daily_follow_ups"_s).empty());
}

}  // namespace
}  // namespace quorvi::testing
