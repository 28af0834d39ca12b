/*
 * Tests the weekly timetable's state holder against the fixture's database, and the lookup that
 * gives a slot its owner's name. makeCubit wires a cubit to the write service and the engine and
 * records the states it emits as short texts, so a test can compare a whole run such as Loading >
 * Success > Loading > Loaded. Adds and removals report their outcome and then reload, whether they
 * worked or not, unless the cubit is closed. Hooks that run just before the insert and the engine
 * let a test bring in a race, an error or a close at that point.
 */
#include "features/schedule/presentation/bloc/weekly_schedule_cubit.h"

#include "core/database/app_database.h"
#include "core/database/daos/recurring_schedules_dao.h"
#include "core/database/database_connection.h"
#include "core/database/database_read_worker.h"
#include "features/schedule/presentation/bloc/weekly_schedule_target.h"
#include "core/access/workspace_session_service.h"
#include "l10n/app_localizations.h"

#include "schedule_test_fixture.h"
#include "workspace_test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSettings>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

/// A short text of each state, so a run reads as one line.
QString weeklyStateText(const WeeklyScheduleState& state) {
  if (std::holds_alternative<WeeklyScheduleInitial>(state)) return u"Initial"_s;
  if (std::holds_alternative<WeeklyScheduleLoading>(state)) return u"Loading"_s;
  if (const auto* loaded = std::get_if<WeeklyScheduleLoaded>(&state)) {
    QStringList ids;
    for (const auto& row : loaded->schedules) ids << row.id;
    // Sorted, because new slots get ids that a test cannot predict and the read order is not under
    // test.
    ids.sort();
    return u"Loaded[%1]"_s.arg(ids.join(u','));
  }
  if (const auto* ok = std::get_if<WeeklyScheduleOperationSuccess>(&state)) return u"Success:"_s + ok->message;
  return u"Error:"_s + std::get<WeeklyScheduleError>(state).message;
}

class WeeklyScheduleCubitTest : public ScheduleFixture {
protected:
  void SetUp() override {
    ScheduleFixture::SetUp();
    // A settings file in a temporary folder starts without a teacher_id and leaves the user's own
    // settings alone.
    settings = std::make_unique<QSettings>(settingsDir.filePath(u"settings.ini"_s), QSettings::IniFormat);
    addGroup(u"g2"_s, at(2025, 1, 1));
  }

  /// The cubit over the fixture's services, or over `writes` and `engine`.
  std::unique_ptr<WeeklyScheduleCubit> makeCubit(RecurringScheduleWriteService* w = nullptr,
                                                 ScheduleEngine* e = nullptr) {
    // The callbacks keep these raw pointers, so a service passed in must outlive the cubit.
    if (w == nullptr) w = writes.get();
    if (e == nullptr) e = engine.get();
    WeeklyScheduleCubit::Dependencies deps;
    deps.settings = settings.get();
    // The hook is looked up when the engine is called, so a test may set it after makeCubit. The
    // worker below is copied here and has to be set before.
    deps.generateSessionsForMonth = [this, e] {
      if (beforeEngine) beforeEngine();
      e->generateSessionsForMonth();
    };
    deps.stopRecurringSchedule = [e](const QString& id) { e->stopRecurringSchedule(id); };
    deps.insertSchedule = [this, w](const RecurringSchedulesCompanion& row) {
      if (beforeInsert) beforeInsert(row);
      return w->insertSchedule(row);
    };
    deps.dao = &slots();
    deps.clock = clock.fn();
    deps.worker = worker;
    auto cubit = std::make_unique<WeeklyScheduleCubit>(std::move(deps));
    // Recording starts after construction and the initial state is not in it, so a run begins with
    // the first Loading.
    seen.clear();
    subscription = cubit->listen([this](const WeeklyScheduleState& s) { seen << weeklyStateText(s); });
    return cubit;
  }
  [[nodiscard]] QString run() const { return seen.join(u" > "); }
  // Takes the first match, so it is exact only when one active slot besides 'stored' exists; with
  // none there is no value to read.
  [[nodiscard]] QString onlyNewSlotId() {
    return c().scalar("SELECT id FROM recurring_schedules WHERE id <> 'stored' AND is_active = 1")->toText();
  }

  TempDir settingsDir;
  std::unique_ptr<QSettings> settings;
  std::function<void(const RecurringSchedulesCompanion&)> beforeInsert;
  std::function<void()> beforeEngine;
  std::shared_ptr<DatabaseReadWorker> worker;
  QStringList seen;
  Subscription subscription;
};

TEST_F(WeeklyScheduleCubitTest, LoadsTheTeachersActiveSlotsWithTeacherOneByDefault) {
  addSlot({u"a"_s, 1, u"09:00"_s});
  addSlot({u"b"_s, 2, u"09:00"_s});
  addSlot({u"retired"_s, 3, u"09:00"_s});
  addSlot({u"deleted"_s, 4, u"09:00"_s});
  c().execute("UPDATE recurring_schedules SET is_active = 0 WHERE id = 'retired'");
  c().execute("UPDATE recurring_schedules SET is_deleted = 1 WHERE id = 'deleted'");
  auto cubit = makeCubit();
  EXPECT_TRUE(std::holds_alternative<WeeklyScheduleInitial>(cubit->state()));
  cubit->loadSchedules();
  EXPECT_EQ(run(), u"Loading > Loaded[a,b]"_s);

  // The teacher is read from the settings at each load, so the same cubit shows teacher 2's empty
  // timetable without being rebuilt.
  settings->setValue(u"teacher_id"_s, u"2"_s);
  cubit->loadSchedules();
  EXPECT_EQ(run(), u"Loading > Loaded[a,b] > Loading > Loaded[]"_s);
}

// On the read worker: loading until the slots land, the same slots as the
// read on this thread; a failed read is the error, never an empty timetable.
TEST_F(WeeklyScheduleCubitTest, OnTheReadWorkerTheSlotsLandAfterTheLoading) {
  addSlot({u"a"_s, 1, u"09:00"_s});
  addSlot({u"b"_s, 2, u"09:00"_s});
  addSlot({u"retired"_s, 3, u"09:00"_s});
  c().execute("UPDATE recurring_schedules SET is_active = 0 WHERE id = 'retired'");
  // The worker makes its own connection to the same file from this factory, so the path is
  // captured by value and does not depend on the test's scope.
  worker = std::make_shared<DatabaseReadWorker>([file = accountFile()] {
    DatabaseConnection::Setup setup;
    setup.resolveFile = [file] { return file; };
    setup.configure = configureAppDatabaseConnection;
    return std::make_unique<DatabaseConnection>(std::move(setup));
  });
  // The result arrives through this thread's event loop, so waiting has to process events. After
  // ten seconds it gives up and returns false, and the ASSERT ends the test instead of letting it
  // hang.
  auto waitFor = [](const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 10'000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
  };
  auto cubit = makeCubit();
  cubit->loadSchedules();
  // No events have been processed yet, so the result cannot have landed.
  EXPECT_EQ(run(), u"Loading"_s);
  ASSERT_TRUE(waitFor([&] { return seen.size() == 2; }));
  EXPECT_EQ(run(), u"Loading > Loaded[a,b]"_s);

  // Renaming the table makes the next query fail while the connection itself stays open.
  c().execute("ALTER TABLE recurring_schedules RENAME TO recurring_schedules_gone");
  cubit->loadSchedules();
  ASSERT_TRUE(waitFor([&] { return seen.size() == 4; }));
  EXPECT_TRUE(seen.last().startsWith(u"Error:"_s + WeeklyScheduleCubit::kLoadFailedPrefix)) << run().toStdString();

  // Closed with a read in flight: nothing lands.
  c().execute("ALTER TABLE recurring_schedules_gone RENAME TO recurring_schedules");
  cubit->loadSchedules();
  cubit->close();
  // Gives a late result twenty chances to arrive; the state has to stay at the Loading from before
  // the close.
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  EXPECT_TRUE(std::holds_alternative<WeeklyScheduleLoading>(cubit->state()));
}

TEST_F(WeeklyScheduleCubitTest, AddCasesAsStateSequences) {
  const QString dup = WeeklyScheduleCubit::kDuplicateMessage;
  const QString conflict = WeeklyScheduleCubit::kConflictMessage;
  struct Case {
    const char* name;
    bool force;
    QString start;
    std::optional<QString> group;
    std::optional<QString> student;
    /// The outcome between the two loadings; empty: added.
    QString refusal;
    bool storedRetired = false;
  };
  // The stored slot is Monday 09:00 for group g and each add lasts 60 minutes. Times that only
  // touch do not overlap: 08:00 ends at 09:00 and is accepted, while 08:30 runs to 09:30 and is
  // refused. Force skips the check against other owners but not the one against the same owner,
  // and a retired slot blocks nobody.
  const std::vector<Case> cases{
      {"back to back with another owner", false, u"10:00"_s, u"g2"_s, {}, {}},
      {"back to back before the same owner", false, u"08:00"_s, u"g"_s, {}, {}},
      {"overlap with the same owner", false, u"09:30"_s, u"g"_s, {}, dup},
      {"overlap with the same owner, forced", true, u"09:30"_s, u"g"_s, {}, dup},
      {"overlap with another group", false, u"09:30"_s, u"g2"_s, {}, conflict},
      {"overlap with a private student", false, u"08:30"_s, {}, u"s1"_s, conflict},
      {"overlap with another group, forced", true, u"09:30"_s, u"g2"_s, {}, {}},
      {"the same time as a retired slot", false, u"09:00"_s, u"g"_s, {}, {}, true},
      {"both owners", false, u"11:00"_s, u"g"_s, u"s1"_s,
       WeeklyScheduleCubit::kAddFailedPrefix + u"hasDuplicateForOwner requires exactly one of studentId/groupId"_s},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    c().execute("DELETE FROM sessions");
    c().execute("DELETE FROM recurring_schedules");
    addSlot({u"stored"_s, 1, u"09:00"_s});
    if (k.storedRetired) c().execute("UPDATE recurring_schedules SET is_active = 0");
    const QString storedShown = k.storedRetired ? QString() : u"stored"_s;
    auto cubit = makeCubit();
    // The arguments are force, weekday, minutes, group, price, start time and student.
    cubit->addSchedule(k.force, 1, 60, k.group, std::nullopt, k.start, k.student);
    if (!k.refusal.isEmpty()) {
      // A refusal still ends in a reload, so the timetable comes back on screen without a new
      // slot.
      EXPECT_EQ(run(), u"Loading > Error:%1 > Loading > Loaded[%2]"_s.arg(k.refusal, storedShown));
      EXPECT_EQ(count("SELECT COUNT(*) FROM recurring_schedules"), 1);
      continue;
    }
    const QString id = onlyNewSlotId();
    QStringList shown{id};
    if (!storedShown.isEmpty()) shown << storedShown;
    // Must follow the same order as weeklyStateText, since the new id may sort before or after
    // 'stored'.
    shown.sort();
    EXPECT_EQ(run(), u"Loading > Success:%1 > Loading > Loaded[%2]"_s.arg(WeeklyScheduleCubit::kAddedMessage,
                                                                       shown.join(u',')));
    const auto row = slots().getById(id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->teacherId, u"1"_s);
    EXPECT_EQ(row->startTime, k.start);
    EXPECT_EQ(row->groupId, k.group);
    EXPECT_EQ(row->studentId, k.student);
    EXPECT_EQ(row->subjectId, std::nullopt);
    // No price was given, and the slot stores 0 rather than nothing.
    EXPECT_EQ(row->sessionPrice, 0);
    EXPECT_EQ(row->startsOn, clock.now());
    // Its Mondays from today to the end of next month: 3 March ... 28 April.
    EXPECT_EQ(count("SELECT COUNT(*) FROM sessions WHERE recurring_schedule_id = ?", {id}), 9);
  }
}

TEST_F(WeeklyScheduleCubitTest, AGivenPriceIsStoredWithTheSlot) {
  auto cubit = makeCubit();
  cubit->addSchedule(false, 5, 45, std::nullopt, qint64(250), u"16:15"_s, u"s1"_s);
  const auto row = slots().getById(onlyNewSlotId());
  ASSERT_TRUE(row);
  EXPECT_EQ(row->sessionPrice, 250);
  EXPECT_EQ(row->durationMinutes, 45);
  EXPECT_EQ(row->dayOfWeek, 5);
}

TEST_F(WeeklyScheduleCubitTest, AUniqueViolationPastTheChecksIsTheDuplicateRefusal) {
  auto cubit = makeCubit();
  // Another writer stores the very same slot between the checks and the insert.
  beforeInsert = [this](const RecurringSchedulesCompanion&) { addSlot({u"raced"_s, 2, u"09:00"_s}); };
  // The check finds no slot, then the insert breaks the unique rule because 'raced' has the same
  // owner, day and time. The user sees the same message as for a duplicate found by the check, and
  // the reload shows the other writer's slot.
  cubit->addSchedule(false, 2, 60, u"g"_s, std::nullopt, u"09:00"_s, std::nullopt);
  EXPECT_EQ(run(), u"Loading > Error:%1 > Loading > Loaded[raced]"_s.arg(WeeklyScheduleCubit::kDuplicateMessage));
  EXPECT_EQ(count("SELECT COUNT(*) FROM recurring_schedules"), 1);
}

TEST_F(WeeklyScheduleCubitTest, AFailedEngineRunReportsTheAddAndTheReloadShowsTheSlot) {
  auto cubit = makeCubit();
  beforeEngine = [] { throw std::runtime_error("engine down"); };
  cubit->addSchedule(false, 2, 60, u"g"_s, std::nullopt, u"09:00"_s, std::nullopt);
  // The slot was inserted before the engine failed and is not taken back, so the run reports an
  // error and still shows the new slot. The exception's text follows the prefix.
  EXPECT_EQ(run(), u"Loading > Error:%1engine down > Loading > Loaded[%2]"_s.arg(WeeklyScheduleCubit::kAddFailedPrefix,
                                                                                    onlyNewSlotId()));
}

TEST_F(WeeklyScheduleCubitTest, AFailedReadIsTheLoadError) {
  auto cubit = makeCubit();
  c().execute("ALTER TABLE recurring_schedules RENAME TO recurring_schedules_gone");
  cubit->loadSchedules();
  // Without a worker the read runs on this thread, so both states are there when loadSchedules
  // returns.
  ASSERT_EQ(seen.size(), 2);
  EXPECT_EQ(seen[0], u"Loading"_s);
  EXPECT_TRUE(seen[1].startsWith(u"Error:"_s + WeeklyScheduleCubit::kLoadFailedPrefix)) << seen[1].toStdString();
  EXPECT_TRUE(seen[1].contains(u"recurring_schedules"_s)) << seen[1].toStdString();
}

TEST_F(WeeklyScheduleCubitTest, RemoveDropsOnlyLaterScheduledLessons) {
  addSlot({u"stored"_s, 1, u"09:00"_s});
  engine->generateSessionsForMonth();
  const auto lessonsOf = [this](const char* where) {
    return count(
        (std::string("SELECT COUNT(*) FROM sessions WHERE recurring_schedule_id = 'stored' AND ") + where).c_str());
  };
  ASSERT_EQ(lessonsOf("is_deleted = 0"), 9);
  // Today's lesson has begun; next week's is already recorded.
  c().execute("UPDATE sessions SET status = 'attended' WHERE recurring_schedule_id = 'stored' AND scheduled_at = ?",
              {at(2025, 3, 10, 9, 0)});
  addLesson({u"past"_s, at(2025, 2, 24, 9, 0), u"g"_s});
  // Links the lesson to the slot by hand, so the removal could reach it and its date has to
  // protect it.
  c().execute("UPDATE sessions SET recurring_schedule_id = 'stored' WHERE id = 'past'");

  auto cubit = makeCubit();
  cubit->removeSchedule(u"stored"_s);
  EXPECT_EQ(run(), u"Loading > Success:%1 > Loading > Loaded[]"_s.arg(WeeklyScheduleCubit::kRemovedMessage));
  const auto row = slots().getById(u"stored"_s);
  ASSERT_TRUE(row);
  // Removing keeps the row and only retires it, with the current time as its end, so the lessons
  // that stay still have their slot.
  EXPECT_FALSE(row->isActive);
  EXPECT_EQ(row->endsOn, std::optional(clock.now()));
  // 24 February, this morning and the recorded 10 March stay.
  EXPECT_EQ(lessonsOf("is_deleted = 0"), 3);
  EXPECT_EQ(lessonsOf("is_deleted = 0 AND status = 'scheduled'"), 2);
  // Of the nine generated Mondays, 3 March has begun and 10 March is attended, so the seven from
  // 17 March to 28 April are dropped. The two still scheduled are 24 February and 3 March.
  EXPECT_EQ(lessonsOf("is_deleted = 1 AND status = 'scheduled'"), 7);
}

TEST_F(WeeklyScheduleCubitTest, OnePermissionTableForAddAndRemove) {
  using enum WorkspaceMemberStatus;
  const WorkspacePermissionSet sessionsRight{WorkspacePermission::manageSessions};
  const QString denied = u"Workspace permission denied: manageSessions required"_s;
  struct Case {
    const char* name;
    std::optional<WorkspaceContext> context;
    bool allowed;
  };
  // Of these members only the assistant needs the explicit right; the owner passes without one,
  // and so does someone with no workspace at all.
  const std::vector<Case> cases{
      {"working alone", std::nullopt, true},
      {"owner", workspaceMember(WorkspaceRole::owner, active), true},
      {"assistant with manageSessions", workspaceMember(WorkspaceRole::assistant, active, sessionsRight), true},
      {"assistant without manageSessions",
       workspaceMember(WorkspaceRole::assistant, active, {WorkspacePermission::manageGroups}), false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    c().execute("DELETE FROM sessions");
    c().execute("DELETE FROM recurring_schedules");
    addSlot({u"stored"_s, 1, u"09:00"_s});
    WorkspaceSessionService workspace;
    workspace.setCurrentContext(k.context);
    RecurringScheduleWriteService::Dependencies writeDeps;
    writeDeps.db = &c();
    writeDeps.workspace = &workspace;
    writeDeps.sync = &sync;
    writeDeps.currentUserId = [] { return u"user-1"_s; };
    writeDeps.clock = clock.fn();
    RecurringScheduleWriteService memberWrites(writeDeps);
    ScheduleEngine::Dependencies engineDeps;
    engineDeps.db = &c();
    engineDeps.notifications = &notifications;
    // The engine gets the same write service as the cubit, so stopping a slot meets the same
    // permission check as adding one.
    engineDeps.writes = &memberWrites;
    engineDeps.sync = &sync;
    engineDeps.clock = clock.fn();
    ScheduleEngine memberEngine(engineDeps);
    auto cubit = makeCubit(&memberWrites, &memberEngine);

    cubit->addSchedule(false, 3, 60, u"g"_s, std::nullopt, u"09:00"_s, std::nullopt);
    const QString added = k.allowed ? u"Success:"_s + WeeklyScheduleCubit::kAddedMessage
                                    : u"Error:"_s + WeeklyScheduleCubit::kAddFailedPrefix + denied;
    ASSERT_GE(seen.size(), 2);
    EXPECT_EQ(seen[1], added);
    EXPECT_EQ(count("SELECT COUNT(*) FROM recurring_schedules"), k.allowed ? 2 : 1);

    // Clears the states of the add, so the indexes below count from the removal's own Loading.
    seen.clear();
    cubit->removeSchedule(u"stored"_s);
    const QString removed = k.allowed ? u"Success:"_s + WeeklyScheduleCubit::kRemovedMessage
                                      : u"Error:"_s + WeeklyScheduleCubit::kRemoveFailedPrefix + denied;
    ASSERT_EQ(seen.size(), 4);
    EXPECT_EQ(seen[1], removed);
    EXPECT_EQ(seen[2], u"Loading"_s);
    EXPECT_EQ(slots().getById(u"stored"_s)->isActive, !k.allowed);
  }
}

TEST_F(WeeklyScheduleCubitTest, NothingChangesAfterClose) {
  auto cubit = makeCubit();
  // The scope closes while the add is in the engine run: the database work
  // completes, no state follows.
  beforeEngine = [&cubit] { cubit->close(); };
  cubit->addSchedule(false, 2, 60, u"g"_s, std::nullopt, u"09:00"_s, std::nullopt);
  EXPECT_EQ(run(), u"Loading"_s);
  // Closing stops the states, not the work: the slot is stored and its nine Tuesdays from 4 March
  // to 29 April are created.
  const QString id = onlyNewSlotId();
  EXPECT_EQ(count("SELECT COUNT(*) FROM sessions WHERE recurring_schedule_id = ?", {id}), 9);
  EXPECT_TRUE(std::holds_alternative<WeeklyScheduleLoading>(cubit->state()));

  // Once closed, nothing is read or written.
  cubit->loadSchedules();
  cubit->addSchedule(false, 4, 60, u"g"_s, std::nullopt, u"09:00"_s, std::nullopt);
  cubit->removeSchedule(id);
  // Still one slot, so the Thursday add wrote nothing, and it is active, so the removal did
  // nothing either.
  EXPECT_EQ(count("SELECT COUNT(*) FROM recurring_schedules"), 1);
  EXPECT_TRUE(slots().getById(id)->isActive);
  EXPECT_TRUE(std::holds_alternative<WeeklyScheduleLoading>(cubit->state()));
}

TEST(WeeklyScheduleTargetTest, ResolvesOwnersAndNamesTheMissingOnes) {
  const AppLocalizations& en = **lookupAppLocalizations(QLocale(u"en"_s));
  const AppLocalizations& ar = **lookupAppLocalizations(QLocale(u"ar"_s));
  StudentGroup group;
  group.id = u"g"_s;
  group.name = u"Physics"_s;
  Student student;
  student.id = u"s1"_s;
  student.name = u"Ali"_s;
  GroupsLoaded groupsLoaded;
  groupsLoaded.groups = {group};
  // A success state carries the loaded list inside it, so owners have to be found there as well;
  // otherwise names would turn into the deleted label after a save.
  GroupOperationSuccess groupsWritten{groupsLoaded};
  StudentsLoaded studentsLoaded;
  studentsLoaded.students = {student};
  StudentOperationSuccess studentsWritten{studentsLoaded};
  const auto slotOf = [](std::optional<QString> g, std::optional<QString> s) {
    RecurringScheduleData row;
    row.groupId = std::move(g);
    row.studentId = std::move(s);
    return row;
  };
  struct Case {
    const char* name;
    GroupsState groups;
    StudentsState students;
    RecurringScheduleData slot;
    WeeklyScheduleTarget english;
    QString arabicName;
  };
  // A list that is still loading gives the same label as a missing owner. The slot's own id field
  // decides between group and student, so the flag is right even when no name is found.
  const std::vector<Case> cases{
      {"group", groupsLoaded, StudentsLoading{}, slotOf(u"g"_s, {}), {u"Physics"_s, true}, u"Physics"_s},
      {"group after a write", groupsWritten, StudentsInitial{}, slotOf(u"g"_s, {}), {u"Physics"_s, true},
       u"Physics"_s},
      {"deleted group", groupsLoaded, studentsLoaded, slotOf(u"gone"_s, {}), {u"Deleted group"_s, true},
       u"مجموعة محذوفة"_s},
      {"groups loading", GroupsLoading{}, studentsLoaded, slotOf(u"g"_s, {}), {u"Deleted group"_s, true},
       u"مجموعة محذوفة"_s},
      {"student", GroupsLoading{}, studentsLoaded, slotOf({}, u"s1"_s), {u"Ali"_s, false}, u"Ali"_s},
      {"student after a write", GroupsLoading{}, studentsWritten, slotOf({}, u"s1"_s), {u"Ali"_s, false}, u"Ali"_s},
      {"deleted student", groupsLoaded, studentsLoaded, slotOf({}, u"s9"_s), {u"Deleted student"_s, false},
       u"طالب محذوف"_s},
      {"students loading", groupsLoaded, StudentsLoading{}, slotOf({}, u"s1"_s), {u"Deleted student"_s, false},
       u"طالب محذوف"_s},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const WeeklyScheduleTarget english = WeeklyScheduleTarget::resolve(k.groups, en, k.slot, k.students);
    EXPECT_EQ(english, k.english);
    // Only the name is compared in Arabic: a stored name stays as it is, and just the fallback
    // label is translated.
    EXPECT_EQ(WeeklyScheduleTarget::resolve(k.groups, ar, k.slot, k.students).displayName, k.arabicName);
    EXPECT_EQ(english.typeLabel(en), k.english.isGroup ? u"Group"_s : u"Student"_s);
    EXPECT_EQ(english.typeLabel(ar), k.english.isGroup ? u"المجموعة"_s : u"طالب"_s);
  }
}

}  // namespace
}  // namespace quorvi::testing
