// The attendance editor's state holder over the real repository on an
// account file: its lifecycle as recorded state sequences (follow-up
// failures included), change detection, scanning, filters and the exam.
#include "features/groups/presentation/bloc/group_attendance_editor_cubit.h"

#include "features/daily_followup/domain/daily_follow_up_draft_loader.h"
#include "features/groups/domain/attendance/group_attendance_use_cases.h"

#include "group_attendance_test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using Lifecycle = AttendanceEditorLifecycle;
using Status = GroupAttendanceStatus;

/// Follow-ups of one lesson kept in memory, with failures on demand.
class MemoryFollowUps final : public DailyFollowUpDraftLoader {
public:
  // The load is counted before the check, so failLoadsFrom = 1 fails the load that opens the
  // lesson, while 2 lets that one pass and fails the reload after a save. The failure comes back
  // as a value, whereas save() below throws.
  Result<DailyFollowUpDraftBundle> load(const QString&) override {
    ++loads;
    if (failLoadsFrom && loads >= *failLoadsFrom) return failed<DailyFollowUpDraftBundle>(ServerFailure(u"follow-ups unreadable"_s));
    DailyFollowUpDraftBundle bundle;
    bundle.fields = {FollowUpFieldConfig{.id = u"f1"_s, .key = u"custom_tajweed1"_s, .name = u"Tajweed"_s}};
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) bundle.drafts.insert(it.key(), it.value());
    return bundle;
  }
  Result<Unit> save(const QString&, const QMap<QString, DailyFollowUpDraft>& drafts) override {
    // Thrown rather than returned, so the cubit has to turn an exception into a failure in its
    // state.
    if (failSave) throw std::runtime_error("follow-up table is locked");
    for (auto it = drafts.cbegin(); it != drafts.cend(); ++it) {
      // A draft without edits is skipped, so what was stored for that student before stays as it
      // is.
      if (!it.value().isChanged()) continue;
      // Stored: what was edited becomes what a new load gives.
      DailyFollowUpDraft settled = it.value();
      // Each loaded value is the baseline for its edited one. Copying them across leaves the
      // stored draft with no pending difference, and the next load returns it as settled.
      settled.loadedMemorization = settled.memorization;
      settled.loadedHomework = settled.homework;
      settled.loadedInteraction = settled.interaction;
      settled.loadedNote = settled.note;
      settled.loadedCustomValues = settled.customValues;
      stored.insert(it.key(), settled);
    }
    return Unit{};
  }
  // Reports success and changes nothing in stored.
  Result<Unit> saveHomeworkStatus(const QString&, HomeworkStatus, const QString&) override { return Unit{}; }
  // s1 starts with a settled follow-up: its memorization equals the loaded one, so it is not an
  // edit.
  QMap<QString, DailyFollowUpDraft> stored{
      {u"s1"_s, DailyFollowUpDraft{.memorization = MemorizationLevel::good, .loadedMemorization = MemorizationLevel::good}}};
  int loads = 0;
  // Number of the first load that fails, counted from 1; later loads fail as well. Without a value
  // each load succeeds.
  std::optional<int> failLoadsFrom;
  bool failSave = false;
};

// Gives the words used in the expected sequences. The switch has no default, so a compiler can
// warn when a new lifecycle lacks a name; "?" is left for a value outside the enum.
const char* lifecycleName(Lifecycle lifecycle) {
  switch (lifecycle) {
    case Lifecycle::loading: return "loading";
    case Lifecycle::newDraft: return "newDraft";
    case Lifecycle::editing: return "editing";
    case Lifecycle::saving: return "saving";
    case Lifecycle::updating: return "updating";
    case Lifecycle::saved: return "saved";
    case Lifecycle::error: return "error";
  }
  return "?";
}

// The members are public because the lifecycle scripts are free lambdas, not test bodies, and
// reach into the fixture through a reference.
class GroupAttendanceEditorCubitTest : public testing::AttendanceAccountFixture {
public:
  void SetUp() override {
    AttendanceAccountFixture::SetUp();
    // Gives each student a code and a phone number that follow from the id: s3 gets "C-s3" and
    // "01003". The scan test looks students up by both.
    c().execute("UPDATE students SET code = 'C-' || id, phone = '0100' || substr(id, 2)");
    loadUseCase = std::make_shared<LoadGroupAttendance>(*repository);
    saveUseCase = std::make_shared<SaveGroupAttendance>(*repository);
    cubit = std::make_unique<GroupAttendanceEditorCubit>(loadUseCase, saveUseCase, followUps);
    // Writes one line per emitted state: the lifecycle, then the failure message if there is one,
    // then ":update" if the failed-while-updating flag is set. A failed update thus reads
    // "error:message:update", and a missing or extra emission changes the list.
    subscription = cubit->listen([this](const GroupAttendanceEditorState& state) {
      QString line = QString::fromLatin1(lifecycleName(state.lifecycle));
      if (state.failure) line += u':' + state.failure->message();
      if (state.failedWhileUpdating) line += u":update"_s;
      recorded << line;
    });
  }
  // Gives each of the three students a stored row. With the roster complete, the lesson opens as
  // saved; with a row for s2 alone, as in the scan test, it opens as a new draft.
  void storeEveryRow() {
    for (const char* s : {"s1", "s2", "s3"}) addAttendance(u"L1"_s, QString::fromLatin1(s), false, u"late"_s);
  }
  /// The recorded lifecycles since the last call.
  QStringList take() { return std::exchange(recorded, {}); }
  const GroupAttendanceEditorState& state() const { return cubit->state(); }

  std::shared_ptr<MemoryFollowUps> followUps = std::make_shared<MemoryFollowUps>();
  std::shared_ptr<LoadGroupAttendance> loadUseCase;
  std::shared_ptr<SaveGroupAttendance> saveUseCase;
  std::unique_ptr<GroupAttendanceEditorCubit> cubit;
  // Declared after the cubit, so it is destroyed before it and the listener is gone by the time
  // the cubit is torn down.
  Subscription subscription;
  QStringList recorded;
};

// The script is a function taking the fixture because the cases are built before any fixture
// exists. expected holds the whole sequence from the first load on.
struct LifecycleCase {
  const char* name;
  std::function<void(GroupAttendanceEditorCubitTest&, GroupAttendanceEditorCubit&)> script;
  QStringList expected;
};

std::vector<LifecycleCase> lifecycleCases() {
  using F = GroupAttendanceEditorCubitTest;
  using C = GroupAttendanceEditorCubit;
  // The failure of saving an exam that was switched on but not yet given a title and a maximum.
  const QString examConfig = u"Invalid session exam configuration."_s;
  return {
      {"a lesson without stored attendance opens as a new draft and saves",
       [](F&, C& cubit) {
         // The second "newDraft" comes from setAll(): an edit emits a state but keeps the
         // lifecycle.
         cubit.load(u"g"_s, u"L1"_s);
         cubit.setAll(Status::present);
         cubit.save();
       },
       {u"loading"_s, u"newDraft"_s, u"newDraft"_s, u"saving"_s, u"saved"_s}},
      {"a stored lesson opens saved, edits wait for startEditing, then an update",
       [](F& f, C& cubit) {
         f.storeEveryRow();
         cubit.load(u"g"_s, u"L1"_s);
         // These two calls leave no trace in the expected list, because a saved lesson takes no
         // edits and has nothing to save until startEditing(). The two "editing" entries come from
         // startEditing() and the second setAll().
         cubit.setAll(Status::absent);
         cubit.save();
         cubit.startEditing();
         cubit.setAll(Status::absent);
         cubit.save();
       },
       {u"loading"_s, u"saved"_s, u"editing"_s, u"editing"_s, u"updating:update"_s, u"saved"_s}},
      {"a failed load without a session id ends in error and a save then does nothing",
       [](F&, C& cubit) {
         // With no session id to go by, the load ends in error and no draft exists, so the save
         // and the cancel add nothing to the sequence.
         cubit.load(u"no-group"_s, std::nullopt);
         cubit.save();
         cubit.cancelEditing();
       },
       {u"loading"_s, u"error:Attendance session not found."_s}},
      {"a failed follow-up load ends the load in error",
       [](F& f, C& cubit) {
         f.followUps->failLoadsFrom = 1;
         cubit.load(u"g"_s, u"L1"_s);
       },
       {u"loading"_s, u"error:follow-ups unreadable"_s}},
      {"a failed first save: cancel does nothing, the next save is a first save again",
       [](F&, C& cubit) {
         cubit.load(u"g"_s, u"L1"_s);
         // The exam is switched on but left unfilled, so the save is refused. Nothing is stored
         // yet, so cancelling has no state to go back to. Filling in the exam emits "error"
         // without a message: the failure is cleared while the lifecycle stays. The retry then
         // reads "saving", not "updating".
         cubit.enableSessionExam();
         cubit.save();
         cubit.cancelEditing();
         cubit.updateSessionExam(10, u"Quiz"_s);
         cubit.save();
       },
       {u"loading"_s, u"newDraft"_s, u"newDraft"_s, u"saving"_s, u"error:"_s + examConfig, u"error"_s, u"saving"_s,
        u"saved"_s}},
      {"a failed update: cancel restores what is stored",
       [](F& f, C& cubit) {
         // The rows make this an update, so the failed save carries ":update" and cancelling can
         // return to "saved". The three "editing" entries are startEditing(), setAll() and
         // enableSessionExam().
         f.storeEveryRow();
         cubit.load(u"g"_s, u"L1"_s);
         cubit.startEditing();
         cubit.setAll(Status::excused);
         cubit.enableSessionExam();
         cubit.save();
         cubit.cancelEditing();
       },
       {u"loading"_s, u"saved"_s, u"editing"_s, u"editing"_s, u"editing"_s, u"updating:update"_s,
        u"error:"_s + examConfig + u":update"_s, u"saved"_s}},
      {"a failed follow-up save after a stored save ends saved with the failure",
       [](F& f, C& cubit) {
         // The attendance is already stored when the follow-ups fail, so the lifecycle ends in
         // "saved" and the failure travels along in the same state.
         f.followUps->failSave = true;
         cubit.load(u"g"_s, u"L1"_s);
         cubit.save();
       },
       {u"loading"_s, u"newDraft"_s, u"saving"_s, u"saved:follow-up table is locked"_s}},
      {"a failed follow-up reload after a stored save ends saved with the failure",
       [](F& f, C& cubit) {
         // Load 1 opens the lesson and load 2 is the reload after the save, so both saves succeed
         // and just the refresh fails.
         f.followUps->failLoadsFrom = 2;
         cubit.load(u"g"_s, u"L1"_s);
         cubit.save();
       },
       {u"loading"_s, u"newDraft"_s, u"saving"_s, u"saved:follow-ups unreadable"_s}},
  };
}

// Adds the parameter to the fixture in a class of its own, because GoogleTest wants the tests of
// one suite to share one fixture class.
class LifecycleCases : public GroupAttendanceEditorCubitTest, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(LifecycleCases, RecordsTheLifecycleOfItsCase) {
  SCOPED_TRACE(GetParam().name);
  GetParam().script(*this, *cubit);
  EXPECT_EQ(take(), GetParam().expected);
}

// Test names may hold only letters, digits and underscores, so the cases are numbered, and the
// readable sentence is shown through SCOPED_TRACE instead.
INSTANTIATE_TEST_SUITE_P(GroupAttendanceEditorCubitTest, LifecycleCases, ::testing::ValuesIn(lifecycleCases()),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(GroupAttendanceEditorCubitTest, CancellingAFailedUpdateRestoresEntriesExamAndFollowUps) {
  storeEveryRow();
  cubit->load(u"g"_s, u"L1"_s);
  // A copy, not a reference: state() follows the cubit, and the comparison below needs the state
  // from before the edits.
  const GroupAttendanceEditorState stored = state();
  cubit->startEditing();
  cubit->setAll(Status::excused);
  // The unfilled exam is what makes the save fail, which leaves changed entries and an exam for
  // the cancel to undo.
  cubit->enableSessionExam();
  cubit->save();
  ASSERT_EQ(state().lifecycle, Lifecycle::error);
  cubit->cancelEditing();
  EXPECT_EQ(state().draft, stored.persisted);
  EXPECT_EQ(state().sessionExam, std::nullopt);
  EXPECT_EQ(state().followUpDrafts, stored.followUpDrafts);
  EXPECT_FALSE(state().isDirty());
}

TEST_F(GroupAttendanceEditorCubitTest, SettingEveryoneAbsentAndEachBackLeavesTheDraftClean) {
  // Three different statuses, none of them absent, so setAll(absent) changes each row and each has
  // to be put back to its own value.
  c().execute("INSERT INTO group_session_attendance (id, session_id, student_id, status) VALUES "
              "('a1', 'L1', 's1', 'attended'), ('a2', 'L1', 's2', 'late'), ('a3', 'L1', 's3', 'excused')");
  cubit->load(u"g"_s, u"L1"_s);
  cubit->startEditing();
  EXPECT_FALSE(state().isDirty());
  const GroupAttendanceEntries stored = state().persisted;
  cubit->setAll(Status::absent);
  EXPECT_TRUE(state().isDirty());
  for (const auto& [studentId, entry] : stored) {
    // Checked before each restore, so the draft still has to be dirty with one student left.
    // Dirtiness thus follows from comparing the draft with what is stored, not from a flag set by
    // the first edit.
    EXPECT_TRUE(state().isDirty());
    cubit->updateEntry(findAttendanceEntry(state().draft, studentId)->copyWith({.status = entry.status}));
  }
  EXPECT_FALSE(state().isDirty());
  // The exam counts as a change by itself, even with unchanged entries, and removing it again
  // makes the draft clean.
  cubit->enableSessionExam();
  EXPECT_TRUE(state().isDirty());
  cubit->disableSessionExam();
  EXPECT_FALSE(state().isDirty());
}

TEST_F(GroupAttendanceEditorCubitTest, ScanningGivesTheFourOutcomes) {
  // With one row out of three the lesson still opens as an editable new draft, and s2 starts as
  // late, so the scan has a status to replace.
  c().execute("INSERT INTO group_session_attendance (id, session_id, student_id, status) VALUES ('a2', 'L1', 's2', 'late')");
  cubit->load(u"g"_s, u"L1"_s);
  ASSERT_EQ(state().lifecycle, Lifecycle::newDraft);
  // The scanned text is trimmed before it is compared with the codes. A late student counts as not
  // yet attended and becomes present; a second scan reports that nothing was left to do.
  const GroupAttendanceScanResult marked = cubit->scanStudent(u"  C-s2 "_s);
  EXPECT_EQ(marked.outcome, GroupAttendanceScanOutcome::markedAttended);
  EXPECT_EQ(marked.student->id, u"s2"_s);
  EXPECT_EQ(findAttendanceEntry(state().draft, u"s2"_s)->status, Status::present);
  EXPECT_EQ(cubit->scanStudent(u"C-s2"_s).outcome, GroupAttendanceScanOutcome::alreadyAttended);
  // Matches s3 by phone number rather than by code.
  EXPECT_EQ(cubit->scanStudent(u"01003"_s).outcome, GroupAttendanceScanOutcome::markedAttended);
  // A blank scan finds nobody, and codes are compared with their letter case: "c-s1" is not
  // "C-s1".
  EXPECT_EQ(cubit->scanStudent(u"   "_s), GroupAttendanceScanResult::notInRoster());
  EXPECT_EQ(cubit->scanStudent(u"c-s1"_s), GroupAttendanceScanResult::notInRoster());
  cubit->save();
  ASSERT_EQ(state().lifecycle, Lifecycle::saved);
  // The same code would have matched before the save, so the refusal comes from the lifecycle, not
  // from the roster.
  EXPECT_EQ(cubit->scanStudent(u"C-s1"_s), GroupAttendanceScanResult::notEditable());
}

TEST_F(GroupAttendanceEditorCubitTest, SearchInAnyLetterCaseWithAStatusFilter) {
  c().execute("UPDATE students SET name = 'Badria' WHERE id = 's3'");
  cubit->load(u"g"_s, u"L1"_s);
  // s1 becomes present, which leaves s2 and s3 for the absent filter.
  cubit->updateEntry(findAttendanceEntry(state().draft, u"s1"_s)->copyWith({.status = Status::present}));
  cubit->search(u"  BAD "_s);
  cubit->filterByStatus(Status::absent);
  QStringList visible;
  for (const Student& s : state().visibleStudents()) visible << s.id;
  EXPECT_EQ(visible, (QStringList{u"s2"_s, u"s3"_s}));
  cubit->filterByStatus(Status::present);
  // s1 is present but does not match the search, so an empty list shows that search and status
  // filter have to hold together.
  EXPECT_TRUE(state().visibleStudents().empty());
  cubit->filterByStatus(std::nullopt);
  cubit->search(QString());
  EXPECT_EQ(state().visibleStudents().size(), 3u);
  // The numbers are the roster size, then present, late, absent and excused: 3 students, 1 present
  // and 2 absent.
  EXPECT_EQ(state().summary(), (GroupAttendanceSummary{3, 1, 0, 2, 0}));
}

TEST_F(GroupAttendanceEditorCubitTest, DisablingTheExamClearsEveryScoreAndTheSaveRemovesTheStoredExam) {
  cubit->load(u"g"_s, u"L1"_s);
  cubit->enableSessionExam();
  cubit->updateSessionExam(20, u"Quiz"_s);
  // Two of the three students get a score, 11 of 20, so the exam is stored with scores that the
  // later save has to remove.
  for (const char* s : {"s1", "s2"})
    cubit->updateEntry(findAttendanceEntry(state().draft, QString::fromLatin1(s))->copyWith({.examScore = 11.0}));
  cubit->save();
  ASSERT_EQ(state().lifecycle, Lifecycle::saved);
  cubit->startEditing();
  cubit->disableSessionExam();
  for (const auto& item : state().draft) {
    EXPECT_EQ(item.second.examScore, std::nullopt);
    EXPECT_FALSE(item.second.examNotTaken);
  }
  cubit->save();
  // The exam row is kept and marked as deleted, and no score is left that is not marked as well.
  EXPECT_EQ(c().scalar("SELECT is_deleted FROM exams")->toInt64(), 1);
  EXPECT_EQ(c().scalar("SELECT count(*) FROM exam_scores WHERE is_deleted = 0")->toInt64(), 0);
}

TEST_F(GroupAttendanceEditorCubitTest, ASavedLessonReloadsItsFollowUpsAndNothingIsEmittedAfterClose) {
  cubit->load(u"g"_s, u"L1"_s);
  QMap<QString, DailyFollowUpDraft> drafts = state().followUpDrafts;
  ASSERT_TRUE(drafts.contains(u"s1"_s));
  EXPECT_EQ(state().followUpFields.size(), 1u);
  cubit->save();
  // One load opened the lesson and the second followed the save.
  EXPECT_EQ(followUps->loads, 2);
  // Drops what was recorded so far, so the last check sees just what arrives after close().
  take();
  cubit->close();
  cubit->approveExit();
  EXPECT_TRUE(take().isEmpty());
}

// The rows change while the lesson is open (a sync pull, another page):
// the save lays only the teacher's changes over them, field by field.
TEST_F(GroupAttendanceEditorCubitTest, ASaveKeepsWhatChangedInTheStoreSinceTheDraftWasRead) {
  storeEveryRow();
  cubit->load(u"g"_s, u"L1"_s);
  cubit->startEditing();
  ASSERT_EQ(state().lifecycle, Lifecycle::editing);
  // The teacher's one change. The SQL below writes behind the cubit's back, so the draft still
  // holds the old values for those columns when it is saved.
  cubit->updateEntry(findAttendanceEntry(state().draft, u"s1"_s)->copyWith({.performance = StudentPerformance::excellent}));
  // Stored meanwhile: a rating of s2, a note and homework of s1, a score of s3.
  c().execute("UPDATE group_session_attendance SET performance_score = 1 WHERE student_id = 's2'");
  c().execute("UPDATE group_session_attendance SET notes = 'Read well', is_homework_done = 1 WHERE student_id = 's1'");
  c().execute("UPDATE group_session_attendance SET recitation_score = 4, recitation_max_score = 10 WHERE student_id = 's3'");
  cubit->save();
  ASSERT_EQ(state().lifecycle, Lifecycle::saved);
  // Reads one column of one student's stored row as text. The column name is put into the
  // statement because a placeholder can stand for a value, not for a name.
  const auto row = [&](const char* student, const char* column) {
    return c().scalar(QStringLiteral("SELECT %1 FROM group_session_attendance WHERE session_id = 'L1' AND student_id = ?")
                          .arg(QString::fromLatin1(column)),
                      {QString::fromLatin1(student)})
        ->toText();
  };
  // The row of s1 is the merge case: the rating comes from the editor, the note and the homework
  // from the store. s2 and s3 had no edits, so their stored values must survive whole.
  EXPECT_EQ(row("s1", "performance_score"), QString::number(studentPerformanceScore(StudentPerformance::excellent)));
  EXPECT_EQ(row("s1", "notes"), u"Read well"_s);
  EXPECT_EQ(row("s1", "is_homework_done"), u"1"_s);
  EXPECT_EQ(row("s2", "performance_score"), u"1"_s);
  EXPECT_EQ(row("s3", "recitation_score"), u"4"_s);
  EXPECT_EQ(row("s3", "recitation_max_score"), u"10"_s);
  // The editor shows what was stored.
  EXPECT_EQ(findAttendanceEntry(state().draft, u"s2"_s)->performance, StudentPerformance::needsImprovement);
  EXPECT_EQ(findAttendanceEntry(state().persisted, u"s1"_s)->note, std::optional(u"Read well"_s));
  EXPECT_FALSE(state().isDirty());
}

TEST_F(GroupAttendanceEditorCubitTest, AChangeItCannotTakeIsReportedAsNotTaken) {
  storeEveryRow();
  cubit->load(u"g"_s, u"L1"_s);
  const GroupAttendanceEntry s1 = *findAttendanceEntry(state().draft, u"s1"_s);
  // A fully stored lesson opens as saved, and there the cubit refuses edits. The same change is
  // accepted at the end, once editing has started.
  EXPECT_FALSE(cubit->updateEntry(s1.copyWith({.performance = StudentPerformance::good})));
  cubit->startEditing();
  GroupAttendanceEntry stranger = s1;
  // An id outside the roster is refused even while editing, so an update cannot add a student.
  stranger.studentId = u"nobody"_s;
  EXPECT_FALSE(cubit->updateEntry(stranger));
  EXPECT_TRUE(cubit->updateEntry(s1.copyWith({.performance = StudentPerformance::good})));
}

}  // namespace
}  // namespace quorvi
