// The exams and scores workspace sync against the backend peer: payloads,
// pulled rows, push and pull, and the lesson tables first.
#include "features/groups/data/services/workspace_exams_sync_service_impl.h"

#include "core/database/daos/exams_dao.h"
#include "core/database/daos/workspace_outbox_dao.h"
#include "core/platform/http_hosted_backend_client.h"
#include "core/workspace_sync/supabase_workspace_table_remote_data_source.h"
#include "core/workspace_sync/workspace_sync_engine.h"
#include "core/access/workspace_session_service.h"

#include "../../core/database/daos/lesson_fixture.h"
#include "backend_peer.h"
#include "future_test_support.h"
#include "workspace_backend_peer.h"
#include "workspace_test_support.h"

#include <QRegularExpression>
#include <QSettings>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using quorvi::testing::at;
using quorvi::testing::BackendPeer;
using quorvi::testing::PeerJson;
using quorvi::testing::PeerRequest;
using quorvi::testing::rowsOf;
using quorvi::testing::WorkspaceBackendPeer;

const QString kExamsRemote = u"workspace_exams"_s;
const QString kScoresRemote = u"workspace_exam_scores"_s;

class WorkspaceExamsSyncServiceTest : public testing::LessonFixture {
protected:
  // The base class goes first, since the group, the directory for the settings and the database
  // used below come from it. The service is built last, when all it depends on is ready.
  void SetUp() override {
    LessonFixture::SetUp();
    addGroup(u"g"_s, at(2025, 1, 1));
    settings = std::make_unique<QSettings>(dir.filePath(u"settings.ini"_s), QSettings::IniFormat);
    // Lists the seven columns particular to this table. The payload has ten keys; the other three,
    // id, workspace_id and created_at, are not named here.
    peer.addColumns(kExamsRemote, {u"group_id"_s, u"session_id"_s, u"name"_s, u"date"_s, u"max_score"_s,
                                   u"is_deleted"_s, u"deleted_at"_s});
    peer.addColumns(kScoresRemote, {u"exam_id"_s, u"student_id"_s, u"score"_s, u"is_absent"_s, u"notes"_s,
                                    u"is_deleted"_s, u"deleted_at"_s});
    session.setCurrentContext(testing::workspaceMember(WorkspaceRole::owner, WorkspaceMemberStatus::active, {}, ws));
    WorkspaceExamsSyncServiceImpl::Dependencies deps;
    deps.db = &c();
    deps.outbox = &db->workspaceOutboxDao();
    deps.settings = settings.get();
    deps.session = &session;
    deps.revisions = &db->workspaceServerRevisionDao();
    // Each call makes a new data source for one remote table, but all of them use the same client,
    // so the requests for exams and scores end up in one list at the peer.
    deps.remoteTable = [this](const QString& remote) {
      return std::make_unique<SupabaseWorkspaceTableRemoteDataSource>(client, remote);
    };
    // Notes that the lesson sync was asked for and returns a future that is already finished, so
    // the exam sync has nothing to wait for.
    deps.syncSessions = [this] {
      order << u"lessons"_s;
      return QtFuture::makeReadyFuture();
    };
    deps.clock = [] { return at(2025, 2, 1, 10, 0); };
    service = std::make_unique<WorkspaceExamsSyncServiceImpl>(std::move(deps));
  }

  // Waits until the sync has ended, then appends the peer's exam and score requests to order as
  // table and method, for example workspace_exams:POST.
  void sync() {
    quorvi::testing::awaitValue(service->sync());
    for (const PeerRequest& r : peer.requests()) {
      // The prefix stops before the plural s, so it matches both workspace_exams and
      // workspace_exam_scores and skips other tables.
      if (!r.path.startsWith(u"/rest/v1/workspace_exam"_s)) continue;
      order << r.path.mid(QStringLiteral("/rest/v1/").size()) + u':' + QString::fromLatin1(r.method);
    }
  }
  // Adds the workspace id, without which a pulled exam is refused. The case that tests this
  // refusal builds its row without the helper.
  PeerJson remote(PeerJson fields) const {
    fields["workspace_id"] = ws.toStdString();
    return fields;
  }
  // Callers pass either a group or, for a private exam, a student, and leave the other one null.
  void addExam(const QString& id, const std::optional<QString>& student, const std::optional<QString>& group) {
    c().execute("INSERT INTO exams (id, group_id, student_id, session_id, name, date, max_score, created_at, "
                "updated_at, workspace_id) VALUES (?, ?, ?, NULL, 'Monthly', ?, 20, ?, ?, ?)",
                {id, group, student, at(2025, 1, 31, 8, 0), at(2025, 1, 20, 9, 0), at(2025, 1, 31, 9, 0), ws});
  }

  // Fixes the local zone, so the UTC times expected below do not depend on the machine. Members
  // are built in the order of declaration: the peer has to come before the workspace and the
  // client, which use it, and ws before SetUp() reads it.
  testing::ScopedTimeZone cairo{"Africa/Cairo"};
  std::unique_ptr<QSettings> settings;
  BackendPeer peer;
  WorkspaceBackendPeer workspace{peer};
  QString ws = workspace.createWorkspace(u"uid-owner"_s, u"Centre"_s);
  HttpHostedBackendClient client{
      peer.url(), peer.anonKey(),
      quorvi::testing::peerTokenProvider(peer.addAccount({u"uid-owner"_s, u"o@example.com"_s, true}))};
  WorkspaceSessionService session;
  // Declared after the settings, the client and the session that it refers to, so it is destroyed
  // before them.
  std::unique_ptr<WorkspaceExamsSyncServiceImpl> service;
  QStringList order;
};

// Compares the dumped text, so the order of the keys and the form of the numbers count too: the
// maximum goes out as the whole number 20, the score as the decimal 15.0.
TEST_F(WorkspaceExamsSyncServiceTest, PayloadsHaveTheirTenKeysInOrderWithUtcTimes) {
  addExam(u"e1"_s, std::nullopt, u"g"_s);
  c().execute("INSERT INTO exam_scores (id, exam_id, student_id, score, is_absent, notes, created_at, workspace_id) "
              "VALUES ('x1', 'e1', 's1', 15, 0, 'neat', ?, ?), ('x2', 'e1', 's2', NULL, 1, NULL, ?, ?)",
              {at(2025, 1, 31, 8, 0), ws, at(2025, 1, 31, 8, 0), ws});
  const ExamData exam = *c().dao<ExamsDao>().getExamById(u"e1"_s);
  // 08:00 in Cairo in winter is 06:00 UTC.
  EXPECT_EQ(QString::fromStdString(ExamWorkspaceAdapter::payloadOf(exam).dump()),
            u"{\"id\":\"e1\",\"workspace_id\":\""_s + ws +
                u"\",\"group_id\":\"g\",\"session_id\":null,\"name\":\"Monthly\","
                "\"date\":\"2025-01-31T06:00:00.000Z\",\"max_score\":20,\"is_deleted\":false,\"deleted_at\":null,"
                "\"created_at\":\"2025-01-20T07:00:00.000Z\"}"_s);
  EXPECT_EQ(QString::fromStdString(ExamScoreWorkspaceAdapter::payloadOf(*c().dao<ExamsDao>().getScoreById(u"x1"_s)).dump()),
            u"{\"id\":\"x1\",\"workspace_id\":\""_s + ws +
                u"\",\"exam_id\":\"e1\",\"student_id\":\"s1\",\"score\":15.0,\"is_absent\":false,\"notes\":\"neat\","
                "\"is_deleted\":false,\"deleted_at\":null,\"created_at\":\"2025-01-31T06:00:00.000Z\"}"_s);
  // The absent student has no score, and this has to stay null on the way out, because 0 would be
  // a real mark.
  EXPECT_EQ(ExamScoreWorkspaceAdapter::payloadOf(*c().dao<ExamsDao>().getScoreById(u"x2"_s))["score"], nullptr);

  // With no earlier version there is nothing to compare and the answer is nullopt. That differs
  // from an empty list, which means that the two versions were compared and no sent field differs.
  EXPECT_EQ(WorkspaceExamsSyncService::examChangedFields(std::nullopt, exam), std::nullopt);
  ExamData renamed = exam;
  renamed.name = u"Final"_s;
  EXPECT_EQ(WorkspaceExamsSyncService::examChangedFields(exam, renamed), QStringList{u"name"_s});
  ExamData touched = exam;
  // Neither updatedAt nor studentId is part of the payload, so changing them does not count as a
  // change.
  touched.updatedAt = touched.updatedAt.addSecs(60);
  touched.studentId = u"s1"_s;
  EXPECT_EQ(WorkspaceExamsSyncService::examChangedFields(exam, touched), QStringList{});
}

TEST_F(WorkspaceExamsSyncServiceTest, AppliesPulledRowsByTheirRules) {
  // 10:00 in Cairo is 08:00 UTC, the time expected below wherever a pulled row brings none of its
  // own.
  const auto clock = [] { return at(2025, 2, 1, 10, 0); };
  ExamWorkspaceAdapter exams(c(), clock);
  ExamScoreWorkspaceAdapter scores(c(), clock);
  addExam(u"e-private"_s, u"s1"_s, std::nullopt);
  exams.applyRemoteRow(remote({{"id", "e-new"}, {"group_id", "g"}, {"name", "Quiz"}, {"max_score", 20.0},
                               {"updated_by", "uid-assistant"}}));
  // This exam already exists here with a creation time of 20 January. The pulled row carries none,
  // so the stored time is replaced by the present, while updated_at is taken from the row.
  exams.applyRemoteRow(remote({{"id", "e-private"}, {"name", "Renamed"}, {"max_score", 30.9},
                               {"date", "2025-01-31T06:00:00.000Z"}, {"updated_at", "2025-01-31T07:30:00Z"}}));
  // The score arrives as the whole number 15 and must still be stored as a real, which the typeof
  // check confirms.
  scores.applyRemoteRow(remote({{"id", "x1"}, {"exam_id", "e-new"}, {"student_id", "s2"}, {"score", 15}}));
  // Missing times are the present; a decimal maximum is cut to whole; the
  // private exam keeps its student.
  EXPECT_EQ(rowsOf(c(), u"SELECT id, coalesce(student_id, '-'), name, max_score, datetime(date, 'unixepoch'), "
                        "datetime(created_at, 'unixepoch'), datetime(updated_at, 'unixepoch'), is_synced, "
                        "last_modified_by_user_id FROM exams ORDER BY id"_s),
            (QStringList{u"e-new|-|Quiz|20|2025-02-01 08:00:00|2025-02-01 08:00:00|2025-02-01 08:00:00|1|uid-assistant"_s,
                         u"e-private|s1|Renamed|30|2025-01-31 06:00:00|2025-02-01 08:00:00|2025-01-31 07:30:00|1|∅"_s}));
  EXPECT_EQ(rowsOf(c(), u"SELECT id, typeof(score), score, is_absent, is_synced FROM exam_scores"_s),
            QStringList{u"x1|real|15|0|1"_s});
  // Each row lacks one required value or has it in the wrong type, and is refused instead of being
  // filled with a default. The text "15" is not converted to a number either.
  struct Refused {
    const char* name;
    RemoteRow row;
    // Picks the adapter: true sends the row to the scores, false to the exams.
    bool score;
  };
  const Refused refused[] = {
      {"exam without a name", remote({{"id", "e9"}, {"max_score", 10}}), false},
      {"exam without a maximum", remote({{"id", "e9"}, {"name", "Q"}}), false},
      {"exam without a workspace", RemoteRow{{"id", "e9"}, {"name", "Q"}, {"max_score", 10}}, false},
      {"score of text", remote({{"id", "x9"}, {"exam_id", "e-new"}, {"student_id", "s1"}, {"score", "15"}}), true},
      {"score without a student", remote({{"id", "x9"}, {"exam_id", "e-new"}}), true},
  };
  for (const Refused& r : refused) {
    EXPECT_THROW(r.score ? scores.applyRemoteRow(r.row) : exams.applyRemoteRow(r.row), std::invalid_argument) << r.name;
  }
  // Marking synced touches nothing else.
  c().execute("UPDATE exam_scores SET is_synced = 0");
  scores.markLocalSynced(u"x1"_s);
  EXPECT_EQ(rowsOf(c(), u"SELECT is_synced, datetime(updated_at, 'unixepoch') FROM exam_scores"_s),
            QStringList{u"1|2025-02-01 08:00:00"_s});
}

// The rows exist only at the peer before the run, so what is found locally afterwards was pulled.
// It is stored as synced, since it already matches the server.
TEST_F(WorkspaceExamsSyncServiceTest, PullsFromThePeerAfterTheLessonTables) {
  peer.putRows(kExamsRemote, remote({{"id", "e-new"}, {"group_id", "g"}, {"name", "Quiz"}, {"max_score", 20}}));
  peer.putRows(kScoresRemote, remote({{"id", "x1"}, {"exam_id", "e-new"}, {"student_id", "s2"}, {"score", 15.5}}));
  sync();
  EXPECT_EQ(order.value(0), u"lessons"_s);
  EXPECT_EQ(rowsOf(c(), u"SELECT id, name, is_synced FROM exams"_s), QStringList{u"e-new|Quiz|1"_s});
  EXPECT_EQ(rowsOf(c(), u"SELECT id, score, is_synced FROM exam_scores"_s), QStringList{u"x1|15.5|1"_s});
}

// The exam has no name and the score is text, so each table meets a bad row of its own. The run
// must still come to an end, with neither row stored.
TEST_F(WorkspaceExamsSyncServiceTest, APulledRowWithoutARequiredValueEndsThatTablesRun) {
  peer.putRows(kExamsRemote, remote({{"id", "e-bad"}, {"group_id", "g"}, {"max_score", 20}}));
  peer.putRows(kScoresRemote, remote({{"id", "x1"}, {"exam_id", "e-bad"}, {"student_id", "s2"}, {"score", "15"}}));
  sync();
  EXPECT_TRUE(rowsOf(c(), u"SELECT id FROM exams"_s).isEmpty());
  EXPECT_TRUE(rowsOf(c(), u"SELECT id FROM exam_scores"_s).isEmpty());
}

TEST_F(WorkspaceExamsSyncServiceTest, PushesQueuedExamsThenScoresConditionallyAndMarksThemSynced) {
  addExam(u"e1"_s, std::nullopt, u"g"_s);
  c().execute("INSERT INTO exam_scores (id, exam_id, student_id, score, updated_at, workspace_id) "
              "VALUES ('x1', 'e1', 's1', 17.5, ?, ?)",
              {at(2025, 1, 31, 9, 0), ws});
  // The score is queued before its exam, yet the exam has to be pushed first, because the score
  // refers to it by exam_id. The order of the tables decides, not the order of the queue.
  db->workspaceOutboxDao().enqueue(u"x1"_s, u"exam_scores"_s, ws);
  db->workspaceOutboxDao().enqueue(u"e1"_s, u"exams"_s, ws);
  // A row of no workspace is never queued.
  db->workspaceOutboxDao().enqueue(u"e2"_s, u"exams"_s, std::nullopt);
  sync();

  ASSERT_GE(order.size(), 5);
  EXPECT_EQ(order.first(), u"lessons"_s);
  // Either method may carry a pushed row, so both are accepted; the colon in the pattern keeps the
  // exams from matching the scores.
  EXPECT_EQ(order.indexOf(QRegularExpression(u"^workspace_exams:(POST|PATCH)$"_s)) <
                order.indexOf(QRegularExpression(u"^workspace_exam_scores:(POST|PATCH)$"_s)),
            true)
      << order.join(u' ').toStdString();
  const PeerJson exams = peer.rows(kExamsRemote);
  ASSERT_EQ(exams.size(), 1u);
  EXPECT_EQ(exams[0]["date"], "2025-01-31T06:00:00.000Z");
  EXPECT_EQ(peer.rows(kScoresRemote)[0]["score"], 17.5);
  EXPECT_EQ(rowsOf(c(), u"SELECT is_synced FROM exam_scores UNION ALL SELECT is_synced FROM exams"_s),
            (QStringList{u"1"_s, u"1"_s}));
  // An empty queue shows that both entries were removed once pushed, and that the exam without a
  // workspace left none behind.
  EXPECT_TRUE(rowsOf(c(), u"SELECT id FROM sync_queue"_s).isEmpty());
  ASSERT_EQ(service->engines().size(), 2u);
  for (const auto& engine : service->engines()) EXPECT_TRUE(engine->pushesConditionally());
}

}  // namespace
}  // namespace quorvi
