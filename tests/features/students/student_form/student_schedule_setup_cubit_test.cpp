/*
 * Tests the state holder for a student's weekly times on its own, with a scripted repository
 * instead of a database. A listener collects the states it emits, so a test can compare the
 * complete sequence and not just the final state, while the repository's call list shows which
 * arguments arrived. Answers are set before the call and are there when it returns, so no event
 * loop or waiting is involved.
 */
#include "features/students/presentation/bloc/student_schedule_setup_cubit.h"

#include "features/students/domain/student_schedule_setup_failure.h"
#include "features/students/domain/student_schedule_setup_repository.h"

#include <gtest/gtest.h>

#include <deque>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

/// Answers each call from a queue and records what it was given.
class ScriptedScheduleSetupRepository final : public StudentScheduleSetupRepository {
public:
  Result<std::vector<PrivateScheduleDraft>> load(const QString& id) override {
    calls << u"load:"_s + id;
    return loadAnswer;
  }
  Result<Unit> save(bool override, bool isEditing, const std::vector<PrivateScheduleDraft>& schedules,
                    const Student& student) override {
    // The parts are student id, isEditing, override and number of times, with booleans written as
    // 0 or 1: "save:s1:0:1:1" is a new student saved with the override on and one weekly time.
    calls << u"save:%1:%2:%3:%4"_s.arg(student.id).arg(isEditing).arg(override).arg(schedules.size());
    // An empty queue means success, so only tests about failures need to script anything.
    if (saveAnswers.empty()) return Unit{};
    Result<Unit> next = saveAnswers.front();
    saveAnswers.pop_front();
    return next;
  }
  Result<bool> hasBillingHistoryForMemberships(const QString&, const QSet<QString>& ids) override {
    return !ids.isEmpty();
  }

  // Stays in place after a load, unlike the save answers, which are used up one by one.
  Result<std::vector<PrivateScheduleDraft>> loadAnswer = std::vector<PrivateScheduleDraft>{};
  std::deque<Result<Unit>> saveAnswers;
  QStringList calls;
};

class StudentScheduleSetupCubitTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Listening does not deliver the current state, so the list stays empty until something
    // changes.
    subscription = cubit.listen([this](const StudentScheduleSetupState& s) { states.push_back(s); });
  }

  static PrivateScheduleDraft lesson(int day, const QString& start, std::optional<QString> id = std::nullopt) {
    return PrivateScheduleDraft{.id = std::move(id), .dayOfWeek = day, .startTime = start, .durationMinutes = 60};
  }
  static Student student(const QString& id) {
    Student s;
    s.id = id;
    return s;
  }
  /// "L" loading, "S" saving, "R" ready, "OK" success, "F" failure, per state.
  QStringList flags() const {
    // The letters are added in a fixed order, so a state that is both saving and ready always
    // reads "S+R".
    QStringList out;
    for (const StudentScheduleSetupState& s : states) {
      QStringList f;
      if (s.isLoading) f << u"L"_s;
      if (s.isSaving) f << u"S"_s;
      if (s.isReady) f << u"R"_s;
      if (s.isSuccess) f << u"OK"_s;
      if (s.failure) f << u"F"_s;
      out << f.join(u'+');
    }
    return out;
  }

  // Members are destroyed in reverse order, so the subscription ends before the list it writes to
  // and before the cubit it listens to.
  std::shared_ptr<ScriptedScheduleSetupRepository> repository = std::make_shared<ScriptedScheduleSetupRepository>();
  StudentScheduleSetupCubit cubit{repository};
  std::vector<StudentScheduleSetupState> states;
  Subscription subscription;
};

TEST_F(StudentScheduleSetupCubitTest, LoadFillsTheTimesOrReportsTheFailure) {
  repository->loadAnswer = std::vector{lesson(2, u"17:00"_s, u"a"_s)};
  cubit.load(u"s1"_s);
  EXPECT_EQ(flags(), (QStringList{u"L"_s, u"R"_s}));
  EXPECT_EQ(cubit.state().schedules, std::vector{lesson(2, u"17:00"_s, u"a"_s)});

  // A separate cubit starts from a clean state, and nothing listens to it, so only its final state
  // is checked.
  StudentScheduleSetupCubit failing(repository);
  repository->loadAnswer = std::unexpected(DatabaseFailure(u"disk"_s));
  failing.load(u"s2"_s);
  // After a failed load the cubit is neither loading nor ready, so the times cannot be mistaken
  // for an empty but valid list.
  EXPECT_FALSE(failing.state().isReady);
  EXPECT_FALSE(failing.state().isLoading);
  EXPECT_EQ(failing.state().failure, std::optional<Failure>(DatabaseFailure(u"disk"_s)));

  StudentScheduleSetupCubit fresh(repository);
  fresh.initializeNew();
  EXPECT_TRUE(fresh.state().isReady);
}

TEST_F(StudentScheduleSetupCubitTest, ListEditsChangeOnlyTheTimesInRange) {
  cubit.addSchedule();
  cubit.addSchedule();
  EXPECT_EQ(cubit.state().schedules, (std::vector{lesson(0, u"17:00:00"_s), lesson(0, u"17:00:00"_s)}));
  cubit.updateSchedule(1, lesson(3, u"18:30"_s));
  // Only indexes 0 and 1 exist. Index 2 is one past the end, and 5 and -1 below are outside too;
  // all three edits are ignored.
  cubit.updateSchedule(2, lesson(4, u"09:00"_s));
  cubit.removeSchedule(5);
  cubit.removeSchedule(-1);
  EXPECT_EQ(cubit.state().schedules, (std::vector{lesson(0, u"17:00:00"_s), lesson(3, u"18:30"_s)}));
  cubit.removeSchedule(0);
  EXPECT_EQ(cubit.state().schedules, std::vector{lesson(3, u"18:30"_s)});
  // Two additions, one update and one removal make four states; the ignored edits emit none.
  EXPECT_EQ(states.size(), 4u);
}

TEST_F(StudentScheduleSetupCubitTest, SaveFailureThenOverrideRepeatsTheLastSave) {
  const StudentScheduleSetupFailure conflict(StudentScheduleSetupFailureCode::existingConflict, u"أحمد"_s);
  // The first save meets the conflict and the repeated one succeeds.
  repository->saveAnswers = {std::unexpected(conflict), Unit{}};
  cubit.initializeNew();
  cubit.addSchedule();
  cubit.save(student(u"s1"_s), false);
  ASSERT_TRUE(cubit.state().failure);
  EXPECT_EQ(*cubit.state().failure, Failure(conflict));
  // Takes no arguments: the cubit remembers the student and the editing flag of the last save and
  // sends them again with the override on.
  cubit.confirmConflictOverride();
  EXPECT_EQ(repository->calls, (QStringList{u"save:s1:0:0:1"_s, u"save:s1:0:1:1"_s}));
  // In order: ready, time added, saving, failed, saving again, saved. The fifth state has no F, so
  // starting a save clears the old failure.
  EXPECT_EQ(flags(), (QStringList{u"R"_s, u"R"_s, u"S+R"_s, u"R+F"_s, u"S+R"_s, u"R+OK"_s}));
}

TEST_F(StudentScheduleSetupCubitTest, OverrideBeforeAnySaveDoesNothing) {
  // There is no earlier save to repeat, so neither the repository nor the listener hears anything.
  cubit.confirmConflictOverride();
  EXPECT_TRUE(repository->calls.isEmpty());
  EXPECT_TRUE(states.empty());
}

TEST_F(StudentScheduleSetupCubitTest, ClosedCubitIgnoresLateResults) {
  cubit.close();
  cubit.save(student(u"s1"_s), true);
  cubit.addSchedule();
  EXPECT_TRUE(states.empty());
  // Compared with a default state, which shows that the calls after close left no trace inside the
  // cubit either.
  EXPECT_EQ(cubit.state(), StudentScheduleSetupState{});
}

TEST_F(StudentScheduleSetupCubitTest, CopyWithClearFailureWins) {
  StudentScheduleSetupState s;
  s = s.copyWith({}, {}, {}, {}, {}, DatabaseFailure(u"x"_s));
  EXPECT_TRUE(s.failure);
  // The last argument clears the failure and beats the new one passed just before it, so the
  // result has none.
  EXPECT_FALSE(s.copyWith({}, true, {}, {}, {}, DatabaseFailure(u"y"_s), true).failure);
  // s itself is untouched by the line above, since copyWith returns a new state. With no failure
  // argument the old one is kept.
  EXPECT_TRUE(s.copyWith({}, true).failure);
}

}  // namespace
}  // namespace quorvi
