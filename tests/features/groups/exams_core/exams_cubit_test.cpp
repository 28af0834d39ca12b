// The exams state holder on a real account file: seeding a lesson's exam
// from its attendance, the fixed ids, the workspace gate, writes that leave
// nothing behind when they fail, the revived lesson exam and the failed
// single score.
#include "features/groups/presentation/bloc/exams_cubit.h"

#include "core/database/identity/exam_child_identity.h"
#include "features/groups/data/services/exams_write_service.h"

#include "../group_attendance_test_support.h"
#include "workspace_gate_test_support.h"
#include "workspace_test_support.h"

#include <gtest/gtest.h>

#include <QSet>

#include <functional>
#include <utility>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using quorvi::testing::at;
using quorvi::testing::workspaceMember;
using Role = WorkspaceRole;
using Member = WorkspaceMemberStatus;

// UUID v5 (URL namespace) of "quorvi.exam:L1", computed apart from the code.
const QString kCubitExamL1 = u"e6ab8b48-66e5-5733-8020-29f78ec6c166"_s;
// The text of the error state when the workspace membership does not allow managing exams.
const QString kPermission = u"ليس لديك صلاحية إدارة الامتحانات"_s;

/// Lesson "L1" of group "g" as the attendance fixture holds it; Dina and
/// Emad join the group too.
class ExamsCubitTest : public testing::AttendanceAccountFixture {
public:
  void SetUp() override {
    AttendanceAccountFixture::SetUp();
    // With the fixture's s1 to s3 this makes five members. Both join before the March lesson, so
    // they are on its roster.
    c().execute("INSERT INTO students (id, teacher_id, name) VALUES ('s4', '1', 'Dina'), ('s5', '1', 'Emad')");
    addMember(u"g"_s, u"s4"_s, at(2024, 1, 1));
    addMember(u"g"_s, u"s5"_s, at(2024, 1, 1));
  }

  // Gate and sync are handed over as plain pointers, so they must outlive the state holder. The
  // portal and the clock are the fixture's own, whichever database is passed.
  std::unique_ptr<ExamsCubit> makeCubit(AppDatabase& database, const WorkspaceSessionService& gate,
                                        WorkspaceExamsSyncService& sync) {
    auto writes = std::make_shared<ExamsWriteService>(ExamsWriteService::Dependencies{
        .db = &database.connection(),
        .outbox = &database.workspaceOutboxDao(),
        .sync = &sync,
        .session = &gate,
        .parentPortal = &portal,
        .clock = clock.fn()});
    auto cubit = std::make_unique<ExamsCubit>(
        ExamsCubit::Dependencies{.exams = &database.connection().dao<ExamsDao>(), .writes = std::move(writes)});
    // States from whichever state holder was made here land in the one list, in order of emission.
    // Keeping the subscription in the fixture keeps the listening alive.
    subscriptions.push_back(cubit->listen([this](const ExamsState& s) { states.push_back(s); }));
    return cubit;
  }
  ExamsCubit& cubit() {
    // Made at first use and then reused, so the calls of one test act on one state holder.
    if (!cubit_) cubit_ = makeCubit(*db, session, examSync);
    return *cubit_;
  }
  void activeOwner() { session.setCurrentContext(workspaceMember(Role::owner, Member::active, {}, u"ws1"_s)); }
  QStringList rows(const QString& sql) { return testing::rowsOf(c(), sql); }
  // A table name cannot be bound as a parameter, so it is placed in the SQL text; pass plain
  // literals.
  QString count(const char* table) {
    return c().scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromLatin1(table)))->toText();
  }
  // Makes inserts into exam_scores abort from here until the test ends, while other tables still
  // accept writes. That lets a test fail a write part of the way through.
  void failScoreWrites() {
    c().execute("CREATE TRIGGER exams_core_test_fail BEFORE INSERT ON exam_scores "
                "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
  }
  static ExamScoresCompanion scoreRow(const QString& examId, const QString& studentId, std::optional<double> score) {
    ExamScoresCompanion row;
    // The id is derived from exam and student, so saving the same pair again meets the same row.
    // Workspace and creation time are left unset for the code under test to fill in.
    row.id = ExamChildIdentity::examScoreId(examId, studentId);
    row.examId = examId;
    row.studentId = studentId;
    row.score = score;
    row.isAbsent = false;
    return row;
  }

  std::vector<ExamsState> states;
  std::vector<Subscription> subscriptions;

private:
  std::unique_ptr<ExamsCubit> cubit_;
};

TEST_F(ExamsCubitTest, SeedsALessonExamFromItsAttendance) {
  activeOwner();
  addAttendance(u"L1"_s, u"s1"_s, false, u"attended"_s);
  addAttendance(u"L1"_s, u"s2"_s, false, u"late"_s);
  addAttendance(u"L1"_s, u"s3"_s, false, u"excused"_s);
  addAttendance(u"L1"_s, u"s4"_s, false, u"absent"_s);
  cubit().createExam(at(2024, 3, 10, 10, 0), u"g"_s, 20, u"Quiz"_s, u"L1"_s);

  // The success notice is the second state and the reloaded list the fourth, so the notice is not
  // the state the page is left with.
  ASSERT_EQ(states.size(), 4u);
  EXPECT_EQ(states[1], ExamsState(ExamsOperationSuccess{u"تم إضافة الامتحان بنجاح"_s}));
  ASSERT_TRUE(std::holds_alternative<ExamsLoaded>(states[3]));
  ASSERT_EQ(std::get<ExamsLoaded>(states[3]).exams.size(), 1u);
  EXPECT_EQ(std::get<ExamsLoaded>(states[3]).exams[0].id, kCubitExamL1);
  // Attended and late seed a present student; excused, absent and no attendance at all (s5) seed
  // an absent one. The scores stay null, as seeding decides presence and gives no marks.
  EXPECT_EQ(rows(u"SELECT student_id, is_absent, score IS NULL, workspace_id FROM exam_scores ORDER BY student_id"_s),
            (QStringList{u"s1|0|1|ws1"_s, u"s2|0|1|ws1"_s, u"s3|1|1|ws1"_s, u"s4|1|1|ws1"_s, u"s5|1|1|ws1"_s}));
  EXPECT_EQ(rows(u"SELECT id FROM exam_scores WHERE student_id = 's5'"_s),
            (QStringList{ExamChildIdentity::examScoreId(kCubitExamL1, u"s5"_s)}));
  // The exam and its five scores are queued as whole rows; one sync after the commit.
  EXPECT_EQ(rows(u"SELECT target_table, payload FROM sync_queue ORDER BY rowid"_s).size(), 6);
  EXPECT_EQ(rows(u"SELECT target_table FROM sync_queue WHERE record_id = '%1'"_s.arg(kCubitExamL1)),
            (QStringList{u"exams"_s}));
  EXPECT_EQ(examSync.started, 1);
}

// The derived ids let two devices that create the same lesson's exam apart from each other end
// with the same rows instead of duplicates.
TEST_F(ExamsCubitTest, TwoDevicesGiveTheLessonExamAndItsScoresTheSameIds) {
  cubit().createExam(at(2024, 3, 10, 10, 0), u"g"_s, 20, u"Quiz"_s, u"L1"_s);

  // A second account file with the same group and lesson, made apart.
  auto other = std::make_unique<AppDatabase>(u"secondDevice"_s, AppDatabaseOptions{});
  DatabaseConnection& o = other->connection();
  o.ensureOpen();
  o.execute("INSERT INTO students (id, teacher_id, name) VALUES ('s1', '1', 'Ali'), ('s5', '1', 'Emad')");
  o.execute("INSERT INTO student_groups (id, teacher_id, name, group_start_date, created_at) "
            "VALUES ('g', '1', 'Group g', ?, ?)",
            {at(2024, 1, 1), at(2024, 1, 1)});
  o.execute("INSERT INTO group_members (group_id, student_id, joined_at) VALUES ('g', 's1', ?), ('g', 's5', ?)",
            {at(2024, 1, 1), at(2024, 1, 1)});
  o.execute("INSERT INTO sessions (id, teacher_id, group_id, scheduled_at, duration_minutes, status) "
            "VALUES ('L1', '1', 'g', ?, 60, 'scheduled')",
            {at(2024, 3, 10, 10, 0)});
  WorkspaceSessionService otherGate;
  testing::CountingExamSync otherSync;
  // Time, maximum and name differ from the first device on purpose: the lesson id is what the two
  // share, and the ids must depend on nothing else. The state holder is a temporary, gone after
  // this statement, so the rows are read from the database.
  makeCubit(*other, otherGate, otherSync)->createExam(at(2024, 3, 10, 9, 0), u"g"_s, 10, u"Other"_s, u"L1"_s);

  // The first device has five members and the second just s1 and s5, so the comparison is narrowed
  // to the students both have.
  const QString scores = u"SELECT exam_id, id FROM exam_scores WHERE student_id IN ('s1', 's5') ORDER BY student_id"_s;
  EXPECT_EQ(testing::rowsOf(o, scores), rows(scores));
  EXPECT_EQ(testing::rowsOf(o, u"SELECT id FROM exams"_s), (QStringList{kCubitExamL1}));
}

struct ExamsGateCase {
  const char* name;
  // A factory rather than a service, so a case gets its own gate when its test runs.
  std::function<std::unique_ptr<WorkspaceSessionService>()> gate;
  bool allowed;
};

std::vector<ExamsGateCase> examsGateCases() {
  using testing::resolvedWorkspaceGate;
  const WorkspacePermissionSet exams{WorkspacePermission::manageExams};
  // The context is captured by value because the returned callable is used after this function has
  // ended.
  const auto resolved = [](WorkspaceContext context) { return [context] { return resolvedWorkspaceGate(context); }; };
  // The pending case below carries the same permission and is still refused: the membership must
  // be active before its permissions count. The owner needs no listed permission, but a disabled
  // owner is refused too. Having no workspace at all allows writing.
  const WorkspaceContext assistant = workspaceMember(Role::assistant, Member::active, exams);
  return {
      {"no workspace", [] { return std::make_unique<WorkspaceSessionService>(); }, true},
      {"active owner", resolved(workspaceMember(Role::owner, Member::active)), true},
      {"active assistant with the right", resolved(assistant), true},
      {"active assistant without it", resolved(workspaceMember(Role::assistant, Member::active)), false},
      {"pending", resolved(workspaceMember(Role::assistant, Member::pending, exams)), false},
      {"disabled owner", resolved(workspaceMember(Role::owner, Member::disabled)), false},
      {"unresolved, last known as an assistant", [assistant] { return testing::unresolvedWorkspaceGate(assistant); },
       false},
  };
}

// The parameter is added beside the fixture and not inside it, so the plain tests can keep using
// ExamsCubitTest.
class ExamsCubitGateTest : public ExamsCubitTest, public ::testing::WithParamInterface<ExamsGateCase> {};

TEST_P(ExamsCubitGateTest, EveryWriteIsRefusedUnlessTheMembershipMayManageExams) {
  SCOPED_TRACE(GetParam().name);
  // The score writes and the deletion need an existing exam, or they could fail for a reason other
  // than the gate.
  c().execute("INSERT INTO exams (id, group_id, name, max_score) VALUES ('e1', 'g', 'Old', 20)");
  // Declared before the state holder, and so destroyed after it, since the state holder keeps a
  // pointer to the gate.
  const std::unique_ptr<WorkspaceSessionService> gate = GetParam().gate();
  const std::unique_ptr<ExamsCubit> exams = makeCubit(*db, *gate, examSync);

  exams->createExam(at(2024, 3, 10), u"g"_s, 20, u"Quiz"_s, u"L1"_s);
  exams->saveStudentScores(u"e1"_s, {scoreRow(u"e1"_s, u"s1"_s, 15)});
  // This write also returns its outcome to the caller, so a refusal must show there as well as in
  // the state.
  const Result<Unit> single = exams->updateStudentExamScore(scoreRow(u"e1"_s, u"s2"_s, 12), u"s2"_s);
  exams->deleteExam(u"e1"_s, u"g"_s);

  EXPECT_EQ(single.has_value(), GetParam().allowed);
  if (GetParam().allowed) {
    // The comparison sorts as 0 or 1, which puts the lesson's new exam first and e1 last. e1 keeps
    // its row and is marked deleted.
    EXPECT_EQ(rows(u"SELECT id, is_deleted FROM exams ORDER BY id = 'e1'"_s), (QStringList{kCubitExamL1 + u"|0"_s, u"e1|1"_s}));
    return;
  }
  // One notice for four refusals, and nothing written or queued.
  EXPECT_EQ(states, (std::vector<ExamsState>{ExamsError{kPermission}}));
  EXPECT_EQ(count("exams"), u"1"_s);
  EXPECT_EQ(count("exam_scores"), u"0"_s);
  EXPECT_EQ(count("sync_queue"), u"0"_s);
  EXPECT_EQ(examSync.started, 0);
  EXPECT_EQ(portal.students, QStringList{});
  // Loads are never checked.
  exams->loadExamsForGroup(u"g"_s);
  EXPECT_TRUE(std::holds_alternative<ExamsLoaded>(exams->state()));
}

INSTANTIATE_TEST_SUITE_P(ExamsCubitTest, ExamsCubitGateTest, ::testing::ValuesIn(examsGateCases()),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(ExamsCubitTest, AFailedSeedingLeavesNoExamNoScoresAndNoOutboxRow) {
  // With an active workspace the exam would be queued for sync, so the empty queue below shows the
  // failure took that row back too.
  activeOwner();
  failScoreWrites();
  cubit().createExam(at(2024, 3, 10), u"g"_s, 20, u"Quiz"_s, u"L1"_s);

  // Calling back() on an empty vector is undefined, so the test stops here if nothing was emitted.
  ASSERT_FALSE(states.empty());
  ASSERT_TRUE(std::holds_alternative<ExamsError>(states.back()));
  EXPECT_TRUE(std::get<ExamsError>(states.back()).message.startsWith(u"فشل في إضافة الامتحان: "_s));
  EXPECT_TRUE(std::get<ExamsError>(states.back()).message.contains(u"disk is full"_s));
  EXPECT_EQ(count("exams"), u"0"_s);
  EXPECT_EQ(count("sync_queue"), u"0"_s);
  // The lesson's roster belongs to the same all-or-nothing write: when the scores cannot be
  // stored, it is not kept either.
  EXPECT_EQ(count("group_session_roster"), u"0"_s);
  EXPECT_EQ(examSync.started, 0);
}

TEST_F(ExamsCubitTest, RecreatingTheExamOfALessonWhoseExamWasDeletedRevivesIt) {
  cubit().createExam(at(2024, 3, 10), u"g"_s, 20, u"Quiz"_s, u"L1"_s);
  // A mark of 18 is stored before the deletion, so the test can tell whether it leaks into the
  // revived exam.
  cubit().saveStudentScores(kCubitExamL1, {scoreRow(kCubitExamL1, u"s1"_s, 18)});
  cubit().deleteExam(kCubitExamL1, u"g"_s);
  ASSERT_EQ(cubit().state(), ExamsState(ExamsLoaded{}));
  EXPECT_EQ(rows(u"SELECT count(*) FROM exam_scores WHERE is_deleted = 0"_s), (QStringList{u"0"_s}));
  cubit().loadScoresForExam(kCubitExamL1);
  // The row is still in the table, but a deleted exam loads as one that does not exist.
  EXPECT_EQ(cubit().state(), ExamsState(ExamsError{u"الامتحان غير موجود"_s}));

  cubit().createExam(at(2024, 3, 11), u"g"_s, 10, u"Retake"_s, u"L1"_s);
  ASSERT_TRUE(std::holds_alternative<ExamsLoaded>(cubit().state()));
  // The same lesson gives the same id, so the deleted row is taken over: still one exam, with the
  // new name and maximum, and its deletion time cleared.
  EXPECT_EQ(rows(u"SELECT id, name, max_score, is_deleted, deleted_at IS NULL FROM exams"_s),
            (QStringList{kCubitExamL1 + u"|Retake|10|0|1"_s}));
  // The scores come back fresh from the roster, the old mark gone.
  EXPECT_EQ(rows(u"SELECT count(*), count(score) FROM exam_scores WHERE is_deleted = 0"_s), (QStringList{u"5|0"_s}));

  // A live exam of the lesson is never overwritten.
  cubit().createExam(at(2024, 3, 12), u"g"_s, 30, u"Again"_s, u"L1"_s);
  ASSERT_TRUE(std::holds_alternative<ExamsError>(cubit().state()));
  EXPECT_TRUE(std::get<ExamsError>(cubit().state()).message.startsWith(u"فشل في إضافة الامتحان: "_s));
  // The refused third creation changed nothing, so the name is still Retake.
  EXPECT_EQ(rows(u"SELECT name FROM exams"_s), (QStringList{u"Retake"_s}));
}

TEST_F(ExamsCubitTest, SavedScoresTakeTheirExamsWorkspaceAndAreQueuedWithTheirChanges) {
  // The workspace is set on the exam alone. No session context is active and scoreRow() sets none,
  // so the ws1 on the saved scores can come just from their exam.
  c().execute("INSERT INTO exams (id, group_id, name, max_score, workspace_id) VALUES ('e1', 'g', 'Quiz', 20, 'ws1')");
  cubit().saveStudentScores(u"e1"_s, {scoreRow(u"e1"_s, u"s1"_s, 15), scoreRow(u"e1"_s, u"s2"_s, std::nullopt)});
  ASSERT_TRUE(std::holds_alternative<ExamScoresLoaded>(cubit().state()));
  EXPECT_EQ(rows(u"SELECT student_id, score, workspace_id FROM exam_scores ORDER BY student_id"_s),
            (QStringList{u"s1|15|ws1"_s, u"s2|∅|ws1"_s}));

  // Saved again later, the score keeps when it was first made.
  c().execute("DELETE FROM sync_queue");
  // Moving the creation time back makes a rewrite visible; a save that stamped the current time
  // again would no longer match.
  c().execute("UPDATE exam_scores SET created_at = created_at - 86400");
  const QStringList made = rows(u"SELECT created_at FROM exam_scores WHERE student_id = 's1'"_s);
  cubit().saveStudentScores(u"e1"_s, {scoreRow(u"e1"_s, u"s1"_s, 16)});
  // The whole row is passed in again, yet the entry names just the score, the one field whose
  // value changed from 15 to 16.
  EXPECT_EQ(rows(u"SELECT payload FROM sync_queue"_s), (QStringList{u"{\"w\":\"ws1\",\"f\":[\"score\"]}"_s}));
  EXPECT_EQ(rows(u"SELECT created_at FROM exam_scores WHERE student_id = 's1'"_s), made);
  // One sync for each of the two saves.
  EXPECT_EQ(examSync.started, 2);
}

// The portal lists every exam of the student's current groups with the
// student's score: a write asks for the upload of each student whose list
// it changed, once per write, and only after it was stored.
TEST_F(ExamsCubitTest, EachWriteQueuesThePortalUploadOfTheStudentsItChanged) {
  // Fadi left the group; Ghada's record is deleted.
  c().execute("INSERT INTO students (id, teacher_id, name, is_deleted) VALUES ('s6', '1', 'Fadi', 0), "
              "('s7', '1', 'Ghada', 1)");
  addMember(u"g"_s, u"s6"_s, at(2024, 1, 1));
  addMember(u"g"_s, u"s7"_s, at(2024, 1, 1));
  // He left in February, before the exams of the steps below, so a new exam does not reach his
  // list.
  c().execute("UPDATE group_members SET left_at = ? WHERE student_id = 's6'", {at(2024, 2, 1)});
  c().execute("INSERT INTO exams (id, group_id, name, max_score) VALUES ('e1', 'g', 'Old', 20)");
  // The score he still has on e1 is what brings him back in the deletion step.
  c().execute("INSERT INTO exam_scores (id, exam_id, student_id, score) VALUES ('x6', 'e1', 's6', 11)");
  const QStringList members{u"s1"_s, u"s2"_s, u"s3"_s, u"s4"_s, u"s5"_s};
  const auto queued = [this] {
    // Taking the list and leaving it empty gives the next step a fresh start. Duplicates are
    // looked for before sorting, by comparing the size of the list with that of a set, and sorting
    // makes the result independent of queue order.
    QStringList ids = std::exchange(portal.students, {});
    EXPECT_EQ(QSet<QString>(ids.cbegin(), ids.cend()).size(), ids.size()) << "each student once per write";
    ids.sort();
    return ids;
  };

  // The steps run in order on one account, so a later one sees what earlier ones stored; e1 is
  // deleted last because two steps write scores to it. The expected students must be listed in
  // sorted order, as queued() sorts.
  struct Step {
    const char* name;
    std::function<void()> write;
    QStringList students;
  };
  const std::vector<Step> steps{
      {"an exam without a lesson reaches every current member",
       [&] { cubit().createExam(at(2024, 3, 9), u"g"_s, 20, u"Essay"_s, std::nullopt); }, members},
      {"a lesson's exam: its seeded roster and the members",
       [&] { cubit().createExam(at(2024, 3, 10), u"g"_s, 20, u"Quiz"_s, u"L1"_s); }, members},
      {"saved scores: the students of the rows",
       [&] { cubit().saveStudentScores(u"e1"_s, {scoreRow(u"e1"_s, u"s2"_s, 15), scoreRow(u"e1"_s, u"s4"_s, 9)}); },
       {u"s2"_s, u"s4"_s}},
      {"one student's score", [&] { (void)cubit().updateStudentExamScore(scoreRow(u"e1"_s, u"s3"_s, 12), u"s3"_s); },
       {u"s3"_s}},
      {"a deleted exam: whoever had a score, and the members",
       [&] { cubit().deleteExam(u"e1"_s, u"g"_s); }, members + QStringList{u"s6"_s}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.write();
    EXPECT_EQ(queued(), step.students);
  }

  // A write that fails is not announced.
  failScoreWrites();
  cubit().saveStudentScores(kCubitExamL1, {scoreRow(kCubitExamL1, u"s1"_s, 18)});
  ASSERT_TRUE(std::holds_alternative<ExamsError>(cubit().state()));
  cubit().createExam(at(2024, 3, 17), u"g"_s, 20, u"Retry"_s, u"L1"_s);
  ASSERT_TRUE(std::holds_alternative<ExamsError>(cubit().state()));
  EXPECT_EQ(portal.students, QStringList{});
}

TEST_F(ExamsCubitTest, AFailedSingleScoreWriteShowsTheErrorAndFailsTheCaller) {
  c().execute("INSERT INTO exams (id, group_id, name, max_score) VALUES ('e1', 'g', 'Quiz', 20)");
  failScoreWrites();
  const Result<Unit> result = cubit().updateStudentExamScore(scoreRow(u"e1"_s, u"s1"_s, 12), u"s1"_s);

  ASSERT_FALSE(result.has_value());
  EXPECT_TRUE(result.error().message().contains(u"disk is full"_s));
  ASSERT_TRUE(std::holds_alternative<ExamsError>(cubit().state()));
  // The state puts its own prefix before the very text the caller receives, so both report the
  // same cause.
  EXPECT_EQ(std::get<ExamsError>(cubit().state()).message, u"فشل في حفظ الدرجات: "_s + result.error().message());
  EXPECT_EQ(count("exam_scores"), u"0"_s);
  // The score and its queue entry are stored together or not at all.
  EXPECT_EQ(count("sync_queue"), u"0"_s);
}

}  // namespace
}  // namespace quorvi
