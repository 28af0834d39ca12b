// The groups workspace sync against the backend peer: what is pushed and
// in which order, what a pulled group or membership does to the local rows
// and to the student's monthly dues.
#include "features/groups/data/workspace_groups_sync_service_impl.h"

#include "core/database/daos/workspace_outbox_dao.h"
#include "core/platform/http_hosted_backend_client.h"
#include "core/workspace_sync/supabase_workspace_table_remote_data_source.h"
#include "core/workspace_sync/workspace_sync_engine.h"
#include "core/access/workspace_session_service.h"

#include "../../core/database/daos/ledger_fixture.h"
#include "backend_peer.h"
#include "future_test_support.h"
#include "workspace_backend_peer.h"
#include "workspace_test_support.h"

#include <QSettings>

#include <gtest/gtest.h>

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

// Server-side table names. The matching local tables are student_groups and group_members, and
// both the outbox rows and the pull cursor keys carry those local names, so an expectation must
// not mix the two sets.
const QString kGroupsRemote = u"workspace_groups"_s;
const QString kMembersRemote = u"workspace_group_members"_s;

// Runs the service, its outbox and the HTTP client against the backend peer. The tests seed local
// rows with SQL and server rows through the peer, run a sync, then read the local tables, the
// cursor settings and the recorded requests. In expected rows the columns are joined with '|' and
// a NULL is written as ∅.
class WorkspaceGroupsSyncServiceTest : public testing::LedgerFixture {
protected:
  // The members below are already built when this runs, so ws names an existing workspace. The
  // base set-up goes first because the teacher row and the service need its database.
  void SetUp() override {
    LedgerFixture::SetUp();
    // A second teacher, for the cases where a group must belong to someone other than the fallback
    // teacher 1.
    c().execute("INSERT INTO teachers (id, name) VALUES ('7', 'Mona')");
    settings = std::make_unique<QSettings>(dir.filePath(u"settings.ini"_s), QSettings::IniFormat);
    // The tests also use id, workspace_id, created_at, updated_at and updated_by without adding
    // them here. They read back an updated_at they did not put in, so that stamp comes from the
    // peer, and the cursor expectations rely on it.
    peer.addColumns(kGroupsRemote, {u"name"_s, u"group_type"_s, u"is_active"_s, u"is_deleted"_s, u"deleted_at"_s});
    peer.addColumns(kMembersRemote, {u"group_id"_s, u"student_id"_s, u"joined_at"_s, u"left_at"_s});
    session.setCurrentContext(testing::workspaceMember(WorkspaceRole::owner, WorkspaceMemberStatus::active, {}, ws));
    service = std::make_unique<WorkspaceGroupsSyncServiceImpl>(
        *db, std::make_unique<SupabaseWorkspaceTableRemoteDataSource>(client, kGroupsRemote),
        std::make_unique<SupabaseWorkspaceTableRemoteDataSource>(client, kMembersRemote),
        db->workspaceOutboxDao(), *settings, session);
  }

  // Blocks until the run has finished, so the assertions after a call see its final rows and
  // requests.
  void sync() { quorvi::testing::awaitValue(service->sync()); }
  WorkspaceOutboxDao& outbox() { return db->workspaceOutboxDao(); }

  /// A local group write: the row joins the workspace, then its outbox row.
  void queueGroup(const QString& id, const QString& workspaceId) {
    c().execute("UPDATE student_groups SET workspace_id = ? WHERE id = ?", {workspaceId, id});
    outbox().enqueue(id, u"student_groups"_s, workspaceId);
  }
  void member(const QString& id, const QString& group, const QString& student, qint64 joinedAt,
              std::optional<qint64> leftAt = std::nullopt) {
    // An absent leftAt is bound as NULL, which stands for an open membership. is_synced is left to
    // the table's default.
    c().execute("INSERT INTO group_members (id, group_id, student_id, joined_at, left_at) VALUES (?, ?, ?, ?, ?)",
                {id, group, student, joinedAt, leftAt ? SqlValue(*leftAt) : SqlValue()});
  }
  // The group is fixed to g1, the group of the memberships in these tests, so closing one of them
  // can reach the due.
  void monthly(const QString& id, int year, int month, const QString& student = u"s1"_s) {
    addDue(Due{.id = id, .student = student, .group = u"g1"_s, .billingMode = u"monthly"_s, .month = month,
               .year = year});
  }
  // A released due is flagged is_deleted and its row stays. The ids come back in text order, so
  // apr stands before may.
  QStringList deletedDues() {
    return rowsOf(c(), u"SELECT id FROM billing_obligations WHERE is_deleted = 1 ORDER BY id"_s);
  }
  /// Another member's membership row on the server.
  void remoteMember(const char* id, const char* student, const PeerJson& leftAt) {
    // joined_at equals 1704103200 in the local tables' seconds, the value the tests give their own
    // memberships. With the same group and student, that makes a local and a remote row the same
    // period. A null leftAt sends an open membership.
    peer.putRows(kMembersRemote, PeerJson{{"id", id},
                                          {"workspace_id", ws.toStdString()},
                                          {"group_id", "g1"},
                                          {"student_id", student},
                                          {"joined_at", "2024-01-01T10:00:00Z"},
                                          {"left_at", leftAt}});
  }

  /// The service's requests: "<groups|members>:pull" and
  /// "<groups|members>:upsert:<id>", in order.
  QStringList requests() const {
    // Calls to other paths are left out, so unrelated backend traffic does not change the expected
    // sequence.
    QStringList out;
    for (const PeerRequest& r : peer.requests()) {
      QString table;
      if (r.path == u"/rest/v1/"_s + kGroupsRemote) table = u"groups"_s;
      else if (r.path == u"/rest/v1/"_s + kMembersRemote) table = u"members"_s;
      else continue;
      // A write is listed with its lower-cased HTTP method and row id, so the POST of g1 reads
      // "groups:post:g1". A body without an id gives an empty last part instead of throwing.
      if (r.method == "GET") out << table + u":pull"_s;
      else out << table + u':' + QString::fromLatin1(r.method.toLower()) + u':' +
                      QString::fromStdString(r.sentRow().value("id", std::string()));
    }
    return out;
  }
  /// The bodies of the upserts to one remote table, as sent.
  QStringList sentBodies(const QString& remote) const {
    // Each body is kept as its whole JSON text, so comparing it checks key order, explicit nulls
    // and time format as well as the values.
    QStringList out;
    for (const PeerRequest& r : peer.requests()) {
      if (r.path == u"/rest/v1/"_s + remote && r.method == "POST") {
        out << QString::fromStdString(r.sentRow().dump());
      }
    }
    return out;
  }
  // The workspace id as a JSON string, ready to be spliced into an expected body.
  QString quotedWs() const { return u'"' + ws + u'"'; }

  std::unique_ptr<QSettings> settings;
  // Declaration order matters from here on: the workspace helper needs the peer, ws needs the
  // helper, and the client needs the peer's address, key and account.
  BackendPeer peer;
  WorkspaceBackendPeer workspace{peer};
  QString ws = workspace.createWorkspace(u"uid-owner"_s, u"Centre"_s);
  HttpHostedBackendClient client{peer.url(), peer.anonKey(),
                                 quorvi::testing::peerTokenProvider(peer.addAccount({u"uid-owner"_s, u"o@example.com"_s, true}))};
  WorkspaceSessionService session;
  // Declared last, so it is destroyed before the settings, client and session it was built from.
  std::unique_ptr<WorkspaceGroupsSyncServiceImpl> service;
};

// The groups engine pushes and pulls before the memberships engine starts, whatever the age of the
// queue rows, so a membership does not reach the server ahead of its group. g2 is deleted locally
// and still goes out as an upsert, with is_deleted true, not as an HTTP DELETE.
TEST_F(WorkspaceGroupsSyncServiceTest, PushesGroupsBeforeMembershipsWithTheirKeysInOrderAndUtcTimes) {
  c().execute("UPDATE student_groups SET created_at = 1767225600, updated_at = 1767323045 WHERE id = 'g1'");
  c().execute("UPDATE student_groups SET is_deleted = 1, is_active = 0, deleted_at = 1767603600, "
              "created_at = 1767225600, updated_at = 1767603600 WHERE id = 'g2'");
  // The membership was queued first; its group still goes first.
  member(u"m1"_s, u"g1"_s, u"s1"_s, 1704103200);
  c().execute("UPDATE student_groups SET workspace_id = ? WHERE id = 'g1'", {ws});
  outbox().enqueue(u"m1"_s, u"group_members"_s, ws);
  // Makes the membership's queue row a minute older than the group rows queued below, so sending
  // by age alone would put it first. This has to run before those groups are queued, or they would
  // be moved back as well.
  c().execute("UPDATE sync_queue SET created_at = created_at - 60");
  queueGroup(u"g1"_s, ws);
  queueGroup(u"g2"_s, ws);

  sync();

  EXPECT_EQ(requests(), (QStringList{u"groups:post:g1"_s, u"groups:post:g2"_s, u"groups:pull"_s,
                                     u"members:post:m1"_s, u"members:pull"_s}));
  // Local seconds become UTC text with milliseconds. For g1, 1767323045 is 97445 seconds after
  // 2026-01-01T00:00:00Z, which is one day, 3 hours, 4 minutes and 5 seconds, hence
  // 2026-01-02T03:04:05.000Z.
  EXPECT_EQ(sentBodies(kGroupsRemote),
            (QStringList{u"{\"id\":\"g1\",\"workspace_id\":"_s + quotedWs() +
                             u",\"name\":\"Group one\",\"group_type\":\"center\",\"is_active\":true,"
                             "\"is_deleted\":false,\"deleted_at\":null,\"created_at\":\"2026-01-01T00:00:00.000Z\","
                             "\"updated_at\":\"2026-01-02T03:04:05.000Z\"}"_s,
                         u"{\"id\":\"g2\",\"workspace_id\":"_s + quotedWs() +
                             u",\"name\":\"Group two\",\"group_type\":\"center\",\"is_active\":false,"
                             "\"is_deleted\":true,\"deleted_at\":\"2026-01-05T09:00:00.000Z\","
                             "\"created_at\":\"2026-01-01T00:00:00.000Z\",\"updated_at\":\"2026-01-05T09:00:00.000Z\"}"_s}));
  EXPECT_EQ(sentBodies(kMembersRemote),
            QStringList{u"{\"id\":\"m1\",\"workspace_id\":"_s + quotedWs() +
                        u",\"group_id\":\"g1\",\"student_id\":\"s1\",\"joined_at\":\"2024-01-01T10:00:00.000Z\","
                        "\"left_at\":null}"_s});
  // An accepted push removes its outbox row and marks the local row as synced. The three ones
  // below belong to g1, g2 and m1.
  EXPECT_TRUE(rowsOf(c(), u"SELECT id FROM sync_queue"_s).isEmpty());
  EXPECT_EQ(rowsOf(c(), u"SELECT group_concat(is_synced) FROM (SELECT is_synced FROM student_groups UNION ALL "
                        "SELECT is_synced FROM group_members)"_s),
            QStringList{u"1,1,1"_s});
}

// Guards the groups-then-memberships order against overlapping requests. If the second request
// started its own run at once, the membership could be posted while its group was still on the
// way.
TEST_F(WorkspaceGroupsSyncServiceTest, ARequestDuringARunDoesNotPushMembershipsAheadOfTheirGroup) {
  member(u"m1"_s, u"g1"_s, u"s1"_s, 1704103200);
  queueGroup(u"g1"_s, ws);
  outbox().enqueue(u"m1"_s, u"group_members"_s, ws);
  // Holds the group's POST for 300 ms, which keeps the first run busy long enough for the second
  // request to arrive in the middle of it.
  peer.injectFault({PeerFault::Kind::delay, kGroupsRemote, "POST", 1, 300ms});

  // The future is kept and awaited later; using the fixture's sync() here would finish the run
  // before the second request.
  const QFuture<void> first = service->sync();
  service->syncNow();  // a second write's request while the group is on its way
  quorvi::testing::awaitValue(first);

  // When the first run's future completes, a single round has been sent: the second request has
  // added no call of its own and has not moved m1 forward.
  EXPECT_EQ(requests(), (QStringList{u"groups:post:g1"_s, u"groups:pull"_s, u"members:post:m1"_s, u"members:pull"_s}));
}

TEST_F(WorkspaceGroupsSyncServiceTest, AGroupWithoutWorkspaceIsNeverPushedAndItsQueuedRowsAreDropped) {
  member(u"m1"_s, u"g1"_s, u"s1"_s, 1704103200);
  queueGroup(u"g1"_s, u""_s);
  outbox().enqueue(u"m1"_s, u"group_members"_s, u""_s);
  // A membership purged with its deleted group: nothing left to push.
  outbox().enqueue(u"purged"_s, u"group_members"_s, ws);

  sync();

  // Dropping queue rows does not cut the run short: both tables are still pulled.
  EXPECT_EQ(requests(), (QStringList{u"groups:pull"_s, u"members:pull"_s}));
  EXPECT_TRUE(rowsOf(c(), u"SELECT id FROM sync_queue"_s).isEmpty());
  // The group was not sent, so it must not be marked as synced even though its queue row is gone.
  EXPECT_EQ(rowsOf(c(), u"SELECT is_synced FROM student_groups WHERE id = 'g1'"_s), QStringList{u"0"_s});
}

// The server row has no teacher and no billing fields, so a new local group has to take them from
// the settings and the table defaults.
TEST_F(WorkspaceGroupsSyncServiceTest, APulledNewGroupTakesTheTableDefaultsAndTheLocalTeacher) {
  struct Case {
    const char* id;
    std::optional<QString> teacherSetting;
    PeerJson groupType;
    PeerJson isActive;
    QString expected;
  };
  // The order of the cases matters, because they share one settings file. r1 needs teacher_id to
  // be absent and gets teacher 1; r2 then sets it to 7, and the value would stay for a case placed
  // after it.
  const Case cases[] = {
      // Null type and null active state read as a centre group that is active.
      {"r1", std::nullopt, nullptr, nullptr, u"1|center|1"_s},
      {"r2", u"7"_s, "online", false, u"7|online|0"_s},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.id);
    if (k.teacherSetting) settings->setValue(u"teacher_id"_s, *k.teacherSetting);
    peer.putRows(kGroupsRemote, PeerJson{{"id", k.id},
                                         {"workspace_id", ws.toStdString()},
                                         {"name", "Remote group"},
                                         {"group_type", k.groupType},
                                         {"is_active", k.isActive},
                                         {"created_at", "2026-02-01T08:30:00Z"},
                                         {"updated_by", "uid-assistant"}});
    sync();
    EXPECT_EQ(rowsOf(c(), u"SELECT teacher_id, group_type, is_active FROM student_groups WHERE id = '"_s +
                              QString::fromLatin1(k.id) + u"'"_s),
              QStringList{k.expected});
  }
  // The columns the server did not send hold local defaults, such as per_session, EGP and a price
  // of 0. The comparison on workspace_id yields 1 when it matches, updated_by lands in
  // last_modified_by_user_id, and created_at 1769934600 is 2026-02-01T08:30:00Z.
  EXPECT_EQ(rowsOf(c(), u"SELECT name, is_deleted, deleted_at, payment_type, session_price, currency, "
                        "first_month_billing_mode, auto_renew_session_cycle, group_start_date, grade, color, icon, "
                        "is_synced, workspace_id = '"_s + ws +
                        u"', last_modified_by_user_id, created_at FROM student_groups WHERE id = 'r1'"_s),
            QStringList{u"Remote group|0|∅|per_session|0|EGP|full_month|1|∅|∅|∅|∅|1|1|uid-assistant|1769934600"_s});
  // The cursor lives under the key of the local table and the workspace.
  EXPECT_TRUE(settings->contains(u"workspace_student_groups_pull_cursor_"_s + ws));
}

// An update from the server must touch the shared columns alone. The billing fields, grade and
// colour exist on this device and not in the pulled row, so replacing the whole local row would
// lose them.
TEST_F(WorkspaceGroupsSyncServiceTest, APulledGroupKeepsItsLocalBillingSettingsAndTeacher) {
  // No "teacher_id" setting: the fallback "1" must not replace a real teacher.
  c().execute("UPDATE student_groups SET teacher_id = '7', payment_type = 'monthly', session_price = 300, "
              "currency = 'USD', group_start_date = 1704067200, grade = 'G5', color = 'ff112233', "
              "workspace_id = ? WHERE id = 'g1'",
              {ws});
  peer.putRows(kGroupsRemote, PeerJson{{"id", "g1"},
                                       {"workspace_id", ws.toStdString()},
                                       {"name", "Renamed"},
                                       {"group_type", "online"},
                                       {"is_active", false},
                                       {"is_deleted", false},
                                       {"created_at", "2026-01-01T00:00:00Z"},
                                       {"updated_by", "uid-assistant"}});
  sync();
  // Name, type and active state come from the server; the teacher and everything from payment_type
  // to color keep the values set above. created_at is taken from the pulled row:
  // 2026-01-01T00:00:00Z is 1767225600.
  EXPECT_EQ(rowsOf(c(), u"SELECT teacher_id, name, group_type, is_active, payment_type, session_price, currency, "
                        "group_start_date, grade, color, is_synced, last_modified_by_user_id, created_at "
                        "FROM student_groups WHERE id = 'g1'"_s),
            QStringList{u"7|Renamed|online|0|monthly|300|USD|1704067200|G5|ff112233|1|uid-assistant|1767225600"_s});
}

// A pulled left_at closes the membership and releases the student's dues for the months after the
// leaving month. Leaving on 2024-03-15 keeps March and releases April and May.
TEST_F(WorkspaceGroupsSyncServiceTest, APulledLeaveReleasesTheLaterMonthlyDuesOnce) {
  member(u"m1"_s, u"g1"_s, u"s1"_s, 1704103200);
  monthly(u"mar"_s, 2024, 3);
  monthly(u"apr"_s, 2024, 4);
  monthly(u"may"_s, 2024, 5);
  monthly(u"aprOfS2"_s, 2024, 4, u"s2"_s);
  remoteMember("m1", "s1", "2024-03-15T10:00:00Z");
  // A membership this device never had, closed elsewhere.
  remoteMember("m2", "s2", "2024-03-15T10:00:00Z");

  sync();

  // Both rows are stored closed at 1710496800, which is 2024-03-15T10:00:00Z. m1 is updated in
  // place and m2 is inserted already closed.
  EXPECT_EQ(rowsOf(c(), u"SELECT id, student_id, left_at, is_synced FROM group_members ORDER BY id"_s),
            (QStringList{u"m1|s1|1710496800|1"_s, u"m2|s2|1710496800|1"_s}));
  // The insert of m2 releases dues too: aprOfS2 goes although this device had no open membership
  // for s2 to close.
  EXPECT_EQ(deletedDues(), (QStringList{u"apr"_s, u"aprOfS2"_s, u"may"_s}));
  EXPECT_TRUE(settings->contains(u"workspace_group_members_pull_cursor_"_s + ws));

  // The same closed row again: already closed here, so nothing more goes.
  monthly(u"jun"_s, 2024, 6);
  // Clearing the flag gives the second run a visible trace. When it is 1 again, the row was really
  // applied and not merely skipped, which would also leave June alone.
  c().execute("UPDATE group_members SET is_synced = 0 WHERE id = 'm1'");
  // A new server stamp lifts the row above the saved cursor, so the next pull delivers it again.
  ASSERT_TRUE(peer.touchRow(kMembersRemote, u"m1"_s));
  sync();
  EXPECT_EQ(rowsOf(c(), u"SELECT is_synced FROM group_members WHERE id = 'm1'"_s), QStringList{u"1"_s});
  // June stays, although it lies after the leaving month: the release belongs to the change from
  // open to closed, not to each arrival of a closed row.
  EXPECT_EQ(deletedDues(), (QStringList{u"apr"_s, u"aprOfS2"_s, u"may"_s}));
}

// The reverse change: the server's null left_at clears the local one, and the April due, which
// lies after the old leaving date, is left alone.
TEST_F(WorkspaceGroupsSyncServiceTest, APulledOpenMembershipReopensAClosedOneAndReleasesNothing) {
  member(u"m1"_s, u"g1"_s, u"s1"_s, 1704103200, 1710496800);
  monthly(u"apr"_s, 2024, 4);
  remoteMember("m1", "s1", nullptr);

  sync();

  EXPECT_EQ(rowsOf(c(), u"SELECT left_at, is_synced FROM group_members WHERE id = 'm1'"_s), QStringList{u"∅|1"_s});
  EXPECT_TRUE(deletedDues().isEmpty());
}

// A membership may come before its student: it waits aside without
// holding the other memberships, and is applied once the student is here.
TEST_F(WorkspaceGroupsSyncServiceTest, AMembershipOfAStudentNotHereYetWaitsAndIsAppliedWhenTheStudentArrives) {
  // s9 has no local row yet. This membership is put on the server before m2, so the test can show
  // that a later row still gets through and moves the cursor past it.
  remoteMember("early", "s9", nullptr);
  remoteMember("m2", "s2", nullptr);
  sync();
  EXPECT_EQ(rowsOf(c(), u"SELECT id FROM group_members ORDER BY id"_s), QStringList{u"m2"_s});
  EXPECT_EQ(rowsOf(c(), u"SELECT record_id || ' ' || state FROM sync_pull_set_aside"_s),
            QStringList{u"early waiting"_s});
  // The cursor stands at m2's stamp, beyond the waiting row. From now on the set-aside table is
  // what keeps "early" from being lost.
  EXPECT_EQ(settings->value(u"workspace_group_members_pull_cursor_"_s + ws).toString(),
            QString::fromStdString(peer.row(kMembersRemote, u"m2"_s)->at("updated_at").get<std::string>()));
  // Waiting for a student is not counted as a failed pull.
  EXPECT_EQ(service->membersEngine().pullFailedCount(), 0);

  sync();  // still not here: it keeps waiting
  EXPECT_EQ(rowsOf(c(), u"SELECT count(*) FROM group_members WHERE id = 'early'"_s), QStringList{u"0"_s});

  c().execute("INSERT INTO students (id, teacher_id, name) VALUES ('s9', '1', 'Late')");
  // The server row has not been touched since the first run; the student's arrival is enough for
  // the membership to be applied and its set-aside entry removed.
  sync();
  EXPECT_EQ(rowsOf(c(), u"SELECT id || '|' || student_id FROM group_members ORDER BY id"_s),
            (QStringList{u"early|s9"_s, u"m2|s2"_s}));
  EXPECT_TRUE(rowsOf(c(), u"SELECT record_id FROM sync_pull_set_aside"_s).isEmpty());
}

// A membership set aside after its failures waits through automatic runs
// and is tried again once the teacher's sync asks for it.
TEST_F(WorkspaceGroupsSyncServiceTest, ARowSetAsideIsTriedAgainWhenTheTeacherSyncs) {
  // Builds by hand the state left by earlier failures: the server's row is copied into the
  // set-aside table with state 'set_aside', in contrast to the 'waiting' state of a row that lacks
  // its student.
  remoteMember("m2", "s2", nullptr);
  const std::string stamp = peer.row(kMembersRemote, u"m2"_s)->at("updated_at").get<std::string>();
  c().execute("INSERT INTO sync_pull_set_aside (target_table, workspace_id, record_id, remote_updated_at, row, state, "
              "failures, last_error) VALUES ('group_members', ?, 'm2', ?, ?, 'set_aside', 3, 'was locked')",
              {ws, QString::fromStdString(stamp), QString::fromStdString(peer.row(kMembersRemote, u"m2"_s)->dump())});
  // Puts the cursor at the row's own stamp, as if a pull had already passed it, so the set-aside
  // entry is what a retry has to work from.
  settings->setValue(u"workspace_group_members_pull_cursor_"_s + ws, QString::fromStdString(stamp));
  sync();
  EXPECT_EQ(rowsOf(c(), u"SELECT count(*) FROM group_members WHERE id = 'm2'"_s), QStringList{u"0"_s});
  // The request covers the next pull, so it has to come before the sync that should retry the row.
  service->retrySetAsideAtNextPull();
  sync();
  EXPECT_EQ(rowsOf(c(), u"SELECT id || '|' || student_id FROM group_members WHERE id = 'm2'"_s), QStringList{u"m2|s2"_s});
  EXPECT_TRUE(rowsOf(c(), u"SELECT record_id FROM sync_pull_set_aside"_s).isEmpty());
}

// The same period recorded on two devices under two ids is one membership
// here: the pulled row is merged onto the local one.
TEST_F(WorkspaceGroupsSyncServiceTest, AMembershipPulledUnderAnotherIdIsMergedOntoTheLocalOne) {
  // Same group, student and joining time as the remote row below, under a different id. Those
  // three values are what the two rows have in common.
  member(u"local"_s, u"g1"_s, u"s1"_s, 1704103200);
  monthly(u"apr"_s, 2024, 4);
  remoteMember("theirs", "s1", "2024-03-15T10:00:00Z");  // joined 2024-01-01T10:00:00Z, as here
  remoteMember("m2", "s2", nullptr);
  sync();
  // The local id survives and takes over the server's left_at; no row named "theirs" appears. m2
  // is open, so its NULL is printed as '-'.
  EXPECT_EQ(rowsOf(c(), u"SELECT id || '|' || student_id || '|' || coalesce(left_at, '-') FROM group_members "
                        "ORDER BY id"_s),
            (QStringList{u"local|s1|1710496800"_s, u"m2|s2|-"_s}));
  // Closing through a merge releases later dues just as closing by the same id does.
  EXPECT_EQ(deletedDues(), QStringList{u"apr"_s});
  EXPECT_TRUE(rowsOf(c(), u"SELECT record_id FROM sync_pull_set_aside"_s).isEmpty());
  // The merged row counts as handled: nothing is set aside, and the cursor moves on to m2.
  EXPECT_EQ(settings->value(u"workspace_group_members_pull_cursor_"_s + ws).toString(),
            QString::fromStdString(peer.row(kMembersRemote, u"m2"_s)->at("updated_at").get<std::string>()));
}

// A null name is refused, and the cursor stops at the last good row instead of passing it, unlike
// a membership that waits for its student. r1 is put first so that there is a good row below the
// refused one.
TEST_F(WorkspaceGroupsSyncServiceTest, APulledRowWithoutARequiredFieldHoldsTheCursorButNotTheRowsBeforeIt) {
  peer.putRows(kGroupsRemote, PeerJson{{"id", "r1"}, {"workspace_id", ws.toStdString()}, {"name", "Fine"},
                                       {"created_at", "2026-02-01T08:30:00Z"}});
  peer.putRows(kGroupsRemote, PeerJson{{"id", "r2"}, {"workspace_id", ws.toStdString()}, {"name", nullptr},
                                       {"created_at", "2026-02-01T08:30:00Z"}});
  sync();
  // The sound row arrives; the cursor waits below the refused one.
  EXPECT_EQ(rowsOf(c(), u"SELECT id FROM student_groups WHERE id IN ('r1', 'r2')"_s), QStringList{u"r1"_s});
  EXPECT_EQ(settings->value(u"workspace_student_groups_pull_cursor_"_s + ws).toString(),
            QString::fromStdString(peer.row(kGroupsRemote, u"r1"_s)->at("updated_at").get<std::string>()));
  // The memberships' engine still ran after the failed one.
  EXPECT_EQ(requests(), (QStringList{u"groups:pull"_s, u"members:pull"_s}));

  // The correction is made on the server; the next pull starts below r2 and picks up the mended
  // row without any local repair.
  ASSERT_TRUE(peer.touchRow(kGroupsRemote, u"r2"_s, PeerJson{{"name", "Mended"}}));
  sync();
  EXPECT_EQ(rowsOf(c(), u"SELECT id || '=' || name FROM student_groups WHERE id IN ('r1', 'r2') ORDER BY id"_s),
            (QStringList{u"r1=Fine"_s, u"r2=Mended"_s}));
}

}  // namespace
}  // namespace quorvi
