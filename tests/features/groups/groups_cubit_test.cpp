/*
 * Drives a `GroupsCubit` over recorded collaborators and compares two logs: the emitted states,
 * rendered as text, and the calls that reached the repository and the schedule steps. `SetUp`
 * subscribes to the state holder, so what it emits lands in `states`, while the harness writes to
 * `h.calls`. Delayed reloads run only when a test advances `h.timers`, which makes the 100 ms wait
 * exact. Tests that need a list first call `loaded()`, which also empties both logs, so their
 * expectations cover only their own steps. Reads on the worker thread are held and released
 * through the repository, and roster changes come from a real `StudentsCubit`.
 */
#include "features/groups/presentation/bloc/groups_cubit.h"

#include "groups_cubit_test_support.h"
#include "read_worker_lanes.h"

#include "core/database/database_connection.h"
#include "core/database/database_read_worker.h"
#include "features/students/presentation/bloc/students_cubit.h"

#include <QScopeGuard>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using testing::GroupsCubitHarness;
using testing::sampleGroup;
using ms = std::chrono::milliseconds;

// Lists the ids of the whole list, not of the filtered one, so a filter shows up in the suffix and
// not between the brackets. ∅ marks an optional that is unset, which keeps it apart from an empty
// string: `[g1,g2] q=∅ pay=all grade=∅ type=all`.
QString describeFilters(const GroupsLoaded& l) {
  QStringList ids;
  for (const StudentGroup& g : l.groups) ids << g.id;
  return QStringLiteral("[%1] q=%2 pay=%3 grade=%4 type=%5")
      .arg(ids.join(u','), l.searchQuery.value_or(QStringLiteral("∅")), l.filterPaymentType,
           l.filterGrade.value_or(QStringLiteral("∅")), l.filterType);
}

// Turns a state into one comparable line. A success also carries the list and the filters, so it
// prints them after its message and its count of backfilled sessions. An error prints `+failure`
// only when it holds the failure object besides its message.
QString describe(const GroupsState& state) {
  if (std::holds_alternative<GroupsInitial>(state)) return QStringLiteral("Initial");
  if (std::holds_alternative<GroupsLoading>(state)) return QStringLiteral("Loading");
  if (const auto* s = std::get_if<GroupOperationSuccess>(&state)) {
    return QStringLiteral("Success(%1,%2)").arg(s->message).arg(s->backfilledSessions) + describeFilters(*s);
  }
  if (const auto* l = std::get_if<GroupsLoaded>(&state)) return QStringLiteral("Loaded") + describeFilters(*l);
  const auto& e = std::get<GroupsError>(state);
  return QStringLiteral("Error(%1)").arg(e.message) + (e.failure ? QStringLiteral("+failure") : QString());
}

// Compared word for word with the messages of the state holder. They say that the group was
// created, edited or deleted successfully.
const QString kCreated = QStringLiteral("تم إنشاء المجموعة بنجاح");
const QString kEdited = QStringLiteral("تم تعديل المجموعة بنجاح");
const QString kDeleted = QStringLiteral("تم حذف المجموعة بنجاح");
const QString kAllFilters = QStringLiteral(" q=∅ pay=all grade=∅ type=all");

class GroupsCubitTest : public ::testing::Test {
protected:
  void SetUp() override {
    h.repository->groups = {sampleGroup(QStringLiteral("g1"), QStringLiteral("Math A")),
                            sampleGroup(QStringLiteral("g2"), QStringLiteral("Physics"))};
    cubit = std::make_unique<GroupsCubit>(h.dependencies());
    // Subscribing does not report the current state, so `states` starts empty, without an
    // "Initial" entry.
    subscription = cubit->listen([this](const GroupsState& s) { states << describe(s); });
  }

  /// Loads the list, then forgets what that recorded.
  void loaded() {
    cubit->loadGroups();
    states.clear();
    h.calls.clear();
  }

  // Several values are ones the state holder must normalise before storing: a blank currency, a
  // cycle size on a monthly group, and a start date with a time of day. The create test checks
  // that they become EGP, no cycle size and the start of 25 February.
  static GroupsCubit::CreateGroupArgs createArgs(std::vector<WeeklyScheduleSlot> slots = {}) {
    GroupsCubit::CreateGroupArgs a;
    a.name = QStringLiteral("Chemistry");
    a.currency = QStringLiteral("   ");
    a.groupType = QStringLiteral("center");
    a.paymentType = QStringLiteral("monthly");
    a.sessionPrice = 300;
    a.sessionsPerBillingCycle = 8;
    a.groupStartDate = QDateTime(QDate(2026, 2, 25), QTime(17, 45));
    a.schedules = std::move(slots);
    return a;
  }

  static GroupsCubit::UpdateGroupArgs updateArgs(const QString& id) {
    GroupsCubit::UpdateGroupArgs a;
    // Assigns only the part shared with the create arguments. The id belongs to the update
    // arguments and is set next.
    static_cast<GroupsCubit::CreateGroupArgs&>(a) = createArgs({{1, QStringLiteral("18:30"), 90}});
    a.id = id;
    a.currency = QStringLiteral("USD");
    a.groupStartDate = QDate(2026, 3, 1).startOfDay();
    return a;
  }

  // Declared before the cubit so that it is destroyed after it: the cubit's dependencies point
  // into the harness, to its settings and call list among others.
  GroupsCubitHarness h;
  std::unique_ptr<GroupsCubit> cubit;
  Subscription subscription;
  QStringList states;
};

TEST_F(GroupsCubitTest, LoadingShowsOnlyWhenNothingIsListedAndReadsTheTeacherOfTheSettings) {
  cubit->loadGroups();
  EXPECT_EQ(states, (QStringList{QStringLiteral("Loading"), QStringLiteral("Loaded[g1,g2]") + kAllFilters}));
  EXPECT_EQ(h.calls, QStringList{QStringLiteral("getGroups(1)")}) << "no teacher id set: teacher 1";

  states.clear();
  // Set after the cubit was built, yet the next load uses it: the teacher id is read at each load,
  // not once at construction.
  h.settings->setValue(QStringLiteral("teacher_id"), QStringLiteral("t-7"));
  // The list has to differ for a state to appear, since reloading an unchanged list emits nothing.
  h.repository->groups.pop_back();
  cubit->loadGroups();
  EXPECT_EQ(states, QStringList{QStringLiteral("Loaded[g1]") + kAllFilters}) << "a list on screen is never blanked";
  EXPECT_EQ(h.calls.last(), QStringLiteral("getGroups(t-7)"));

  states.clear();
  // The error state replaces the list, so nothing is listed any more and the load after it shows
  // "Loading" again.
  h.repository->groupsFailure = DatabaseFailure(QStringLiteral("Failed to fetch groups: locked"));
  cubit->loadGroups();
  h.repository->groupsFailure.reset();
  cubit->loadGroups();
  EXPECT_EQ(states, (QStringList{QStringLiteral("Error(Failed to fetch groups: locked)"), QStringLiteral("Loading"),
                                 QStringLiteral("Loaded[g1]") + kAllFilters}));
}

// On the read worker: a first load shows loading until the list lands, a
// reload keeps the list (and filters set meanwhile), a failed read is the
// error state, and a later load on this thread or the close drops a read
// still in flight.
TEST_F(GroupsCubitTest, OnTheReadWorkerTheGroupsLandThroughTheEventLoop) {
  auto worker = std::make_shared<DatabaseReadWorker>([] { return DatabaseConnection::inMemory(); });
  const testing::ReadWorkerLanes lanes(*worker);
  ASSERT_TRUE(lanes.found());
  // A held read goes on however the test ends, so the worker can stop.
  const auto unhold = qScopeGuard([this] { h.repository->holdReads(false); });
  GroupsCubit::Dependencies deps = h.dependencies();
  deps.readWorker = worker;
  // Without this the repository offers no function to run on the worker.
  h.repository->readsElsewhere = true;
  auto async = std::make_unique<GroupsCubit>(std::move(deps));
  QStringList seen;
  auto sub = async->listen([&](const GroupsState& s) { seen << describe(s); });
  // Gives the list and its filters when the state holds a list, and otherwise the name of the
  // state, so a failed expectation still says where the cubit stands.
  auto ids = [&] {
    const GroupsLoaded* l = loadedGroupsOf(async->state());
    return l ? describeFilters(*l) : describe(async->state());
  };

  async->loadGroupsOnWorker();
  EXPECT_EQ(seen, QStringList{QStringLiteral("Loading")});
  // The result is delivered through this thread's event loop, which `qWaitFor` keeps running until
  // the condition holds or its time is up.
  ASSERT_TRUE(QTest::qWaitFor([&] { return loadedGroupsOf(async->state()) != nullptr; }));
  EXPECT_EQ(seen.last(), QStringLiteral("Loaded[g1,g2]") + kAllFilters);
  EXPECT_FALSE(h.calls.contains(QStringLiteral("getGroups(1)"))) << "nothing read on this thread";

  // Holding the read before it starts guarantees that the search below comes first. The list that
  // lands afterwards must therefore keep `q=ch` and not bring back the filters from when the read
  // began.
  h.repository->holdReads(true);
  h.repository->groups.push_back(sampleGroup(QStringLiteral("g3"), QStringLiteral("Chemistry")));
  seen.clear();
  async->loadGroupsOnWorker();
  async->search(QStringLiteral("ch"));
  h.repository->holdReads(false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !async->isReadingElsewhere(); }));
  EXPECT_EQ(ids(), QStringLiteral("[g1,g2,g3] q=ch pay=all grade=∅ type=all"));
  EXPECT_FALSE(seen.contains(QStringLiteral("Loading")));

  // The repository copies the failure into the read when the read is requested. Clearing it two
  // lines further down does not change the outcome of that read, only of later ones.
  h.repository->groupsFailure = DatabaseFailure(QStringLiteral("Failed to fetch groups: locked"));
  async->loadGroupsOnWorker();
  h.repository->groupsFailure.reset();
  ASSERT_TRUE(QTest::qWaitFor([&] { return std::holds_alternative<GroupsError>(async->state()); }));
  EXPECT_EQ(std::get<GroupsError>(async->state()).message, QStringLiteral("Failed to fetch groups: locked"));

  // The worker's read saw three groups; the later one here sees two.
  h.repository->holdReads(true);
  // The order matters: this read copies three groups, then one is removed, then the direct load
  // reads two. If the held result still landed after its release, the list would show g3 again.
  async->loadGroupsOnWorker();
  h.repository->groups.pop_back();
  async->loadGroups();
  h.repository->holdReads(false);
  EXPECT_TRUE(lanes.settle()) << "the worker's read landed or was dropped";
  EXPECT_EQ(ids(), QStringLiteral("[g1,g2]") + kAllFilters);

  h.repository->holdReads(true);
  // The held read now copies only g1, so a result that landed after the close would change the
  // list from [g1,g2] to [g1].
  h.repository->groups.pop_back();
  async->loadGroupsOnWorker();
  async->close();
  h.repository->holdReads(false);
  EXPECT_TRUE(lanes.settle()) << "the worker's read landed or was dropped";
  EXPECT_EQ(ids(), QStringLiteral("[g1,g2]") + kAllFilters) << "closed: nothing lands";
}

TEST_F(GroupsCubitTest, CreateStoresTheGroupThenLaysItsScheduleAndReloadsAfterTheWait) {
  struct Case {
    const char* label;
    std::vector<WeeklyScheduleSlot> slots;
    // The group id is generated during the create, so the steps carry `<id>`, which is replaced
    // once the stored group is known.
    QStringList steps;
    // The harness answers 4 for each backfill, but a group without slots runs no backfill step and
    // must report 0.
    int backfilledShown;
  };
  const Case cases[] = {
      {"with slots",
       {{1, QStringLiteral("18:30"), 90}, {3, QStringLiteral("09:05"), 90}},
       {QStringLiteral("createInitial(EGP,<id>,2026-02-25,300,[1@18:30/90 3@09:05/90],t-7)"),
        QStringLiteral("backfillGroup(2026-02-25,<id>)"), QStringLiteral("generateSessionsForMonth")},
       4},
      {"without slots", {}, {}, 0},
  };
  h.settings->setValue(QStringLiteral("teacher_id"), QStringLiteral("t-7"));
  h.backfilled = 4;
  for (const Case& c : cases) {
    loaded();
    h.repository->created.clear();
    cubit->createGroup(createArgs(c.slots));

    // An assertion that stops the test, because the next line indexes the first stored group.
    ASSERT_EQ(h.repository->created.size(), 1u) << c.label;
    const StudentGroup& g = h.repository->created[0];
    EXPECT_EQ(g.currency, QStringLiteral("EGP")) << "a blank currency is stored as EGP";
    EXPECT_EQ(g.sessionsPerBillingCycle, std::nullopt) << "a monthly group has no cycle size";
    EXPECT_EQ(g.groupStartDate, QDate(2026, 2, 25).startOfDay());
    EXPECT_EQ(g.teacherId, QStringLiteral("t-7"));
    EXPECT_EQ(g.icon, QStringLiteral("class"));
    EXPECT_EQ(g.createdAt, h.clock.now());
    EXPECT_FALSE(QUuid::fromString(g.id).isNull());

    // The brackets are empty because a create passes no student ids to the repository.
    QStringList expected{QStringLiteral("createGroup()")};
    for (const QString& step : c.steps) expected << QString(step).replace(QStringLiteral("<id>"), g.id);
    EXPECT_EQ(h.calls, expected) << c.label;
    // Unlike a reload, a write shows "Loading" even with a list on screen. The success state then
    // carries the list as it was before the write.
    EXPECT_EQ(states, (QStringList{QStringLiteral("Loading"),
                                   QStringLiteral("Success(%1,%2)[g1,g2]").arg(kCreated).arg(c.backfilledShown) +
                                       kAllFilters}))
        << c.label;

    // Stops one millisecond short of the wait and then completes it, which pins the delay to
    // exactly 100 ms.
    h.timers.advance(ms(99));
    EXPECT_EQ(h.calls.size(), expected.size()) << "the list reloads only after 100 ms";
    h.timers.advance(ms(1));
    EXPECT_EQ(h.calls.last(), QStringLiteral("getGroups(t-7)"));
    EXPECT_EQ(states.last(), QStringLiteral("Loaded[g1,g2]") + kAllFilters);
  }
}

TEST_F(GroupsCubitTest, AFailedCreateSaysWhatFailedAndReloadsAtOnce) {
  struct Case {
    const char* label;
    bool repositoryFails;
    bool schedulesThrow;
    // Only a refusal by the repository carries the failure object. When the schedules throw, the
    // message says that the group was created but its schedules failed, followed by the text of
    // the exception.
    QString error;
  };
  const Case cases[] = {
      {"the repository refuses", true, false,
       QStringLiteral("Error(Failed to create group: disk full)+failure")},
      {"the group is stored but its schedules fail", false, true,
       QStringLiteral("Error(تم إنشاء المجموعة ولكن حدث خطأ في الجداول: UNIQUE constraint failed)")},
  };
  for (const Case& c : cases) {
    loaded();
    // Set on both passes, so that the refusal of the first case does not carry over into the
    // second.
    h.repository->writeFailure = c.repositoryFails
                                     ? std::optional<Failure>(DatabaseFailure(QStringLiteral("Failed to create group: disk full")))
                                     : std::nullopt;
    h.schedulesThrow = c.schedulesThrow;
    // The slot is needed: without one the schedule step is not called, and `schedulesThrow` would
    // have no effect.
    cubit->createGroup(createArgs({{1, QStringLiteral("18:30"), 60}}));
    EXPECT_EQ(states, (QStringList{QStringLiteral("Loading"), c.error, QStringLiteral("Loaded[g1,g2]") + kAllFilters}))
        << c.label;
    // The reload has already run inside the call, so nothing may be left waiting that would read
    // the list a second time.
    EXPECT_EQ(h.timers.pendingTimers(), 0u) << c.label;
  }
}

TEST_F(GroupsCubitTest, EveryWriteKeepsTheCapturedFiltersButTheGroupType) {
  loaded();
  // Filters have no effect until a list is shown, which is why `loaded()` comes first.
  cubit->search(QStringLiteral("ma"));
  cubit->filterByPaymentType(QStringLiteral("monthly"));
  cubit->filterByGrade(QStringLiteral("3"));
  cubit->filterByType(QStringLiteral("online"));
  // Search, payment type and grade survive the write, while the group type falls back from online
  // to all. Only the create case starts with online; the later cases start with the type already
  // reset.
  const QString kept = QStringLiteral("[g1,g2] q=ma pay=monthly grade=3 type=all");

  struct Case {
    const char* label;
    std::function<void()> write;
    QString message;
  };
  const Case cases[] = {
      {"create", [&] { cubit->createGroup(createArgs()); }, kCreated},
      {"edit", [&] { cubit->updateGroup(updateArgs(QStringLiteral("g1"))); }, kEdited},
      {"delete", [&] { cubit->deleteGroup(QStringLiteral("g2")); }, kDeleted},
  };
  for (const Case& c : cases) {
    states.clear();
    c.write();
    // Lets the reload run before the next case, whose recorded states would otherwise include it.
    h.timers.advance(ms(100));
    EXPECT_EQ(states, (QStringList{QStringLiteral("Loading"), QStringLiteral("Success(%1,0)").arg(c.message) + kept,
                                   QStringLiteral("Loaded") + kept}))
        << c.label;
  }
}

TEST_F(GroupsCubitTest, AnEditRunsTheScheduleStepsWithTheGroupAsItWas) {
  h.backfilled = 2;
  StudentGroup before = sampleGroup(QStringLiteral("g1"), QStringLiteral("Math A"));
  before.autoRenewSessionCycle = false;
  // Replaced before `loaded()`, because the edit takes the previous group from the list on screen.
  // The expected calls therefore contain no `getGroupById`.
  h.repository->groups = {before};
  loaded();
  GroupsCubit::UpdateGroupArgs args = updateArgs(QStringLiteral("g1"));
  // A payment type that keeps its cycle size: 8 is stored here, where a monthly group stores none.
  args.paymentType = QStringLiteral("specific_sessions");
  cubit->updateGroup(args);

  // The order is part of the contract: the group is saved first, then its schedules are
  // reconciled, then sessions are backfilled and generated. `reconcile` gets the new start, 1
  // March, before the old one, 1 February. The 0 in the last call is the auto-renew setting from
  // before the edit.
  EXPECT_EQ(h.calls, (QStringList{QStringLiteral("updateGroup(g1)"),
                                  QStringLiteral("reconcile(USD,g1,2026-03-01,2026-02-01,300,[1@18:30/90],1)"),
                                  QStringLiteral("backfillGroup(2026-03-01,g1)"),
                                  QStringLiteral("generateSessionsForMonth"), QStringLiteral("onSettingsSaved(0,g1)")}));
  ASSERT_EQ(h.repository->updated.size(), 1u);
  const StudentGroup& stored = h.repository->updated[0];
  EXPECT_EQ(stored.createdAt, before.createdAt) << "the creation time of the group as it was";
  EXPECT_EQ(stored.updatedAt, h.clock.now());
  EXPECT_EQ(stored.sessionsPerBillingCycle, 8);
  EXPECT_EQ(stored.billingConfigEffectiveAt, std::nullopt) << "the repository decides it";
  EXPECT_EQ(states.mid(0, 2), (QStringList{QStringLiteral("Loading"),
                                           QStringLiteral("Success(%1,2)[g1]").arg(kEdited) + kAllFilters}));
}

TEST_F(GroupsCubitTest, AnEditSavedWithoutItsRepricingSucceedsAndSaysSo) {
  h.repository->groups = {sampleGroup(QStringLiteral("g1"), QStringLiteral("Math A"))};
  loaded();
  // The repository still saves the group and returns this failure inside its successful answer, so
  // the edit must not end in the error state.
  h.repository->repricingFailure = DatabaseFailure(QStringLiteral("Failed to re-price the group's dues: locked"));
  cubit->updateGroup(updateArgs(QStringLiteral("g1")));
  const auto* success = std::get_if<GroupOperationSuccess>(&cubit->state());
  ASSERT_NE(success, nullptr) << "the group was saved: no error";
  // Read from the state itself, because `describe` does not print this flag.
  EXPECT_TRUE(success->duesNotRepriced);
  EXPECT_EQ(h.calls.mid(0, 2), (QStringList{QStringLiteral("updateGroup(g1)"),
                                            QStringLiteral("reconcile(USD,g1,2026-03-01,2026-02-01,300,[1@18:30/90],1)")}))
      << "the schedule steps still run";

  // The retry reports a second failure, then a success.
  EXPECT_EQ(cubit->retryRepricing(QStringLiteral("g1")),
            std::optional<QString>(QStringLiteral("Failed to re-price the group's dues: locked")));
  h.repository->repricingFailure.reset();
  // An empty result means that the retry succeeded; otherwise it is the message of the failure.
  EXPECT_EQ(cubit->retryRepricing(QStringLiteral("g1")), std::nullopt);
  EXPECT_EQ(h.calls.filter(QStringLiteral("repriceUpcomingDues")).size(), 2);

  // A plain edit says nothing of dues.
  cubit->updateGroup(updateArgs(QStringLiteral("g1")));
  ASSERT_NE(std::get_if<GroupOperationSuccess>(&cubit->state()), nullptr);
  EXPECT_FALSE(std::get_if<GroupOperationSuccess>(&cubit->state())->duesNotRepriced);
}

TEST_F(GroupsCubitTest, AnEditOfAGroupThatCannotBeReadStopsWithoutAReload) {
  // No list was loaded in this test, so the edit has to read the group by id. When that fails, it
  // stops before `updateGroup` and starts no reload timer.
  cubit->updateGroup(updateArgs(QStringLiteral("gone")));
  EXPECT_EQ(h.calls, QStringList{QStringLiteral("getGroupById(gone)")});
  EXPECT_EQ(states, (QStringList{QStringLiteral("Loading"), QStringLiteral("Error(Failed to fetch group: no row)")}));
  EXPECT_EQ(h.timers.pendingTimers(), 0u);

  // Not listed but readable: the read stands in for the list.
  states.clear();
  cubit->updateGroup(updateArgs(QStringLiteral("g2")));
  // The calls were not cleared, so index 0 is still the read of "gone" and the two calls of this
  // edit follow it.
  EXPECT_EQ(h.calls.mid(1, 2), (QStringList{QStringLiteral("getGroupById(g2)"), QStringLiteral("updateGroup(g2)")}));
  // The group was read on its own and no list was ever loaded, so the success state shows an empty
  // one.
  EXPECT_EQ(states.last(), QStringLiteral("Success(%1,0)[]").arg(kEdited) + kAllFilters);
}

TEST_F(GroupsCubitTest, RepositoryRefusalsOfEditAndDeleteReloadAfterTheWait) {
  // Says that the user has no permission for this action. It affects writes only, so the reload
  // after the wait still succeeds.
  h.repository->writeFailure = DatabaseFailure(QStringLiteral("ليس لديك صلاحية للقيام بهذا الإجراء."));
  struct Case {
    const char* label;
    std::function<void()> write;
    // Both writes show the same message, but only the edit passes the failure object on.
    QString error;
  };
  const Case cases[] = {
      {"edit", [&] { cubit->updateGroup(updateArgs(QStringLiteral("g1"))); },
       QStringLiteral("Error(ليس لديك صلاحية للقيام بهذا الإجراء.)+failure")},
      {"delete", [&] { cubit->deleteGroup(QStringLiteral("g1")); },
       QStringLiteral("Error(ليس لديك صلاحية للقيام بهذا الإجراء.)")},
  };
  for (const Case& c : cases) {
    loaded();
    c.write();
    EXPECT_EQ(states, (QStringList{QStringLiteral("Loading"), c.error})) << c.label;
    // A refused edit must not touch the schedule, since the group was not saved.
    EXPECT_FALSE(h.calls.contains(QStringLiteral("generateSessionsForMonth"))) << c.label;
    h.timers.advance(ms(100));
    EXPECT_EQ(states.last(), QStringLiteral("Loaded[g1,g2]") + kAllFilters) << c.label;
  }
}

TEST_F(GroupsCubitTest, DeleteShowsTheOldListUntilTheReloadReplacesIt) {
  loaded();
  cubit->deleteGroup(QStringLiteral("g2"));
  // The recording repository does not remove anything on a delete, so the test does it here. It
  // must happen before the timer advances, because the reload reads this list.
  h.repository->groups.pop_back();
  EXPECT_EQ(states.last(), QStringLiteral("Success(%1,0)[g1,g2]").arg(kDeleted) + kAllFilters);
  h.timers.advance(ms(100));
  EXPECT_EQ(states.last(), QStringLiteral("Loaded[g1]") + kAllFilters);
  EXPECT_EQ(h.calls, (QStringList{QStringLiteral("deleteGroup(g2)"), QStringLiteral("getGroups(1)")}));
}

TEST_F(GroupsCubitTest, MemberAdditionsAreNotReentrantAndReportTheirErrorAside) {
  const GroupEnrollment enrollment{QStringLiteral("g1"), QDateTime(QDate(2026, 3, 1), QTime(0, 0)),
                                   HistoricalBillingChoice::reportsOnly};
  const QStringList two{QStringLiteral("s1"), QStringLiteral("s2")};
  loaded();

  // A second addition while the first runs adds nothing.
  std::optional<std::optional<GroupMembershipBatchResult>> inner;
  h.repository->duringAdd = [&] { inner = cubit->addStudentsToGroup(QStringLiteral("g1"), two, enrollment); };
  const auto first = cubit->addStudentsToGroup(QStringLiteral("g1"), two, enrollment);
  // Cleared so that the later additions do not start a nested one as well.
  h.repository->duringAdd = {};
  ASSERT_TRUE(inner.has_value());
  EXPECT_EQ(*inner, std::nullopt);
  EXPECT_EQ(first, GroupMembershipBatchResult{.added = 2});
  // One `addStudentsToGroup` entry shows that the nested call never reached the repository. The
  // reload follows at once, without the 100 ms wait of the other writes.
  EXPECT_EQ(h.calls, (QStringList{QStringLiteral("addStudentsToGroup(g1,s1,s2)"), QStringLiteral("getGroups(1)")}));
  EXPECT_TRUE(states.isEmpty()) << "the reload of an unchanged list emits nothing";

  struct Case {
    const char* label;
    QStringList ids;
    std::optional<Failure> failure;
    bool throws;
    // What `lastMembershipError` must hold afterwards. Passing no ids is not an error, a refusal
    // gives its message, and an exception gives its text.
    std::optional<QString> error;
  };
  const Case cases[] = {
      {"no ids", {}, std::nullopt, false, std::nullopt},
      {"a refusal", two, DatabaseFailure(QStringLiteral("ليس لديك صلاحية للقيام بهذا الإجراء.")), false,
       QStringLiteral("ليس لديك صلاحية للقيام بهذا الإجراء.")},
      {"an error outside one student's step", two, std::nullopt, true, QStringLiteral("disk I/O error")},
  };
  for (const Case& c : cases) {
    h.repository->writeFailure = c.failure;
    h.repository->addThrows = c.throws;
    EXPECT_EQ(cubit->addStudentsToGroup(QStringLiteral("g1"), c.ids, enrollment), std::nullopt) << c.label;
    EXPECT_EQ(cubit->lastMembershipError(), c.error) << c.label;
  }
  h.repository->writeFailure.reset();
  h.repository->addThrows = false;
  EXPECT_EQ(cubit->addStudentsToGroup(QStringLiteral("g1"), two, enrollment), GroupMembershipBatchResult{.added = 2})
      << "an error leaves the next addition free to run";
  // A successful addition clears the error left by the one before it.
  EXPECT_EQ(cubit->lastMembershipError(), std::nullopt);
  EXPECT_TRUE(states.isEmpty()) << "member additions emit no state of their own";

  cubit->close();
  h.calls.clear();
  EXPECT_EQ(cubit->addStudentsToGroup(QStringLiteral("g1"), two, enrollment), std::nullopt);
  EXPECT_TRUE(h.calls.isEmpty());
}

TEST_F(GroupsCubitTest, FiltersNarrowTheListInOrderAndLeaveASuccessState) {
  StudentGroup math = sampleGroup(QStringLiteral("math"), QStringLiteral("Math A"));
  math.grade = QStringLiteral("3");
  StudentGroup chem = sampleGroup(QStringLiteral("chem"), QStringLiteral("Chemistry"));
  // Makes the search match through the subject: "Chemistry" does not contain "ma", but "sub-MA-1"
  // does when case is ignored.
  chem.subjectId = QStringLiteral("sub-MA-1");
  chem.grade = QStringLiteral("3");
  chem.groupType = QStringLiteral("online");
  StudentGroup bio = sampleGroup(QStringLiteral("bio"), QStringLiteral("Biology"));
  bio.paymentType = QStringLiteral("per_session");
  const GroupsLoaded all{{math, chem, bio}};

  struct Case {
    const char* label;
    GroupsLoadedChanges changes;
    QStringList ids;
  };
  // An empty string and "الكل", which means "all", both switch the grade filter off. In the last
  // case the search, payment type and grade each keep math and chem, and only the group type then
  // drops chem, which is online. Math counts as center although nothing here sets its type, so the
  // case relies on that default.
  const Case cases[] = {
      {"nothing", {}, {"math", "chem", "bio"}},
      {"search by name or subject, any case", {.searchQuery = QStringLiteral("ma")}, {"math", "chem"}},
      {"empty search", {.searchQuery = QString()}, {"math", "chem", "bio"}},
      {"payment type", {.filterPaymentType = QStringLiteral("per_session")}, {"bio"}},
      {"grade", {.filterGrade = QStringLiteral("3")}, {"math", "chem"}},
      {"grade all", {.filterGrade = QStringLiteral("الكل")}, {"math", "chem", "bio"}},
      {"empty grade", {.filterGrade = QString()}, {"math", "chem", "bio"}},
      {"group type", {.filterType = QStringLiteral("online")}, {"chem"}},
      {"all together",
       {.searchQuery = QStringLiteral("MA"), .filterPaymentType = QStringLiteral("monthly"),
        .filterGrade = QStringLiteral("3"), .filterType = QStringLiteral("center")},
       {"math"}},
  };
  for (const Case& c : cases) {
    QStringList ids;
    for (const StudentGroup& g : all.copyWith(c.changes).filteredGroups()) ids << g.id;
    EXPECT_EQ(ids, c.ids) << c.label;
  }
  const GroupsLoaded graded = all.copyWith({.filterGrade = QStringLiteral("3")});
  // Clearing wins over a new grade given in the same change.
  EXPECT_EQ(graded.copyWith({.filterGrade = QStringLiteral("4"), .clearGrade = true}).filterGrade, std::nullopt);
  // A field that is not named in the change keeps its value.
  EXPECT_EQ(graded.copyWith({.filterType = QStringLiteral("online")}).filterGrade, QStringLiteral("3"));

  // Through the state holder: nothing before a list, and a success becomes a plain list.
  cubit->search(QStringLiteral("ma"));
  EXPECT_TRUE(states.isEmpty());
  loaded();
  cubit->deleteGroup(QStringLiteral("g2"));
  cubit->filterByGrade(QStringLiteral("3"));
  cubit->filterByGrade(QStringLiteral("الكل"));
  // The grade is set again so that the empty value below has something to clear.
  cubit->filterByGrade(QStringLiteral("3"));
  cubit->filterByGrade(std::nullopt);
  // Skips the "Loading" and the success of the delete. The grade "الكل" is stored as unset, so it
  // prints ∅ just as the empty value does.
  EXPECT_EQ(states.mid(2), (QStringList{QStringLiteral("Loaded[g1,g2] q=∅ pay=all grade=3 type=all"),
                                        QStringLiteral("Loaded[g1,g2]") + kAllFilters,
                                        QStringLiteral("Loaded[g1,g2] q=∅ pay=all grade=3 type=all"),
                                        QStringLiteral("Loaded[g1,g2]") + kAllFilters}));
}

// The roster the groups follow, read from a list the test changes.
class GroupsRosterRead final : public UseCase<std::vector<Student>, NoParams> {
public:
  // Keeps a reference, so the roster must outlive this object, and a change to it shows up at the
  // next `call`.
  explicit GroupsRosterRead(const std::vector<Student>& roster) : roster_(roster) {}
  Result<std::vector<Student>> call(const NoParams&) override { return roster_; }

private:
  const std::vector<Student>& roster_;
};

Student groupsRosterStudent(const QString& id, QStringList groupIds) {
  Student s;
  s.id = id;
  s.name = id;
  s.groupIds = std::move(groupIds);
  return s;
}

// A student who joins, moves or leaves on another page reloads a list on
// screen; a search, a filter or a student without a group does not, nor
// does anything before the list is first loaded or after the close.
TEST_F(GroupsCubitTest, AListShownFollowsTheRostersEnrolmentsAndNothingElseOfIt) {
  std::vector<Student> roster{groupsRosterStudent(QStringLiteral("s1"), {QStringLiteral("g1")})};
  StudentsCubit::Dependencies studentDeps;
  studentDeps.getAllStudents = std::make_shared<GroupsRosterRead>(roster);
  StudentsCubit students(std::move(studentDeps));
  GroupsCubit::Dependencies deps = h.dependencies();
  // A plain pointer: `students` is declared before `groups` and is therefore destroyed after it.
  deps.students = &students;
  GroupsCubit groups(std::move(deps));
  // The calls are never cleared in this test, so the count only grows and steps are judged by the
  // difference. The fixture's own cubit loads nothing here, so these reads all come from `groups`.
  auto groupReads = [this] { return int(h.calls.count(QStringLiteral("getGroups(1)"))); };

  students.loadStudents();
  roster.push_back(groupsRosterStudent(QStringLiteral("s2"), {QStringLiteral("g1")}));
  students.loadStudents(false);
  EXPECT_EQ(groupReads(), 0) << "no list shown yet";
  groups.loadGroups();
  ASSERT_EQ(groupReads(), 1);

  // The steps build on each other and must keep their order. The roster goes from s1 and s2 to s1,
  // s2, s3, then s1 moves from g1 to g2, then s4 joins without a group, and finally index 1, which
  // is s2, is removed.
  const struct {
    const char* step;
    std::function<void()> change;
    int reads;
  } steps[] = {
      {"a search", [&] { students.search(QStringLiteral("s")); }, 0},
      {"a filter", [&] { students.filterByGroup(QStringLiteral("g1")); }, 0},
      {"a student joins",
       [&] {
         roster.push_back(groupsRosterStudent(QStringLiteral("s3"), {QStringLiteral("g2")}));
         students.loadStudents(false);
       },
       1},
      {"a student moves",
       [&] {
         roster[0].groupIds = {QStringLiteral("g2")};
         students.loadStudents(false);
       },
       1},
      {"a student without a group",
       [&] {
         roster.push_back(groupsRosterStudent(QStringLiteral("s4"), {}));
         students.loadStudents(false);
       },
       0},
      {"a student leaves",
       [&] {
         roster.erase(roster.begin() + 1);
         students.loadStudents(false);
       },
       1},
  };
  for (const auto& step : steps) {
    const int before = groupReads();
    step.change();
    EXPECT_EQ(groupReads() - before, step.reads) << step.step;
  }

  // The new student is in g1 and would cause a reload if the list were still followed.
  groups.close();
  roster.push_back(groupsRosterStudent(QStringLiteral("s5"), {QStringLiteral("g1")}));
  const int before = groupReads();
  students.loadStudents(false);
  EXPECT_EQ(groupReads(), before) << "closed";
}

TEST_F(GroupsCubitTest, AClosedStateHolderDoesNotReloadAndItsWaitsEndWithIt) {
  loaded();
  cubit->deleteGroup(QStringLiteral("g1"));
  cubit->close();
  // Drops the delete from the log, so that a call recorded after the close can only be the reload.
  h.calls.clear();
  h.timers.advance(ms(100));
  EXPECT_TRUE(h.calls.isEmpty());

  cubit = std::make_unique<GroupsCubit>(h.dependencies());
  // Schedules a reload although this new cubit has not loaded a list.
  cubit->deleteGroup(QStringLiteral("g2"));
  ASSERT_EQ(h.timers.pendingTimers(), 1u);
  // Destroying the cubit without closing it must cancel the timer too, or the timer would later
  // call into an object that is gone.
  cubit.reset();
  EXPECT_EQ(h.timers.pendingTimers(), 0u);
}

}  // namespace
}  // namespace quorvi
