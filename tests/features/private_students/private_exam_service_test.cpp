/*
 * Runs the private exam service against a database and checks both the stored rows and the steps
 * that follow a change. A recorder stands in for the backup and the parent portal and also
 * receives the revision numbers, so a test can read one list to see what happened and in which
 * order. Tests that expect a refusal clear that list first, then require it to stay empty and the
 * tables to stay as they were. Time comes from a clock the fixture controls.
 */
#include "features/private_students/data/private_exam_service.h"

#include "core/access/workspace_session_service.h"
#include "core/database/app_database.h"
#include "core/database/identity/exam_child_identity.h"
#include "core/di/account_maintenance_services.h"
#include "features/finance/domain/repositories/payment_repository.h"

#include "../../core/database/daos/ledger_fixture.h"
#include "workspace_test_support.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

// Plays both collaborators at once and writes to one list, because two separate recorders could
// not show the order between a backup and a portal event.
struct ExamChangeRecorder final : MaintenanceCloudBackup, ParentPortalSyncCoordinator {
  void markCloudBaselineResolved() override {}
  void startLifecycleWatch() override {}
  void markDirty() override { events << u"backup"_s; }
  void notifyStudent(const QString& id) override { events << u"portal:"_s + id; }
  void notifyGroup(const QString& id) override { events << u"group:"_s + id; }
  QStringList events;
};

class PrivateExamServiceTest : public testing::LedgerFixture {
protected:
  void SetUp() override {
    // Must come first: the service built below takes the database pointer that the base fixture
    // provides.
    LedgerFixture::SetUp();
    // The service receives plain pointers to members of this fixture. The clock reads clockNow at
    // each call, so a test moves time by assigning to it.
    service = std::make_unique<PrivateExamService>(PrivateExamService::Dependencies{
        .database = db.get(), .session = &session, .cloudBackup = &recorder, .parentPortal = &recorder,
        .clock = [this] { return clockNow; }});
    revisionSub = service->listenRevision([this](int r) { recorder.events << u"revision:"_s + QString::number(r); });
  }
  // Dereferences the result directly, so the query has to return a value, as SELECT COUNT(*) does.
  qint64 count(const char* sql) { return c().scalar(sql)->toInt64(); }
  // Saves for student s1 with a fixed exam date. A failure is reported without stopping the test,
  // and the returned id is then an empty string.
  QString save(std::optional<QString> id, double score, qint64 max = 20, bool absent = false) {
    // The name is padded with spaces on purpose; later checks for Unit 1 show that the service
    // trims it.
    auto saved = service->save(u"s1"_s, id, u"  Unit 1  "_s, max, QDateTime(QDate(2026, 3, 2), QTime(10, 0)), score, absent);
    EXPECT_TRUE(saved.has_value()) << (saved ? "" : saved.error().message().toStdString());
    return saved.value_or(QString());
  }
  // Inserts the rows directly, since the service would only create exams that belong to the
  // student being saved. Despite the name it also builds another student's private exam, when
  // given a student and no group.
  void addGroupExam(const QString& id, const std::optional<QString>& group, const std::optional<QString>& student) {
    auto row = ExamsCompanion::insert(u"Other"_s, 20);
    row.id = id;
    row.groupId = group;
    row.studentId = student;
    c().insert(ExamsTable::instance(), row);
    ExamScoresCompanion score = ExamScoresCompanion::insert(id, u"s1"_s);
    // The id is derived from exam and student, the same way the service finds a score row. A save
    // that wrongly got through would therefore hit this row.
    score.id = ExamChildIdentity::examScoreId(id, u"s1"_s);
    // Differs from the 1 that the refused saves try to store, so an overwrite can be detected.
    score.score = std::optional<double>(5);
    c().insert(ExamScoresTable::instance(), score);
  }

  // Starts without a context being set, and saves are accepted in that state.
  WorkspaceSessionService session;
  ExamChangeRecorder recorder;
  QDateTime clockNow = QDateTime(QDate(2026, 3, 2), QTime(11, 0));
  // Declared after the session, recorder and clock it points to. Members are destroyed in reverse
  // order, so the service goes before them, and the subscription below goes before the service.
  std::unique_ptr<PrivateExamService> service;
  Subscription revisionSub;
};

TEST_F(PrivateExamServiceTest, EditingTwiceKeepsOneRowEachAndTheFirstCreatedAt) {
  const QString id = save(std::nullopt, 12);
  // A successful save marks the backup dirty, then notifies the portal, then raises the revision.
  EXPECT_EQ(recorder.events, (QStringList{u"backup"_s, u"portal:s1"_s, u"revision:1"_s}));
  const QDateTime firstCreated = clockNow;
  // Moving the clock an hour before each edit tells the two timestamps apart: createdAt must stay
  // at 11:00 while updatedAt ends at 13:00.
  clockNow = clockNow.addSecs(3600);
  EXPECT_EQ(save(id, 15), id);
  clockNow = clockNow.addSecs(3600);
  EXPECT_EQ(save(id, 17.5), id);
  EXPECT_EQ(count("SELECT COUNT(*) FROM exams"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM exam_scores"), 1);
  const auto results = service->examsFor(u"s1"_s).value();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].exam.name, u"Unit 1");
  EXPECT_EQ(results[0].score.score, std::optional<double>(17.5));
  EXPECT_EQ(results[0].score.createdAt, firstCreated);
  EXPECT_EQ(results[0].score.updatedAt, clockNow);
  EXPECT_EQ(results[0].exam.studentId, std::optional<QString>(u"s1"_s));
  // One step for each of the three saves, edits included.
  EXPECT_EQ(service->revision(), 3);
}

TEST_F(PrivateExamServiceTest, AbsentStoresNoScoreAndValidationWritesNothing) {
  // The 14 is passed along with the absent flag and must be dropped, not stored.
  save(std::nullopt, 14, 20, true);
  const auto r = service->examsFor(u"s1"_s).value();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_TRUE(r[0].score.isAbsent);
  EXPECT_FALSE(r[0].score.score.has_value());

  recorder.events.clear();
  struct Bad {
    QString name;
    qint64 max;
    std::optional<double> score;
    QString message;
  };
  // Covers a blank name, a total below 1, a score above the total and a negative score. The 10.3
  // against 10 is the score that the input check allows while the typed total is still 10.4.
  const std::vector<Bad> bad = {{u"  "_s, 20, 5, PrivateExamService::kNeedsNameAndTotal},
                                {u"Quiz"_s, 0, 0, PrivateExamService::kNeedsNameAndTotal},
                                {u"Quiz"_s, 10, 10.3, PrivateExamService::kScoreOutsideTotal},
                                {u"Quiz"_s, 10, -1, PrivateExamService::kScoreOutsideTotal}};
  for (const auto& b : bad) {
    const auto saved = service->save(u"s1"_s, std::nullopt, b.name, b.max, clockNow, b.score, false);
    ASSERT_FALSE(saved.has_value());
    EXPECT_EQ(saved.error().kind(), FailureKind::Validation);
    EXPECT_EQ(saved.error().message(), b.message);
  }
  // The one row is the absent exam saved at the start.
  EXPECT_EQ(count("SELECT COUNT(*) FROM exams"), 1);
  EXPECT_TRUE(recorder.events.isEmpty());
}

TEST_F(PrivateExamServiceTest, ADeletedIdFailsOnInsertAndRunsNoChangeStep) {
  const QString id = save(std::nullopt, 12);
  ASSERT_TRUE(service->deleteExam(id, u"s1"_s).has_value());
  EXPECT_TRUE(service->examsFor(u"s1"_s).value().empty());
  // Deleting marks the exam and its score and leaves both rows in place. The id therefore stays
  // taken, and saving under it again fails as a database error instead of reviving the exam.
  EXPECT_EQ(count("SELECT COUNT(*) FROM exams WHERE is_deleted = 1"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM exam_scores WHERE is_deleted = 1"), 1);
  recorder.events.clear();
  // Read after the delete, so that only the failed save could move it.
  const int before = service->revision();
  const auto again = service->save(u"s1"_s, id, u"Unit 1"_s, 20, clockNow, 3.0, false);
  ASSERT_FALSE(again.has_value());
  EXPECT_EQ(again.error().kind(), FailureKind::Database);
  EXPECT_EQ(service->revision(), before);
  EXPECT_TRUE(recorder.events.isEmpty());
  EXPECT_EQ(count("SELECT COUNT(*) FROM exam_scores WHERE is_deleted = 0"), 0) << "the failed save stored nothing";
}

TEST_F(PrivateExamServiceTest, GroupExamsAreNotListedNewestFirst) {
  // This exam has a score row for s1 and would show up if the list were built from scores alone.
  addGroupExam(u"group-exam"_s, u"g1"_s, std::nullopt);
  save(std::nullopt, 10);
  // Dated 1 April, so it must come before Unit 1 of 2 March. Having neither a score nor an absence
  // is accepted.
  const auto later = service->save(u"s1"_s, std::nullopt, u"Later"_s, 20, QDateTime(QDate(2026, 4, 1), QTime(9, 0)),
                                   std::nullopt, false);
  ASSERT_TRUE(later.has_value());
  const auto r = service->examsFor(u"s1"_s).value();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].exam.name, u"Later");
  EXPECT_EQ(r[1].exam.name, u"Unit 1");
}

TEST_F(PrivateExamServiceTest, SavingOverAScoreRowKeepsItsNotesAndWorkspaceColumns) {
  const QString id = save(std::nullopt, 12);
  const QString scoreId = ExamChildIdentity::examScoreId(id, u"s1"_s);
  // Fills columns that a save has no arguments for, so replacing the whole row would lose them.
  // is_synced is set to 1 because the next save has to turn it back to false.
  c().execute("UPDATE exam_scores SET notes = 'tutor note', workspace_id = 'w1', last_modified_by_user_id = 'u7', "
              "is_synced = 1 WHERE id = ?",
              {scoreId});
  save(id, 16);
  const auto row = c().dao<ExamsDao>().getScoreById(scoreId).value();
  EXPECT_EQ(row.notes, std::optional<QString>(u"tutor note"_s));
  EXPECT_EQ(row.workspaceId, std::optional<QString>(u"w1"_s));
  EXPECT_EQ(row.lastModifiedByUserId, std::optional<QString>(u"u7"_s));
  EXPECT_EQ(row.score, std::optional<double>(16));
  EXPECT_FALSE(row.isSynced);
}

TEST_F(PrivateExamServiceTest, OnlyTheStudentsOwnPrivateExamIsEditedOrDeleted) {
  addGroupExam(u"group-exam"_s, u"g1"_s, std::nullopt);
  addGroupExam(u"other-student"_s, std::nullopt, u"s2"_s);
  recorder.events.clear();
  // One exam belongs to a group and the other to student s2. Saving and deleting check ownership
  // separately, so both are tried on each.
  for (const QString& id : {u"group-exam"_s, u"other-student"_s}) {
    SCOPED_TRACE(id.toStdString());
    const auto saved = service->save(u"s1"_s, id, u"Hijack"_s, 20, clockNow, 1.0, false);
    ASSERT_FALSE(saved.has_value());
    EXPECT_EQ(saved.error().message(), PrivateExamService::kNotThisStudentsExam);
    const auto deleted = service->deleteExam(id, u"s1"_s);
    ASSERT_FALSE(deleted.has_value());
    EXPECT_EQ(deleted.error().kind(), FailureKind::Validation);
  }
  // The name, the score of 1 and the deleted flag occur only if a refused call wrote something.
  EXPECT_EQ(count("SELECT COUNT(*) FROM exams WHERE name = 'Hijack' OR is_deleted = 1"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM exam_scores WHERE score = 1 OR is_deleted = 1"), 0);
  EXPECT_TRUE(recorder.events.isEmpty());
}

TEST_F(PrivateExamServiceTest, WritesNeedTheManageExamsPermission) {
  // Saved before the context is restricted, so the refusals below concern an exam that exists and
  // belongs to the student.
  const QString id = save(std::nullopt, 12);
  recorder.events.clear();
  // An active assistant holding a different permission: membership alone is not enough to write.
  session.setCurrentContext(testing::workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active,
                                                     {WorkspacePermission::addPayments}));
  const auto saved = service->save(u"s1"_s, id, u"Changed"_s, 20, clockNow, 1.0, false);
  ASSERT_FALSE(saved.has_value());
  EXPECT_EQ(saved.error(), WorkspacePermissionFailure::instance());
  EXPECT_EQ(service->deleteExam(id, u"s1"_s).error(), WorkspacePermissionFailure::instance());
  EXPECT_EQ(count("SELECT COUNT(*) FROM exams WHERE name = 'Changed' OR is_deleted = 1"), 0);
  EXPECT_TRUE(recorder.events.isEmpty());

  // The role and status stay the same and only the permission changes, so the accepted save can be
  // put down to manageExams.
  session.setCurrentContext(testing::workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active,
                                                     {WorkspacePermission::manageExams}));
  EXPECT_TRUE(service->save(u"s1"_s, id, u"Changed"_s, 20, clockNow, 1.0, false).has_value());
}

}  // namespace
}  // namespace quorvi
