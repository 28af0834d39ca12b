/*
 * Runs GroupsRepositoryImpl against a seeded database and checks the rows, the outbox and the
 * calls it makes to its collaborators. The fixture gives the repository one live session object
 * plus counting or recording fakes for backup, sync, session packages and monthly dues. A test
 * then edits rows or the session context, calls the repository and compares results. State outside
 * the database lives in the fakes, so a refused or rolled-back write is judged on both the tables
 * and the counters. The clock is the fixture's own field, which fixes which lessons and months
 * count as past, current or still ahead.
 */
#include "features/groups/data/groups_repository_impl.h"

#include "core/database/services/entity_purge_service.h"
#include "core/di/account_maintenance_services.h"
#include "core/database/services/finance_revision_service.h"
#include "features/billing/domain/automatic_obligation_materializer.h"
#include "features/billing/domain/session_cycle_reconciler.h"
#include "features/groups/data/workspace_groups_sync_service.h"
#include "features/groups/domain/get_active_student_ids_for_group.h"
#include "features/schedule/data/services/recurring_schedule_write_service.h"
#include "core/access/workspace_session_service.h"

#include "core/database/daos/workspace_outbox_dao.h"
#include "core/platform/http_hosted_backend_client.h"
#include "core/workspace_sync/supabase_workspace_table_remote_data_source.h"
#include "features/groups/data/workspace_groups_sync_service_impl.h"

#include "../../core/database/daos/ledger_fixture.h"
#include "backend_peer.h"
#include "future_test_support.h"
#include "workspace_backend_peer.h"
#include "workspace_test_support.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <stdexcept>

namespace quorvi {
namespace {

using testing::rowsOf;
using testing::workspaceMember;

// Only markDirty leaves a mark; the other two overrides do nothing. The count is never reset, so a
// test that runs several writes compares it with a value taken beforehand.
class CountingGroupsBackup final : public MaintenanceCloudBackup {
public:
  void markCloudBaselineResolved() override {}
  void startLifecycleWatch() override {}
  void markDirty() override { ++marks; }
  int marks = 0;
};

// Counts requests without doing any push. Outbox rows therefore stay in the queue and can be read
// after a write, except in the test that builds its own sync service and drains them.
class CountingGroupsSync final : public WorkspaceGroupsSyncService {
public:
  void syncNow() override { ++requests; }
  int requests = 0;
};

/// Records each joining member; throws for `failFor`, inside the caller's transaction.
class RecordingJoinReconciler final : public SessionCycleReconciler {
public:
  int openNextPrepaidPackages(const QDateTime&, const std::optional<QString>&, const std::optional<QString>&) override {
    return 0;
  }
  // The check comes before the recording, so the failing student leaves no entry, while students
  // handled earlier in the same call do. Those entries sit in memory and survive a database
  // rollback, so a test must clear them itself before comparing state.
  bool activateJoinedGroupMemberIfPlanActive(const QString& groupId, const QString& studentId) override {
    if (studentId == failFor) throw std::runtime_error("injected failure");
    joins << groupId + QStringLiteral(":") + studentId;
    return false;
  }
  QString failFor;
  QStringList joins;
};

/// Records each month asked for as "year-month group student recalc reprice".
class RecordingMonthlyDues final : public AutomaticObligationMaterializer {
public:
  // An absent group or student is written as an asterisk and the month is padded to two digits.
  // March 2026 for student s4 of g2, recalculating but not repricing, becomes "2026-03 g2 s4 r-";
  // April for the whole group with both flags becomes "2026-04 g2 * rp".
  int ensureMonthlyGroupObligations(int year, int month, const std::optional<QString>& groupId,
                                    const std::optional<QString>& studentId, bool recalculateExisting,
                                    bool repriceToGroupRate) override {
    calls << QStringLiteral("%1-%2 %3 %4 %5%6")
                 .arg(year)
                 .arg(month, 2, 10, QLatin1Char('0'))
                 .arg(groupId.value_or(QStringLiteral("*")), studentId.value_or(QStringLiteral("*")))
                 .arg(recalculateExisting ? "r" : "-", repriceToGroupRate ? "p" : "-");
    // The call is recorded before the throw, so a failed repricing still shows in the list. Calls
    // that do not reprice succeed even while this switch is on.
    if (failRepricing && repriceToGroupRate) throw std::runtime_error("dues are locked");
    return 1;
  }
  // Session reconciling goes into the same list as the monthly calls, so a test that expects an
  // exact or empty list also proves that no lesson was reconciled.
  void reconcileSession(const QString& sessionId, bool) override { calls << QStringLiteral("lesson ") + sessionId; }
  bool applyPendingSwitchBilling(const QString&) override { return false; }
  void reconcilePrivateBillingStartChange(const QDateTime&, const QDateTime&, const QString&) override {}
  int reapplyBillingAdjustment(const QString&) override { return 0; }
  int ensurePrivateMonthlyObligations(int, int, const std::optional<QString>&, bool) override { return 0; }
  QStringList calls;
  bool failRepricing = false;
};

// Builds a time in the local zone, which is also the zone in which the batch test expects a
// membership's midnight.
QDateTime groupsTestTime(int y, int mo, int d, int h = 0, int mi = 0) { return QDateTime(QDate(y, mo, d), QTime(h, mi)); }

class GroupsRepositoryImplTest : public testing::LedgerFixture {
protected:
  // The base set-up must run first: the rows added here refer to teacher 1, groups g1 and g2 and
  // students s1 and s2, none of which are inserted in this method. Each extra row is a case a read
  // has to leave out or count once: a deleted student, a deleted group, another teacher's group, a
  // doubled membership and a closed one.
  void SetUp() override {
    LedgerFixture::SetUp();
    c().execute("INSERT INTO students (id, teacher_id, name, is_deleted) VALUES ('s3', '1', 'Gone', 1)");
    c().execute("INSERT INTO teachers (id, name) VALUES ('2', 'Other')");
    c().execute("INSERT INTO student_groups (id, teacher_id, name, is_deleted) VALUES ('g3', '1', 'Deleted', 1), "
                "('g4', '2', 'Other teacher', 0)");
    // s1 twice (counts once), s3 deleted, s2 left: g1 has one live member.
    c().execute("INSERT INTO group_members (id, group_id, student_id, joined_at, left_at) VALUES "
                "('m1', 'g1', 's1', 10, NULL), ('m2', 'g1', 's1', 20, NULL), ('m3', 'g1', 's3', 10, NULL), "
                "('m4', 'g1', 's2', 10, 100), ('m5', 'g2', 's2', 10, NULL)");
    // The purge and schedule services have to exist before makeRepository runs, because it hands
    // over their raw pointers as they are at that moment. Built later, they would reach the
    // repository as null.
    purge = std::make_unique<EntityPurgeService>(c());
    schedules = std::make_unique<RecurringScheduleWriteService>(
        RecurringScheduleWriteService::Dependencies{.db = &c(), .workspace = &session});
    repository = makeRepository(&session);
  }

  // Only the session gate varies between callers, and it may be null. The repositories made here
  // share the same database and fakes, so one set of counters covers them all. The pointers are
  // borrowed: a gate passed in must outlive the repository. The clock lambda reads the fixture's
  // field at each call, so changing that field later moves time for a repository already built.
  std::unique_ptr<GroupsRepositoryImpl> makeRepository(const WorkspaceSessionService* gate) {
    return std::make_unique<GroupsRepositoryImpl>(GroupsRepositoryImpl::Dependencies{
        .database = &c(),
        .session = gate,
        .cloudBackup = &backup,
        .reconciler = &reconciler,
        .materializer = &dues,
        .sync = &sync,
        .schedules = schedules.get(),
        .purge = purge.get(),
        .revisions = &feed,
        .currentUserId = [] { return QStringLiteral("u1"); },
        .now = [this] { return now; }});
  }

  // Makes the session an active owner of the helper's default workspace, which the tests see
  // stored as ws-1. Tests that skip this call act as a teacher without a workspace.
  void inWorkspace() { session.setCurrentContext(workspaceMember(WorkspaceRole::owner, WorkspaceMemberStatus::active)); }

  // The start date, 1 March 2026, lies before the fixture's clock and differs from the creation
  // date, 1 January. A test can therefore tell which of the three dates ended up in a stored
  // field.
  StudentGroup newGroup(const QString& id, const QString& plan = QStringLiteral("monthly")) const {
    StudentGroup g;
    g.id = id;
    g.teacherId = QStringLiteral("1");
    g.name = QStringLiteral("New group");
    g.icon = QStringLiteral("class");
    g.groupStartDate = groupsTestTime(2026, 3, 1);
    g.createdAt = g.updatedAt = groupsTestTime(2026, 1, 1);
    g.paymentType = plan;
    g.sessionPrice = 300;
    return g;
  }

  /// What every write leaves behind that a refused or failed one must not.
  QStringList traces() {
    QStringList t = rowsOf(c(), QStringLiteral("SELECT target_table, record_id FROM sync_queue ORDER BY rowid"));
    t << rowsOf(c(), QStringLiteral("SELECT id, name, is_deleted, is_active, updated_at FROM student_groups ORDER BY id"));
    t << rowsOf(c(), QStringLiteral("SELECT group_id, student_id, left_at FROM group_members ORDER BY rowid"));
    // These counters sit outside the database, where a rollback cannot undo them. Putting them in
    // the snapshot catches a write that was rolled back but had already marked the backup, asked
    // for a sync, billed or announced a change.
    t << QStringLiteral("marks=%1 syncs=%2 joins=%3 dues=%4 feed=%5")
             .arg(backup.marks)
             .arg(sync.requests)
             .arg(reconciler.joins.size())
             .arg(dues.calls.size())
             .arg(feed.revision());
    return t;
  }

  // Gives entries such as "student_groups|g2" in the order they were queued, so an exact
  // comparison also checks that a group comes before its memberships.
  QStringList outbox() { return rowsOf(c(), QStringLiteral("SELECT target_table, record_id FROM sync_queue ORDER BY rowid")); }

  /// Upcoming, student, deleted, past and cancelled lessons of a group, with a workspace on the upcoming one.
  void addLessons(const QString& group) {
    // Every lesson starts with price 300, currency EGP, per-session billing, updated_at 5 and
    // is_synced 1. An edit that touches a lesson then shows in several columns at once. The ids
    // are fixed, so a second call within one test would insert the same ids again.
    const QString sql = QStringLiteral(
        "INSERT INTO sessions (id, teacher_id, group_id, student_id, scheduled_at, status, is_deleted, session_price, "
        "currency, billing_type, updated_at, is_synced, workspace_id) VALUES (?, '1', ?, ?, ?, ?, ?, 300, 'EGP', "
        "'per_session', 5, 1, ?)");
    // With the clock at 15 March 2026, 10:00, the lesson up falls on 18 March, up-local on 25
    // March and past on 14 March.
    const QDateTime later = now.addDays(3);
    c().execute(sql, {QStringLiteral("up"), group, nullptr, later, QStringLiteral("scheduled"), 0, QStringLiteral("ws-1")});
    c().execute(sql, {QStringLiteral("up-local"), group, nullptr, later.addDays(7), QStringLiteral("scheduled"), 0, nullptr});
    c().execute(sql, {QStringLiteral("student"), group, QStringLiteral("s1"), later, QStringLiteral("scheduled"), 0, nullptr});
    c().execute(sql, {QStringLiteral("deleted"), group, nullptr, later, QStringLiteral("scheduled"), 1, nullptr});
    c().execute(sql, {QStringLiteral("past"), group, nullptr, now.addDays(-1), QStringLiteral("scheduled"), 0, nullptr});
    c().execute(sql, {QStringLiteral("cancelled"), group, nullptr, later, QStringLiteral("cancelled"), 0, nullptr});
  }
  // Reads the columns a billing edit may rewrite, plus the two that show whether the row was
  // touched. Sorting by id keeps the line order stable, so a snapshot taken before an edit can be
  // compared line by line with one taken after it.
  QStringList lessons() {
    return rowsOf(c(), QStringLiteral("SELECT id, session_price, currency, billing_type, billing_cycle_target_sessions, "
                                      "updated_at, is_synced FROM sessions ORDER BY id"));
  }

  // Mid-month on purpose of the cases below: March is the current month, February is past and
  // April is ahead. The members after it are destroyed in reverse order, so the repository goes
  // first, before the services and fakes it points to.
  QDateTime now = groupsTestTime(2026, 3, 15, 10, 0);
  WorkspaceSessionService session;
  CountingGroupsBackup backup;
  CountingGroupsSync sync;
  RecordingJoinReconciler reconciler;
  RecordingMonthlyDues dues;
  FinanceRevisionService feed;
  std::unique_ptr<EntityPurgeService> purge;
  std::unique_ptr<RecurringScheduleWriteService> schedules;
  std::unique_ptr<GroupsRepositoryImpl> repository;
};

// g1 has four membership rows but counts one student: s1 appears twice, s3 is deleted and s2 has
// left. The list holds two groups because g3 is deleted and g4 belongs to another teacher.
TEST_F(GroupsRepositoryImplTest, ReadsCountLiveDistinctStudents) {
  const auto groups = repository->getGroups(QStringLiteral("1"));
  ASSERT_TRUE(groups.has_value());
  ASSERT_EQ(groups->size(), 2u);
  EXPECT_EQ((*groups)[0].id, QStringLiteral("g1"));
  EXPECT_EQ((*groups)[0].studentCount, 1);
  EXPECT_EQ((*groups)[1].studentCount, 1);

  // Reading by id does not filter out deleted groups, unlike the list. Only an id with no row at
  // all is a failure.
  const auto deleted = repository->getGroupById(QStringLiteral("g3"));
  ASSERT_TRUE(deleted.has_value());
  EXPECT_EQ(deleted->name, QStringLiteral("Deleted"));

  const auto missing = repository->getGroupById(QStringLiteral("nope"));
  ASSERT_FALSE(missing.has_value());
  EXPECT_TRUE(missing.error().message().startsWith(QStringLiteral("Failed to fetch group: ")));

  // Every open membership in row order, deleted students included; through the use case alike.
  GetActiveStudentIdsForGroup activeIds(*repository);
  EXPECT_EQ(activeIds.call(QStringLiteral("g1")), (QStringList{"s1", "s1", "s3"}));
}

TEST_F(GroupsRepositoryImplTest, ViewingGroupsFailsClosed) {
  struct Case {
    const char* label;
    std::optional<WorkspaceContext> context;
    bool allowed;
  };
  const Case cases[] = {
      {"teacher alone", std::nullopt, true},
      {"owner", testing::workspaceMember(WorkspaceRole::owner, WorkspaceMemberStatus::active), true},
      {"assistant with the right",
       testing::workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active, {WorkspacePermission::viewGroups}),
       true},
      {"assistant without it",
       testing::workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::active, {WorkspacePermission::viewStudents}),
       false},
      {"disabled assistant",
       testing::workspaceMember(WorkspaceRole::assistant, WorkspaceMemberStatus::disabled, {WorkspacePermission::viewGroups}),
       false},
  };
  for (const Case& tc : cases) {
    // The repository holds a pointer to this session object, so a new context takes effect on the
    // next call without rebuilding anything.
    session.setCurrentContext(tc.context);
    const auto groups = repository->getGroups(QStringLiteral("1"));
    ASSERT_TRUE(groups.has_value()) << tc.label;
    // A refused list read is a success with no groups, whereas the two reads below it fail with
    // the permission failure. A caller of getGroups therefore cannot tell a refusal from a teacher
    // who has no groups.
    EXPECT_EQ(groups->size(), tc.allowed ? 2u : 0u) << tc.label;
    const auto one = repository->getGroupById(QStringLiteral("g1"));
    EXPECT_EQ(one.has_value(), tc.allowed) << tc.label;
    const auto ids = repository->getActiveStudentIdsForGroup(QStringLiteral("g2"));
    EXPECT_EQ(ids.has_value(), tc.allowed) << tc.label;
    if (!tc.allowed) {
      EXPECT_EQ(one.error(), WorkspacePermissionFailure::instance()) << tc.label;
      EXPECT_EQ(ids.error(), WorkspacePermissionFailure::instance()) << tc.label;
    }
  }
}

// Five kinds of write go through each gate. The cases separate three things: the role and its
// rights, the membership status, and whether the context is confirmed or merely last known. An
// unconfirmed owner may still write, but an unconfirmed assistant may not, even with the right to
// manage groups.
TEST_F(GroupsRepositoryImplTest, EveryWriteFailsClosedAsTheWorkspaceDecides) {
  const auto member = [](WorkspaceRole role, WorkspaceMemberStatus status, WorkspacePermissionSet rights = {}) {
    return std::optional(workspaceMember(role, status, std::move(rights)));
  };
  struct Case {
    const char* label;
    std::optional<WorkspaceContext> context;
    bool resolved;
    bool allowed;
  };
  const Case cases[] = {
      {"teacher without a workspace", std::nullopt, true, true},
      {"owner", member(WorkspaceRole::owner, WorkspaceMemberStatus::active), true, true},
      {"owner not yet resolved", member(WorkspaceRole::owner, WorkspaceMemberStatus::active), false, true},
      {"assistant who manages groups",
       member(WorkspaceRole::assistant, WorkspaceMemberStatus::active, {WorkspacePermission::manageGroups}), true, true},
      {"assistant who only views them",
       member(WorkspaceRole::assistant, WorkspaceMemberStatus::active, {WorkspacePermission::viewGroups}), true, false},
      {"pending assistant",
       member(WorkspaceRole::assistant, WorkspaceMemberStatus::pending, {WorkspacePermission::manageGroups}), true, false},
      {"disabled owner", member(WorkspaceRole::owner, WorkspaceMemberStatus::disabled), true, false},
      {"assistant last known, not yet resolved",
       member(WorkspaceRole::assistant, WorkspaceMemberStatus::active, {WorkspacePermission::manageGroups}), false, false},
      {"no gate at all", std::nullopt, true, false},
  };
  int n = 0;
  for (const Case& tc : cases) {
    WorkspaceSessionService::Dependencies known;
    // An unresolved gate gets the context only as its last known one and setCurrentContext is not
    // called. The same owner or assistant context can thus be tested in both states.
    if (!tc.resolved) known.lastKnown = tc.context;
    WorkspaceSessionService gate(std::move(known));
    if (tc.resolved) gate.setCurrentContext(tc.context);
    // A null gate refuses writes, although a gate without a workspace context allows them.
    // Forgetting to wire the session must not open the repository. The label is compared as text
    // because comparing the pointers would not be reliable.
    auto repo = makeRepository(std::string_view(tc.label) == "no gate at all" ? nullptr : &gate);

    const QStringList before = traces();
    // The database is not reset between cases, so each one creates a group under its own id: gw1,
    // gw2 and so on.
    const QString id = QStringLiteral("gw%1").arg(++n);
    const auto errorOf = [](const auto& result) -> std::optional<Failure> {
      if (result) return std::nullopt;
      return result.error();
    };
    // A braced list is evaluated from left to right, so the group is created before the last entry
    // deletes it. Other failures are expected here: once s1 has joined g2 in the first case, later
    // cases get a duplicate failure from the single add. Only the permission failure counts as a
    // refusal.
    const QList<std::optional<Failure>> errors{
        errorOf(repo->createGroup(newGroup(id), {QStringLiteral("s1")})),
        errorOf(repo->updateGroup(newGroup(QStringLiteral("g2")))),
        errorOf(repo->addStudentToGroup(QStringLiteral("g2"), QStringLiteral("s1"))),
        errorOf(repo->addStudentsToGroup(QStringLiteral("g2"), {QStringLiteral("s1")},
                                         GroupEnrollment{QStringLiteral("g2"), now, HistoricalBillingChoice::reportsOnly})),
        errorOf(repo->deleteGroup(id)),
    };
    for (qsizetype i = 0; i < errors.size(); ++i) {
      const bool refused = errors[i] && *errors[i] == WorkspacePermissionFailure::instance();
      EXPECT_EQ(refused, !tc.allowed) << tc.label << " write " << i;
    }
    // A refusal must come before any side effect, so the snapshot taken before the five writes has
    // to match exactly, counters included.
    if (!tc.allowed) {
      EXPECT_EQ(traces(), before) << tc.label;
    }
  }
}

TEST_F(GroupsRepositoryImplTest, CreateStoresTheGroupWithItsFirstMembersThenQueuesThem) {
  inWorkspace();
  struct Case {
    QString id;
    QString plan;
    std::optional<QDateTime> effectiveAt;
    QStringList students;
    std::optional<QDateTime> storedEffectiveAt;
    int studentCount;
  };
  const QDateTime given = groupsTestTime(2026, 3, 10);
  // In the first case three memberships are stored but studentCount is 2, since s3 is deleted. The
  // monthly case shows that the start date is used as the effective date only for session cycles;
  // a monthly group without a date keeps none.
  const Case cases[] = {
      // A session-cycle group without a date counts from its start.
      {"gc1", "specific_sessions", std::nullopt, {"s1", "s2", "s3"}, groupsTestTime(2026, 3, 1), 2},
      {"gc2", "specific_sessions", given, {}, given, 0},
      {"gc3", "monthly", std::nullopt, {"s2"}, std::nullopt, 1},
  };
  for (const Case& tc : cases) {
    const QStringList queuedBefore = outbox();
    const int marksBefore = backup.marks;
    StudentGroup group = newGroup(tc.id, tc.plan);
    group.billingConfigEffectiveAt = tc.effectiveAt;
    // The caller's timestamps are set far back, in 2020, so the checks below prove that the
    // repository replaces them with its own clock.
    group.createdAt = group.updatedAt = groupsTestTime(2020, 1, 1);
    const auto created = repository->createGroup(group, tc.students);
    ASSERT_TRUE(created.has_value()) << tc.id.toStdString() << " " << created.error().message().toStdString();
    EXPECT_EQ(created->studentCount, tc.studentCount);
    EXPECT_EQ(created->createdAt, now);
    EXPECT_EQ(created->updatedAt, now);
    EXPECT_EQ(created->billingConfigEffectiveAt, tc.storedEffectiveAt);
    EXPECT_EQ(rowsOf(c(), QStringLiteral("SELECT workspace_id, last_modified_by_user_id FROM student_groups WHERE id = '%1'")
                               .arg(tc.id)),
              QStringList{"ws-1|u1"});
    // The group, then its memberships in insertion order.
    QStringList queued{QStringLiteral("student_groups|") + tc.id};
    for (const QString& line : rowsOf(c(), QStringLiteral("SELECT id FROM group_members WHERE group_id = '%1' ORDER BY rowid").arg(tc.id)))
      queued << QStringLiteral("group_members|") + line;
    // Only the entries added by this case are compared, by skipping those queued before it. For
    // gc1 that is four: the group and three memberships.
    EXPECT_EQ(outbox().mid(queuedBefore.size()), queued);
    EXPECT_EQ(queued.size(), 1 + tc.students.size());
    // One mark per create, however many members join.
    EXPECT_EQ(backup.marks, marksBefore + 1);
  }
  EXPECT_EQ(sync.requests, 3);
  // The package step runs once per membership in the order given, and also for the deleted student
  // s3.
  EXPECT_EQ(reconciler.joins, (QStringList{"gc1:s1", "gc1:s2", "gc1:s3", "gc3:s2"}));
}

// In the first case the failure strikes late: s1 has already passed the package step when s2
// throws, so the group and the first membership must be undone together. In the second, the id
// nobody has no student row.
TEST_F(GroupsRepositoryImplTest, AFailureInsideCreateLeavesNothing) {
  inWorkspace();
  struct Case {
    const char* label;
    QStringList students;
    QString reconcilerFailsFor;
  };
  const Case cases[] = {
      {"the package step of the second member throws", {"s1", "s2"}, "s2"},
      {"a member who does not exist", {"s1", "nobody"}, ""},
  };
  for (const Case& tc : cases) {
    reconciler.failFor = tc.reconcilerFailsFor;
    reconciler.joins.clear();
    const QStringList before = traces();
    const auto created = repository->createGroup(newGroup(QStringLiteral("gf")), tc.students);
    ASSERT_FALSE(created.has_value()) << tc.label;
    EXPECT_TRUE(created.error().is<DatabaseFailure>()) << tc.label;
    EXPECT_TRUE(created.error().message().startsWith(QStringLiteral("Failed to create group: "))) << tc.label;
    // The entry for s1 was recorded in memory and no rollback removes it. It is cleared so that
    // the snapshot compares what the repository left behind and not what the fake remembers; the
    // earlier clear gives the first snapshot the same zero.
    reconciler.joins.clear();
    EXPECT_EQ(traces(), before) << tc.label;
  }
}

// The memberships go with the group before the push runs: the server must
// still learn that each was closed, or other devices keep the students in
// a deleted group.
TEST_F(GroupsRepositoryImplTest, DeletingAGroupClosesItsMembershipsOnTheServerToo) {
  testing::BackendPeer peer;
  testing::WorkspaceBackendPeer backend{peer};
  const QString ws = backend.createWorkspace(QStringLiteral("uid-owner"), QStringLiteral("Centre"));
  HttpHostedBackendClient client{
      peer.url(), peer.anonKey(),
      testing::peerTokenProvider(peer.addAccount({QStringLiteral("uid-owner"), QStringLiteral("o@example.com"), true}))};
  const QString groupsRemote = QStringLiteral("workspace_groups");
  const QString membersRemote = QStringLiteral("workspace_group_members");
  peer.addColumns(groupsRemote, {QStringLiteral("name"), QStringLiteral("group_type"), QStringLiteral("is_active"),
                                 QStringLiteral("is_deleted"), QStringLiteral("deleted_at")});
  peer.addColumns(membersRemote, {QStringLiteral("group_id"), QStringLiteral("student_id"), QStringLiteral("joined_at"),
                                  QStringLiteral("left_at")});
  // The context must name the workspace just made on the peer, not the helper's default one,
  // because the queue entries below are filed under that id.
  session.setCurrentContext(workspaceMember(WorkspaceRole::owner, WorkspaceMemberStatus::active, {}, ws));
  QSettings settings(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
  WorkspaceGroupsSyncServiceImpl pushes(*db, std::make_unique<SupabaseWorkspaceTableRemoteDataSource>(client, groupsRemote),
                                        std::make_unique<SupabaseWorkspaceTableRemoteDataSource>(client, membersRemote),
                                        db->workspaceOutboxDao(), settings, session);
  c().execute("UPDATE student_groups SET workspace_id = ? WHERE id = 'g1'", {ws});
  // m1 and m2 open and pushed; m4 closed earlier with its change still queued.
  db->workspaceOutboxDao().enqueue(QStringLiteral("g1"), QStringLiteral("student_groups"), ws);
  for (const char* id : {"m1", "m2", "m3"})
    db->workspaceOutboxDao().enqueue(QString::fromLatin1(id), QStringLiteral("group_members"), ws);
  // The first push puts g1 and its three open memberships on the server. Without it the test could
  // not show that rows already known there are closed later. m4 is queued only after this push, so
  // its own change is still waiting when the group is deleted.
  testing::awaitValue(pushes.sync());
  db->workspaceOutboxDao().enqueue(QStringLiteral("m4"), QStringLiteral("group_members"), ws);

  ASSERT_TRUE(repository->deleteGroup(QStringLiteral("g1")).has_value());
  ASSERT_EQ(c().scalar("SELECT COUNT(*) FROM group_members WHERE group_id = 'g1'")->toInt64(), 0);
  // By now g1 has no local membership rows left, so this push cannot learn about the closings by
  // reading them. What it needs must have been kept at the time of the delete.
  testing::awaitValue(pushes.sync());

  QStringList remote;
  // A membership counts as closed once its left_at holds text. m1, m2 and m3 were open and are
  // closed by the delete; m4 had left earlier and must arrive closed as well.
  for (const testing::PeerJson& row : peer.rows(membersRemote)) {
    remote << QString::fromStdString(row.at("id").get<std::string>()) +
                  (row.at("left_at").is_string() ? QStringLiteral(" closed") : QStringLiteral(" open"));
  }
  remote.sort();
  EXPECT_EQ(remote, (QStringList{"m1 closed", "m2 closed", "m3 closed", "m4 closed"}));
  // An empty queue shows that the entries whose local rows are gone were also settled and do not
  // wait there for good.
  EXPECT_TRUE(rowsOf(c(), QStringLiteral("SELECT id FROM sync_queue")).isEmpty());
}

TEST_F(GroupsRepositoryImplTest, DeleteRemovesEverythingOfTheGroupAndKeepsItsTombstone) {
  inWorkspace();
  // A recognisable updated_at is planted so that the last check can show the delete leaves it
  // alone: the row ends as deleted and inactive, still with 1234 and with no deleted_at.
  c().execute("UPDATE student_groups SET workspace_id = 'ws-1', updated_at = 1234 WHERE id = 'g2'");
  c().execute("INSERT INTO recurring_schedules (id, teacher_id, group_id, day_of_week, start_time, starts_on, "
              "workspace_id) VALUES ('rs', '1', 'g2', 1, '10:00', 0, 'ws-1')");
  c().execute("INSERT INTO schedule_exceptions (id, recurring_schedule_id, exception_date) VALUES ('ex', 'rs', '2026-03-20')");
  // The lesson up belongs to workspace ws-1, yet the expected outbox holds no sessions entry.
  // Lessons removed with their group are not queued one by one, while the schedule, the group and
  // the open membership are.
  addLessons(QStringLiteral("g2"));
  // Attendance and schedule exceptions carry no group id in these inserts. They are tied to g2
  // only through a lesson or a schedule, so the delete has to reach them through that parent.
  c().execute("INSERT INTO group_session_attendance (id, session_id, student_id) VALUES ('at', 'past', 's2')");
  addDue(Due{.id = QStringLiteral("d-apr"), .student = QStringLiteral("s2"), .group = QStringLiteral("g2"), .month = 4, .year = 2026});
  addDue(Due{.id = QStringLiteral("d-mar"), .student = QStringLiteral("s2"), .group = QStringLiteral("g2"), .month = 3, .year = 2026});
  (void)pay(QStringLiteral("p1"), 100, {{QStringLiteral("d-mar"), 100}}, std::nullopt, QStringLiteral("s2"));
  // The payment is tied to g2 directly as well as through its allocation to the March due, so both
  // the payments and the allocations have to end up empty.
  c().execute("UPDATE payments SET group_id = 'g2' WHERE id = 'p1'");
  c().execute("UPDATE students SET group_id = 'g2' WHERE id = 's2'");
  std::vector<FinanceChange> published;
  const Subscription listening = feed.listen([&](const FinanceChange& change) { published.push_back(change); });

  ASSERT_TRUE(repository->deleteGroup(QStringLiteral("g2")).has_value());

  const char* const remains[] = {
      "SELECT COUNT(*) FROM sessions WHERE group_id = 'g2'",
      "SELECT COUNT(*) FROM recurring_schedules WHERE group_id = 'g2'",
      "SELECT COUNT(*) FROM schedule_exceptions",
      "SELECT COUNT(*) FROM group_session_attendance",
      "SELECT COUNT(*) FROM group_members WHERE group_id = 'g2'",
      "SELECT COUNT(*) FROM billing_obligations WHERE group_id = 'g2'",
      "SELECT COUNT(*) FROM payments WHERE group_id = 'g2'",
      "SELECT COUNT(*) FROM payment_allocations",
      "SELECT COUNT(*) FROM students WHERE group_id = 'g2'",
  };
  for (const char* sql : remains) EXPECT_EQ(c().scalar(sql)->toInt64(), 0) << sql;
  EXPECT_EQ(rowsOf(c(), QStringLiteral("SELECT is_deleted, is_active, updated_at, deleted_at FROM student_groups WHERE id = 'g2'")),
            QStringList{"1|0|1234|∅"});
  // However many dues, payments and lessons go, listeners hear of one change, which names the
  // group and no student.
  ASSERT_EQ(published.size(), 1u);
  EXPECT_EQ(published[0], (FinanceChange{std::nullopt, QStringLiteral("g2")}));
  // The schedule's own row, then the group and its one open membership.
  EXPECT_EQ(outbox(), (QStringList{"recurring_schedules|rs", "student_groups|g2", "group_members|m5"}));
  EXPECT_EQ(backup.marks, 1);
  EXPECT_GE(sync.requests, 1);
  // The other group is untouched.
  EXPECT_EQ(repository->getActiveStudentIdsForGroup(QStringLiteral("g1"))->size(), 3);
}

// The expected numbers are students added, students already in the group, and students that
// failed. For s2, nobody, s2 this gives 0, 1, 1, as the repeat is not counted again. A deleted
// student such as s3 can still be added. One bad id does not fail the batch: it is counted and the
// call succeeds.
TEST_F(GroupsRepositoryImplTest, ABatchCountsEachDistinctStudentOnce) {
  c().execute("INSERT INTO students (id, teacher_id, name) VALUES ('s4', '1', 'Dina'), ('s5', '1', 'Emad')");
  struct Case {
    const char* label;
    QString group;
    QStringList students;
    GroupMembershipBatchResult expected;
  };
  const Case cases[] = {
      {"A member, B missing, A again", "g2", {"s2", "nobody", "s2"}, {0, 1, 1}},
      {"two open memberships are an error", "g1", {"s1"}, {0, 0, 1}},
      {"new, deleted and existing", "g2", {"s4", "s3", "s2", "s4"}, {2, 1, 0}},
  };
  for (const Case& tc : cases) {
    const QStringList before = traces();
    const auto result = repository->addStudentsToGroup(
        tc.group, tc.students, GroupEnrollment{tc.group, now, HistoricalBillingChoice::reportsOnly});
    ASSERT_TRUE(result.has_value()) << tc.label;
    EXPECT_EQ(*result, tc.expected) << tc.label;
    if (tc.expected.added == 0) {
      EXPECT_EQ(traces(), before) << tc.label << ": nothing marked, queued or billed";
    }
  }
  // The batch that added: one mark, one sync request, monthly dues of this month for every id as requested.
  EXPECT_EQ(backup.marks, 1);
  EXPECT_EQ(sync.requests, 1);
  EXPECT_EQ(dues.calls, (QStringList{"2026-03 g2 s4 r-", "2026-03 g2 s3 r-", "2026-03 g2 s2 r-", "2026-03 g2 s4 r-"}));
}

// With the clock in March 2026, enrolment on 20 December 2025 bills four months across the new
// year when the past is chosen, and only March when it is for reports. Enrolment on 2 April bills
// nothing yet. Each case uses a student of its own, so each one adds exactly one membership.
TEST_F(GroupsRepositoryImplTest, ABatchBillsThePastMonthsItChose) {
  c().execute("INSERT INTO students (id, teacher_id, name) VALUES ('s4', '1', 'Dina'), ('s5', '1', 'Emad'), "
              "('s6', '1', 'Farid')");
  struct Case {
    const char* label;
    QString student;
    QDateTime enrolled;
    HistoricalBillingChoice choice;
    QStringList months;
  };
  const Case cases[] = {
      {"from the enrolment date", "s4", groupsTestTime(2025, 12, 20, 17, 45), HistoricalBillingChoice::fromEnrollmentDate,
       {"2025-12", "2026-01", "2026-02", "2026-03"}},
      {"reports only", "s5", groupsTestTime(2025, 12, 20, 17, 45), HistoricalBillingChoice::reportsOnly, {"2026-03"}},
      {"enrolled next month", "s6", groupsTestTime(2026, 4, 2, 9, 0), HistoricalBillingChoice::fromEnrollmentDate, {}},
  };
  for (const Case& tc : cases) {
    dues.calls.clear();
    const auto result =
        repository->addStudentsToGroup(QStringLiteral("g2"), {tc.student}, GroupEnrollment{QStringLiteral("g2"), tc.enrolled, tc.choice});
    ASSERT_EQ(result, (GroupMembershipBatchResult{1, 0, 0})) << tc.label;
    QStringList expected;
    for (const QString& month : tc.months) expected << month + QStringLiteral(" g2 ") + tc.student + QStringLiteral(" r-");
    EXPECT_EQ(dues.calls, expected) << tc.label;
    // The membership starts at local midnight of the enrolment day.
    EXPECT_EQ(c().scalar("SELECT joined_at FROM group_members WHERE student_id = ?", {tc.student})->toInt64(),
              tc.enrolled.date().startOfDay().toSecsSinceEpoch())
        << tc.label;
  }
}

TEST_F(GroupsRepositoryImplTest, AddingOneStudentOpensAMembershipDatedNow) {
  inWorkspace();
  c().execute("UPDATE student_groups SET workspace_id = 'ws-1' WHERE id = 'g2'");
  // The single add takes its joining time from the system clock, not from the repository's
  // injected one, so the test brackets it between two readings. Comparing it with the fixture's
  // fixed time would fail.
  const qint64 before = QDateTime::currentSecsSinceEpoch();
  ASSERT_TRUE(repository->addStudentToGroup(QStringLiteral("g2"), QStringLiteral("s1")).has_value());
  const qint64 joined = c().scalar("SELECT joined_at FROM group_members WHERE group_id = 'g2' AND student_id = 's1'")->toInt64();
  EXPECT_GE(joined, before);
  EXPECT_LE(joined, QDateTime::currentSecsSinceEpoch());
  EXPECT_EQ(reconciler.joins, QStringList{"g2:s1"});
  // Only the new membership is queued; the group row itself did not change. The entry depends on
  // g2 having been given a workspace above.
  EXPECT_EQ(outbox().size(), 1);
  EXPECT_TRUE(outbox().front().startsWith(QStringLiteral("group_members|")));
  EXPECT_EQ(backup.marks, 1);
  EXPECT_EQ(sync.requests, 1);
  EXPECT_TRUE(dues.calls.isEmpty()) << "no past dues on this road";

  // Here a duplicate is a failure, whereas the batch merely counts it. The text, Arabic for the
  // student already being in this group, is compared exactly, so rewording it in the repository
  // breaks this check.
  const auto again = repository->addStudentToGroup(QStringLiteral("g2"), QStringLiteral("s1"));
  ASSERT_FALSE(again.has_value());
  EXPECT_EQ(again.error(), DatabaseFailure(QStringLiteral("الطالب موجود بالفعل في هذه المجموعة")));
}

// Two effects of an edit are checked apart. A change of price or currency relabels upcoming
// lessons, but only a change of price asks for dues to be repriced. A new name does neither, even
// though the lessons' billing type differs from the group's.
TEST_F(GroupsRepositoryImplTest, EditingReBillsOnlyWhatIsStillAhead) {
  c().execute("UPDATE student_groups SET payment_type = 'monthly', session_price = 300 WHERE id = 'g2'");
  addLessons(QStringLiteral("g2"));
  struct MonthlyDue {
    const char* id;
    int month;
    bool deleted;
  };
  // With March as the current month, only April and May qualify for repricing: February is past,
  // March has begun and the June due is deleted.
  for (const MonthlyDue& d : {MonthlyDue{"feb", 2, false}, MonthlyDue{"mar", 3, false}, MonthlyDue{"apr", 4, false},
                              MonthlyDue{"may", 5, false}, MonthlyDue{"jun", 6, true}})
    addDue(Due{.id = d.id, .student = QStringLiteral("s2"), .group = QStringLiteral("g2"), .month = d.month, .year = 2026,
               .deleted = d.deleted});
  const QStringList untouched = lessons();

  struct Case {
    const char* label;
    std::function<void(StudentGroup&)> edit;
    QStringList repriced;
    bool relabels;
  };
  const Case cases[] = {
      {"the name only", [](StudentGroup& g) { g.name = QStringLiteral("Renamed"); }, {}, false},
      {"the currency only", [](StudentGroup& g) { g.currency = QStringLiteral("USD"); }, {}, true},
      {"the price, 300 to 350", [](StudentGroup& g) { g.sessionPrice = 350; }, {"2026-04 g2 * rp", "2026-05 g2 * rp"}, true},
  };
  for (const Case& tc : cases) {
    // Each case starts again from price 300 and EGP, and the lessons get their old labels back.
    // Otherwise the changes of one case would count as differences in the next.
    c().execute("UPDATE student_groups SET currency = 'EGP', session_price = 300 WHERE id = 'g2'");
    c().execute("UPDATE sessions SET session_price = 300, currency = 'EGP', billing_type = 'per_session', "
                "updated_at = 5, is_synced = 1");
    dues.calls.clear();
    auto group = repository->getGroupById(QStringLiteral("g2"));
    ASSERT_TRUE(group.has_value());
    tc.edit(*group);
    const auto updated = repository->updateGroup(*group);
    ASSERT_TRUE(updated.has_value()) << tc.label << " " << updated.error().message().toStdString();
    EXPECT_EQ(updated->group.updatedAt, now) << tc.label;
    EXPECT_FALSE(updated->repricingFailure.has_value()) << tc.label;
    EXPECT_EQ(dues.calls, tc.repriced) << tc.label;
    QStringList expected = untouched;
    if (tc.relabels) {
      // Only the group's own upcoming scheduled lessons; the student's, deleted, past and cancelled ones stay.
      const QString relabelled = QStringLiteral("|%1|%2|monthly|∅|%3|0")
                                     .arg(group->sessionPrice)
                                     .arg(group->currency)
                                     .arg(now.toSecsSinceEpoch());
      // The bar in the prefix keeps "up" from also matching "up-local". After the price edit the
      // first line reads up, 350, EGP, monthly, no cycle target, the clock's seconds and 0 for not
      // synced.
      for (QString& line : expected)
        if (line.startsWith(QStringLiteral("up|")) || line.startsWith(QStringLiteral("up-local|")))
          line = line.section(u'|', 0, 0) + relabelled;
    }
    EXPECT_EQ(lessons(), expected) << tc.label;
  }
}

// The group row is saved before the dues are repriced, and a failure in the second step does not
// undo the first. The call succeeds and carries the repricing failure beside the saved group, so a
// caller must look at repricingFailure even on success.
TEST_F(GroupsRepositoryImplTest, AFailedRepricingAfterTheSavedRowIsToldBesideTheSavedGroup) {
  inWorkspace();
  c().execute("UPDATE student_groups SET payment_type = 'monthly', session_price = 300, workspace_id = 'ws-1' "
              "WHERE id = 'g2'");
  addDue(Due{.id = "may", .student = QStringLiteral("s2"), .group = QStringLiteral("g2"), .month = 5, .year = 2026});
  dues.failRepricing = true;
  auto group = repository->getGroupById(QStringLiteral("g2"));
  ASSERT_TRUE(group.has_value());
  group->sessionPrice = 350;
  const int marksBefore = backup.marks;
  const auto updated = repository->updateGroup(*group);
  ASSERT_TRUE(updated.has_value()) << "the row was saved: no failure";
  EXPECT_EQ(backup.marks, marksBefore + 1);
  EXPECT_EQ(updated->group.sessionPrice, 350);
  ASSERT_TRUE(updated->repricingFailure.has_value());
  EXPECT_TRUE(updated->repricingFailure->message().contains(QStringLiteral("dues are locked")))
      << updated->repricingFailure->message().toStdString();
  EXPECT_EQ(c().scalar("SELECT session_price FROM student_groups WHERE id = 'g2'")->toInt64(), 350);
  // The saved row is still backed up and pushed.
  EXPECT_EQ(outbox(), (QStringList{"student_groups|g2"}));

  // The retry re-prices what is still ahead.
  dues.failRepricing = false;
  // The failed attempt was recorded before it threw, so the list is emptied to leave only the
  // retry's calls. The retry needs no further edit of the group: it finds May from the dues that
  // exist.
  dues.calls.clear();
  ASSERT_TRUE(repository->repriceUpcomingDues(QStringLiteral("g2")).has_value());
  EXPECT_EQ(dues.calls, (QStringList{"2026-05 g2 * rp"}));
}

TEST_F(GroupsRepositoryImplTest, SwitchingToSessionCyclesStampsTheEditAndQueuesTheWorkspaceLessons) {
  inWorkspace();
  c().execute("UPDATE student_groups SET workspace_id = 'ws-1' WHERE id = 'g2'");
  addLessons(QStringLiteral("g2"));
  auto group = repository->getGroupById(QStringLiteral("g2"));
  ASSERT_TRUE(group.has_value());
  group->paymentType = QStringLiteral("specific_sessions");
  // The cycle length is copied to the upcoming lessons of the group as their target, so both up
  // and up-local show 8 below, while the queue receives only the one with a workspace.
  group->sessionsPerBillingCycle = 8;
  const auto switched = repository->updateGroup(*group);
  ASSERT_TRUE(switched.has_value());
  // The edit carries no effective date of its own, so the moment of the switch is used. This
  // differs from creation, where the group's start date is the fallback.
  EXPECT_EQ(switched->group.billingConfigEffectiveAt, now);
  EXPECT_EQ(rowsOf(c(), QStringLiteral("SELECT id, billing_cycle_target_sessions FROM sessions WHERE "
                                       "billing_cycle_target_sessions IS NOT NULL ORDER BY id")),
            (QStringList{"up|8", "up-local|8"}));
  // The group, and the one relabelled lesson that has a workspace.
  EXPECT_EQ(outbox(), (QStringList{"student_groups|g2", "sessions|up"}));
  EXPECT_TRUE(dues.calls.isEmpty());

  // A later edit keeps the date from which the cycles count.
  const QDateTime stamped = now;
  // The clock moves to 25 March and the edit passes no effective date, yet 15 March must remain.
  // If a plain rename stamped the date again, lessons already held would fall out of the current
  // cycle.
  now = now.addDays(10);
  StudentGroup renamed = switched->group;
  renamed.name = QStringLiteral("Renamed");
  renamed.billingConfigEffectiveAt.reset();
  EXPECT_EQ(repository->updateGroup(renamed)->group.billingConfigEffectiveAt, stamped);
}

TEST_F(GroupsRepositoryImplTest, WithoutAWorkspaceNothingReachesTheOutbox) {
  // A stored empty text counts as no workspace.
  c().execute("UPDATE student_groups SET workspace_id = '' WHERE id = 'g2'");
  c().execute("INSERT INTO students (id, teacher_id, name) VALUES ('s4', '1', 'Dina')");
  addLessons(QStringLiteral("g1"));
  c().execute("UPDATE sessions SET workspace_id = ''");

  auto created = repository->createGroup(newGroup(QStringLiteral("gn")), {QStringLiteral("s1")});
  ASSERT_TRUE(created.has_value());
  EXPECT_TRUE(c().scalar("SELECT workspace_id FROM student_groups WHERE id = 'gn'")->isNull());
  ASSERT_TRUE(repository->addStudentToGroup(QStringLiteral("g2"), QStringLiteral("s1")).has_value());
  ASSERT_EQ(repository->addStudentsToGroup(QStringLiteral("g2"), {QStringLiteral("s4")},
                                           GroupEnrollment{QStringLiteral("g2"), now, HistoricalBillingChoice::reportsOnly}),
            (GroupMembershipBatchResult{1, 0, 0}));
  auto edited = repository->getGroupById(QStringLiteral("g1"));
  // The new price relabels upcoming lessons of g1, so this edit would queue lessons as well as the
  // group if a workspace were set.
  edited->sessionPrice = 999;
  ASSERT_TRUE(repository->updateGroup(*edited).has_value());
  auto g2 = repository->getGroupById(QStringLiteral("g2"));
  ASSERT_TRUE(repository->updateGroup(*g2).has_value());
  EXPECT_TRUE(c().scalar("SELECT workspace_id FROM student_groups WHERE id = 'g2'")->isNull());
  ASSERT_TRUE(repository->deleteGroup(QStringLiteral("gn")).has_value());
  // A group with no row: the edit stores nothing and answers with the re-read's failure.
  const auto missing = repository->updateGroup(newGroup(QStringLiteral("ghost")));
  ASSERT_FALSE(missing.has_value());
  EXPECT_TRUE(missing.error().message().startsWith(QStringLiteral("Failed to fetch group: ")))
      << missing.error().message().toStdString();
  // An update does not insert: editing an unknown id must not bring a group into being.
  EXPECT_FALSE(c().scalar("SELECT 1 FROM student_groups WHERE id = 'ghost'").has_value());

  // Create, single add, batch add, two edits, a delete and the edit of an unknown group have all
  // run by now, and none of them queued a row.
  EXPECT_EQ(outbox(), QStringList{});
  EXPECT_GT(sync.requests, 0) << "the sync is still asked for";
}

}  // namespace
}  // namespace quorvi
