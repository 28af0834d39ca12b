/*
 * Writes recurring schedules through the service and checks who may write, what is stored and what
 * is queued for sync. Tests build the service with serviceFor(), passing either a membership or
 * null for someone working alone. Results are read back through the schedule DAO, plain SQL counts
 * and the workspace outbox. The outbox follows the workspace of the row: a row with a workspace id
 * is queued even by a service without a membership, and a row without one is not.
 */
#include "features/schedule/data/services/recurring_schedule_write_service.h"

#include "core/database/daos/lesson_errors.h"
#include "core/access/workspace_session_service.h"

#include "schedule_test_fixture.h"
#include "workspace_test_support.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

class RecurringScheduleWriteServiceTest : public ScheduleFixture {
protected:
  /// A write service behind the given membership (none: working alone).
  RecurringScheduleWriteService serviceFor(const WorkspaceSessionService* workspace) {
    // The service is handed addresses, not ownership, so the membership passed in must outlive the
    // service that is returned.
    RecurringScheduleWriteService::Dependencies deps;
    deps.db = &c();
    deps.workspace = workspace;
    deps.sync = &sync;
    // A fixed user lets the tests predict who is recorded as the last to modify a row.
    deps.currentUserId = [] { return u"user-1"_s; };
    deps.clock = clock.fn();
    return RecurringScheduleWriteService(deps);
  }
  // Builds a slot of group "g" on weekday 2. An empty id asks the service to make one.
  static RecurringSchedulesCompanion groupSlot(const QString& id, const QString& start = u"09:00"_s) {
    auto s = RecurringSchedulesCompanion::insert(u"1"_s, 2, start, at(2025, 1, 1));
    s.id = id;
    s.groupId = std::optional(u"g"_s);
    return s;
  }
  // Counts deleted rows as well, since a deletion here only marks the row.
  qint64 slotCount() { return count("SELECT COUNT(*) FROM recurring_schedules"); }
};

TEST_F(RecurringScheduleWriteServiceTest, PermissionTable) {
  using enum WorkspaceMemberStatus;
  const WorkspacePermissionSet sessionsRight{WorkspacePermission::manageSessions};
  struct Case {
    const char* name;
    std::optional<WorkspaceContext> context;
    // When false, the context is known only from earlier and has not been confirmed as the current
    // one.
    bool resolved;
    bool allowed;
    std::optional<QString> workspaceId;
  };
  // Status comes before rights: a pending assistant is refused despite holding manageSessions, and
  // a disabled owner is refused despite the role. No context at all means working alone and is
  // allowed, with no workspace id on the row.
  const std::vector<Case> cases{
      {"no context", std::nullopt, true, true, std::nullopt},
      {"pending", workspaceMember(WorkspaceRole::assistant, pending, sessionsRight), true, false, {}},
      {"disabled", workspaceMember(WorkspaceRole::owner, disabled), true, false, {}},
      {"owner", workspaceMember(WorkspaceRole::owner, active), true, true, u"ws-1"_s},
      {"assistant with manageSessions", workspaceMember(WorkspaceRole::assistant, active, sessionsRight), true, true,
       u"ws-1"_s},
      {"assistant without manageSessions",
       workspaceMember(WorkspaceRole::assistant, active, {WorkspacePermission::manageGroups}), true, false, {}},
      {"unresolved assistant", workspaceMember(WorkspaceRole::assistant, active, sessionsRight), false, false, {}},
  };
  int n = 0;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    WorkspaceSessionService::Dependencies deps;
    // This has to be set before the dependencies are moved into the session service on the next
    // line.
    if (!k.resolved) deps.lastKnown = k.context;
    WorkspaceSessionService workspace(std::move(deps));
    if (k.resolved) workspace.setCurrentContext(k.context);
    RecurringScheduleWriteService service = serviceFor(&workspace);
    // The rows share one database, so each takes its own id, from slot-0 to slot-6.
    const QString id = u"slot-%1"_s.arg(n++);
    const qint64 before = slotCount();
    if (!k.allowed) {
      // Caught by hand, not with EXPECT_THROW, so that the message can be compared too.
      try {
        (void)service.insertSchedule(groupSlot(id));
        ADD_FAILURE() << "not refused";
      } catch (const RecurringScheduleWritePermissionDenied& e) {
        EXPECT_STREQ(e.what(), "Workspace permission denied: manageSessions required");
      }
      EXPECT_EQ(slotCount(), before);
      // This id was never stored, so the refusal cannot depend on finding the row.
      EXPECT_THROW(service.retire(id, clock.now()), RecurringScheduleWritePermissionDenied);
      EXPECT_THROW(service.deleteSchedule(id), RecurringScheduleWritePermissionDenied);
      continue;
    }
    EXPECT_EQ(service.insertSchedule(groupSlot(id)), id);
    const auto row = slots().getById(id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->workspaceId, k.workspaceId);
    EXPECT_EQ(row->lastModifiedByUserId, std::optional(u"user-1"_s));
    // A push is pending exactly when the row belongs to a workspace.
    EXPECT_EQ(c().dao<WorkspaceOutboxDao>().hasPendingPush(id, u"recurring_schedules"_s), k.workspaceId.has_value());
    EXPECT_EQ(service.retire(id, clock.now()), 1);
    EXPECT_EQ(service.deleteSchedule(id), 1);
  }
}

TEST_F(RecurringScheduleWriteServiceTest, StopsNoOneWhoWorksAlone) {
  RecurringScheduleWriteService service = serviceFor(nullptr);
  const QString id = service.insertSchedule(groupSlot(u""_s));
  // A generated id has the length of a UUID in text form: 32 hex digits and 4 hyphens.
  EXPECT_EQ(id.size(), 36);
  // Carries the generated id, so the update reaches the row just inserted.
  auto edited = groupSlot(id, u"10:00"_s);
  EXPECT_TRUE(service.updateSchedule(edited));
  EXPECT_EQ(slots().getById(id)->startTime, u"10:00"_s);
}

TEST_F(RecurringScheduleWriteServiceTest, OutboxRowsNameTheChangedFields) {
  WorkspaceSessionService workspace;
  workspace.setCurrentContext(workspaceMember(WorkspaceRole::owner, WorkspaceMemberStatus::active));
  RecurringScheduleWriteService service = serviceFor(&workspace);
  auto& outbox = c().dao<WorkspaceOutboxDao>();
  const QString id = service.insertSchedule(groupSlot(u"s-1"_s));
  auto pending = outbox.getPending(u"recurring_schedules"_s);
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(WorkspaceOutboxDao::decodeFields(pending[0].payload), std::nullopt);  // the whole record
  // Empties the queue so that the next read shows the update alone, not the insert before it.
  c().execute("DELETE FROM sync_queue");
  EXPECT_TRUE(service.updateSchedule(groupSlot(id, u"11:00"_s)));
  pending = outbox.getPending(u"recurring_schedules"_s);
  ASSERT_EQ(pending.size(), 1u);
  // The update passes a complete slot, but only the start differs, 09:00 against 11:00, so that is
  // the one field named.
  EXPECT_EQ(WorkspaceOutboxDao::decodeFields(pending[0].payload), std::optional(QStringList{u"start_time"_s}));
  // One request for the insert and one for the update.
  EXPECT_EQ(sync.syncRequests, 2);
}

TEST_F(RecurringScheduleWriteServiceTest, StartTimesAreStoredAsHourAndMinute) {
  RecurringScheduleWriteService service = serviceFor(nullptr);
  struct Case {
    QString given;
    std::optional<QString> stored;  // none: refused by the DAO
  };
  // The hour may have one digit and is padded, but the minute needs two. Seconds are checked and
  // then dropped: "18:05:59" becomes "18:05", while "09:30:75" is refused.
  const std::vector<Case> cases{{u"09:30"_s, u"09:30"_s},   {u"9:30"_s, u"09:30"_s},  {u"09:30:00"_s, u"09:30"_s},
                                {u"18:05:59"_s, u"18:05"_s}, {u"24:00"_s, {}},        {u"9:3"_s, {}},
                                {u"09:30:75"_s, {}},         {u"ab:10"_s, {}}};
  int n = 0;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.given.toStdString());
    auto slot = groupSlot(u"t-%1"_s.arg(n), k.given);
    // The id above must read n before this line raises it. Neighbouring rows land on different
    // weekdays; the eighth, t-7, comes back to day 0.
    slot.dayOfWeek = n++ % 7;
    if (!k.stored) {
      try {
        (void)service.insertSchedule(slot);
        ADD_FAILURE() << "not refused";
      } catch (const LessonArgumentError& e) {
        // The message quotes the text as it was given, not a tidied form.
        EXPECT_EQ(QString::fromUtf8(e.what()), u"Invalid start time \""_s + k.given + u"\": expected HH:MM"_s);
      }
      continue;
    }
    const QString id = service.insertSchedule(slot);
    EXPECT_EQ(slots().getById(id)->startTime, *k.stored);
    // The slot still holds the raw text, so this shows that an update normalises it just as an
    // insert does.
    EXPECT_TRUE(service.updateSchedule(slot));
    EXPECT_EQ(slots().getById(id)->startTime, *k.stored);
  }
}

TEST_F(RecurringScheduleWriteServiceTest, DeactivatingAGroupQueuesEachLiveSlot) {
  addSlot({u"a"_s, 1, u"09:00"_s, u"g"_s, std::nullopt, u"ws-1"_s});
  addSlot({u"b"_s, 3, u"09:00"_s, u"g"_s, std::nullopt, u"ws-1"_s});
  addSlot({u"gone"_s, 4, u"09:00"_s, u"g"_s, std::nullopt, u"ws-1"_s});
  // Marked through SQL, past the service, so that no outbox row arises from preparing the test.
  c().execute("UPDATE recurring_schedules SET is_deleted = 1 WHERE id = 'gone'");
  RecurringScheduleWriteService service = serviceFor(nullptr);
  EXPECT_EQ(service.deactivateForGroup(u"g"_s), 2);
  // The deleted slot keeps its active flag; had it been switched off as well, the count would be
  // 3.
  EXPECT_EQ(count("SELECT COUNT(*) FROM recurring_schedules WHERE is_active = 0"), 2);
  QStringList queued;
  for (const auto& row : c().dao<WorkspaceOutboxDao>().getPending(u"recurring_schedules"_s)) queued << row.recordId;
  EXPECT_EQ(queued, (QStringList{u"a"_s, u"b"_s}));
}

TEST_F(RecurringScheduleWriteServiceTest, DeletingKeepsActiveFlagAndLessons) {
  RecurringScheduleWriteService service = serviceFor(nullptr);
  const QString id = service.insertSchedule(groupSlot(u"d-1"_s));
  (void)engine->generateSessionsForRangeNow(at(2025, 3, 3), at(2025, 3, 9));
  // The week generated above, 3 to 9 March 2025, holds one Tuesday, the 4th, so the slot has one
  // lesson that must survive its deletion.
  EXPECT_EQ(service.deleteSchedule(id), 1);
  // Selects the flag itself and not a count, so 1 means still active.
  EXPECT_EQ(count("SELECT is_active FROM recurring_schedules WHERE id = ?", {id}), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM sessions WHERE recurring_schedule_id = ? AND is_deleted = 0", {id}), 1);
  EXPECT_EQ(service.deactivateForStudent(u"s3"_s), 0);
  // Insert and delete both ran, yet nothing is queued, as the row has no workspace.
  EXPECT_TRUE(c().dao<WorkspaceOutboxDao>().getPending(u"recurring_schedules"_s).empty());
}

}  // namespace
}  // namespace quorvi::testing
