/*
 * Drives the service container through whole account lifetimes: opening, switching, closing,
 * reopening after a failure, and reset. Each test starts with only the base scope; opening an
 * account puts a scope named after its uid on top, and services are looked up through it. Identity
 * checks on addresses tell objects shared within a scope from those made anew for each caller.
 * Other tests use the registered services against a real database file in the temporary folder, to
 * show that they were wired to the open account. Scope changes are asynchronous, so a test has to
 * settle their futures before it looks at the result.
 */
#include "core/di/injection_container.h"
#include "core/platform/secure_store.h"
#include "features/parent_portal/data/datasources/guardian_session_local_data_source.h"
#include "features/parent_portal/domain/repositories/parent_portal_repository.h"
#include "features/parent_portal/presentation/bloc/portal_cubit.h"
#include "features/finance/data/repositories/billing_repository_impl.h"
#include "features/finance/data/repositories/payment_repository_impl.h"
#include "features/finance/data/services/exchange_rate_service.h"
#include "features/finance/domain/entities/payment_refusal.h"
#include "features/finance/domain/usecases/record_allocated_payment.h"
#include "features/finance/domain/usecases/get_group_session_cycle_history.h"
#include "features/finance/domain/usecases/get_session_cycle_payment_quote.h"
#include "features/finance/domain/usecases/get_student_session_cycle_history.h"
#include "features/finance/domain/usecases/get_student_source_session_cycle.h"
#include "features/finance/domain/usecases/record_session_cycle_payment.h"
#include "features/groups/domain/get_active_student_ids_for_group.h"
#include "features/groups/domain/groups_repository.h"
#include "features/students/student_form_services.h"
#include "features/students/domain/student_schedule_setup_repository.h"
#include "features/students/presentation/bloc/student_schedule_setup_cubit.h"
#include "features/students/domain/usecases/add_student.h"
#include "features/students/domain/usecases/delete_student.h"
#include "features/students/domain/usecases/get_all_students.h"
#include "features/students/domain/usecases/update_student.h"

#include "core/database/app_database.h"
#include "core/database/daos/app_preferences_dao.h"
#include "core/database/daos/billing_dao.h"
#include "core/database/daos/teacher_dao.h"
#include "core/database/database_exceptions.h"
#include "core/database/user_database_health.h"
#include "core/database/services/finance_revision_service.h"
#include "core/router/current_workspace_context.h"
#include "features/workspace/data/workspace_local_data_source.h"
#include "features/groups/presentation/bloc/groups_cubit.h"
#include "features/groups/presentation/group_route_loader.h"
#include "features/students/presentation/bloc/students_cubit.h"
#include "features/finance/domain/usecases/get_current_student_finance_indicator.h"
#include "features/finance/domain/usecases/get_student_finance.h"
#include "features/finance/domain/usecases/get_student_payment_history.h"
#include "features/sessions/domain/session_use_cases.h"
#include "features/sessions/domain/sessions_repository.h"
#include "features/sessions/presentation/bloc/sessions_bloc.h"
#include "features/schedule/data/services/group_schedule_reconciler.h"
#include "features/schedule/data/services/historical_session_backfill_service.h"
#include "features/schedule/data/services/recurring_schedule_write_service.h"
#include "features/schedule/data/services/schedule_engine.h"
#include "features/schedule/data/services/session_cycle_round_service.h"
#include "features/schedule/domain/services/recurring_schedule_writer.h"
#include "features/schedule/domain/services/schedule_session_service.h"
#include "features/schedule/domain/services/session_cycle_round_updater.h"
#include "core/access/workspace_session_service.h"

#include "../../features/groups/groups_cubit_test_support.h"

#include "di_fixture.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using testing::ManualFuture;
using testing::settle;
using testing::spinUntil;

// Two account uids. Their scopes are named "user:u1" and "user:u2", and each has a database file
// of its own.
const QString u1 = QStringLiteral("u1");
const QString u2 = QStringLiteral("u2");

/// A long-lived state holder whose close is finished by hand.
struct SlowHolder {
  // The test keeps this unfinished to hold the close open, and finishes it when it wants the close
  // to end.
  ManualFuture closing;
  QFuture<void> close() { return closing.future(); }
};

/// One that closes at once and records it.
struct QuickHolder {
  bool closed = false;
  void close() { closed = true; }
};

// Carries no behaviour; it only gives the container a type to register, so that a dispose callback
// that fails can be attached to it.
struct FailingService {};

class InjectionContainerTest : public testing::DiFixture {
protected:
  // Returns shared ownership, so a test can still ask the connection whether it is open after the
  // scope has let the database go. The query matters: without it there might be no open file whose
  // closing could be checked.
  std::shared_ptr<AppDatabase> openedDatabase() {
    auto db = sl().getShared<AppDatabase>();
    (void)db->connection().query("SELECT 1");  // opens the file
    return db;
  }
};

TEST_F(InjectionContainerTest, OpeningTheSameUidAgainReusesTheScope) {
  open(u1);
  EXPECT_EQ(sl().scopeNames(), (QStringList{QString::fromLatin1(ServiceLocator::baseScopeName), "user:u1"}));
  EXPECT_TRUE(isLiveAccountScope(u1));
  EXPECT_EQ(sl().get<AppDatabase>().uid(), u1);
  AppDatabase* first = &sl().get<AppDatabase>();
  EXPECT_EQ(raised(), 1);

  open(u1);
  // The same address means that the second opening built no new database. The revision staying at
  // 1 means that listeners are not told of a change that did not happen.
  EXPECT_EQ(&sl().get<AppDatabase>(), first);
  EXPECT_EQ(raised(), 1) << "the same account stays open without a change";
}

// Null, blank and path-like uids have to be turned down before a scope exists. The uid becomes
// part of the database file name, so "a/../b" would otherwise carry path separators into it.
TEST_F(InjectionContainerTest, UnusableUidFailsAndChangesNothing) {
  struct Case {
    QString uid;
    QString message;
  };
  for (const Case& k : {Case{QString(), QStringLiteral("Firebase UID must not be empty")},
                        Case{QStringLiteral("   "), QStringLiteral("Firebase UID must not be empty")},
                        Case{QStringLiteral("a/../b"), QStringLiteral("may contain only ASCII letters, digits")}}) {
    const QString& uid = k.uid;
    const std::exception_ptr error = settle(initializeUserScope(uid));
    ASSERT_TRUE(error) << uid.toStdString();
    EXPECT_TRUE(errorText(error).contains(k.message)) << errorText(error).toStdString();
    // Only the base scope may remain. This is checked after each case, so a scope left behind by
    // one bad uid is not blamed on the next.
    EXPECT_EQ(sl().scopeNames().size(), 1);
    EXPECT_FALSE(liveAccountUid());
  }
  EXPECT_EQ(raised(), 0);
}

TEST_F(InjectionContainerTest, AccountSwitchClosesTheOldScopeFirst) {
  open(u1);
  const auto oldDatabase = openedDatabase();
  // Starts as true so that the check below also fails when the dispose callback never runs.
  bool newScopeExistedWhenOldClosed = true;
  // Registered while u1 is the open scope, so it belongs to that scope and is disposed with it. At
  // that moment neither the scope of u2 nor its database file may exist yet, or two accounts would
  // be open at once.
  sl().registerSingleton<QuickHolder>(std::make_shared<QuickHolder>(), [&](std::shared_ptr<QuickHolder>) {
    newScopeExistedWhenOldClosed = sl().hasScope(QStringLiteral("user:u2")) || QFileInfo::exists(
        dir.filePath(QStringLiteral("tavrin_u2.sqlite")));
    return readyFuture();
  });

  // There is no explicit close before this: opening another uid has to close the current account
  // by itself.
  open(u2);
  EXPECT_FALSE(newScopeExistedWhenOldClosed);
  EXPECT_FALSE(oldDatabase->connection().isOpen());
  EXPECT_EQ(sl().scopeNames().last(), QStringLiteral("user:u2"));
  EXPECT_EQ(sl().get<AppDatabase>().uid(), u2);
  // Opening u1 gives 1, closing it during the switch gives 2 and opening u2 gives 3.
  EXPECT_EQ(raised(), 3) << "one for the first opening, two across the switch";
}

TEST_F(InjectionContainerTest, FailingDisposeStillClosesTheDatabase) {
  open(u1);
  const auto database = openedDatabase();
  // The disposer reports its failure through the returned future instead of throwing, as an
  // asynchronous close would.
  sl().registerSingleton<FailingService>(std::make_shared<FailingService>(), [](std::shared_ptr<FailingService>) {
    return failedFuture(std::make_exception_ptr(std::runtime_error("upload still running")));
  });
  auto quick = std::make_shared<QuickHolder>();
  // The holder is fetched right after its registration so that an instance exists; one that was
  // never built would have nothing to close.
  registerLongLivedStateHolder<QuickHolder>(sl(), QStringLiteral("QuickHolder"), [quick] { return quick; });
  (void)sl().get<QuickHolder>();

  const std::exception_ptr error = settle(disposeUserScope());
  ASSERT_TRUE(error);
  // The error reaches the caller unchanged, although the rest of the closing was carried out. A
  // caller therefore cannot take an error to mean that the scope is still open.
  EXPECT_EQ(errorText(error), QStringLiteral("upload still running"));
  EXPECT_TRUE(quick->closed) << "the actions after the failing one still run";
  EXPECT_FALSE(database->connection().isOpen());
  EXPECT_FALSE(sl().hasScope(QStringLiteral("user:u1")));
  EXPECT_FALSE(liveAccountUid());
  EXPECT_EQ(raised(), 2);

  // Opening again shows that the failed closing left neither a half-closed scope nor a blocked
  // queue behind.
  open(u1);
  EXPECT_TRUE(isLiveAccountScope(u1)) << "the account opens again after a failed closing";
}

TEST_F(InjectionContainerTest, BoundedCloseLetsASlowCloseFinishInTheBackground) {
  open(u1);
  auto holder = std::make_shared<SlowHolder>();
  // Only a weak pointer stays in the test, so it expires exactly when the container and the
  // running close have both let the holder go.
  std::weak_ptr<SlowHolder> watch = holder;
  // The factory hands its only reference out and keeps none. A plain copy would leave one inside
  // the factory, and the weak pointer could then outlive the close for the wrong reason. It can
  // serve one build only, since a second call would return null.
  registerLongLivedStateHolder<SlowHolder>(sl(), QStringLiteral("ParentReportCenterCubit"),
                                           [h = std::move(holder)]() mutable { return std::exchange(h, nullptr); });
  (void)sl().get<SlowHolder>();

  QElapsedTimer timer;
  timer.start();
  EXPECT_FALSE(settle(disposeUserScope())) << "running out of time is not an error";
  // The holder's close is still unfinished here, so the closing can only have ended by its time
  // limit. The bound of 2000 ms leaves room for the fixture's limits of 100 ms, yet lies well
  // below the 8000 ms one.
  EXPECT_LT(timer.elapsed(), 2000);
  EXPECT_FALSE(sl().hasScope(QStringLiteral("user:u1")));
  ASSERT_FALSE(watch.expired()) << "the close still running keeps its holder";

  // The temporary from lock() keeps the holder alive until finish() has returned, even if
  // finishing makes the background close drop its own reference.
  watch.lock()->closing.finish();
  EXPECT_TRUE(spinUntil([&] { return watch.expired(); }));
}

TEST_F(InjectionContainerTest, ScopeChangesRunInOrderAndAFailureDoesNotBlockTheNext) {
  // Closing without an open account succeeds quietly, so callers need not check first.
  EXPECT_FALSE(settle(disposeUserScope()));
  EXPECT_EQ(raised(), 0) << "closing with no live account changes nothing";

  // All three are requested before any is waited for, so they have to queue. The first fails on
  // its space and exclamation mark, the second opens u2 and the third closes it again.
  const QFuture<void> bad = initializeUserScope(QStringLiteral("bad uid!"));
  const QFuture<void> good = initializeUserScope(u2);
  const QFuture<void> closed = disposeUserScope();
  EXPECT_TRUE(settle(bad));
  EXPECT_FALSE(settle(good));
  EXPECT_FALSE(settle(closed));
  EXPECT_FALSE(liveAccountUid()) << "the closing queued last ran last";
  // The refused uid adds nothing; opening u2 and closing it add one each.
  EXPECT_EQ(raised(), 2);
}

TEST_F(InjectionContainerTest, InitDependenciesTwiceKeepsTheFirstRegistrations) {
  auto other = std::make_shared<QSettings>(dir.filePath(QStringLiteral("other.ini")), QSettings::IniFormat);
  initDependencies(*other);
  // The address is that of the fixture's settings, so the second call neither replaced the
  // registration nor added another.
  EXPECT_EQ(&sl().get<QSettings>(), settings.get());
}

TEST_F(InjectionContainerTest, TheGuardianPortalNeedsNoAccountScope) {
  ASSERT_FALSE(liveAccountUid());
  // create() makes a new object for each call and hands it to the caller, so the test closes both
  // cubits itself; no scope does it.
  std::unique_ptr<PortalCubit> first = sl().create<PortalCubit>();
  std::unique_ptr<PortalCubit> second = sl().create<PortalCubit>();
  EXPECT_NE(first.get(), second.get());
  EXPECT_TRUE(std::holds_alternative<PortalInitial>(first->state()));
  EXPECT_EQ(&sl().get<ParentPortalRepository>(), &sl().get<ParentPortalRepository>());
  // Nothing here asks for the data source by name. It is built because the portal objects made
  // above depend on it.
  EXPECT_TRUE(sl().isBuilt<GuardianSessionLocalDataSource>());
  EXPECT_EQ(sl().getShared<SecureStore>(), secureStore());
  first->close();
  second->close();
}

TEST_F(InjectionContainerTest, AccountRegistrationsBuildNothingAndUseTheDatabasesOwnObjects) {
  open(u1);
  // These two checks have to come before the first get(), which builds the object.
  EXPECT_FALSE(sl().isBuilt<TeacherDao>());
  EXPECT_FALSE(sl().isBuilt<FinanceRevisionService>());
  AppDatabase& db = sl().get<AppDatabase>();
  // The container gives out the DAO that the database already owns. A second one over the same
  // connection would be a separate object beside it.
  EXPECT_EQ(&sl().get<TeacherDao>(), &db.teacherDao());
  EXPECT_EQ(&sl().get<BillingDao>(), &db.billingDao());
  EXPECT_EQ(&sl().get<AppPreferencesDao>(), &sl().get<AppPreferencesDao>());
  FinanceRevisionService* feed = &sl().get<FinanceRevisionService>();
  EXPECT_EQ(&sl().get<FinanceRevisionService>(), feed);

  ASSERT_FALSE(settle(disposeUserScope()));
  // The registration goes away with the scope, so a late lookup throws instead of returning an
  // object over a closed database.
  EXPECT_THROW((void)sl().get<TeacherDao>(), NotRegisteredError);
  open(u1);
  EXPECT_NE(&sl().get<FinanceRevisionService>(), feed) << "no object passes to the next scope";
}

TEST_F(InjectionContainerTest, TheGroupsRepositoryLivesWithTheScope) {
  open(u1);
  GroupsRepository& groups = sl().get<GroupsRepository>();
  EXPECT_EQ(&groups, &sl().get<GroupsRepository>());
  const auto activeIds = sl().create<GetActiveStudentIdsForGroup>();
  ASSERT_NE(activeIds, nullptr);
  // The first use case is still held, so its address cannot be reused and two different addresses
  // do mean two objects.
  EXPECT_NE(activeIds.get(), sl().create<GetActiveStudentIdsForGroup>().get());
  // A teacher without a workspace creates, reads and deletes a group.
  StudentGroup group;
  group.id = QStringLiteral("g-di");
  group.teacherId = QStringLiteral("1");
  group.name = QStringLiteral("Group");
  group.groupStartDate = QDate(2026, 3, 1).startOfDay();
  ASSERT_TRUE(groups.createGroup(group, {}).has_value());
  // The group is stored but has no students, which gives an empty list and not a failure.
  EXPECT_EQ(activeIds->call(QStringLiteral("g-di")), QStringList{});
  // A link to the stored group opens its page through the scope's repository.
  QString shownName;
  // The loader is given only the id and no group, so it has to read the stored one. The builder
  // notes the name it receives, and the new page gets the host as its parent, which then owns it.
  GroupRouteLoader route(QStringLiteral("g-di"), std::nullopt, [&](const StudentGroup& stored, QWidget* host) {
    shownName = stored.name;
    return new QWidget(host);
  });
  // Loading ends through the event loop, so the test spins until the phase changes. The group must
  // not be deleted before that, or the loader would find nothing to show.
  ASSERT_TRUE(spinUntil([&] { return route.phase() != GroupRouteLoader::Phase::loading; }));
  EXPECT_EQ(route.phase(), GroupRouteLoader::Phase::built);
  EXPECT_EQ(shownName, QStringLiteral("Group"));
  EXPECT_TRUE(groups.deleteGroup(QStringLiteral("g-di")).has_value());
}

TEST_F(InjectionContainerTest, TheScheduleSetupSavesAPrivateStudentWithItsWeeklyTime) {
  open(u1);
  StudentScheduleSetupRepository& setup = sl().get<StudentScheduleSetupRepository>();
  EXPECT_EQ(&setup, &sl().get<StudentScheduleSetupRepository>());
  Student student{.id = QStringLiteral("s-setup"), .teacherId = QStringLiteral("1"), .name = QStringLiteral("Huda")};
  student.paymentType = QStringLiteral("per_session");
  const PrivateScheduleDraft time{.id = std::nullopt, .dayOfWeek = 2, .startTime = QStringLiteral("16:00"),
                                  .durationMinutes = 60};
  const auto saved = setup.save(false, false, {time}, student);
  ASSERT_TRUE(saved.has_value()) << saved.error().message().toStdString();
  // Reading back by student id shows that one save stored both the student and the weekly time.
  const auto loaded = setup.load(QStringLiteral("s-setup"));
  ASSERT_TRUE(loaded.has_value());
  ASSERT_EQ(loaded->size(), 1u);
  EXPECT_EQ((*loaded)[0].startTime, QStringLiteral("16:00"));
}

TEST_F(InjectionContainerTest, EachStudentFormGetsItsOwnScheduleSetupStateHolder) {
  open(u1);
  std::unique_ptr<StudentScheduleSetupCubit> first = createStudentScheduleSetupCubit();
  std::unique_ptr<StudentScheduleSetupCubit> second = createStudentScheduleSetupCubit();
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(first->state(), StudentScheduleSetupState{});
  // Loading through the first form only, even for an unknown student, makes it ready. If the two
  // shared their state, the second would be ready as well.
  first->load(QStringLiteral("nobody"));
  EXPECT_TRUE(first->state().isReady);
  EXPECT_FALSE(second->state().isReady);
  first->close();
  second->close();
}

TEST_F(InjectionContainerTest, TheStudentsRepositoryAndItsUseCasesLiveWithTheScope) {
  open(u1);
  StudentsRepository& students = sl().get<StudentsRepository>();
  EXPECT_EQ(&students, &sl().get<StudentsRepository>());
  const auto add = sl().create<AddStudent>();
  const auto update = sl().create<UpdateStudent>();
  const auto getAll = sl().create<GetAllStudents>();
  const auto remove = sl().create<DeleteStudent>();
  ASSERT_TRUE(add && update && getAll && remove);
  // A teacher without a workspace adds, edits, reads and deletes a student.
  Student student{.id = QStringLiteral("s-di"), .teacherId = QStringLiteral("1"), .name = QStringLiteral("Mona")};
  student.paymentType = QStringLiteral("monthly");
  ASSERT_TRUE(add->call(StudentParams{student}).has_value());
  // The name changes between adding and updating, so the list can show "Mona Ali" only if the
  // update reached the stored row. A size of 1 shows that it did not add a second student.
  student.name = QStringLiteral("Mona Ali");
  ASSERT_TRUE(update->call(StudentParams{student}).has_value());
  const auto all = getAll->call(NoParams{});
  ASSERT_TRUE(all.has_value());
  ASSERT_EQ(all->size(), 1u);
  EXPECT_EQ(all->front().name, QStringLiteral("Mona Ali"));
  EXPECT_TRUE(remove->call(QStringLiteral("s-di")).has_value());
  EXPECT_TRUE(getAll->call(NoParams{})->empty());
}

TEST_F(InjectionContainerTest, TheLessonServicesLiveWithTheScopeAndEachScreenGetsItsOwnSessionsBloc) {
  open(u1);
  SessionsRepository& lessons = sl().get<SessionsRepository>();
  EXPECT_EQ(&lessons, &sl().get<SessionsRepository>());
  EXPECT_EQ(&sl().get<AddSession>(), &sl().get<AddSession>());
  const std::unique_ptr<SessionsBloc> first = sl().create<SessionsBloc>();
  const std::unique_ptr<SessionsBloc> second = sl().create<SessionsBloc>();
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first.get(), second.get());
  // A teacher without a workspace lists a day through it.
  QStringList states;
  // Notes the index of each state's alternative in the variant. The starting state is not replayed
  // to a new listener, so the list holds only what the event causes.
  Subscription sub = first->listen([&](const SessionsState& s) { states << QString::number(s.index()); });
  first->add(LoadSessionsByDate{QDateTime::currentDateTime()});
  // No event loop runs between the event and this check, so both states are delivered within
  // add().
  EXPECT_EQ(states, (QStringList{"1", "2"})) << "loading, then loaded";
  EXPECT_TRUE(sl().get<GetUnrecordedPastSessions>().call(NoParams{}).has_value());
}

TEST_F(InjectionContainerTest, ThePaymentRoadIsOneObjectUnderBothNames) {
  open(u1);
  // Has to be asked before the lookup below, which builds the implementation.
  EXPECT_FALSE(sl().isBuilt<PaymentRepositoryImpl>());
  PaymentRepository& road = sl().get<PaymentRepository>();
  // The cast turns the implementation into its interface before the addresses are compared. The
  // class implements several interfaces, and the address of one base part may differ from that of
  // the whole object.
  EXPECT_EQ(&road, static_cast<PaymentRepository*>(&sl().get<PaymentRepositoryImpl>()));
  EXPECT_TRUE(sl().isBuilt<ExchangeRateService>());
  EXPECT_EQ(&sl().get<BillingRepository>(), static_cast<BillingRepository*>(&sl().get<BillingRepositoryImpl>()));
  EXPECT_NE(sl().create<RecordAllocatedPayment>(), nullptr);
  // No student yet: the road answers with its own refusal, not an error.
  RecordPaymentRequest request;
  request.studentId = QStringLiteral("nobody");
  request.amount = 10;
  request.currency = QStringLiteral("EGP");
  // A payment of 10 for an unknown student comes back as an ordinary error value. It is compared
  // as a whole, so the reason and the text both have to match.
  EXPECT_EQ(road.recordPayment(request).error(),
            paymentValidationRefusal(PaymentRefusal::noPayableObligation,
                                     QStringLiteral("No payable lesson obligation exists.")));
}

TEST_F(InjectionContainerTest, TheScheduleServicesAreOneObjectUnderTheirDomainNames) {
  open(u1);
  // Each interface must lead to the same object as its concrete class. Two instances would each
  // keep state of their own, and a change made through one name could be missed through the other.
  EXPECT_EQ(&sl().get<RecurringScheduleWriter>(),
            static_cast<RecurringScheduleWriter*>(&sl().get<RecurringScheduleWriteService>()));
  EXPECT_EQ(&sl().get<ScheduleSessionService>(), static_cast<ScheduleSessionService*>(&sl().get<ScheduleEngine>()));
  EXPECT_EQ(&sl().get<SessionCycleRoundUpdater>(),
            static_cast<SessionCycleRoundUpdater*>(&sl().get<SessionCycleRoundService>()));
}

TEST_F(InjectionContainerTest, SessionCyclePaymentsAndReadsAreRegistered) {
  open(u1);
  // Lesson-cycle payments go through the same object as ordinary payments, here under a further
  // interface.
  EXPECT_EQ(&sl().get<SessionCyclePaymentRepository>(),
            static_cast<SessionCyclePaymentRepository*>(&sl().get<PaymentRepositoryImpl>()));
  EXPECT_NE(sl().create<GetSessionCyclePaymentQuote>(), nullptr);
  EXPECT_NE(sl().create<RecordSessionCyclePayment>(), nullptr);
  EXPECT_NE(sl().create<GetStudentSourceSessionCycle>(), nullptr);
  EXPECT_NE(sl().create<GetGroupSessionCycleHistory>(), nullptr);
  // An unknown student gives a successful, empty history. Callers can therefore tell "nothing yet"
  // from a failed read.
  const auto history = sl().create<GetStudentSessionCycleHistory>()->call(QStringLiteral("nobody"));
  ASSERT_TRUE(history.has_value());
  EXPECT_TRUE(history->empty());
}

TEST_F(InjectionContainerTest, DatabaseReopenRunsThroughTheScope) {
  // The hooks are shared by the whole program, so the original sign-in hook is kept and put back
  // at the end. Left in place, the replacement would report u1 as signed in to later tests.
  UserDatabaseHooks hooks = userDatabaseHooks();
  const auto signedIn = hooks.signedInUid;
  hooks.signedInUid = [] { return std::optional<QString>(u1); };
  installUserDatabaseHooks(hooks);
  open(u1);
  // Holding the old database keeps its address in use, so the later inequality really proves that
  // a new object was made.
  const auto before = sl().getShared<AppDatabase>();
  EXPECT_EQ(checkUserDatabaseOpens(), std::nullopt);
  const UserDatabaseReopenOutcome outcome = reopenUserDatabase();
  EXPECT_EQ(outcome.status, UserDatabaseReopenOutcome::Status::healthy) << outcome.details.toStdString();
  EXPECT_NE(sl().getShared<AppDatabase>(), before);
  EXPECT_TRUE(isLiveAccountScope(u1));
  // The current hooks are read again before restoring, so only the sign-in hook is put back and
  // changes made to the others since then survive.
  hooks = userDatabaseHooks();
  hooks.signedInUid = signedIn;
  installUserDatabaseHooks(hooks);
}

// The account's session service starts from the cached membership: routing
// follows it, writes and pushes do not trust it until the backend answers.
TEST_F(InjectionContainerTest, TheWorkspaceSessionStartsFromTheCachedMembershipWithoutItsRights) {
  WorkspaceContext cached;
  cached.workspaceId = QStringLiteral("ws-1");
  cached.membershipId = QStringLiteral("m-1");
  cached.role = WorkspaceRole::assistant;
  cached.status = WorkspaceMemberStatus::active;
  cached.permissions = {WorkspacePermission::viewStudents};
  // Written under the uid's own key before the account opens, because the session takes its
  // starting context from this cache.
  settings->setValue(WorkspaceLocalDataSource::keyFor(u1), WorkspaceLocalDataSource::encode(cached));
  open(u1);
  EXPECT_EQ(currentWorkspaceContext(), cached);
  WorkspaceSessionService& session = sl().get<WorkspaceSessionService>();
  EXPECT_FALSE(session.isResolved());
  // The cached member is active, yet writes are refused as long as the session is unresolved. A
  // cached role alone must not permit a change.
  EXPECT_TRUE(session.writeRefusal());
  EXPECT_EQ(&sl().get<WorkspaceContextStore>(), static_cast<WorkspaceContextStore*>(&sl().get<WorkspaceLocalDataSource>()));
}

// Stand-ins for the schedule services the groups state holder needs.
struct RecordingReconciler final : GroupScheduleReconciler {
  // Keeps a reference to the test's list, not a copy, so the list has to outlive this object.
  explicit RecordingReconciler(QStringList& calls) : calls(calls) {}
  void createInitial(const QString&, const QString&, const QDate& start, qint64, const std::vector<WeeklyScheduleSlot>& slots,
                     const QString& teacherId) override {
    // Writes the start date, the number of weekly slots and the teacher, for example
    // "createInitial(2026-03-01,1,t-1)".
    calls << QStringLiteral("createInitial(%1,%2,%3)").arg(start.toString(Qt::ISODate)).arg(slots.size()).arg(teacherId);
  }
  void reconcile(const QString&, const QString&, const QDate&, const QDate&, qint64,
                 const std::vector<WeeklyScheduleSlot>&, const QString&) override {
    calls << QStringLiteral("reconcile");
  }
  QStringList& calls;
};
struct CountingBackfill final : HistoricalSessionBackfillService {
  // The two numbers differ on purpose: a result of 2 further down can only have come from the
  // created count.
  SessionBackfillResult backfillGroup(const QDate&, const QString&) override { return {.expected = 3, .created = 2}; }
};

TEST_F(InjectionContainerTest, TheGroupsStateHolderUsesTheScopesServicesAndClosesWithIt) {
  open(u1);
  QStringList calls;
  // The repository and the reconciler write to one list, so it shows the order between them: the
  // group is stored before its schedule is created.
  auto repository = std::make_shared<testing::RecordingGroupsRepository>(calls);
  // The replacements go in before the cubit is first fetched, since it takes its services when it
  // is built.
  sl().replaceWithSingleton<GroupsRepository>(repository);
  sl().replaceWithSingleton<GroupScheduleReconciler>(std::make_shared<RecordingReconciler>(calls));
  sl().replaceWithSingleton<HistoricalSessionBackfillService>(std::make_shared<CountingBackfill>());
  settings->setValue(QStringLiteral("teacher_id"), QStringLiteral("t-1"));

  std::shared_ptr<GroupsCubit> groups = sl().getShared<GroupsCubit>();
  EXPECT_EQ(sl().getShared<GroupsCubit>(), groups) << "one per account scope";
  GroupsCubit::CreateGroupArgs args;
  args.name = QStringLiteral("Chemistry");
  args.paymentType = QStringLiteral("monthly");
  args.groupStartDate = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
  // One weekly slot, which appears as the 1 in the recorded call. The teacher there, t-1, comes
  // from the settings value above.
  args.schedules = {{1, QStringLiteral("18:30"), 60}};
  groups->createGroup(args);
  EXPECT_EQ(calls, (QStringList{QStringLiteral("createGroup()"), QStringLiteral("createInitial(2026-03-01,1,t-1)")}));
  const auto* success = std::get_if<GroupOperationSuccess>(&groups->state());
  ASSERT_NE(success, nullptr) << "the real engine materialised the month";
  EXPECT_EQ(success->backfilledSessions, 2);

  ASSERT_FALSE(settle(disposeUserScope()));
  // The test's own shared pointer keeps the cubit alive after the scope is gone, so its closed
  // state can still be read.
  EXPECT_TRUE(groups->isClosed());
}

TEST_F(InjectionContainerTest, TheStudentsStateHolderIsOnePerScopeOverTheRepositoryAndClosesWithTheScope) {
  open(u1);
  std::shared_ptr<StudentsCubit> students = sl().getShared<StudentsCubit>();
  EXPECT_EQ(sl().getShared<StudentsCubit>(), students) << "one per account scope";
  students->loadStudents();
  // The roster is read on the account's read worker and lands through the
  // event loop.
  EXPECT_TRUE(std::holds_alternative<StudentsLoading>(students->state())) << "a first load shows loading";
  // Waits for the state to become a loaded one. Reading it straight after the call would still
  // find the loading state.
  ASSERT_TRUE(spinUntil([&] { return loadedStudentsOf(students->state()) != nullptr; }));
  const StudentsLoaded* loaded = loadedStudentsOf(students->state());
  ASSERT_NE(loaded, nullptr) << "read through the account's repository";
  EXPECT_TRUE(loaded->students.empty());
  // The figures come from the account's own finance reads.
  students->setSortBy(StudentSortOption::highestDue);
  EXPECT_EQ(loadedStudentsOf(students->state())->financeByStudentId, StudentFinanceIndicators{});
  EXPECT_FALSE(loadedStudentsOf(students->state())->isLoadingFinance);
  // The finance use cases resolve over the same reads.
  EXPECT_TRUE(sl().create<GetStudentFinance>()->call(QStringLiteral("nobody")).has_value());
  EXPECT_TRUE(sl().create<GetStudentPaymentHistory>()->call(QStringLiteral("nobody")).has_value());
  // A student without any records counts as owing 0, not as an error.
  EXPECT_EQ(sl().create<GetCurrentStudentFinanceIndicator>()->call(QStringLiteral("nobody"))->value().amount, 0);

  ASSERT_FALSE(settle(disposeUserScope()));
  EXPECT_TRUE(students->isClosed());
}

TEST_F(InjectionContainerTest, ResetUndoesEverySetUp) {
  open(u1);
  ASSERT_FALSE(settle(resetDependencies()));
  EXPECT_FALSE(liveAccountUid());
  EXPECT_FALSE(sl().isRegistered<QSettings>());
  // Registering again works only because the reset cleared the earlier set-up; without it the
  // second call would change nothing. The settings object itself survives, as the fixture owns it
  // too.
  initDependencies(*settings);
  EXPECT_TRUE(sl().isRegistered<QSettings>());
}

}  // namespace
}  // namespace quorvi

namespace quorvi {
namespace {

TEST_F(InjectionContainerTest, AnAccountFileInTheOldPlaceIsMovedAtOpeningAndWhole) {
  const QString oldPlace = dir.filePath(QStringLiteral("old-documents"));
  ASSERT_TRUE(QDir().mkpath(oldPlace));
  AppDirectories::setLegacyDocumentsPathOverride(oldPlace);
  // The override is global, so the guard clears it even when an assertion ends the test early.
  const auto restoreLegacy = qScopeGuard([] { AppDirectories::setLegacyDocumentsPathOverride({}); });
  // An account written by an earlier version, then left in the old place.
  open(u1);
  const QString fileName = QStringLiteral("tavrin_") + u1 + QStringLiteral(".sqlite");
  {
    // The block drops this reference to the database before the switch, so the scope's closing is
    // not left with another owner in the test.
    auto written = openedDatabase();
    written->connection().execute("CREATE TABLE kept (v TEXT)");
    written->connection().execute("INSERT INTO kept VALUES ('entered')");
  }
  open(u2);  // closes u1's file
  const QString newFile = QDir(dir.path()).filePath(fileName);
  // SQLite may leave a write-ahead log and a shared-memory file beside the database. They can hold
  // data that the main file lacks, so whichever exist move with it. A clean close usually removes
  // them, hence the check.
  for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
    if (QFileInfo::exists(newFile + suffix)) {
      ASSERT_TRUE(QFile::rename(newFile + suffix, QDir(oldPlace).filePath(fileName + suffix)));
    }
  }

  open(u1);
  auto db = openedDatabase();
  // The file is in use at the new place, and the row entered before the move is still there. The
  // integrity check covers the rest of the file.
  EXPECT_EQ(db->connection().filePath(), newFile);
  const auto kept = db->connection().query("SELECT v FROM kept");
  ASSERT_EQ(kept.size(), 1U);
  EXPECT_EQ(kept.front().at(0).toText(), QStringLiteral("entered"));
  EXPECT_EQ(db->connection().query("PRAGMA integrity_check").front().at(0).toText(), QStringLiteral("ok"));
  // Nothing may stay behind, side files included: a leftover copy could later be taken for the
  // account's data.
  EXPECT_EQ(QDir(oldPlace).entryList({QStringLiteral("tavrin_*")}, QDir::Files), QStringList());
}

}  // namespace
}  // namespace quorvi
