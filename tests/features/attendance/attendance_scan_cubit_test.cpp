// The quick-attendance state holder over a scripted repository: the guard,
// the busy flag, the recent scans, the marks and the homework saves.
#include "features/attendance/presentation/bloc/attendance_scan_cubit.h"

#include "features/attendance/domain/attendance_use_cases.h"
#include "features/attendance/domain/session_homework_writer.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace quorvi::testing {
namespace {

using namespace Qt::StringLiterals;

Student scanStudent(const QString& id) {
  Student s;
  s.id = id;
  s.name = u"Student "_s + id;
  return s;
}

/// Answers lookups from a table of codes and gives every student one
/// lesson that started 30 minutes before now.
class ScriptedAttendanceRepository final : public AttendanceRepository {
public:
  // Only a reference to the clock is kept, so the clock must outlive the repository and later
  // changes to its time are seen here.
  explicit ScriptedAttendanceRepository(const FixedClock& clock) : clock_(clock) {}

  Result<std::vector<AttendanceRecord>> getTodayAttendanceLog() override { return std::vector<AttendanceRecord>{}; }
  Result<std::vector<AttendanceRecord>> getAllAttendanceLog() override { return std::vector<AttendanceRecord>{}; }
  // The student is ignored: everyone gets the same lesson L1. The hook runs before the answer is
  // built, which lets a test call back into the cubit while a resolution is under way.
  Result<std::vector<AttendanceScanSession>> getStudentScanSessions(const Student&) override {
    if (onResolve) onResolve();
    AttendanceScanSession lesson;
    lesson.session.id = u"L1"_s;
    lesson.session.groupId = u"g"_s;
    // With the clock at 12:00, the default offset of -1800 seconds starts the lesson at 11:30, and
    // its 60 minutes run to 12:30, so it is active. An offset of +1800 starts it at 12:30, still
    // to come.
    lesson.session.scheduledAt = clock_.now().addSecs(lessonStartOffsetSecs);
    lesson.session.durationMinutes = 60;
    lesson.homeworkStatus = HomeworkStatus::partial;
    return std::vector<AttendanceScanSession>{lesson};
  }
  Result<std::vector<Student>> searchStudentByPhone(const QString&) override { return std::vector<Student>{}; }
  Result<std::vector<Student>> searchStudentByName(const QString&) override { return std::vector<Student>{}; }
  Result<std::optional<Student>> getStudentByBarcode(const QString& text) override {
    // Counted before the text is looked at, so failed and empty lookups count too. A scan dropped
    // earlier by the cubit leaves the number unchanged.
    ++lookups;
    if (text == u"broken"_s) return failed<std::optional<Student>>(DatabaseFailure(u"Failed to read barcode: disk"_s));
    // Any text beginning with S is both the code and the id of a student made up on the spot.
    if (text.startsWith(u"S"_s)) return std::optional<Student>(scanStudent(text));
    return std::optional<Student>();
  }
  Result<Unit> recordAttendance(const Student& student, const std::optional<QString>& sessionId,
                                const std::optional<QString>& groupId, const QString& status) override {
    // The hook runs before the failure check, while the cubit is still waiting for the write.
    if (onRecord) onRecord();
    if (failRecord) return failed<Unit>(ValidationFailure(u"Student is not eligible for this session."_s));
    // One entry per mark, as student:session:group:status, with "-" when no group was given. A
    // failed mark leaves no entry.
    marks << student.id + u':' + sessionId.value_or(QString()) + u':' + groupId.value_or(u"-"_s) + u':' + status;
    return Unit{};
  }

  int lookups = 0;
  qint64 lessonStartOffsetSecs = -30 * 60;
  QStringList marks;
  bool failRecord = false;
  std::function<void()> onResolve;
  std::function<void()> onRecord;

private:
  const FixedClock& clock_;
};

class RecordingHomeworkWriter final : public SessionHomeworkWriter {
public:
  // Failure is thrown here, not returned as a Result, so the caller has to catch it. A status is
  // added to the list only after the hook has run and no failure was asked for.
  void saveHomeworkStatus(const QString& sessionId, HomeworkStatus status, const QString& studentId) override {
    if (during) during();
    if (fail) throw std::runtime_error("locked");
    saved << sessionId + u':' + studentId + u':' + homeworkStatusName(status);
  }
  QStringList saved;
  bool fail = false;
  std::function<void()> during;
};

class AttendanceScanCubitTest : public ::testing::Test {
protected:
  AttendanceScanCubitTest() {
    // Designated initialisers must follow the declaration order of the fields, so a reordering in
    // Dependencies has to be repeated here.
    cubit = std::make_unique<AttendanceScanCubit>(AttendanceScanCubit::Dependencies{
        .scanBarcode = std::make_shared<ScanBarcodeUseCase>(repository),
        .resolveScan = std::make_shared<ResolveAttendanceScanUseCase>(repository, clock.fn()),
        .recordAttendance = std::make_shared<RecordAttendanceUseCase>(repository),
        .recordHomework = std::make_shared<RecordSessionHomeworkUseCase>(homework),
        .financeIndicator =
            [this](const QString& studentId) -> Result<std::optional<StudentFinanceIndicator>> {
          // The count goes up before the failure check. Each successful load gives a different
          // sum, 100 for the first and 200 for the second, so a test can tell a fresh indicator
          // from an old one.
          ++indicatorLoads;
          if (failIndicator) return failed<std::optional<StudentFinanceIndicator>>(DatabaseFailure(u"x"_s));
          StudentFinanceIndicator figures;
          figures.studentId = studentId;
          figures.remaining = 100 * indicatorLoads;
          return std::optional<StudentFinanceIndicator>(figures);
        },
        .recordMeaningfulAction = [this] { ++meaningful; },
        .now = clock.fn()});
    // Listening begins after construction, and the list then holds only what later calls emit: the
    // first entry after a scan is the searching state.
    subscription = cubit->listen([this](const AttendanceScanState& s) { states.push_back(s); });
  }

  // On the wrong state this records a failure and returns an empty S, so the test goes on without
  // a null access. Otherwise the reference points into the cubit's current state; read it before
  // the next emission replaces that state.
  template <class S>
  const S& stateAs() {
    const S* s = std::get_if<S>(&cubit->state());
    EXPECT_NE(s, nullptr) << "state index " << cubit->state().index();
    // Static, so that the returned reference stays valid after the call.
    static const S empty{};
    return s ? *s : empty;
  }
  // Needs a resolved state with a primary lesson, since the optional is opened without a check.
  void markCurrent() { cubit->markPresent(*stateAs<AttendanceScanResolved>().resolution.primary); }

  // Members are destroyed in reverse order. The clock, the repository and the homework writer come
  // before the cubit that uses them, and the subscription after the states it fills.
  FixedClock clock{QDateTime(QDate(2024, 3, 10), QTime(12, 0), Qt::UTC)};
  ScriptedAttendanceRepository repository{clock};
  RecordingHomeworkWriter homework;
  int indicatorLoads = 0;
  bool failIndicator = false;
  int meaningful = 0;
  std::unique_ptr<AttendanceScanCubit> cubit;
  std::vector<AttendanceScanState> states;
  Subscription subscription;
};

TEST_F(AttendanceScanCubitTest, AScanResolvesTheStudentWithIndicatorAndHomework) {
  // Spaces and the line end around the code are cut off before the lookup, which is why the
  // student found is exactly "S1".
  EXPECT_TRUE(cubit->scanStudentBarcode(u"  S1 \n"_s));
  // One scan emits exactly two states. Indicator and homework arrive together with the resolved
  // state, not in emissions of their own.
  ASSERT_EQ(states.size(), 2u);
  EXPECT_TRUE(std::holds_alternative<AttendanceScanSearching>(states[0]));
  const auto& resolved = stateAs<AttendanceScanResolved>();
  EXPECT_EQ(resolved.resolution.type, AttendanceScanResolutionType::activeSession);
  EXPECT_EQ(resolved.resolution.student.id, u"S1"_s);
  EXPECT_EQ(resolved.financeIndicator->remaining, 100);
  EXPECT_EQ(resolved.homeworkStatus, HomeworkStatus::partial);
  EXPECT_FALSE(cubit->isBusy());
}

TEST_F(AttendanceScanCubitTest, TheGuardDropsTheSameCodeUntilFourSecondsHavePassed) {
  EXPECT_TRUE(cubit->scanStudentBarcode(u"S1"_s));
  clock.set(clock.now().addMSecs(3999));
  const std::size_t before = states.size();
  EXPECT_FALSE(cubit->scanStudentBarcode(u"S1"_s));
  // A dropped scan is silent: no searching state and no lookup.
  EXPECT_EQ(states.size(), before);
  EXPECT_EQ(repository.lookups, 1);
  // Exactly 4000 ms after the accepted scan. The refused attempt at 3999 ms did not restart the
  // wait, or this scan would be dropped as well.
  clock.set(clock.now().addMSecs(1));
  EXPECT_TRUE(cubit->scanStudentBarcode(u"S1"_s));
  EXPECT_EQ(repository.lookups, 2);
  // Nothing is left of this text after trimming, so it is refused as empty.
  EXPECT_FALSE(cubit->scanStudentBarcode(u"   "_s));
}

TEST_F(AttendanceScanCubitTest, FailedAndNotFoundScansAreForgottenByTheGuard) {
  EXPECT_TRUE(cubit->scanStudentBarcode(u"nobody "_s));
  EXPECT_EQ(stateAs<AttendanceScanStudentNotFound>().code, u"nobody"_s);
  // The clock has not moved since the scan above, so this passes only because a code that found
  // nobody is forgotten. The same holds for the failed "broken" scans, and all four reach the
  // repository.
  EXPECT_TRUE(cubit->scanStudentBarcode(u"nobody"_s));
  EXPECT_TRUE(cubit->scanStudentBarcode(u"broken"_s));
  EXPECT_EQ(stateAs<AttendanceScanError>().message, u"Failed to read barcode: disk"_s);
  EXPECT_TRUE(cubit->scanStudentBarcode(u"broken"_s));
  EXPECT_EQ(repository.lookups, 4);
}

TEST_F(AttendanceScanCubitTest, WhileBusyScansPicksAndMarksAreDroppedAndNotRemembered) {
  // Starts as true so that the test fails both when the inner scan is accepted and when the hook
  // never runs.
  bool inner = true;
  repository.onResolve = [&] {
    // A second card, a pick and a mark arriving during the resolution.
    inner = cubit->scanStudentBarcode(u"S2"_s);
    cubit->selectStudent(scanStudent(u"S3"_s));
  };
  EXPECT_TRUE(cubit->scanStudentBarcode(u"S1"_s));
  EXPECT_FALSE(inner);
  // The second card was dropped before its lookup, not after it.
  EXPECT_EQ(repository.lookups, 1);
  // Cleared before the next scan, which would otherwise run the hook again from inside its own
  // resolution.
  repository.onResolve = nullptr;
  EXPECT_EQ(stateAs<AttendanceScanResolved>().resolution.student.id, u"S1"_s);
  // S2 was not remembered: it is taken at once now.
  EXPECT_TRUE(cubit->scanStudentBarcode(u"S2"_s));
  EXPECT_EQ(stateAs<AttendanceScanResolved>().resolution.student.id, u"S2"_s);

  repository.onRecord = [&] {
    EXPECT_TRUE(std::holds_alternative<AttendanceScanRecording>(cubit->state()));
    EXPECT_FALSE(cubit->scanStudentBarcode(u"S4"_s));
  };
  markCurrent();
  // The mark is made with the session alone: the group field is "-". The scan tried during the
  // write left no second entry.
  EXPECT_EQ(repository.marks, QStringList{u"S2:L1:-:attended"_s});
  EXPECT_TRUE(std::holds_alternative<AttendanceScanSuccess>(cubit->state()));
}

TEST_F(AttendanceScanCubitTest, AMarkSucceedsWithANewIndicatorAndKeepsFiveRecentScansThroughReset) {
  for (int i = 1; i <= 6; ++i) {
    // A minute between rounds gives each mark its own time, so recordedAt cannot match by way of
    // an earlier round.
    clock.set(clock.now().addSecs(60));
    ASSERT_TRUE(cubit->scanStudentBarcode(u"S"_s + QString::number(i)));
    markCurrent();
    const auto& success = stateAs<AttendanceScanSuccess>();
    EXPECT_EQ(success.recordedAt, clock.now());
    EXPECT_EQ(success.homeworkStatus, HomeworkStatus::partial);
    // Compared with the number of loads at this moment, so the success must show the latest one
    // and not a sum left over from an earlier load.
    EXPECT_EQ(success.financeIndicator->remaining, 100 * indicatorLoads);
    cubit->reset();
  }
  EXPECT_EQ(meaningful, 6);
  const auto& ready = stateAs<AttendanceScanReady>();
  ASSERT_EQ(ready.recentScans.size(), 5u);
  // Six marks were made and five are kept, newest first: S6 down to S2, with S1 pushed out. The
  // list outlives each reset.
  EXPECT_EQ(ready.recentScans.front().student.id, u"S6"_s);
  EXPECT_EQ(ready.recentScans.back().student.id, u"S2"_s);
}

TEST_F(AttendanceScanCubitTest, AFailedMarkShowsItsMessageAndAFailedIndicatorShowsNone) {
  failIndicator = true;
  ASSERT_TRUE(cubit->scanStudentBarcode(u"S1"_s));
  // The indicator is an extra: when it cannot be read, the scan still resolves, just without
  // figures.
  EXPECT_FALSE(stateAs<AttendanceScanResolved>().financeIndicator.has_value());
  repository.failRecord = true;
  markCurrent();
  EXPECT_EQ(stateAs<AttendanceScanError>().message, u"Student is not eligible for this session."_s);
  // Only a successful mark enters the recent scans.
  EXPECT_TRUE(recentScansOf(cubit->state()).empty());
  // The busy flag must also come down on the failing path, or every later scan would be dropped.
  EXPECT_FALSE(cubit->isBusy());
}

TEST_F(AttendanceScanCubitTest, MarkPresentOnlyForTheTypesThatTakeAMark) {
  repository.lessonStartOffsetSecs = 30 * 60;  // the lesson lies ahead
  ASSERT_TRUE(cubit->scanStudentBarcode(u"S1"_s));
  ASSERT_EQ(stateAs<AttendanceScanResolved>().resolution.type, AttendanceScanResolutionType::upcomingToday);
  const std::size_t before = states.size();
  markCurrent();
  // A lesson that has not begun takes no mark. The call ends before it emits anything, the
  // recording state included.
  EXPECT_EQ(states.size(), before);
  EXPECT_TRUE(repository.marks.isEmpty());
}

// The screen's reaction to a USB scan: a resolved active lesson without a
// mark is recorded at once. Every state that follows is told to the same
// reaction, and only one mark is written.
TEST_F(AttendanceScanCubitTest, OneAutoRecordPerUsbScan) {
  bool armed = false;
  Subscription reaction = cubit->listen([&](const AttendanceScanState& s) {
    // The searching state must not use up the arming: it comes first in each scan, and the
    // resolved state after it would then find the flag already false.
    if (std::holds_alternative<AttendanceScanSearching>(s)) return;
    // Disarmed before the mark is made. markPresent emits to this same listener while it is still
    // running, and those nested calls have to find the flag false.
    const bool wasArmed = std::exchange(armed, false);
    const auto* resolved = std::get_if<AttendanceScanResolved>(&s);
    if (!wasArmed || !resolved) return;
    const auto& r = resolved->resolution;
    if (r.type == AttendanceScanResolutionType::activeSession && r.primary && !r.primary->attendanceStatus)
      cubit->markPresent(*r.primary);
  });
  armed = true;
  ASSERT_TRUE(cubit->scanStudentBarcode(u"S1"_s));
  // The mark was made inside the emission of the resolved state, so the success is already there
  // when the scan call returns.
  EXPECT_TRUE(std::holds_alternative<AttendanceScanSuccess>(cubit->state()));
  // A homework save re-emits the success; nothing is recorded again.
  EXPECT_TRUE(cubit->setHomeworkStatus(HomeworkStatus::done));
  EXPECT_EQ(repository.marks.size(), 1);
}

TEST_F(AttendanceScanCubitTest, SelectSessionAndHomeworkApplyToTheSameStudentAndLessonOnly) {
  ASSERT_TRUE(cubit->scanStudentBarcode(u"S1"_s));
  AttendanceScanSession other = *stateAs<AttendanceScanResolved>().resolution.primary;
  other.session.id = u"L2"_s;
  // The first lesson carries "partial". An empty status here shows that selecting a lesson
  // replaces the homework shown and does not keep the old one.
  other.homeworkStatus = std::nullopt;
  cubit->selectSession(other);
  EXPECT_EQ(stateAs<AttendanceScanResolved>().selectedSession->session.id, u"L2"_s);
  EXPECT_FALSE(stateAs<AttendanceScanResolved>().homeworkStatus.has_value());

  EXPECT_TRUE(cubit->setHomeworkStatus(HomeworkStatus::notDone));
  // The save goes to the selected lesson L2, not to the primary L1.
  EXPECT_EQ(homework.saved, QStringList{u"L2:S1:notDone"_s});
  EXPECT_EQ(stateAs<AttendanceScanResolved>().homeworkStatus, HomeworkStatus::notDone);

  // A scan of another student lands while the save runs: the answer is not
  // put onto that student's state.
  homework.during = [&] { ASSERT_TRUE(cubit->scanStudentBarcode(u"S2"_s)); };
  // True tells that the save itself worked, although its answer no longer belongs to the student
  // on screen. The "partial" checked below is the one S2's own scan brought.
  EXPECT_TRUE(cubit->setHomeworkStatus(HomeworkStatus::done));
  // Left in place, the hook would scan S2 again at the next save, and the guard would refuse it
  // because no time has passed.
  homework.during = nullptr;
  EXPECT_EQ(stateAs<AttendanceScanResolved>().resolution.student.id, u"S2"_s);
  EXPECT_EQ(stateAs<AttendanceScanResolved>().homeworkStatus, HomeworkStatus::partial);

  homework.fail = true;
  const std::size_t before = states.size();
  // The writer's exception ends in a plain false, and the state shown stays as it was.
  EXPECT_FALSE(cubit->setHomeworkStatus(HomeworkStatus::done));
  EXPECT_EQ(states.size(), before);
  cubit->reset();
  EXPECT_FALSE(cubit->setHomeworkStatus(HomeworkStatus::done));
}

TEST(BarcodeScanGuardTest, EntriesExpireAfterFourSeconds) {
  FixedClock clock{QDateTime(QDate(2024, 3, 10), QTime(12, 0), Qt::UTC)};
  BarcodeScanGuard guard(clock.fn());
  EXPECT_TRUE(guard.shouldAccept(u"A"_s));
  EXPECT_FALSE(guard.shouldAccept(u"A"_s));
  // Each code has its own entry, so a refused A does not hold back B.
  EXPECT_TRUE(guard.shouldAccept(u"B"_s));
  guard.forget(u"A"_s);
  // Forgetting A opens it again at once, with the clock unmoved; B keeps its entry.
  EXPECT_TRUE(guard.shouldAccept(u"A"_s));
  clock.set(clock.now().addMSecs(4000));
  // B was accepted exactly 4000 ms ago, and that is already enough.
  EXPECT_TRUE(guard.shouldAccept(u"B"_s));
}

}  // namespace
}  // namespace quorvi::testing
