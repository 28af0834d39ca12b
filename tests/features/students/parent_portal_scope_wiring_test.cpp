// The account scope gives the real parent-portal queue: a student edit or
// an exam score saved through the scope's services ends in one upload
// after the wait.
#include "features/students/data/services/parent_portal_sync_coordinator.h"

#include "core/database/app_database.h"
#include "core/database/identity/exam_child_identity.h"
#include "core/di/injection_container.h"
#include "core/di/service_locator.h"
#include "core/platform/app_directories.h"
#include "core/platform/hosted_backend.h"
#include "core/platform/platform_services.h"
#include "features/groups/presentation/bloc/exams_cubit.h"
#include "features/students/data/services/parent_portal_sync_service.h"
#include "features/students/domain/parent_portal_data_sync.h"
#include "features/students/domain/students_repository.h"

#include "../../core/startup/fake_identity_service.h"
#include "backend_peer.h"
#include "future_test_support.h"
#include "parent_portal_backend_tables.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSettings>

#include <gtest/gtest.h>

namespace quorvi::testing {
namespace {

using namespace Qt::StringLiterals;

// Runs this thread's events between checks, so that queued work can make progress during the wait.
// It returns true once the peer has logged `count` data requests and false after five seconds. A
// higher count also passes, so the tests compare the exact number afterwards.
bool waitForUploads(const BackendPeer& peer, int count) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < 5000) {
    if (peer.requestCount(u"student_portal_data"_s) >= count) return true;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return false;
}

// The account scope of a signed-in teacher whose portal rows reach the
// backend peer.
class ParentPortalSyncCoordinatorImplTest : public ::testing::Test {
protected:
  // The uid "uid-w" has to agree in three places: the peer account behind the token, the signed-in
  // identity and the account scope opened last. The platform services are installed before the
  // backend is initialised and the dependencies are built.
  void SetUp() override {
    addParentPortalBackendTables(peer);
    const QString token = peer.addAccount({u"uid-w"_s, u"w@example.com"_s, true});
    auto identity = std::make_shared<FakeIdentityService>();
    identity->user = FakeIdentityService::userWithUid(u"uid-w"_s);
    PlatformServices services;
    services.identity = identity;
    services.backend = std::make_shared<HostedBackend>();
    installPlatformServices(services);
    hostedBackend().initialize(peer.url(), peer.anonKey(), peerTokenProvider(token));
    initDependencies(settings);
    awaitValue(initializeUserScope(u"uid-w"_s));
  }
  // The scope's shutdown is awaited before the platform services are replaced with an empty set,
  // and both steps run while the peer and the temporary folder still exist.
  void TearDown() override {
    awaitValue(resetDependencies());
    installPlatformServices({});
  }

  BackendPeer peer;
  // Has to stand before the documents path and the settings, which are built from its path.
  // Members are destroyed in reverse order, so the folder outlives both.
  TempDir dir;
  ScopedDocumentsPath documents{dir.path()};
  QSettings settings{dir.filePath(u"settings.ini"_s), QSettings::IniFormat};
};

TEST_F(ParentPortalSyncCoordinatorImplTest, TheAccountScopeQueuesAStudentEditIntoOneUpload) {
  // The cast gives null if the scope has another implementation behind the interface.
  ASSERT_NE(dynamic_cast<ParentPortalSyncCoordinatorImpl*>(&sl().get<ParentPortalSyncCoordinator>()), nullptr);
  // The interface and the concrete service must resolve to one object, not to two instances with
  // separate state.
  EXPECT_EQ(dynamic_cast<ParentPortalSyncService*>(&sl().get<ParentPortalDataSync>()),
            &sl().get<ParentPortalSyncService>());

  sl().get<AppDatabase>().connection().execute(
      "INSERT INTO students (id, teacher_id, name) VALUES ('s1', '1', 'Ali')");
  // Making the link uploads once by itself, so the count starts at 1 and the edit below accounts
  // for the second request.
  ASSERT_TRUE(waitForFuture(sl().get<ParentPortalSyncService>().createOrUpdateLink({u"grades"_s}, u"s1"_s)));
  ASSERT_EQ(peer.requestCount(u"student_portal_data"_s), 1);

  StudentsRepository& students = sl().get<StudentsRepository>();
  auto all = students.getAllStudents();
  ASSERT_TRUE(all.has_value());
  ASSERT_EQ(all->size(), 1u);
  auto student = all->front();
  student.name = u"Ali Hassan"_s;
  ASSERT_TRUE(students.updateStudent(student).has_value());
  // The save alone sends nothing; the count is still 1 until the wait has passed.
  EXPECT_EQ(peer.requestCount(u"student_portal_data"_s), 1);

  EXPECT_TRUE(waitForUploads(peer, 2));
  EXPECT_EQ(peer.requestCount(u"student_portal_data"_s), 2);
  // The second upload replaces the student's row, so two requests still leave one row.
  EXPECT_EQ(peer.rows(u"student_portal_data"_s).size(), 1u);
}

TEST_F(ParentPortalSyncCoordinatorImplTest, AnExamScoreSavedInTheScopeQueuesTheStudentsUploadWithTheScore) {
  DatabaseConnection& c = sl().get<AppDatabase>().connection();
  // Thirty days back puts the group's start, both joining dates and the exam in the past.
  const QDateTime start = QDateTime::currentDateTime().addDays(-30);
  c.execute("INSERT INTO students (id, teacher_id, name) VALUES ('s1', '1', 'Ali'), ('s2', '1', 'Omar')");
  c.execute("INSERT INTO student_groups (id, teacher_id, name, group_start_date, created_at) "
            "VALUES ('g', '1', 'Group', ?, ?)",
            {start, start});
  c.execute("INSERT INTO group_members (group_id, student_id, joined_at) VALUES ('g', 's1', ?), ('g', 's2', ?)",
            {start, start});
  c.execute("INSERT INTO exams (id, group_id, name, date, max_score) VALUES ('e1', 'g', 'Quiz', ?, 20)", {start});
  ASSERT_TRUE(waitForFuture(sl().get<ParentPortalSyncService>().createOrUpdateLink({u"grades"_s}, u"s1"_s)));
  ASSERT_EQ(peer.requestCount(u"student_portal_data"_s), 1);
  // Asks the peer again at each call, so the same expression shows the document before and after
  // the second upload. It needs at least one uploaded row, which the count above has established.
  const auto examsOf = [this] { return peer.rows(u"student_portal_data"_s).at(0).at("data").at("exams"); };
  ASSERT_EQ(examsOf().size(), 1u);
  // An exam without a saved score is already listed, with null in place of the mark.
  EXPECT_TRUE(examsOf()[0].at("score").is_null());

  ExamScoresCompanion score;
  // The row's id is derived from the exam and the student, so it follows from the same two values
  // set below.
  score.id = ExamChildIdentity::examScoreId(u"e1"_s, u"s1"_s);
  score.examId = u"e1"_s;
  score.studentId = u"s1"_s;
  score.score = std::optional<double>(17.5);
  score.isAbsent = false;
  const std::unique_ptr<ExamsCubit> exams = sl().create<ExamsCubit>();
  exams->saveStudentScores(u"e1"_s, {score});
  // The state is checked without running events in between, so the save has to be complete when
  // the call returns.
  ASSERT_TRUE(std::holds_alternative<ExamScoresLoaded>(exams->state()));
  EXPECT_EQ(peer.requestCount(u"student_portal_data"_s), 1) << "the upload waits for quiet";

  ASSERT_TRUE(waitForUploads(peer, 2));
  ASSERT_EQ(peer.rows(u"student_portal_data"_s).size(), 1u);
  EXPECT_EQ(examsOf()[0].at("name"), "Quiz");
  EXPECT_EQ(examsOf()[0].at("score"), 17.5);
  EXPECT_EQ(examsOf()[0].at("status"), "حاضر");
  // Closed while the account scope is still open; TearDown ends the scope only after the test
  // body.
  exams->close();
}

}  // namespace
}  // namespace quorvi::testing
