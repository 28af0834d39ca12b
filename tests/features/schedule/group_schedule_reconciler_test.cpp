/*
 * Checks how a save of a group's form turns the stored weekly schedules into the wanted ones. A
 * test stores schedules and lessons, saves a list of slots through a reconciler built for that
 * call, and compares the active schedules, the retired ids and the lessons left over. A schedule
 * that matches a slot is kept, a changed one is retired and replaced from today, and one without a
 * slot is retired. Tables that run several cases on one database clear the rows between them.
 */
#include "features/schedule/data/services/group_schedule_reconciler_impl.h"

#include "core/database/migration/schedule_repair_services.h"
#include "core/access/workspace_session_service.h"

#include "schedule_test_fixture.h"
#include "workspace_test_support.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

/// Notes each group repair it is asked for.
class RecordingBoundaryRepair final : public GroupSessionBoundaryRepairService {
public:
  GroupSessionBoundaryRepairResult repairGroup(const QString& groupId, const QDate& startDate) override {
    // One string holds both the group and the date, for example "g@2025-03-15", so a test can
    // compare the list of calls in a single step.
    calls << groupId + u'@' + startDate.toString(Qt::ISODate);
    return {};
  }
  GroupSessionBoundaryRepairResult repairAllGroups() override {
    // Kept apart from the group calls, so a repair of all groups would show up in a test that
    // expects one group.
    calls << u"all"_s;
    return {};
  }
  QStringList calls;
};

// Passes the start text on as written, which lets spellings such as "9:00" and "17:00:00" reach
// the reconciler.
WeeklyScheduleSlot slotOf(int day, const QString& start, int duration = 60) { return {day, start, duration}; }

// The clock stands at Monday 3 March 2025 10:00 (Cairo).
class GroupScheduleReconcilerTest : public ScheduleFixture {
protected:
  void SetUp() override {
    ScheduleFixture::SetUp();
    // Schedules below carry this subject so that a replacement can be seen to take it over.
    c().execute("INSERT INTO subjects (id, teacher_id, name) VALUES ('math', '1', 'Math')");
  }

  // Takes the write service as an argument so that a test can pass one that refuses. The
  // reconciler gets only pointers, so the service must outlive it.
  GroupScheduleReconcilerImpl reconcilerOver(RecurringScheduleWriteService& writeService) {
    GroupScheduleReconcilerImpl::Dependencies deps;
    deps.db = &c();
    deps.writes = &writeService;
    deps.notifications = &notifications;
    deps.boundaryRepair = &repair;
    deps.sync = &sync;
    deps.clock = clock.fn();
    return GroupScheduleReconcilerImpl(deps);
  }
  /// A save of the group's form that keeps the start date.
  void save(const std::vector<WeeklyScheduleSlot>& slots, const QDate& newStart = QDate(2025, 1, 1),
            const QDate& previousStart = QDate(2025, 1, 1)) {
    // The new start comes before the previous one. Both are QDate, so swapped arguments would
    // compile and turn a later start into an earlier one.
    reconcilerOver(*writes).reconcile(u"USD"_s, u"g"_s, newStart, previousStart, 250, slots, u"1"_s);
  }

  /// The group's active schedules as "day start minutes starts-on subject", sorted.
  QStringList activeSchedules() {
    QStringList out;
    for (const auto& s : c().select(RecurringSchedulesTable::instance(),
                                    "SELECT * FROM recurring_schedules WHERE group_id = 'g' AND is_active = 1 "
                                    "AND is_deleted = 0")) {
      // The last call passes two texts at once, so a percent sign in the first can't be taken for
      // a placeholder. A result reads "1 17:00 60 2025-03-03 math", with "-" for no subject.
      out << u"%1 %2 %3 %4 %5"_s.arg(s.dayOfWeek)
                 .arg(s.startTime)
                 .arg(s.durationMinutes)
                 .arg(s.startsOn.date().toString(Qt::ISODate), s.subjectId.value_or(u"-"_s));
    }
    // Replacement rows get ids the test doesn't know, so the order comes from the text and not
    // from the table.
    out.sort();
    return out;
  }
  QStringList retiredIds() {
    QStringList out;
    c().forEachRow("SELECT id FROM recurring_schedules WHERE is_active = 0 ORDER BY id", {},
                   [&](const RowReader& r) { out << r.get<QString>(0); });
    return out;
  }
  QStringList liveLessonIds() {
    QStringList out;
    c().forEachRow("SELECT id FROM sessions WHERE is_deleted = 0 ORDER BY id", {},
                   [&](const RowReader& r) { out << r.get<QString>(0); });
    return out;
  }
  void addSlotLesson(const QString& id, const QString& schedule, const QDateTime& when,
                     const QString& status = u"scheduled"_s, const std::optional<QString>& workspace = {}) {
    c().execute("INSERT INTO sessions (id, teacher_id, group_id, recurring_schedule_id, scheduled_at, status, "
                "is_recurring, workspace_id) VALUES (?, '1', 'g', ?, ?, ?, 1, ?)",
                {id, schedule, when, status, workspace});
  }

  RecordingBoundaryRepair repair;
};

// Starts are compared as times, not as text. Equal dumps before and after mean that not even a
// stamp or a queue entry was written.
TEST_F(GroupScheduleReconcilerTest, TheSameSlotInAnotherSpellingTouchesNothing) {
  struct Case {
    const char* stored;
    const char* form;
  };
  const std::vector<Case> cases{
      {"17:00", "17:00:00"},  // the add-slot sheet against the group form
      {"09:00", "9:00"},
      {"17:00:00", "17:00"},
      {"16:30", "16:30"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.stored) + " / " + k.form);
    c().execute("DELETE FROM sync_queue");
    // Lessons go before the schedules they point to.
    c().execute("DELETE FROM sessions");
    c().execute("DELETE FROM recurring_schedules");
    addSlot({u"mon"_s, 1, QString::fromLatin1(k.stored)});
    // A future lesson of the slot: it would be removed if the other spelling were taken for a
    // change.
    addSlotLesson(u"next"_s, u"mon"_s, at(2025, 3, 10, 17, 0));
    const QStringList before = dumpDatabase(c());
    save({slotOf(1, QString::fromLatin1(k.form))});
    EXPECT_EQ(dumpDatabase(c()), before);
    EXPECT_TRUE(notifications.cancelled.isEmpty());
  }
}

// The slot moves from 16:00 to 17:00 while the clock shows Monday 10:00. Today's 16:00 lesson is
// still ahead, so it goes together with next week's; the past lesson and the cancelled one stay.
// The replacement inherits the subject, which the form doesn't pass.
TEST_F(GroupScheduleReconcilerTest, AChangedSlotIsRetiredAndReplacedFromToday) {
  addSlot({u"mon"_s, 1, u"16:00"_s, u"g"_s, {}, u"ws-1"_s, at(2025, 1, 1), 60, u"math"_s});
  addSlotLesson(u"past"_s, u"mon"_s, at(2025, 2, 24, 16, 0), u"scheduled"_s, u"ws-1"_s);
  addSlotLesson(u"today"_s, u"mon"_s, at(2025, 3, 3, 16, 0), u"scheduled"_s, u"ws-1"_s);
  addSlotLesson(u"next"_s, u"mon"_s, at(2025, 3, 10, 16, 0), u"scheduled"_s, u"ws-1"_s);
  addSlotLesson(u"called-off"_s, u"mon"_s, at(2025, 3, 17, 16, 0), u"cancelled"_s, u"ws-1"_s);

  save({slotOf(1, u"17:00:00"_s)});

  EXPECT_EQ(retiredIds(), QStringList{u"mon"_s});
  // The old schedule ends at the moment of the save, not at the end of the day.
  EXPECT_EQ(count("SELECT ends_on FROM recurring_schedules WHERE id = 'mon'"), clock.now().toSecsSinceEpoch());
  // The write service stores a start as HH:mm.
  EXPECT_EQ(activeSchedules(), QStringList{u"1 17:00 60 2025-03-03 math"_s});
  // The price comes from the form and not from the retired schedule.
  EXPECT_EQ(count("SELECT session_price FROM recurring_schedules WHERE is_active = 1"), 250);
  EXPECT_EQ(liveLessonIds(), (QStringList{u"called-off"_s, u"past"_s}));
  // Compared in order: today's lesson before next week's.
  EXPECT_EQ(notifications.cancelled, (QStringList{u"today"_s, u"next"_s}));
  // The removed lessons travel to the workspace with the retirement.
  EXPECT_EQ(count("SELECT COUNT(*) FROM sync_queue WHERE target_table = 'sessions' AND record_id IN ('today', 'next')"),
            2);
  // The total equals the two removed lessons, so the kept ones were not queued.
  EXPECT_EQ(count("SELECT COUNT(*) FROM sync_queue WHERE target_table = 'sessions'"), 2);
  EXPECT_GT(sync.syncRequests, 0);
}

// Where a new weekday starts depends on whether the group had a schedule before. With one, Friday
// starts today, 3 March; without, both slots start on the group's date, 1 February.
TEST_F(GroupScheduleReconcilerTest, WeekdaysRemovedAndAdded) {
  struct Case {
    const char* name;
    bool hasSchedules;
    QStringList expected;
  };
  const std::vector<Case> cases{
      {"a group with schedules adds from today", true, {u"1 09:00 60 2025-01-01 -"_s, u"5 18:00 90 2025-03-03 -"_s}},
      {"a group without any schedule starts on its start date", false,
       {u"1 09:00 60 2025-02-01 -"_s, u"5 18:00 90 2025-02-01 -"_s}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    c().execute("DELETE FROM sessions");
    c().execute("DELETE FROM recurring_schedules");
    if (k.hasSchedules) {
      addSlot({u"mon"_s, 1, u"09:00"_s});
      addSlot({u"wed"_s, 3, u"09:00"_s});
      // A future lesson of the weekday that the form drops; it has to disappear with its schedule.
      addSlotLesson(u"wed-next"_s, u"wed"_s, at(2025, 3, 5, 9, 0));
    }
    // Both dates are the same, so no start is moved and Monday keeps 1 January although the group
    // starts on 1 February.
    save({slotOf(1, u"09:00:00"_s), slotOf(5, u"18:00"_s, 90)}, QDate(2025, 2, 1), QDate(2025, 2, 1));
    EXPECT_EQ(activeSchedules(), k.expected);
    EXPECT_EQ(retiredIds(), k.hasSchedules ? QStringList{u"wed"_s} : QStringList{});
    EXPECT_TRUE(liveLessonIds().isEmpty());
  }
}

// Exact matches have to be taken first, and only the leftovers are paired as changes. With 09:00
// and 17:00 stored and 18:00 and 09:00 in the form, pairing by position would change both; here
// "a" keeps 09:00 and only "b" is replaced.
TEST_F(GroupScheduleReconcilerTest, TwoSlotsOnOneWeekdayArePairedOneToOne) {
  struct Stored {
    QString id;
    QString start;
  };
  struct Case {
    const char* name;
    std::vector<Stored> stored;
    std::vector<WeeklyScheduleSlot> slots;
    QStringList active;
    QStringList retired;
  };
  // The expected text shows what happened to a slot. "2025-01-01 math" is a kept schedule,
  // "2025-03-03 math" a replacement that took over the subject, and "2025-03-03 -" an added slot
  // with no schedule to inherit from. If the form lists 17:00 twice while 16:00 and 17:00 are
  // stored, the 16:00 schedule is retired and no second 17:00 is inserted.
  const std::vector<Case> cases{
      {"two slots, two schedules, any order and spelling",
       {{u"a"_s, u"09:00"_s}, {u"b"_s, u"17:00"_s}},
       {slotOf(1, u"17:00:00"_s), slotOf(1, u"9:00"_s)},
       {u"1 09:00 60 2025-01-01 math"_s, u"1 17:00 60 2025-01-01 math"_s},
       {}},
      {"a second slot next to one schedule is added",
       {{u"a"_s, u"09:00"_s}},
       {slotOf(1, u"09:00:00"_s), slotOf(1, u"17:00:00"_s)},
       {u"1 09:00 60 2025-01-01 math"_s, u"1 17:00 60 2025-03-03 -"_s},
       {}},
      {"a schedule left without a slot is retired",
       {{u"a"_s, u"09:00"_s}, {u"b"_s, u"17:00"_s}},
       {slotOf(1, u"09:00"_s)},
       {u"1 09:00 60 2025-01-01 math"_s},
       {u"b"_s}},
      {"the unmatched schedule takes the changed slot",
       {{u"a"_s, u"09:00"_s}, {u"b"_s, u"17:00"_s}},
       {slotOf(1, u"18:00"_s), slotOf(1, u"09:00"_s)},
       {u"1 09:00 60 2025-01-01 math"_s, u"1 18:00 60 2025-03-03 math"_s},
       {u"b"_s}},
      {"a slot listed twice is kept once",
       {{u"a"_s, u"09:00"_s}},
       {slotOf(1, u"09:00"_s), slotOf(1, u"09:00:00"_s)},
       {u"1 09:00 60 2025-01-01 math"_s},
       {}},
      {"a changed slot equal to a kept one is not inserted again",
       {{u"a"_s, u"16:00"_s}, {u"b"_s, u"17:00"_s}},
       {slotOf(1, u"17:00"_s), slotOf(1, u"17:00:00"_s)},
       {u"1 17:00 60 2025-01-01 math"_s},
       {u"a"_s}},
      {"another length is another slot",
       {{u"a"_s, u"09:00"_s}},
       {slotOf(1, u"09:00"_s, 90)},
       {u"1 09:00 90 2025-03-03 math"_s},
       {u"a"_s}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    c().execute("DELETE FROM recurring_schedules");
    // All on Monday, 60 minutes long, from 1 January and with a subject, so only the start time
    // tells them apart.
    for (const Stored& s : k.stored) addSlot({s.id, 1, s.start, u"g"_s, {}, {}, at(2025, 1, 1), 60, u"math"_s});
    // A throw ends the whole test here, so the later cases don't run.
    ASSERT_NO_THROW(save(k.slots));
    EXPECT_EQ(activeSchedules(), k.active);
    EXPECT_EQ(retiredIds(), k.retired);
  }
}

// Only starts on the wrong side of the new date move. From 10 to 1 March, the schedules of the
// 10th and 18th go back to the 1st; from 1 to 15 March, those of the 1st and 10th go forward and
// the 18th stays. Only a later start asks for the boundary repair.
TEST_F(GroupScheduleReconcilerTest, TheStartDateMovesTheSchedules) {
  // Later than every start in the table, so a start wrongly set to today would show as 20 March.
  clock.set(at(2025, 3, 20, 10, 0));
  struct Case {
    const char* name;
    QDate previous;
    QDate next;
    QStringList active;
    QStringList repairs;
  };
  const std::vector<Case> cases{
      {"earlier: later schedules start on the new date", QDate(2025, 3, 10), QDate(2025, 3, 1),
       {u"1 09:00 60 2025-03-01 -"_s, u"4 09:00 60 2025-03-01 -"_s, u"6 09:00 60 2025-03-01 -"_s},
       {}},
      {"later: earlier schedules start on the new date, then the boundary repair", QDate(2025, 3, 1),
       QDate(2025, 3, 15),
       {u"1 09:00 60 2025-03-15 -"_s, u"4 09:00 60 2025-03-15 -"_s, u"6 09:00 60 2025-03-18 -"_s},
       {u"g@2025-03-15"_s}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    c().execute("DELETE FROM recurring_schedules");
    repair.calls.clear();
    addSlot({u"mon"_s, 1, u"09:00"_s, u"g"_s, {}, {}, at(2025, 3, 10)});
    addSlot({u"thu"_s, 4, u"09:00"_s, u"g"_s, {}, {}, at(2025, 3, 1)});
    addSlot({u"sat"_s, 6, u"09:00"_s, u"g"_s, {}, {}, at(2025, 3, 18)});
    // Sets known stamps, so that the check below notices if moving a start marks the row as
    // changed.
    c().execute("UPDATE recurring_schedules SET updated_at = ?, is_synced = 1", {at(2025, 2, 1)});
    // The slots equal the stored ones, which leaves the date as the only change.
    save({slotOf(1, u"09:00"_s), slotOf(4, u"09:00"_s), slotOf(6, u"09:00"_s)}, k.next, k.previous);
    EXPECT_EQ(activeSchedules(), k.active);
    EXPECT_EQ(repair.calls, k.repairs);
    // A moved start keeps the row's change stamps.
    EXPECT_EQ(count("SELECT COUNT(*) FROM recurring_schedules WHERE updated_at = ? AND is_synced = 1", {at(2025, 2, 1)}),
              3);
    EXPECT_TRUE(retiredIds().isEmpty());
  }
}

// The form changes both the date and the time, so a move and a replacement happen in one save.
TEST_F(GroupScheduleReconcilerTest, WithoutABoundaryRepairALaterStartStillMovesTheSchedules) {
  addSlot({u"mon"_s, 1, u"09:00"_s});
  // The boundary repair, the notifications and the sync are left at their defaults; the save has
  // to finish without them.
  GroupScheduleReconcilerImpl::Dependencies deps;
  deps.db = &c();
  deps.writes = writes.get();
  deps.clock = clock.fn();
  GroupScheduleReconcilerImpl(deps).reconcile(u"USD"_s, u"g"_s, QDate(2025, 3, 10), QDate(2025, 1, 1), 250,
                                              {slotOf(1, u"08:00"_s)}, u"1"_s);
  EXPECT_EQ(activeSchedules(), QStringList{u"1 08:00 60 2025-03-03 -"_s});
  // Read by id because the row is already retired and no longer listed as active. Its start still
  // moved from 1 January to 10 March.
  EXPECT_EQ(count("SELECT starts_on FROM recurring_schedules WHERE id = 'mon'"), at(2025, 3, 10).toSecsSinceEpoch());
}

// At noon both 10:00 and the new 09:00 are past. The lesson already held has to stay, and the
// replacement counts from the start of the day, so 09:00 still gets a lesson today.
TEST_F(GroupScheduleReconcilerTest, ANewEarlierSlotAtNoonKeepsTodaysPastLessonAndGetsTodaysOwn) {
  clock.set(at(2025, 3, 3, 12, 0));
  addSlot({u"mon"_s, 1, u"10:00"_s});
  addSlotLesson(u"this-morning"_s, u"mon"_s, at(2025, 3, 3, 10, 0));
  save({slotOf(1, u"09:00"_s)});
  // Saving creates no lessons itself; they appear only when the engine runs over the new schedule.
  engine->generateSessionsForMonth();
  EXPECT_EQ(count("SELECT COUNT(*) FROM sessions WHERE id = 'this-morning' AND is_deleted = 0"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM sessions WHERE scheduled_at = ? AND is_deleted = 0", {at(2025, 3, 3, 9, 0)}),
            1);
}

// The date and the time both change in this save, so any step done before the refused write would
// leave a trace in the dump.
TEST_F(GroupScheduleReconcilerTest, ARefusedWriteChangesNothing) {
  WorkspaceSessionService::Dependencies workspaceDeps;
  WorkspaceSessionService workspace(std::move(workspaceDeps));
  // An active assistant who may manage groups, which isn't enough for writing schedules.
  workspace.setCurrentContext(workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active,
                                              {WorkspacePermission::manageGroups}));
  RecurringScheduleWriteService::Dependencies writeDeps;
  writeDeps.db = &c();
  writeDeps.workspace = &workspace;
  writeDeps.clock = clock.fn();
  RecurringScheduleWriteService refusing(writeDeps);

  addSlot({u"mon"_s, 1, u"16:00"_s});
  addSlotLesson(u"next"_s, u"mon"_s, at(2025, 3, 10, 16, 0));
  const QStringList before = dumpDatabase(c());
  EXPECT_THROW(reconcilerOver(refusing).reconcile(u"USD"_s, u"g"_s, QDate(2025, 3, 1), QDate(2025, 1, 1), 250,
                                                  {slotOf(1, u"17:00"_s)}, u"1"_s),
               RecurringScheduleWritePermissionDenied);
  EXPECT_EQ(dumpDatabase(c()), before);
  // Checked on its own, since the recorded cancellations are not part of the database dump.
  EXPECT_TRUE(notifications.cancelled.isEmpty());
}

// The first and third slot are the same Sunday time in two spellings and give one row. "9:30:00"
// is stored as "09:30", and the start date is kept as given although 1 February is neither of the
// two weekdays.
TEST_F(GroupScheduleReconcilerTest, CreateInitialLaysOneSchedulePerSlotFromTheStartDate) {
  reconcilerOver(*writes).createInitial(u"USD"_s, u"g"_s, QDate(2025, 2, 1), 250,
                                        {slotOf(0, u"10:00"_s), slotOf(2, u"9:30:00"_s, 45), slotOf(0, u"10:00:00"_s)},
                                        u"1"_s);
  EXPECT_EQ(activeSchedules(), (QStringList{u"0 10:00 60 2025-02-01 -"_s, u"2 09:30 45 2025-02-01 -"_s}));
  // Both rows must belong to the group alone, have no end and carry the price, the currency and
  // the user who saved.
  EXPECT_EQ(count("SELECT COUNT(*) FROM recurring_schedules WHERE teacher_id = '1' AND student_id IS NULL AND "
                  "ends_on IS NULL AND session_price = 250 AND currency = 'USD' AND last_modified_by_user_id = "
                  "'user-1'"),
            2);
}

}  // namespace
}  // namespace quorvi::testing
