// The attendance and roster adapters: their remote rows, what a pulled row
// stores (defaults, whole numbers, refused rows), and a run of the lesson
// sync against the backend peer with both adapters in it.
#include "features/attendance/data/group_session_attendance_workspace_adapter.h"

#include "core/database/daos/group_session_attendance_dao.h"
#include "core/database/daos/workspace_outbox_dao.h"
#include "core/platform/http_hosted_backend_client.h"
#include "core/workspace_sync/supabase_workspace_table_remote_data_source.h"
#include "features/schedule/data/services/recurring_schedule_workspace_adapter.h"
#include "features/sessions/data/workspace_sessions_sync_service_impl.h"
#include "core/access/workspace_session_service.h"

#include "../../core/database/daos/lesson_fixture.h"
#include "backend_peer.h"
#include "future_test_support.h"
#include "workspace_backend_peer.h"
#include "workspace_test_support.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <stdexcept>

namespace quorvi::testing {
namespace {

using namespace Qt::StringLiterals;

// Provides two group lessons, one inside a workspace and one outside, with attendance and roster
// rows, so that single-adapter tests and the full sync run start from the same data.
class AttendanceWorkspaceAdaptersTest : public LessonFixture {
protected:
  void SetUp() override {
    LessonFixture::SetUp();
    addGroup(u"g"_s, at(2025, 1, 1));
    // Lesson gl1 carries the workspace id and gl2 has none. Attendance rows have no workspace
    // column filled here, so a row's workspace has to come from its lesson.
    c().execute("INSERT INTO sessions (id, teacher_id, group_id, scheduled_at, status, workspace_id) "
                "VALUES ('gl1', '1', 'g', ?, 'attended', ?), ('gl2', '1', 'g', ?, 'scheduled', NULL)",
                {at(2025, 3, 3, 16, 0), ws, at(2025, 3, 4, 16, 0)});
    // Row a1 fills the optional note, score and homework columns and a2 leaves them NULL; later
    // tests rely on a1 starting out as late, paid, scored 4 and noted "good".
    c().execute("INSERT INTO group_session_attendance (id, session_id, student_id, status, payment_status, "
                "performance_score, notes, is_homework_done, created_at) "
                "VALUES ('a1', 'gl1', 's1', 'late', 'paid', 4, 'good', 1, ?), "
                "('a2', 'gl2', 's2', 'absent', 'pending', NULL, NULL, NULL, ?)",
                {at(2025, 3, 3, 16, 5), at(2025, 3, 4, 16, 5)});
    c().execute("INSERT INTO group_session_roster (id, session_id, student_id, created_at) VALUES ('r1', 'gl1', 's1', ?)",
                {at(2025, 3, 3, 15, 0)});
    // A fixed time for pulled rows that bring no creation time: 09:00 in Cairo, which is 07:00 UTC
    // in March.
    const auto pullClock = [] { return at(2025, 3, 5, 9, 0); };
    attendanceAdapter = std::make_unique<GroupSessionAttendanceWorkspaceAdapter>(c(), pullClock);
    rosterAdapter = std::make_unique<GroupSessionRosterWorkspaceAdapter>(c(), pullClock);
  }

  QStringList stored(const char* sql) { return rowsOf(c(), QString::fromLatin1(sql)); }

  // Set before SetUp runs, so the local times given there are Cairo times, two hours ahead of UTC
  // on these March dates.
  ScopedTimeZone cairo{"Africa/Cairo"};
  BackendPeer peer;
  // The order of these members matters: the workspace helper is built on the peer, and the id
  // below comes from a call on that helper.
  WorkspaceBackendPeer workspace{peer};
  QString ws = workspace.createWorkspace(u"uid-owner"_s, u"Centre"_s);
  std::unique_ptr<GroupSessionAttendanceWorkspaceAdapter> attendanceAdapter;
  std::unique_ptr<GroupSessionRosterWorkspaceAdapter> rosterAdapter;
};

TEST_F(AttendanceWorkspaceAdaptersTest, LocalRowsTravelWithTheirLessonsWorkspaceAndUtcTimes) {
  const std::optional<WorkspaceSyncLocalRecord> a1 = attendanceAdapter->readLocalRecord(u"a1"_s);
  ASSERT_TRUE(a1.has_value());
  EXPECT_EQ(a1->workspaceId, ws);
  // Comparing the dumped text fixes the order of the keys as well as their values. Unset scores
  // travel as explicit nulls, the stored 1 as true, and 16:05 in Cairo as 14:05 UTC.
  EXPECT_EQ(QString::fromStdString(a1->payload.dump()),
            u"{\"id\":\"a1\",\"workspace_id\":\""_s + ws +
                u"\",\"session_id\":\"gl1\",\"student_id\":\"s1\",\"status\":\"late\",\"payment_status\":\"paid\","
                "\"performance_score\":4,\"recitation_score\":null,\"recitation_max_score\":null,\"notes\":\"good\","
                "\"is_homework_done\":true,\"is_deleted\":false,\"deleted_at\":null,"
                "\"created_at\":\"2025-03-03T14:05:00.000Z\"}"_s);
  // A lesson outside any workspace: read, with no workspace, so never pushed.
  EXPECT_FALSE(attendanceAdapter->readLocalRecord(u"a2"_s)->workspaceId.has_value());
  // A soft-deleted row is still read, with its deletion.
  c().execute("UPDATE group_session_attendance SET is_deleted = 1, deleted_at = ? WHERE id = 'a1'",
              {at(2025, 3, 4, 10, 0)});
  // The deletion must travel as data for the other side to learn of it; 10:00 in Cairo becomes
  // 08:00 UTC.
  const RemoteRow deleted = attendanceAdapter->readLocalRecord(u"a1"_s)->payload;
  EXPECT_EQ(deleted["is_deleted"], true);
  EXPECT_EQ(deleted["deleted_at"], "2025-03-04T08:00:00.000Z");
  EXPECT_FALSE(attendanceAdapter->readLocalRecord(u"nope"_s).has_value());

  // A roster row travels with five keys and has neither a status nor deletion fields.
  EXPECT_EQ(QString::fromStdString(rosterAdapter->readLocalRecord(u"r1"_s)->payload.dump()),
            u"{\"id\":\"r1\",\"workspace_id\":\""_s + ws +
                u"\",\"session_id\":\"gl1\",\"student_id\":\"s1\",\"created_at\":\"2025-03-03T13:00:00.000Z\"}"_s);
}

TEST_F(AttendanceWorkspaceAdaptersTest, APulledRowTakesTheDefaultsAndWholeNumbersAndReplacesEveryColumn) {
  // Row a1 already exists with a payment, a note and a homework flag that this pulled row omits.
  // They must fall back to pending and NULL rather than keep the old values, and the score 4.7 is
  // cut to 4, not rounded to 5.
  attendanceAdapter->applyRemoteRow(RemoteRow{{"id", "a1"}, {"session_id", "gl1"}, {"student_id", "s1"},
                                      {"status", "excused"}, {"performance_score", 4.7}, {"recitation_score", 4.0}});
  // The half second is dropped when the time is stored, so 14:10:00.5 reads back as 14:10:00.
  attendanceAdapter->applyRemoteRow(RemoteRow{{"id", "a3"}, {"session_id", "gl2"}, {"student_id", "s3"}, {"status", "attended"},
                                      {"created_at", "2025-03-04T14:10:00.5+00:00"}});
  // The datetime function prints UTC whatever the local zone is, so a1, which came without a
  // creation time, shows the pull clock's 09:00 as 07:00. The ∅ sign stands for NULL.
  EXPECT_EQ(stored("SELECT id, status, payment_status, performance_score, recitation_score, notes, is_homework_done, "
                   "is_deleted, datetime(created_at, 'unixepoch') FROM group_session_attendance "
                   "WHERE id IN ('a1', 'a3') ORDER BY id"),
            (QStringList{u"a1|excused|pending|4|4|∅|∅|0|2025-03-05 07:00:00"_s,
                         u"a3|attended|pending|∅|∅|∅|∅|0|2025-03-04 14:10:00"_s}));
  rosterAdapter->applyRemoteRow(RemoteRow{{"id", "r2"}, {"session_id", "gl2"}, {"student_id", "s2"}});
  EXPECT_EQ(stored("SELECT id, session_id, student_id, datetime(created_at, 'unixepoch') FROM group_session_roster "
                   "WHERE id = 'r2'"),
            QStringList{u"r2|gl2|s2|2025-03-05 07:00:00"_s});
}

TEST_F(AttendanceWorkspaceAdaptersTest, APulledRowWithoutAKnownStatusOrIdsIsMalformed) {
  // Valid as it stands, so each variant below is refused for the one key it removes or replaces.
  const RemoteRow base{{"id", "a9"}, {"session_id", "gl1"}, {"student_id", "s3"}, {"status", "attended"}};
  const auto without = [&](const char* key) {
    RemoteRow row = base;
    row.erase(key);
    return row;
  };
  const auto with = [&](const char* key, RemoteRow value) {
    RemoteRow row = base;
    row[key] = std::move(value);
    return row;
  };
  // A missing status and a null status are separate cases, since a lookup by key can treat them
  // differently. Types are not converted either: the number 5 is no student id, and the text "4"
  // is no score, although a fractional number is accepted.
  const std::vector<std::pair<const char*, RemoteRow>> refused = {
      {"no status", without("status")},       {"null status", with("status", nullptr)},
      {"other status", with("status", "present")}, {"no id", without("id")},
      {"no session", without("session_id")}, {"numeric student", with("student_id", 5)},
      {"text score", with("performance_score", "4")}, {"unreadable time", with("created_at", "yesterday")},
  };
  for (const auto& [name, row] : refused) {
    // Names the case in the failure output; without it a failing loop would not show which row was
    // accepted.
    SCOPED_TRACE(name);
    EXPECT_ANY_THROW(attendanceAdapter->applyRemoteRow(row));
  }
  // A row must be checked before it is written, so one query after the loop is enough to show that
  // no variant left a partial a9 behind.
  EXPECT_TRUE(stored("SELECT id FROM group_session_attendance WHERE id = 'a9'").isEmpty());
  EXPECT_ANY_THROW(rosterAdapter->applyRemoteRow(RemoteRow{{"id", "r9"}, {"session_id", "gl1"}}));
}

TEST_F(AttendanceWorkspaceAdaptersTest, TheLessonSyncPushesAndPullsThroughBothAdaptersAgainstThePeer) {
  const QString attendanceRemote = u"workspace_attendance"_s;
  const QString rosterRemote = u"workspace_session_roster"_s;
  peer.addColumns(u"workspace_sessions"_s, {u"group_id"_s, u"student_id"_s, u"scheduled_at"_s, u"status"_s,
                                            u"is_deleted"_s});
  // These are the attendance payload's keys apart from id, workspace_id and created_at, so a key
  // added to the payload needs a column here too.
  peer.addColumns(attendanceRemote, {u"session_id"_s, u"student_id"_s, u"status"_s, u"payment_status"_s,
                                     u"performance_score"_s, u"recitation_score"_s, u"recitation_max_score"_s,
                                     u"notes"_s, u"is_homework_done"_s, u"is_deleted"_s, u"deleted_at"_s});
  peer.addColumns(rosterRemote, {u"session_id"_s, u"student_id"_s});
  // An INI file in the test's own directory keeps the sync's saved state away from the settings of
  // the machine.
  QSettings settings(dir.filePath(u"settings.ini"_s), QSettings::IniFormat);
  WorkspaceSessionService session;
  session.setCurrentContext(workspaceMember(WorkspaceRole::owner, WorkspaceMemberStatus::active, {}, ws));
  // The account has the same user id that created the workspace, so the peer sees the owner making
  // the requests.
  HttpHostedBackendClient client{peer.url(), peer.anonKey(),
                                 peerTokenProvider(peer.addAccount({u"uid-owner"_s, u"o@example.com"_s, true}))};
  QStringList reconciled;
  WorkspaceSessionsSyncServiceImpl::Dependencies deps;
  deps.db = &c();
  deps.outbox = &db->workspaceOutboxDao();
  deps.settings = &settings;
  deps.session = &session;
  deps.revisions = &db->workspaceServerRevisionDao();
  // Each table gets its own data source over the one shared client. The lambda holds the client by
  // reference, so the client is declared ahead of the service and is destroyed after it.
  deps.remoteTable = [&](const QString& remote) {
    return std::make_unique<SupabaseWorkspaceTableRemoteDataSource>(client, remote);
  };
  deps.scheduleAdapter = std::make_shared<RecurringScheduleWorkspaceAdapter>(c(), settings);
  // These adapters are separate from the fixture's and get no fixed clock, so the test makes no
  // claim about the creation time of the pulled row.
  deps.rosterAdapter = std::make_shared<GroupSessionRosterWorkspaceAdapter>(c());
  deps.attendanceAdapter = std::make_shared<GroupSessionAttendanceWorkspaceAdapter>(c());
  deps.attendancePayload = [](const GroupAttendanceData& row) {
    return GroupSessionAttendanceWorkspaceAdapter::payloadOf(row, std::nullopt);
  };
  // Notes which lesson was reconciled and whether the change came from the remote side, so a pull
  // and a local edit can be told apart below.
  deps.reconcileSession = [&](const QString& id, bool remote) { reconciled << id + (remote ? u":remote"_s : u""_s); };
  WorkspaceSessionsSyncServiceImpl service(std::move(deps));

  // The fixture inserted its rows with plain SQL, so their outbox entries are added by hand.
  // Queueing just a1 and r1 gives one push for each adapter.
  db->workspaceOutboxDao().enqueue(u"a1"_s, u"group_session_attendance"_s, ws);
  db->workspaceOutboxDao().enqueue(u"r1"_s, u"group_session_roster"_s, ws);
  // Leaves out the payment status on purpose of the check below: the stored a5 must read
  // "pending", which shows that the pull went through the attendance adapter and its defaults.
  PeerJson pulled = {{"id", "a5"},     {"workspace_id", ws.toStdString()}, {"session_id", "gl1"},
                     {"student_id", "s2"}, {"status", "absent"}};
  peer.putRows(attendanceRemote, pulled);
  awaitValue(service.sync());

  const PeerJson pushed = peer.rows(attendanceRemote);
  bool sawA1 = false;
  // The remote table also holds the pulled a5, so a1 is looked up by id instead of by position.
  // The flag makes the test fail if no such row arrived, which the expectations inside the loop
  // alone would not do.
  for (const auto& row : pushed)
    if (row.value("id", std::string()) == "a1") {
      sawA1 = true;
      EXPECT_EQ(row.value("status", std::string()), "late");
      EXPECT_EQ(row.value("notes", std::string()), "good");
    }
  EXPECT_TRUE(sawA1);
  bool sawR1 = false;
  for (const auto& row : peer.rows(rosterRemote)) sawR1 = sawR1 || row.value("id", std::string()) == "r1";
  EXPECT_TRUE(sawR1);
  EXPECT_EQ(stored("SELECT status, payment_status FROM group_session_attendance WHERE id = 'a5'"),
            QStringList{u"absent|pending"_s});
  // The pulled a5 belongs to gl1, so its arrival has to trigger a reconcile of that lesson, marked
  // as remote.
  EXPECT_TRUE(reconciled.contains(u"gl1:remote"_s));
  // An entry must leave the outbox once its row is pushed, or the next sync would send it again.
  EXPECT_TRUE(db->workspaceOutboxDao().getPending(u"group_session_attendance"_s).empty());
  EXPECT_TRUE(db->workspaceOutboxDao().getPending(u"group_session_roster"_s).empty());
}

// The changed fields of a local edit name the attendance payload's keys.
TEST_F(AttendanceWorkspaceAdaptersTest, ChangedFieldsNameThePayloadKeys) {
  const std::optional<GroupAttendanceData> before = c().dao<GroupSessionAttendanceDao>().getById(u"a1"_s);
  GroupAttendanceData after = *before;
  after.status = u"attended"_s;
  // Clearing a note must count as a change, from "good" to null, just as a new status does.
  after.notes = std::nullopt;
  const RemoteRow a = GroupSessionAttendanceWorkspaceAdapter::payloadOf(*before, std::nullopt);
  const RemoteRow b = GroupSessionAttendanceWorkspaceAdapter::payloadOf(after, std::nullopt);
  QStringList differing;
  // Walking one payload is enough because both come from the same function, which writes a null
  // for an unset value instead of dropping the key. The expected names follow the payload's order,
  // status before notes.
  for (auto it = a.begin(); it != a.end(); ++it)
    if (b[it.key()] != it.value()) differing << QString::fromStdString(it.key());
  EXPECT_EQ(differing, (QStringList{u"status"_s, u"notes"_s}));
}

}  // namespace
}  // namespace quorvi::testing
