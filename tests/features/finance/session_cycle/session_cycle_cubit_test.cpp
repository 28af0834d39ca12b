/*
 * Runs a SessionCycleCubit against one in-memory fake that answers both cycle reads and
 * activations, so no database is involved. The fixture builds the cubit with a fixed clock and
 * records the states it emits. A test sets the fake's lists or failure flags, calls the cubit,
 * then compares the emitted states with the fake's ordered call log. The log shows which requests
 * reached the repository, and the states show what a view would have been told.
 */
#include "features/finance/presentation/bloc/session_cycle/session_cycle_cubit.h"

#include "core/error/failures.h"
#include "features/finance/domain/usecases/activate_group_session_cycle.h"
#include "features/finance/domain/usecases/activate_private_session_cycle.h"
#include "features/finance/domain/usecases/get_group_session_cycle_history.h"
#include "features/finance/domain/usecases/get_student_session_cycle_history.h"

#include "session_cycle_test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace quorvi {
namespace {

using namespace session_cycle_testing;

// Cycle reads and activations answered from lists the test sets.
class CycleRoadFake final : public SessionCycleReadRepository, public SessionCycleActivationRepository {
public:
  // The lists are returned whatever id is asked for; the id shows up in the call log instead.
  std::vector<SessionCycleSummary> group;
  std::vector<SessionCycleSummary> student;
  // The flags are read at call time and stay set until the test changes them.
  bool readFails = false;
  bool activationFails = false;
  bool activationThrows = false;
  // Appended on entry, before any failure is decided, so failed requests are counted too.
  QStringList calls;
  std::function<void()> duringActivation;

  Result<std::vector<SessionCycleSummary>> getStudentCycleHistory(const QString& id) override {
    calls << QStringLiteral("student:") + id;
    if (readFails) return std::unexpected(DatabaseFailure(QStringLiteral("disk I/O error")));
    return student;
  }
  Result<std::vector<SessionCycleSummary>> getGroupCycleHistory(const QString& id) override {
    calls << QStringLiteral("group:") + id;
    if (readFails) return std::unexpected(DatabaseFailure(QStringLiteral("disk I/O error")));
    return group;
  }
  // Answers a successful "no current cycle" and leaves no trace in the call log.
  Result<std::optional<SessionCycleSummary>> getCurrentCycle(const QString&, const QString&) override {
    return std::optional<SessionCycleSummary>();
  }
  Result<Unit> activateGroup(const QDateTime& at, const QString& id) override { return activation("activate-group:" + id, at); }
  Result<Unit> activatePrivate(const QDateTime& at, const QString& id) override {
    return activation("activate-private:" + id, at);
  }

private:
  Result<Unit> activation(const QString& call, const QDateTime& at) {
    // Logged before the hook, the throw and the failure, for example
    // "activate-group:g9@2026-03-05T09:30:00".
    calls << call + u'@' + at.toString(Qt::ISODate);
    // Takes the hook out of the member before running it, so an activation started from inside the
    // hook would not run it again.
    if (auto hook = std::exchange(duringActivation, nullptr)) hook();
    // Checked before the plain failure, so the throw wins if both flags are set.
    if (activationThrows) throw std::runtime_error("reconciler crashed");
    if (activationFails) return std::unexpected(DatabaseFailure(QStringLiteral("database is locked")));
    return Unit{};
  }
};

// Starts from the shared sample cycle and places it in a series by student, source and index. By
// default nothing is owed on it.
SessionCycleSummary seriesCycle(const char* id, const char* student, const char* source, qint64 index, bool current,
                                qint64 owed = 0) {
  auto s = cycle(id);
  s.studentId = QString::fromLatin1(student);
  s.sourceId = QString::fromLatin1(source);
  s.cycleIndex = index;
  s.isCurrent = current;
  // The paid part is the adjusted amount less what should stay owed: owed = 100 leaves 100 unpaid,
  // and owed = 0 means paid in full.
  s = withPaid(s, s.adjustedAmount - owed);
  return s;
}

class SessionCycleCubitTest : public ::testing::Test {
protected:
  // The same fake stands behind all four use cases, so reads and activations land in one log in
  // the order they happened. The clock is fixed at 09:30 on 5 March 2026, which is the time the
  // activation entries carry.
  SessionCycleCubitTest()
      : cubit(std::make_shared<GetGroupSessionCycleHistory>(road), std::make_shared<GetStudentSessionCycleHistory>(road),
              std::make_shared<ActivateGroupSessionCycle>(road), std::make_shared<ActivatePrivateSessionCycle>(road),
              [] { return QDateTime(QDate(2026, 3, 5), QTime(9, 30)); }) {
    // Subscribing does not replay the current state; the refresh test relies on the list still
    // being empty before any load.
    recording = cubit.listen([this](const SessionCycleViewState& s) { states.push_back(s); });
  }
  // Closes while the recorder and its list are still alive. A test may have closed the cubit
  // already, so a second close has to be harmless.
  ~SessionCycleCubitTest() override { cubit.close(); }

  std::vector<SessionCycleViewStatus> statuses() const {
    std::vector<SessionCycleViewStatus> out;
    for (const auto& s : states) out.push_back(s.status);
    return out;
  }

  // Declared before the cubit whose use cases are built on it, so it is constructed first and
  // destroyed last. The subscription comes after the list it fills for the same reason.
  CycleRoadFake road;
  SessionCycleCubit cubit;
  std::vector<SessionCycleViewState> states;
  Subscription recording;
};

// Arrears are keyed by student, so a student with two series in one group's history keeps a single
// snapshot.
TEST_F(SessionCycleCubitTest, LoadGroupShowsCurrentCyclesAndLastSeriesWinsPerStudent) {
  road.group = {seriesCycle("a1", "s1", "group:g1", 1, false, 100), seriesCycle("a2", "s1", "group:g1", 2, true),
                seriesCycle("b1", "s2", "group:g1", 1, true), seriesCycle("p1", "s2", "private:s2", 1, true, 50)};
  cubit.loadGroup("g1");
  EXPECT_EQ(statuses(), (std::vector{SessionCycleViewStatus::loading, SessionCycleViewStatus::loaded}));
  const auto& s = cubit.state();
  // Four cycles go in; a1 is not current, so a2, b1 and p1 remain in their original order.
  ASSERT_EQ(s.summaries.size(), 3u);
  EXPECT_EQ(s.summaries[0].id, "a2");
  EXPECT_EQ(s.summaries[1].id, "b1");
  EXPECT_EQ(s.summaries[2].id, "p1");
  // a1 is finished with 100 owed and a2 is fully paid, so the past arrears are exactly a1's 100.
  EXPECT_EQ(s.arrearsByStudent.value("s1").historicalArrears(), 100);
  EXPECT_EQ(s.arrearsByStudent.value("s2").sourceId, "private:s2");  // the series met last
  EXPECT_FALSE(s.isActivating);
}

// The read is by student and brings back the group series as well; the cubit has to narrow it to
// the requested source.
TEST_F(SessionCycleCubitTest, LoadSourceKeepsOnlyThatSeries) {
  road.student = {seriesCycle("a1", "s1", "private:s1", 1, false, 120), seriesCycle("a2", "s1", "private:s1", 2, false),
                  seriesCycle("g1", "s1", "group:g1", 1, true, 300)};
  cubit.loadSource("private:s1", "s1");
  const auto& s = cubit.state();
  EXPECT_EQ(s.status, SessionCycleViewStatus::loaded);
  EXPECT_TRUE(s.summaries.empty());  // the plan's cycles are all finished
  ASSERT_EQ(s.arrearsByStudent.size(), 1);
  const auto snapshot = s.arrearsByStudent.value("s1");
  EXPECT_FALSE(snapshot.current.has_value());
  EXPECT_EQ(snapshot.historicalArrears(), 120);  // the group's 300 counts nowhere
  // With no current cycle in the series, both a1 and a2 count as other cycles, including the paid
  // one.
  EXPECT_EQ(snapshot.otherCycles.size(), 2u);
}

TEST_F(SessionCycleCubitTest, EmptyGroupAndFailedReadKeepPreviousLists) {
  cubit.loadGroup("g1");
  // Comparing the whole state proves that an empty group changes nothing but the status.
  EXPECT_EQ(cubit.state(), (SessionCycleViewState{.status = SessionCycleViewStatus::loaded}));

  road.group = {seriesCycle("a1", "s1", "group:g1", 1, true)};
  cubit.refresh();
  ASSERT_EQ(cubit.state().summaries.size(), 1u);
  road.readFails = true;
  // The failed refresh reports failure but leaves the one summary loaded before it.
  cubit.refresh();
  EXPECT_EQ(cubit.state().status, SessionCycleViewStatus::failure);
  EXPECT_EQ(cubit.state().summaries.size(), 1u);
  // Three entries: the first load, the good refresh and the failed one.
  EXPECT_EQ(road.calls, (QStringList{"group:g1", "group:g1", "group:g1"}));
}

TEST_F(SessionCycleCubitTest, RefreshBeforeAnyLoadDoesNothing) {
  cubit.refresh();
  EXPECT_TRUE(states.empty());
  EXPECT_TRUE(road.calls.isEmpty());
}

TEST_F(SessionCycleCubitTest, RefreshRepeatsTheLastLoadStarted) {
  cubit.loadGroup("g1");
  cubit.loadSource("private:s1", "s1");
  cubit.refresh();
  // The source is not part of the log, as the fake is asked by student; the second "student:s1" is
  // the refresh repeating loadSource, not loadGroup.
  EXPECT_EQ(road.calls, (QStringList{"group:g1", "student:s1", "student:s1"}));
}

// The rows share one cubit, so each also shows that loading and activating still work after the
// outcome before it.
TEST_F(SessionCycleCubitTest, ActivationOutcomes) {
  const struct {
    const char* name;
    bool fails;
    bool throws;
    bool result;
    // Covers the preparing load as well, hence the leading "group:g9" in each row. A second one at
    // the end means the activation reloaded.
    QStringList calls;
    SessionCycleViewStatus end;
  } cases[] = {
      {"success reloads", false, false, true,
       {"group:g9", "activate-group:g9@2026-03-05T09:30:00", "group:g9"}, SessionCycleViewStatus::loaded},
      {"failure, no reload", true, false, false,
       {"group:g9", "activate-group:g9@2026-03-05T09:30:00"}, SessionCycleViewStatus::failure},
      {"throw", false, true, false,
       {"group:g9", "activate-group:g9@2026-03-05T09:30:00"}, SessionCycleViewStatus::failure},
  };
  for (const auto& c : cases) {
    road.calls.clear();
    road.activationFails = c.fails;
    road.activationThrows = c.throws;
    cubit.loadGroup("g9");
    // Drops the states of the preparing load, so the first one left belongs to the activation.
    states.clear();
    EXPECT_EQ(cubit.activateGroup("g9"), c.result) << c.name;
    EXPECT_EQ(road.calls, c.calls) << c.name;
    EXPECT_EQ(cubit.state().status, c.end) << c.name;
    EXPECT_FALSE(cubit.state().isActivating) << c.name;
    ASSERT_FALSE(states.empty()) << c.name;
    // The busy flag goes up in the first emitted state and, by the check above, is down again at
    // the end, even after a throw.
    EXPECT_TRUE(states.front().isActivating) << c.name;
  }
}

TEST_F(SessionCycleCubitTest, SecondActivationWhileOneRunsIsRefused) {
  // Stays empty if the hook never runs, and an empty optional does not equal false, so the check
  // below also proves that the nested call happened.
  std::optional<bool> nested;
  size_t statesBefore = 0;
  size_t statesAfter = 0;
  // Runs inside the outer activation, while the cubit still counts as activating.
  road.duringActivation = [&] {
    statesBefore = states.size();
    nested = cubit.activatePrivate("s1");
    statesAfter = states.size();
  };
  EXPECT_TRUE(cubit.activatePrivate("s1"));
  EXPECT_EQ(nested, false);
  // The refusal happens in the cubit, so the nested call never reaches the fake.
  EXPECT_EQ(road.calls.filter("activate-private").size(), 1);
  EXPECT_EQ(statesAfter, statesBefore);  // the refused call emitted nothing
}

// After close, a load is silently ignored and an activation reports false.
TEST_F(SessionCycleCubitTest, NothingAfterClose) {
  cubit.close();
  cubit.loadGroup("g1");
  EXPECT_FALSE(cubit.activateGroup("g1"));
  EXPECT_TRUE(states.empty());
}

}  // namespace
}  // namespace quorvi
