// The lesson tables' workspace sync against the backend peer: what is
// pushed, what a pulled schedule or lesson does to the local rows, which
// rows are refused, and the dues step after the engines.
#include "features/sessions/data/workspace_sessions_sync_service_impl.h"

#include "core/database/daos/recurring_schedules_dao.h"
#include "core/database/daos/workspace_outbox_dao.h"
#include "core/platform/http_hosted_backend_client.h"
#include "core/workspace_sync/supabase_workspace_table_remote_data_source.h"
#include "core/workspace_sync/workspace_sync_adapter.h"
#include "core/workspace_sync/workspace_sync_engine.h"
#include "core/access/workspace_session_service.h"
#include "features/schedule/data/services/recurring_schedule_workspace_adapter.h"

#include "../../core/database/daos/lesson_fixture.h"
#include "backend_peer.h"
#include "future_test_support.h"
#include "workspace_backend_peer.h"
#include "workspace_test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSettings>

#include <stdexcept>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using quorvi::testing::at;
using quorvi::testing::BackendPeer;
using quorvi::testing::PeerFault;
using quorvi::testing::PeerJson;
using quorvi::testing::PeerRequest;
using quorvi::testing::WorkspaceBackendPeer;
using quorvi::testing::rowsOf;

const QString kSchedulesRemote = u"workspace_recurring_schedules"_s;
const QString kSessionsRemote = u"workspace_sessions"_s;
const QString kAttendanceRemote = u"workspace_attendance"_s;
const QString kFollowUpsRemote = u"workspace_daily_followups"_s;

/// Stands in for an adapter of another area: pulls are taken as they come
/// and nothing local is ever pushed.
class StandInLessonTableAdapter final : public WorkspaceSyncAdapter<QString> {
public:
  explicit StandInLessonTableAdapter(QString table) : table_(std::move(table)) {}
  [[nodiscard]] QString targetTable() const override { return table_; }
  [[nodiscard]] std::optional<QString> readLocal(const QString&) override { return std::nullopt; }
  [[nodiscard]] std::optional<QString> workspaceIdOf(const QString&) const override { return std::nullopt; }
  [[nodiscard]] RemoteRow toRemotePayload(const QString& id) const override { return {{"id", id.toStdString()}}; }
  void applyRemoteRow(const RemoteRow& row) override { applied << QString::fromStdString(row.value("id", "")); }
  void markLocalSynced(const QString&) override {}
  QStringList applied;

private:
  QString table_;
};

class WorkspaceSessionsSyncServiceTest : public testing::LessonFixture {
protected:
  void SetUp() override {
    LessonFixture::SetUp();
    c().execute("INSERT INTO teachers (id, name) VALUES ('7', 'Mona')");
    c().execute("INSERT INTO subjects (id, teacher_id, name) VALUES ('sub1', '7', 'Quran')");
    addGroup(u"g"_s, at(2025, 1, 1));
    settings = std::make_unique<QSettings>(dir.filePath(u"settings.ini"_s), QSettings::IniFormat);
    peer.addColumns(kSchedulesRemote, {u"student_id"_s, u"group_id"_s, u"day_of_week"_s, u"start_time"_s,
                                       u"duration_minutes"_s, u"starts_on"_s, u"ends_on"_s, u"is_active"_s,
                                       u"is_deleted"_s, u"deleted_at"_s});
    peer.addColumns(kSessionsRemote,
                    {u"student_id"_s, u"group_id"_s, u"recurring_schedule_id"_s, u"scheduled_at"_s, u"started_at"_s,
                     u"ended_at"_s, u"duration_minutes"_s, u"status"_s, u"session_price"_s, u"currency"_s,
                     u"billing_type"_s, u"billing_cycle_target_sessions"_s, u"performance_score"_s, u"homework"_s,
                     u"notes"_s, u"is_recurring"_s, u"session_type"_s, u"origin_session_id"_s, u"is_deleted"_s,
                     u"deleted_at"_s});
    peer.addColumns(kAttendanceRemote, {u"session_id"_s});
    session.setCurrentContext(testing::workspaceMember(WorkspaceRole::owner, WorkspaceMemberStatus::active, {}, ws));
    build(false);
  }

  /// The service; with the stand-ins, over all five tables.
  void build(bool withStandIns) {
    WorkspaceSessionsSyncServiceImpl::Dependencies deps;
    deps.db = &c();
    deps.outbox = &db->workspaceOutboxDao();
    deps.settings = settings.get();
    deps.session = &session;
    deps.revisions = &db->workspaceServerRevisionDao();
    deps.remoteTable = [this](const QString& remote) {
      return std::make_unique<SupabaseWorkspaceTableRemoteDataSource>(client, remote);
    };
    if (withStandIns) {
      deps.rosterAdapter = roster;
      deps.attendanceAdapter = attendance;
      deps.followUpAdapter = followUps;
      deps.attendancePayload = [](const GroupAttendanceData& row) {
        return RemoteRow{{"id", row.id.toStdString()}, {"status", row.status.toStdString()}};
      };
    }
    deps.reconcileSession = [this](const QString& id, bool fromRemoteChange) {
      bool anyRunning = false;
      for (const auto& engine : service->engines()) anyRunning = anyRunning || engine->isRunning();
      reconciled << id + (fromRemoteChange ? u":remote"_s : u":local"_s) + (anyRunning ? u":early"_s : u""_s);
    };
    deps.clock = [] { return at(2025, 3, 3, 10, 0); };
    deps.scheduleAdapter = std::make_shared<RecurringScheduleWorkspaceAdapter>(c(), *settings, deps.clock);
    service.reset();
    service = std::make_unique<WorkspaceSessionsSyncServiceImpl>(std::move(deps));
  }

  void sync() { quorvi::testing::awaitValue(service->sync()); }
  WorkspaceOutboxDao& outbox() { return db->workspaceOutboxDao(); }
  QString cursorOf(const QString& table) { return WorkspaceSyncEngine::cursorKey(table, ws); }

  /// The service's requests: "<remote table>:pull" and "<remote table>:post:<id>", in order.
  QStringList requests() const {
    QStringList out;
    for (const PeerRequest& r : peer.requests()) {
      if (!r.path.startsWith(u"/rest/v1/workspace_"_s) || r.path.startsWith(u"/rest/v1/workspace_members"_s)) continue;
      const QString table = r.path.mid(QStringLiteral("/rest/v1/workspace_").size());
      if (r.method == "GET") out << table + u":pull"_s;
      else out << table + u':' + QString::fromLatin1(r.method.toLower()) + u':' +
                      QString::fromStdString(r.sentRow().value("id", std::string()));
    }
    return out;
  }
  QString sentBody(const QString& remote) const {
    for (const PeerRequest& r : peer.requests()) {
      if (r.path == u"/rest/v1/"_s + remote && r.method == "POST") {
        return QString::fromStdString(r.sentRow().dump());
      }
    }
    return {};
  }
  /// A remote row of this workspace.
  PeerJson remote(PeerJson fields) const {
    fields["workspace_id"] = ws.toStdString();
    return fields;
  }
  /// Runs events until `done` holds (at most five seconds).
  static bool pumpUntil(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
  }

  quorvi::testing::ScopedTimeZone cairo{"Africa/Cairo"};
  std::unique_ptr<QSettings> settings;
  BackendPeer peer;
  WorkspaceBackendPeer workspace{peer};
  QString ws = workspace.createWorkspace(u"uid-owner"_s, u"Centre"_s);
  HttpHostedBackendClient client{
      peer.url(), peer.anonKey(),
      quorvi::testing::peerTokenProvider(peer.addAccount({u"uid-owner"_s, u"o@example.com"_s, true}))};
  WorkspaceSessionService session;
  std::shared_ptr<StandInLessonTableAdapter> roster =
      std::make_shared<StandInLessonTableAdapter>(u"group_session_roster"_s);
  std::shared_ptr<StandInLessonTableAdapter> attendance =
      std::make_shared<StandInLessonTableAdapter>(u"group_session_attendance"_s);
  std::shared_ptr<StandInLessonTableAdapter> followUps =
      std::make_shared<StandInLessonTableAdapter>(u"daily_follow_ups"_s);
  QStringList reconciled;
  std::unique_ptr<WorkspaceSessionsSyncServiceImpl> service;
};

TEST_F(WorkspaceSessionsSyncServiceTest, IsNotBuiltWithoutTheScheduleAdapter) {
  // Without it the weekly slots would silently stop syncing.
  WorkspaceSessionsSyncServiceImpl::Dependencies deps;
  deps.db = &c();
  deps.outbox = &db->workspaceOutboxDao();
  deps.settings = settings.get();
  deps.session = &session;
  deps.revisions = &db->workspaceServerRevisionDao();
  deps.remoteTable = [this](const QString& remote) {
    return std::make_unique<SupabaseWorkspaceTableRemoteDataSource>(client, remote);
  };
  EXPECT_THROW(WorkspaceSessionsSyncServiceImpl{std::move(deps)}, std::invalid_argument);
}

TEST_F(WorkspaceSessionsSyncServiceTest, PushesSchedulesBeforeLessonsWithTheirKeysInOrderAndUtcTimes) {
  c().execute("INSERT INTO recurring_schedules (id, teacher_id, group_id, subject_id, day_of_week, start_time, "
              "duration_minutes, session_price, starts_on, ends_on, created_at, workspace_id) "
              "VALUES ('r1', '7', 'g', 'sub1', 1, '16:30', 90, 200, ?, ?, ?, ?)",
              {at(2025, 1, 1), at(2025, 3, 1), at(2025, 1, 1), ws});
  c().execute("INSERT INTO recurring_schedules (id, teacher_id, student_id, day_of_week, start_time, starts_on, "
              "created_at, workspace_id) VALUES ('r2', '7', 's1', 3, '09:00', ?, ?, ?)",
              {at(2025, 1, 1), at(2025, 1, 1), ws});
  c().execute("INSERT INTO sessions (id, teacher_id, student_id, subject_id, scheduled_at, started_at, "
              "duration_minutes, status, session_price, billing_type, performance_score, notes, recitation_score, "
              "is_makeup, created_at, updated_at, workspace_id) VALUES ('l1', '7', 's1', 'sub1', ?, ?, 60, "
              "'attended', 150, 'per_session', 4, 'Well done', 9, 1, ?, ?, ?)",
              {at(2025, 3, 3, 16, 30), at(2025, 3, 3, 16, 31, 12), at(2025, 3, 1), at(2025, 3, 3, 18, 0), ws});
  // The lesson was queued first; the schedules still go first.
  outbox().enqueue(u"l1"_s, u"sessions"_s, ws);
  c().execute("UPDATE sync_queue SET created_at = created_at - 60");
  outbox().enqueue(u"r1"_s, u"recurring_schedules"_s, ws);
  outbox().enqueue(u"r2"_s, u"recurring_schedules"_s, ws);

  sync();

  EXPECT_EQ(requests(), (QStringList{u"recurring_schedules:post:r1"_s, u"recurring_schedules:post:r2"_s,
                                     u"recurring_schedules:pull"_s, u"sessions:post:l1"_s, u"sessions:pull"_s}));
  const QString quotedWs = u'"' + ws + u'"';
  EXPECT_EQ(sentBody(kSchedulesRemote),
            u"{\"id\":\"r1\",\"workspace_id\":"_s + quotedWs +
                u",\"student_id\":null,\"group_id\":\"g\",\"day_of_week\":1,\"start_time\":\"16:30\","
                "\"duration_minutes\":90,\"starts_on\":\"2024-12-31T22:00:00.000Z\","
                "\"ends_on\":\"2025-02-28T22:00:00.000Z\",\"is_active\":true,\"is_deleted\":false,"
                "\"deleted_at\":null,\"created_at\":\"2024-12-31T22:00:00.000Z\"}"_s);
  EXPECT_EQ(sentBody(kSessionsRemote),
            u"{\"id\":\"l1\",\"workspace_id\":"_s + quotedWs +
                u",\"student_id\":\"s1\",\"group_id\":null,\"recurring_schedule_id\":null,"
                "\"scheduled_at\":\"2025-03-03T14:30:00.000Z\",\"started_at\":\"2025-03-03T14:31:12.000Z\","
                "\"ended_at\":null,\"duration_minutes\":60,\"status\":\"attended\",\"session_price\":150,"
                "\"currency\":\"EGP\",\"billing_type\":\"per_session\",\"billing_cycle_target_sessions\":null,"
                "\"performance_score\":4,\"homework\":null,\"notes\":\"Well done\",\"is_recurring\":false,"
                "\"session_type\":\"regular\",\"origin_session_id\":null,\"is_deleted\":false,\"deleted_at\":null,"
                "\"created_at\":\"2025-02-28T22:00:00.000Z\"}"_s);
  EXPECT_TRUE(rowsOf(c(), u"SELECT id FROM sync_queue"_s).isEmpty());
  EXPECT_EQ(rowsOf(c(), u"SELECT group_concat(is_synced) FROM (SELECT is_synced FROM recurring_schedules "
                        "UNION ALL SELECT is_synced FROM sessions)"_s),
            QStringList{u"1,1,1"_s});
  // A local lesson pushed out is no remote change: its dues are not touched.
  EXPECT_TRUE(reconciled.isEmpty());
}

TEST_F(WorkspaceSessionsSyncServiceTest, APulledNewRowTakesTheDefaultsAndTheLocalTeacher) {
  settings->setValue(u"teacher_id"_s, u"7"_s);
  peer.putRows(kSchedulesRemote, remote({{"id", "q1"}, {"student_id", "s1"}, {"day_of_week", 2},
                                         {"start_time", "16:30:45"}, {"updated_by", "uid-assistant"}}));
  peer.putRows(kSessionsRemote,
               remote({{"id", "p1"}, {"group_id", "g"}, {"scheduled_at", "2025-03-04T14:00:00.123456+00:00"}}));
  peer.putRows(kSessionsRemote, remote({{"id", "p2"}, {"student_id", "s1"}, {"scheduled_at", "2025-03-05T08:00:00Z"},
                                        {"session_price", 150.9}, {"performance_score", -2.5},
                                        {"duration_minutes", 45}, {"session_type", "makeup"}}));
  sync();

  EXPECT_EQ(rowsOf(c(), u"SELECT teacher_id, day_of_week, start_time, duration_minutes, is_active, is_deleted, "
                        "subject_id, session_price, currency, datetime(starts_on, 'unixepoch'), is_synced, "
                        "last_modified_by_user_id FROM recurring_schedules WHERE id = 'q1'"_s),
            QStringList{u"7|2|16:30|60|1|0|∅|0|EGP|2025-03-03 08:00:00|1|uid-assistant"_s});
  EXPECT_EQ(rowsOf(c(), u"SELECT id, teacher_id, datetime(scheduled_at, 'unixepoch'), status, currency, "
                        "session_type, session_price, performance_score, duration_minutes, is_recurring, is_deleted, "
                        "is_makeup, paused_by_cycle_round, is_synced FROM sessions WHERE id IN ('p1', 'p2') "
                        "ORDER BY id"_s),
            (QStringList{u"p1|7|2025-03-04 14:00:00|scheduled|EGP|regular|∅|∅|∅|0|0|0|0|1"_s,
                         u"p2|7|2025-03-05 08:00:00|scheduled|EGP|makeup|150|-2|45|0|0|0|0|1"_s}));
  // New lessons here: their dues are looked at, once the engines are done.
  EXPECT_EQ(reconciled, (QStringList{u"p1:remote"_s, u"p2:remote"_s}));
  EXPECT_TRUE(settings->contains(cursorOf(u"sessions"_s)));
  EXPECT_TRUE(settings->contains(cursorOf(u"recurring_schedules"_s)));
}

TEST_F(WorkspaceSessionsSyncServiceTest, APulledExistingRowKeepsWhatDoesNotTravelAndItsTeacher) {
  // No "teacher_id" setting: the fallback "1" must not replace a real teacher.
  c().execute("INSERT INTO recurring_schedules (id, teacher_id, group_id, subject_id, day_of_week, start_time, "
              "session_price, currency, starts_on) VALUES ('r1', '7', 'g', 'sub1', 1, '16:30', 300, 'USD', ?)",
              {at(2025, 1, 1)});
  c().execute("INSERT INTO sessions (id, teacher_id, student_id, subject_id, scheduled_at, status, notes, "
              "recitation_score, recitation_max_score, is_makeup, paused_by_cycle_round) VALUES "
              "('l1', '7', 's1', 'sub1', ?, 'scheduled', 'old', 8, 10, 1, 1), "
              "('l2', '7', 's1', NULL, ?, 'scheduled', 'old', NULL, NULL, 0, 0)",
              {at(2025, 3, 3, 16, 0), at(2025, 3, 4, 16, 0)});
  peer.putRows(kSchedulesRemote, remote({{"id", "r1"}, {"group_id", "g"}, {"day_of_week", 1}, {"start_time", "17:00"},
                                         {"starts_on", "2025-01-01T00:00:00Z"}}));
  peer.putRows(kSessionsRemote, remote({{"id", "l1"}, {"student_id", "s1"}, {"scheduled_at", "2025-03-03T14:00:00Z"},
                                        {"status", "attended"}, {"notes", "new"}}));
  // Only the note changed: no dues hang on it.
  peer.putRows(kSessionsRemote, remote({{"id", "l2"}, {"student_id", "s1"}, {"scheduled_at", "2025-03-04T14:00:00Z"},
                                        {"notes", "new"}}));
  sync();

  EXPECT_EQ(rowsOf(c(), u"SELECT teacher_id, subject_id, session_price, currency, start_time, is_synced "
                        "FROM recurring_schedules WHERE id = 'r1'"_s),
            QStringList{u"7|sub1|300|USD|17:00|1"_s});
  EXPECT_EQ(rowsOf(c(), u"SELECT id, teacher_id, subject_id, recitation_score, recitation_max_score, is_makeup, "
                        "paused_by_cycle_round, status, notes, is_synced FROM sessions ORDER BY id"_s),
            (QStringList{u"l1|7|sub1|8|10|1|1|attended|new|1"_s, u"l2|7|∅|∅|∅|0|0|scheduled|new|1"_s}));
  EXPECT_EQ(reconciled, QStringList{u"l1:remote"_s});
}

TEST_F(WorkspaceSessionsSyncServiceTest, APulledDeletionOrRestoreAloneReconcilesTheLesson) {
  // The rows agree on everything but the deleted flag: the lesson's dues
  // must still be looked at again.
  c().execute("INSERT INTO sessions (id, teacher_id, group_id, scheduled_at, status, is_deleted) VALUES "
              "('del', '7', 'g', ?, 'attended', 0), ('back', '7', 'g', ?, 'attended', 1)",
              {at(2025, 3, 3, 16, 0), at(2025, 3, 4, 16, 0)});
  peer.putRows(kSessionsRemote, remote({{"id", "del"}, {"group_id", "g"}, {"scheduled_at", "2025-03-03T14:00:00Z"},
                                        {"status", "attended"}, {"is_deleted", true}}));
  peer.putRows(kSessionsRemote, remote({{"id", "back"}, {"group_id", "g"}, {"scheduled_at", "2025-03-04T14:00:00Z"},
                                        {"status", "attended"}, {"is_deleted", false}}));
  sync();
  EXPECT_EQ(rowsOf(c(), u"SELECT id, is_deleted FROM sessions WHERE id IN ('del', 'back') ORDER BY id"_s),
            (QStringList{u"back|0"_s, u"del|1"_s}));
  EXPECT_EQ(reconciled, (QStringList{u"del:remote"_s, u"back:remote"_s}));
}

TEST_F(WorkspaceSessionsSyncServiceTest, ChangedFieldsNameThePayloadKeysThatDiffer) {
  c().execute("INSERT INTO sessions (id, teacher_id, student_id, scheduled_at, notes) VALUES ('l1', '7', 's1', ?, 'a')",
              {at(2025, 3, 3, 16, 0)});
  c().execute("INSERT INTO recurring_schedules (id, teacher_id, group_id, day_of_week, start_time, starts_on) "
              "VALUES ('r1', '7', 'g', 1, '16:30', ?)",
              {at(2025, 1, 1)});
  const SessionData lesson = *sessions().getSessionById(u"l1"_s);
  const RecurringScheduleData slot = *c().dao<RecurringSchedulesDao>().getById(u"r1"_s);

  EXPECT_EQ(service->sessionChangedFields(std::nullopt, lesson), std::nullopt);
  struct LessonCase {
    const char* name;
    std::function<void(SessionData&)> change;
    QStringList expected;
  };
  const LessonCase lessonCases[] = {
      {"notes", [](SessionData& s) { s.notes = u"b"_s; }, {u"notes"_s}},
      {"updated_at", [](SessionData& s) { s.updatedAt = s.updatedAt.addSecs(60); }, {}},
      {"teacher and recitation", [](SessionData& s) { s.teacherId = u"1"_s; s.recitationScore = 3; }, {}},
      {"start as its time text", [](SessionData& s) { s.scheduledAt = s.scheduledAt.addSecs(3600); },
       {u"scheduled_at"_s}},
      {"outcome", [](SessionData& s) { s.status = u"attended"_s; s.performanceScore = 5; },
       {u"status"_s, u"performance_score"_s}},
  };
  for (const LessonCase& k : lessonCases) {
    SCOPED_TRACE(k.name);
    SessionData after = lesson;
    k.change(after);
    EXPECT_EQ(service->sessionChangedFields(lesson, after), k.expected);
  }

  EXPECT_EQ(service->recurringScheduleChangedFields(std::nullopt, slot), std::nullopt);
  RecurringScheduleData moved = slot;
  moved.startTime = u"17:00"_s;
  moved.sessionPrice = 500;
  moved.updatedAt = moved.updatedAt.addSecs(60);
  EXPECT_EQ(service->recurringScheduleChangedFields(slot, moved), QStringList{u"start_time"_s});

  GroupAttendanceData mark;
  mark.id = u"a1"_s;
  mark.status = u"attended"_s;
  GroupAttendanceData absent = mark;
  absent.status = u"absent"_s;
  // Without the attendance adapter's payload every change is a whole record.
  EXPECT_EQ(service->attendanceChangedFields(mark, absent), std::nullopt);
  build(true);
  EXPECT_EQ(service->attendanceChangedFields(std::nullopt, absent), std::nullopt);
  EXPECT_EQ(service->attendanceChangedFields(mark, absent), QStringList{u"status"_s});
}

TEST_F(WorkspaceSessionsSyncServiceTest, PulledAttendanceReconcilesEachLessonOnceAfterAllEngines) {
  build(true);
  peer.putRows(kAttendanceRemote, remote({{"id", "a1"}, {"session_id", "gl1"}}));
  peer.putRows(kAttendanceRemote, remote({{"id", "a2"}, {"session_id", "gl1"}}));
  peer.putRows(kAttendanceRemote, remote({{"id", "a3"}, {"session_id", "gl2"}}));
  peer.putRows(kAttendanceRemote, remote({{"id", "a4"}, {"session_id", nullptr}}));
  peer.putRows(kFollowUpsRemote, remote({{"id", "f1"}}));
  // The last engine is slow: the dues step waits for it.
  peer.injectFault({PeerFault::Kind::delay, kFollowUpsRemote, "GET", 1, 300ms});

  sync();

  EXPECT_EQ(attendance->applied, (QStringList{u"a1"_s, u"a2"_s, u"a3"_s, u"a4"_s}));
  EXPECT_EQ(followUps->applied, QStringList{u"f1"_s});
  EXPECT_EQ(requests(), (QStringList{u"recurring_schedules:pull"_s, u"sessions:pull"_s, u"session_roster:pull"_s,
                                     u"attendance:pull"_s, u"daily_followups:pull"_s}));
  EXPECT_EQ(reconciled, (QStringList{u"gl1:remote"_s, u"gl2:remote"_s}));

  // Nothing new pulled: nothing reconciled again.
  sync();
  EXPECT_EQ(reconciled, (QStringList{u"gl1:remote"_s, u"gl2:remote"_s}));
}

TEST_F(WorkspaceSessionsSyncServiceTest, AnOverlappingRunDropsNoLessonAndEachIsReconciledOnce) {
  build(true);
  peer.putRows(kSessionsRemote, remote({{"id", "p1"}, {"group_id", "g"}, {"scheduled_at", "2025-03-04T14:00:00Z"}}));
  peer.putRows(kAttendanceRemote, remote({{"id", "a1"}, {"session_id", "gl1"}}));
  peer.putRows(kAttendanceRemote, remote({{"id", "a2"}, {"session_id", "gl2"}}));
  peer.injectFault({PeerFault::Kind::delay, kAttendanceRemote, "GET", 1, 400ms});

  const QFuture<void> first = service->sync();
  // The first run has taken the new lesson and waits on the attendance.
  ASSERT_TRUE(pumpUntil([&] { return peer.requestCount(kAttendanceRemote) == 1; }));
  ASSERT_EQ(rowsOf(c(), u"SELECT id FROM sessions"_s), QStringList{u"p1"_s});
  const QFuture<void> second = service->sync();
  quorvi::testing::awaitValue(second);
  quorvi::testing::awaitValue(first);

  EXPECT_EQ(reconciled, (QStringList{u"p1:remote"_s, u"gl1:remote"_s, u"gl2:remote"_s}));
  EXPECT_EQ(attendance->applied, (QStringList{u"a1"_s, u"a2"_s}));
}

TEST_F(WorkspaceSessionsSyncServiceTest, ARefusedPulledRowHoldsTheCursorWhileTheSoundRowsOfItsBatchApply) {
  struct Case {
    const char* name;
    QString remoteTable;
    QString table;
    PeerJson row;
  };
  const PeerJson group = "g";
  const Case cases[] = {
      {"lesson without start", kSessionsRemote, u"sessions"_s, {{"group_id", group}}},
      {"lesson with null start", kSessionsRemote, u"sessions"_s, {{"group_id", group}, {"scheduled_at", nullptr}}},
      {"lesson with two owners", kSessionsRemote, u"sessions"_s,
       {{"group_id", group}, {"student_id", "s1"}, {"scheduled_at", "2025-03-04T14:00:00Z"}}},
      {"lesson without owner", kSessionsRemote, u"sessions"_s, {{"scheduled_at", "2025-03-04T14:00:00Z"}}},
      {"lesson with a numeric status", kSessionsRemote, u"sessions"_s,
       {{"group_id", group}, {"scheduled_at", "2025-03-04T14:00:00Z"}, {"status", 1}}},
      {"lesson with an unreadable start", kSessionsRemote, u"sessions"_s,
       {{"group_id", group}, {"scheduled_at", "next Monday"}}},
      {"slot with two owners", kSchedulesRemote, u"recurring_schedules"_s,
       {{"group_id", group}, {"student_id", "s1"}, {"day_of_week", 1}, {"start_time", "16:30"}}},
      {"slot without owner", kSchedulesRemote, u"recurring_schedules"_s, {{"day_of_week", 1}, {"start_time", "16:30"}}},
      {"slot with a text weekday", kSchedulesRemote, u"recurring_schedules"_s,
       {{"group_id", group}, {"day_of_week", "1"}, {"start_time", "16:30"}}},
      {"slot on weekday 7", kSchedulesRemote, u"recurring_schedules"_s,
       {{"group_id", group}, {"day_of_week", 7}, {"start_time", "16:30"}}},
      {"slot at 25:00", kSchedulesRemote, u"recurring_schedules"_s,
       {{"group_id", group}, {"day_of_week", 1}, {"start_time", "25:00"}}},
      {"slot at 4pm", kSchedulesRemote, u"recurring_schedules"_s,
       {{"group_id", group}, {"day_of_week", 1}, {"start_time", "4pm"}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    peer.clearRows(kSessionsRemote);
    peer.clearRows(kSchedulesRemote);
    // A sound row with the same stamp: it is applied, the cursor stays.
    PeerJson sound = k.remoteTable == kSessionsRemote
                         ? PeerJson{{"id", "ok"}, {"group_id", group}, {"scheduled_at", "2025-03-04T14:00:00Z"}}
                         : PeerJson{{"id", "ok"}, {"group_id", group}, {"day_of_week", 1}, {"start_time", "18:00"}};
    PeerJson refused = k.row;
    refused["id"] = "bad";
    peer.putRows(k.remoteTable, PeerJson::array({remote(sound), remote(refused)}));
    sync();
    EXPECT_EQ(rowsOf(c(), u"SELECT id FROM "_s + k.table), QStringList{u"ok"_s});
    EXPECT_FALSE(settings->contains(cursorOf(k.table)));
    c().execute("DELETE FROM sync_pull_set_aside");
    c().execute(u"DELETE FROM "_s + k.table);
  }
}

}  // namespace
}  // namespace quorvi
