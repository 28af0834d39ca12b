// The students' workspace sync against the backend peer: what a local add,
// edit and delete send to "workspace_students" and in which key order, and
// what a pulled row does to the local student.
#include "features/students/data/student_workspace_adapter.h"

#include "core/database/daos/student_dao.h"
#include "core/database/daos/workspace_outbox_dao.h"
#include "core/platform/http_hosted_backend_client.h"
#include "core/workspace_sync/supabase_workspace_table_remote_data_source.h"
#include "core/workspace_sync/workspace_sync_engine.h"
#include "features/students/data/workspace_student_sync_service_impl.h"
#include "core/access/workspace_session_service.h"

#include "../../core/database/daos/ledger_fixture.h"
#include "../../core/database/daos/lesson_fixture.h"
#include "backend_peer.h"
#include "future_test_support.h"
#include "test_support.h"
#include "workspace_backend_peer.h"
#include "workspace_test_support.h"

#include <QSettings>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using testing::PeerJson;
using testing::rowsOf;

// Runs the students' sync service against a test backend and checks both directions of the
// exchange. The fixture joins the service, a local database, a settings file and a session to one
// peer that holds the remote table. A test changes local rows through the DAO or places rows on
// the peer, runs a sync, and then reads the request bodies, the local row, the log or the stored
// cursor. The session and a pulled row must name the same workspace, or the row is skipped. Times
// are compared in UTC, as text in a body and as Unix seconds in the database.
const QString kStudentsRemote = u"workspace_students"_s;

class StudentWorkspaceAdapterTest : public testing::LedgerFixture {
protected:
  // The base set-up has to run first, because the settings file goes into its directory and the
  // service takes the DAOs of its database.
  void SetUp() override {
    LedgerFixture::SetUp();
    settings = std::make_unique<QSettings>(dir.filePath(u"settings.ini"_s), QSettings::IniFormat);
    // The peer is told the table's own columns here. The rows in these tests also carry id,
    // workspace_id, created_at, updated_at and updated_by, which this list leaves out.
    peer.addColumns(kStudentsRemote, {u"name"_s, u"code"_s, u"phone"_s, u"parent_name"_s, u"parent_phone"_s,
                                      u"grade"_s, u"status"_s, u"enrollment_type"_s, u"session_price"_s,
                                      u"session_duration"_s, u"currency"_s, u"education_type"_s, u"platform"_s,
                                      u"address"_s, u"payment_type"_s, u"notes"_s, u"is_deleted"_s,
                                      u"deleted_at"_s});
    // The session points at the workspace created on the peer, with an active owner. This is the
    // context a pulled row's workspace is compared with, so it has to be set before a sync.
    session.setCurrentContext(testing::workspaceMember(WorkspaceRole::owner, WorkspaceMemberStatus::active, {}, ws));
    service = std::make_unique<WorkspaceStudentSyncServiceImpl>(
        db->studentDao(), std::make_unique<SupabaseWorkspaceTableRemoteDataSource>(client, kStudentsRemote),
        db->workspaceOutboxDao(), *settings, session);
  }

  // Waits for the returned future, so the assertions after it see the pushes and the pull
  // finished. The test that changes the session in mid-pull calls the service directly instead.
  void sync() { testing::awaitValue(service->sync()); }
  StudentDao& students() { return db->studentDao(); }

  /// The bodies of the upserts to the students' table, as sent.
  QStringList sentBodies() const {
    // The pull's GET requests to the same path are left out by the method check. Each body is
    // dumped back to text and not compared as JSON, because key order is part of what is checked.
    QStringList out;
    for (const testing::PeerRequest& r : peer.requests()) {
      if (r.path == u"/rest/v1/"_s + kStudentsRemote && r.method == "POST") {
        out << QString::fromStdString(r.sentRow().dump());
      }
    }
    return out;
  }
  /// Another member's student on the server.
  void remoteStudent(PeerJson row) {
    // The row is a copy, so the members added here do not reach the caller's object. A created_at
    // given by the test is kept; otherwise it is 08:30 UTC on 1 February 2026, which the database
    // holds as 1769934600.
    row["workspace_id"] = ws.toStdString();
    if (!row.contains("created_at")) row["created_at"] = "2026-02-01T08:30:00Z";
    peer.putRows(kStudentsRemote, row);
  }
  QString student(const QString& id, const QString& columns) {
    // The columns text goes into the query as it stands, so a caller can also ask for an
    // expression such as "updated_at > 0". A row comes back as one string with "|" between values
    // and "∅" for null, while a missing row gives "(none)", which no real row is expected to give.
    const QStringList rows = rowsOf(c(), u"SELECT "_s + columns + u" FROM students WHERE id = '"_s + id + u"'"_s);
    return rows.isEmpty() ? u"(none)"_s : rows.front();
  }

  // Local times are Cairo's, so a payload that forgot UTC would show it.
  testing::ScopedTimeZone zone{"Africa/Cairo"};
  // Declaration order matters from here on: the workspace id needs the peer, the client needs the
  // peer's address and account, and the service, declared last, is destroyed before the settings,
  // client and session it was built on.
  std::unique_ptr<QSettings> settings;
  testing::BackendPeer peer;
  testing::WorkspaceBackendPeer workspace{peer};
  QString ws = workspace.createWorkspace(u"uid-owner"_s, u"Centre"_s);
  HttpHostedBackendClient client{
      peer.url(), peer.anonKey(),
      testing::peerTokenProvider(peer.addAccount({u"uid-owner"_s, u"o@example.com"_s, true}))};
  WorkspaceSessionService session;
  std::unique_ptr<WorkspaceStudentSyncServiceImpl> service;
};

// Each of the three changes gets a sync of its own, so that three bodies can be compared, one per
// change. All three are upserts, the delete included: it travels as a row with is_deleted set and
// not as a DELETE request.
TEST_F(StudentWorkspaceAdapterTest, AddEditAndDeleteReachTheBackendInKeyOrderWithUtcTimes) {
  StudentsCompanion added = StudentsCompanion::insert(u"1"_s, u"Salma"_s);
  added.id = u"st1"_s;
  added.code = std::optional(u"S-001"_s);
  added.phone = std::optional(u"0100"_s);
  added.parentName = std::optional(u"Hoda"_s);
  added.parentPhone = std::optional(u"0111"_s);
  added.grade = std::optional(u"G5"_s);
  added.sessionPrice = qint64{150};
  added.currency = u"USD"_s;
  added.notes = std::optional(u"Quiet"_s);
  // Columns that stay on this device.
  added.groupId = std::optional(u"g1"_s);
  added.avatarPath = std::optional(u"/pics/salma.png"_s);
  added.billingAdjustment = u"discount"_s;
  added.discountType = std::optional(u"percentage"_s);
  added.discountValue = qint64{10};
  added.startDate = std::optional(QDateTime::fromSecsSinceEpoch(1767225600));
  students().insertStudent(added, u"uid-owner"_s, {}, {}, ws);
  // Fixed stamps replace the ones the insert left, so the body can be compared literally. They are
  // written after the change was queued and still show up in what is sent, so the payload is built
  // from the row at sync time. Here 1767323045 is 97445 seconds after the start of 2026, which
  // gives 2026-01-02T03:04:05.000Z.
  c().execute("UPDATE students SET created_at = 1767225600, updated_at = 1767323045 WHERE id = 'st1'");
  sync();

  // The edit starts from the full companion, so only the name differs from what was inserted and
  // the rest of the body must come out unchanged.
  StudentsCompanion edited = added;
  edited.name = u"Salma Adel"_s;
  ASSERT_TRUE(students().updateStudent(edited, u"uid-owner"_s, {}, {}));
  c().execute("UPDATE students SET updated_at = 1767409445 WHERE id = 'st1'");
  sync();

  // The DAO reports one affected row. The row itself stays in the table as soft-deleted, which the
  // direct UPDATE below and the final read both depend on.
  ASSERT_EQ(students().deleteStudentById(u"st1"_s, u"uid-owner"_s), 1);
  c().execute("UPDATE students SET deleted_at = 1767603600, updated_at = 1767603600 WHERE id = 'st1'");
  sync();

  const QString head = u"{\"id\":\"st1\",\"workspace_id\":\""_s + ws + u"\",\"name\":"_s;
  // The part shared by the three bodies. Status, enrollment type, duration, education type and
  // payment type were not set above, so they show the local defaults. Unset platform and address
  // are sent as explicit nulls and not left out, and none of the device-only columns appears.
  const QString contact =
      u",\"code\":\"S-001\",\"phone\":\"0100\",\"parent_name\":\"Hoda\",\"parent_phone\":\"0111\",\"grade\":\"G5\","
      "\"status\":\"active\",\"enrollment_type\":\"individual\",\"session_price\":150,\"session_duration\":60,"
      "\"currency\":\"USD\",\"education_type\":\"online\",\"platform\":null,\"address\":null,"
      "\"payment_type\":\"per_session\",\"notes\":\"Quiet\","_s;
  EXPECT_EQ(sentBodies(),
            (QStringList{head + u"\"Salma\""_s + contact +
                             u"\"is_deleted\":false,\"deleted_at\":null,\"created_at\":\"2026-01-01T00:00:00.000Z\","
                             "\"updated_at\":\"2026-01-02T03:04:05.000Z\"}"_s,
                         head + u"\"Salma Adel\""_s + contact +
                             u"\"is_deleted\":false,\"deleted_at\":null,\"created_at\":\"2026-01-01T00:00:00.000Z\","
                             "\"updated_at\":\"2026-01-03T03:04:05.000Z\"}"_s,
                         head + u"\"Salma Adel\""_s + contact +
                             u"\"is_deleted\":true,\"deleted_at\":\"2026-01-05T09:00:00.000Z\","
                             "\"created_at\":\"2026-01-01T00:00:00.000Z\","
                             "\"updated_at\":\"2026-01-05T09:00:00.000Z\"}"_s}));
  EXPECT_EQ(peer.row(kStudentsRemote, u"st1"_s).value_or(PeerJson()).value("is_deleted", false), true);
  // An empty queue means that the three pushes were acknowledged, with nothing left to send again.
  EXPECT_TRUE(rowsOf(c(), u"SELECT id FROM sync_queue"_s).isEmpty());
  // Pulled back as the server stamped it; the local-only columns stayed.
  EXPECT_EQ(student(u"st1"_s, u"is_synced, is_deleted, group_id, billing_adjustment, discount_value, avatar_path"_s),
            u"1|1|g1|discount|10|/pics/salma.png"_s);
}

// Three rows cover an absent member, a present one and unusual time text. With r1 nothing but id
// and name is given by the case, so the expected line lists the defaults, such as EGP and 60. In
// r2 the price 150.0 becomes 150 and the duration 45.9 is cut to 45, not rounded to 46. In r3
// 10:30 at +02:00 is 08:30 UTC, the same 1769934600 as the others, with the fraction dropped.
TEST_F(StudentWorkspaceAdapterTest, APulledStudentTakesThePlanDefaultsAndReadsItsTimes) {
  struct Case {
    const char* id;
    PeerJson members;
    QString expected;
  };
  // teacher, status, enrollment, price, duration, currency, education,
  // payment, deleted, code, notes, created_at, synced, last modifier
  const Case cases[] = {
      {"r1", PeerJson::object(), u"1|active|individual|0|60|EGP|online|per_session|0|∅|∅|1769934600|1|∅"_s},
      {"r2",
       PeerJson{{"status", "paused"},
                {"enrollment_type", "group"},
                {"session_price", 150.0},
                {"session_duration", 45.9},
                {"currency", "USD"},
                {"payment_type", "monthly"},
                {"code", "C-9"},
                {"notes", nullptr},
                {"updated_by", "uid-assistant"}},
       u"1|paused|group|150|45|USD|online|monthly|0|C-9|∅|1769934600|1|uid-assistant"_s},
      // A fraction beyond milliseconds and an offset instead of "Z".
      {"r3", PeerJson{{"created_at", "2026-02-01T10:30:00.123456+02:00"}, {"session_price", 200}},
       u"1|active|individual|200|60|EGP|online|per_session|0|∅|∅|1769934600|1|∅"_s},
  };
  // The rows are all placed before the one sync, so a single run has to apply them together.
  for (const Case& k : cases) {
    PeerJson row = k.members;
    row["id"] = k.id;
    row["name"] = "Remote student";
    remoteStudent(row);
  }
  sync();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.id);
    EXPECT_EQ(student(QString::fromLatin1(k.id),
                      u"teacher_id, status, enrollment_type, session_price, session_duration, currency, "
                      "education_type, payment_type, is_deleted, code, notes, created_at, is_synced, "
                      "last_modified_by_user_id"_s),
              k.expected);
  }
  // The server's own stamp (microseconds, "+00:00") is read as well.
  EXPECT_EQ(student(u"r1"_s, u"updated_at > 0, workspace_id = '"_s + ws + u"'"_s), u"1|1"_s);
  // The cursor is kept in the settings under a key made of the table and the workspace, and a
  // completed pull leaves it there.
  EXPECT_TRUE(settings->contains(WorkspaceSyncEngine::cursorKey(u"students"_s, ws)));
}

TEST_F(StudentWorkspaceAdapterTest, APulledStudentKeepsTheColumnsThatDoNotTravel) {
  c().execute("INSERT INTO teachers (id, name) VALUES ('7', 'Mona')");
  // The device-only columns get values that a pull could not produce by itself, so a reset to a
  // default would show. The workspace id is set as well, so that the existing row belongs to the
  // workspace being pulled.
  c().execute("UPDATE students SET teacher_id = '7', group_id = 'g1', avatar_path = '/a.png', "
              "billing_adjustment = 'discount', discount_type = 'fixed', discount_value = 25, "
              "billing_adjustment_reason = 'sibling', start_date = 1704067200, sessions_per_billing_cycle = 8, "
              "session_cycle_collection_timing = 'before', billing_config_effective_at = 1704153600, "
              "auto_renew_session_cycle = 0, session_cycle_round_starts_at = 1704240000, workspace_id = ? "
              "WHERE id = 's1'",
              {ws});
  // The remote row has the id of a local student, so the pull updates that row in place. It must
  // take over name, phone and price and leave the columns set above alone.
  remoteStudent(PeerJson{{"id", "s1"}, {"name", "Ali Hassan"}, {"phone", "0122"}, {"session_price", 90}});
  sync();
  EXPECT_EQ(student(u"s1"_s, u"name, phone, session_price, group_id, avatar_path, billing_adjustment, discount_type, "
                             "discount_value, billing_adjustment_reason, start_date, sessions_per_billing_cycle, "
                             "session_cycle_collection_timing, billing_config_effective_at, "
                             "auto_renew_session_cycle, session_cycle_round_starts_at, is_synced"_s),
            u"Ali Hassan|0122|90|g1|/a.png|discount|fixed|25|sibling|1704067200|8|before|1704153600|0|1704240000|1"_s);
  // The pulled row's teacher is the fixed "1".
  EXPECT_EQ(student(u"s1"_s, u"teacher_id"_s), u"1"_s);
}

TEST_F(StudentWorkspaceAdapterTest, APulledDeleteSoftDeletesTheLocalStudent) {
  c().execute("UPDATE students SET workspace_id = ? WHERE id IN ('s1', 's2')", {ws});
  // Noon and half a second at +03:00 is 09:00 UTC, which is stored in whole seconds as 1772355600.
  remoteStudent(PeerJson{{"id", "s2"}, {"name", "Badr"}, {"is_deleted", true},
                         {"deleted_at", "2026-03-01T12:00:00.5+03:00"}});
  sync();
  EXPECT_EQ(student(u"s2"_s, u"is_deleted, deleted_at, is_synced"_s), u"1|1772355600|1"_s);
  // The row is still in the table, as the query above shows, but the DAO's list has to leave it
  // out.
  QStringList live;
  for (const StudentData& row : students().getAllStudents()) live << row.id;
  EXPECT_EQ(live, QStringList{u"s1"_s});
}

TEST_F(StudentWorkspaceAdapterTest, APulledRowOfAnotherWorkspaceIsSkippedWithALogLine) {
  remoteStudent(PeerJson{{"id", "r1"}, {"name", "Remote student"}});
  // Holds back the first GET on the table for 300 ms. This has to be in place before the sync
  // starts, so that the session can change before the pulled row arrives.
  peer.injectFault({testing::PeerFault::Kind::delay, kStudentsRemote, "GET", 1, 300ms});
  testing::LogCapture log;

  const QFuture<void> run = service->sync();
  // The member moves to another workspace while the pull is out.
  session.setCurrentContext(
      testing::workspaceMember(WorkspaceRole::owner, WorkspaceMemberStatus::active, {}, u"ws-other"_s));
  testing::awaitValue(run);

  EXPECT_EQ(student(u"r1"_s, u"id"_s), u"(none)"_s);
  EXPECT_TRUE(log.contains(u"[WorkspaceSync:students] pulled_row_skipped reason=other_workspace id=r1 workspace="_s +
                           ws + u" current=ws-other"_s))
      << testing::LogCapture::lines().join(u'\n').toStdString();
}

// The row r1 is placed first and so gets the earlier server stamp. The pull applies it, then meets
// a price sent as the text "150", which is refused and not converted to a number.
TEST_F(StudentWorkspaceAdapterTest, APulledRowOfTheWrongShapeIsLoggedAndHoldsTheCursorButNotTheRowsBeforeIt) {
  remoteStudent(PeerJson{{"id", "r1"}, {"name", "Fine"}});
  remoteStudent(PeerJson{{"id", "r2"}, {"name", "Priced as text"}, {"session_price", "150"}});
  testing::LogCapture log;
  sync();
  EXPECT_TRUE(log.contains(
      u"[WorkspaceSync:students] pulled row r2 not applied (1): pulled row: \"session_price\" is not a number"_s))
      << testing::LogCapture::lines().join(u'\n').toStdString();
  EXPECT_EQ(rowsOf(c(), u"SELECT id FROM students WHERE id IN ('r1', 'r2')"_s), QStringList{u"r1"_s});
  // The cursor stops at the stamp of r1, the last row applied. Moving it on to r2 would mark a row
  // as seen that never reached the local table.
  EXPECT_EQ(settings->value(WorkspaceSyncEngine::cursorKey(u"students"_s, ws)).toString(),
            QString::fromStdString(peer.row(u"workspace_students"_s, u"r1"_s)->at("updated_at").get<std::string>()));
}

}  // namespace
}  // namespace quorvi
