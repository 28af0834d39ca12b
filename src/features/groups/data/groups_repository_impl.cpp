/*
 * Reads and changes a teacher's groups and memberships in the local database. The public writes
 * check the manage permission first, change rows inside a transaction, and then mark the backup
 * dirty, queue outbox entries and request a sync, so that nothing is queued for rows that were
 * rolled back. New memberships go through openMembership, and saved groups are read back through
 * readGroup. Monthly dues are handed to the materializer, for past months on a batch enrolment and
 * for future ones on a price change. Several services are optional and their step is skipped when
 * absent, but deleting a group needs the schedule writer and the purge.
 */
#include "features/groups/data/groups_repository_impl.h"

#include "core/database/daos/departure_release.h"
#include "core/database/daos/workspace_outbox_dao.h"
#include "core/database/database_connection.h"
#include "core/database/identity/deterministic_uuid.h"
#include "core/database/services/entity_purge_service.h"
#include "core/database/sql_lists.h"
#include "core/di/account_maintenance_services.h"
#include "core/database/services/finance_revision_service.h"
#include "core/error/failures.h"
#include "core/error/repository_guard.h"
#include "features/billing/domain/automatic_obligation_materializer.h"
#include "features/billing/domain/session_cycle_reconciler.h"
#include "features/groups/data/group_member_workspace_adapter.h"
#include "features/groups/data/workspace_groups_sync_service.h"
#include "features/schedule/domain/services/recurring_schedule_writer.h"
#include "core/access/workspace_session_service.h"

#include <QDate>
#include <QDebug>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace quorvi {

namespace {

const QString kGroupsOutboxTarget = QStringLiteral("student_groups");
// Must equal the table name GroupMemberWorkspaceAdapter reports, because the adapter looks up
// pending pushes under that name.
const QString kGroupMembersOutboxTarget = QStringLiteral("group_members");
const QString kGroupLessonsOutboxTarget = QStringLiteral("sessions");
const QString kGroupsSpecificSessionsPlan = QStringLiteral("specific_sessions");
const QString kGroupsMonthlyPlan = QStringLiteral("monthly");
// Bounds how many ids one UPDATE binds: 1,200 lessons are written as 500, 500 and 200.
constexpr qsizetype kGroupLessonIdChunk = 500;

/// A stored workspace id; an empty text is none, so it never reaches the outbox.
std::optional<QString> groupWorkspaceIdOf(const std::optional<StudentGroupData>& row) {
  if (!row || !row->workspaceId || row->workspaceId->isEmpty()) return std::nullopt;
  return row->workspaceId;
}

// A lesson is queued under the workspace stored on its own row, not under its group's.
std::optional<QString> groupLessonWorkspaceIdOf(const SessionData& lesson) {
  if (!lesson.workspaceId || lesson.workspaceId->isEmpty()) return std::nullopt;
  return lesson.workspaceId;
}

// Numbers months consecutively across years, so they compare as plain integers: December 2024 is
// 24300 and January 2025 is 24301. repriceUpcomingMonthlyDues repeats the formula for stored
// months, and the two must stay the same.
qint64 groupMonthIndex(const QDate& month) { return qint64(month.year()) * 12 + month.month(); }

/// A step left out because its service is not registered (yet).
void logGroupsStepSkipped(const char* step, const QString& id) {
  qDebug().noquote().nospace() << "[Groups] event=step_skipped reason=not_registered step=" << step << " id=" << id;
}

}  // namespace

// The database and the clock are used without a check, so both must be set. The session, backup,
// sync, reconciler, materializer and revisions may be absent.
GroupsRepositoryImpl::GroupsRepositoryImpl(Dependencies dependencies) : deps_(std::move(dependencies)) {}

// None means allowed. Without a session the answer is a refusal, so a missing dependency closes
// access and does not open it.
std::optional<Failure> GroupsRepositoryImpl::viewRefusal() const {
  if (!deps_.session) return WorkspacePermissionFailure::instance();
  return deps_.session->writeRefusal(WorkspacePermission::viewGroups);
}

std::optional<Failure> GroupsRepositoryImpl::manageRefusal() const {
  if (!deps_.session) return WorkspacePermissionFailure::instance();
  return deps_.session->writeRefusal(WorkspacePermission::manageGroups);
}

// New groups take the workspace of the current session. An absent or inactive context, or an empty
// id, gives none, and the group is then stored without a workspace.
std::optional<QString> GroupsRepositoryImpl::workspaceIdForNewRecord() const {
  if (!deps_.session) return std::nullopt;
  const std::optional<WorkspaceContext> context = deps_.session->currentContext();
  if (!context || !context->isActive() || context->workspaceId.isEmpty()) return std::nullopt;
  return context->workspaceId;
}

// The inner join also leaves out memberships whose student row is gone. readGroupsOver counts by
// the same rule in its own query, so a change here belongs there too, or the list and the single
// group would show different numbers.
int GroupsRepositoryImpl::liveMemberCount(const QString& groupId) {
  // Distinct students, so two open memberships count once; deleted students not at all.
  const std::optional<SqlValue> count = deps_.database->scalar(
      "SELECT COUNT(DISTINCT gm.student_id) as c FROM group_members gm JOIN students s ON s.id = gm.student_id "
      "WHERE gm.group_id = ? AND gm.left_at IS NULL AND s.is_deleted = 0",
      {groupId});
  return count ? int(count->toInt64()) : 0;
}

// There is no filter on is_deleted, so a group marked deleted is returned as well, unlike in
// readGroupsOver.
std::optional<StudentGroupData> GroupsRepositoryImpl::storedGroup(const QString& groupId) {
  return deps_.database->selectFirst(StudentGroupsTable::instance(), "SELECT * FROM student_groups WHERE id = ?",
                                     {groupId});
}

namespace {

Failure groupsReadFailure(const std::exception& e) {
  return DatabaseFailure(QStringLiteral("Failed to fetch groups: ") + QString::fromUtf8(e.what()));
}

// The teacher's groups with their member counts, over any connection.
Result<std::vector<StudentGroup>> readGroupsOver(DatabaseConnection& database, const QString& teacherId) {
  try {
    const std::vector<StudentGroupData> rows = database.select(
        StudentGroupsTable::instance(), "SELECT * FROM student_groups WHERE teacher_id = ? AND is_deleted = 0",
        {teacherId});
    // Every group's member count in one read, counted as liveMemberCount does.
    QHash<QString, int> counts;
    // A group with no live member yields no row here and falls back to 0 when the counts are
    // looked up below.
    database.forEachRow(
        "SELECT gm.group_id, COUNT(DISTINCT gm.student_id) FROM student_groups g "
        "JOIN group_members gm ON gm.group_id = g.id JOIN students s ON s.id = gm.student_id "
        "WHERE g.teacher_id = ? AND g.is_deleted = 0 AND gm.left_at IS NULL AND s.is_deleted = 0 "
        "GROUP BY gm.group_id",
        {teacherId}, [&](const RowReader& r) { counts.insert(r.value(0).toText(), int(r.value(1).toInt64())); });
    std::vector<StudentGroup> groups;
    groups.reserve(rows.size());
    for (const StudentGroupData& row : rows)
      groups.push_back(StudentGroupModel::fromDrift(row, counts.value(row.id, 0)));
    return groups;
  } catch (const std::exception& e) {
    return failed<std::vector<StudentGroup>>(groupsReadFailure(e));
  }
}

}  // namespace

// Runs the portable read at once on this repository's own connection, so both roads share one
// permission check and one query.
Result<std::vector<StudentGroup>> GroupsRepositoryImpl::getGroups(const QString& teacherId) {
  return groupsReadElsewhere(teacherId)(*deps_.database);
}

// The permission is decided here, when the function is made, and not when it runs. The returned
// function holds only copied values and no pointer to the repository, so it can run later against
// another connection.
std::function<Result<std::vector<StudentGroup>>(DatabaseConnection&)> GroupsRepositoryImpl::groupsReadElsewhere(
    const QString& teacherId) {
  bool denied = false;
  try {
    denied = viewRefusal().has_value();
  } catch (const std::exception& e) {
    // A permission check that throws is not raised here; its failure is carried along and returned
    // when the function is called.
    return [failure = groupsReadFailure(e)](DatabaseConnection&) { return failed<std::vector<StudentGroup>>(failure); };
  }
  return [denied, teacherId](DatabaseConnection& db) -> Result<std::vector<StudentGroup>> {
    // A refused viewer gets an empty list as a success, whereas getGroupById returns the refusal
    // itself.
    if (denied) return std::vector<StudentGroup>{};
    return readGroupsOver(db, teacherId);
  };
}

Result<StudentGroup> GroupsRepositoryImpl::getGroupById(const QString& groupId) {
  try {
    // The check has its own try block, so an exception from the session also becomes a database
    // failure.
    if (const std::optional<Failure> refusal = viewRefusal()) return failed<StudentGroup>(*refusal);
  } catch (const std::exception& e) {
    return failed<StudentGroup>(DatabaseFailure(QStringLiteral("Failed to fetch group: ") + QString::fromUtf8(e.what())));
  }
  return readGroup(groupId);
}

// Makes no permission check of its own. createGroup and updateGroup rely on this to return the
// saved group after checking only the manage permission.
Result<StudentGroup> GroupsRepositoryImpl::readGroup(const QString& groupId) {
  try {
    const std::optional<StudentGroupData> row = storedGroup(groupId);
    // Thrown to reach the handler below, which turns a missing group into the same kind of failure
    // as a database error.
    if (!row) throw std::runtime_error("no group with this id");
    return StudentGroup(StudentGroupModel::fromDrift(*row, liveMemberCount(row->id)));
  } catch (const std::exception& e) {
    return failed<StudentGroup>(DatabaseFailure(QStringLiteral("Failed to fetch group: ") + QString::fromUtf8(e.what())));
  }
}

Result<QStringList> GroupsRepositoryImpl::getActiveStudentIdsForGroup(const QString& groupId) {
  return guardRepository<QStringList>(
      FailureKind::Database, QStringLiteral("Failed to fetch active group students: "), [&]() -> Result<QStringList> {
        if (const std::optional<Failure> refusal = viewRefusal()) return failed<QStringList>(*refusal);
        // Row order; a student with two open memberships is listed twice.
        QStringList ids;
        // Students are not joined here, so a deleted student with an open membership is still
        // listed although liveMemberCount leaves them out.
        deps_.database->forEachRow("SELECT student_id FROM group_members WHERE group_id = ? AND left_at IS NULL",
                                   {groupId}, [&](const RowReader& r) { ids << r.value(0).toText(); });
        return ids;
      });
}

void GroupsRepositoryImpl::markBackupDirty() {
  if (deps_.cloudBackup)
    deps_.cloudBackup->markDirty();
  else
    logGroupsStepSkipped("cloud_backup_mark", QString());
}

void GroupsRepositoryImpl::enqueueGroupSync(const QString& groupId, const std::optional<QString>& workspaceId) {
  deps_.database->dao<WorkspaceOutboxDao>().enqueue(groupId, kGroupsOutboxTarget, workspaceId);
}

void GroupsRepositoryImpl::enqueueMembershipSync(const QString& membershipId,
                                                 const std::optional<QString>& workspaceId) {
  deps_.database->dao<WorkspaceOutboxDao>().enqueue(membershipId, kGroupMembersOutboxTarget, workspaceId);
}

// Called last in each write, once the outbox entries it should push are queued.
void GroupsRepositoryImpl::requestSync() {
  // Nobody waits for the push; the sync reports its own failures.
  if (deps_.sync) deps_.sync->syncNow();
}

// Callers wrap this in a transaction, so the membership and the reconciler's work on it belong to
// one unit. It queues nothing itself: the returned id lets the caller queue the push after the
// commit.
QString GroupsRepositoryImpl::openMembership(const QString& groupId, const QString& studentId,
                                             const std::optional<QDateTime>& joinedAt) {
  const QString membershipId = newUuidV4();
  GroupMembersCompanion member = GroupMembersCompanion::insert(groupId, studentId);
  member.id = std::optional<QString>(membershipId);
  // When no time is given the column stays unset and the table's default applies.
  if (joinedAt) member.joinedAt = *joinedAt;
  deps_.database->insert(GroupMembersTable::instance(), member);
  // Runs after the insert, so the reconciler finds the new membership in place.
  if (deps_.reconciler)
    (void)deps_.reconciler->activateJoinedGroupMemberIfPlanActive(groupId, studentId);
  else
    logGroupsStepSkipped("prepaid_package_on_join", studentId);
  return membershipId;
}

Result<StudentGroup> GroupsRepositoryImpl::createGroup(const StudentGroup& group, const QStringList& studentIds) {
  if (const std::optional<Failure> refusal = manageRefusal()) return failed<StudentGroup>(*refusal);
  return guardRepository<StudentGroup>(
      FailureKind::Database, QStringLiteral("Failed to create group: "), [&]() -> Result<StudentGroup> {
        const QDateTime now = deps_.now();
        const std::optional<QString> workspaceId = workspaceIdForNewRecord();

        StudentGroupModel stored;
        // Copies only the base part of the model, and the fields set afterwards override what the
        // caller sent.
        static_cast<StudentGroup&>(stored) = group;
        stored.createdAt = now;
        stored.updatedAt = now;
        // The caller's count is not kept; readGroup counts the members from their rows at the end.
        stored.studentCount = 0;
        // A session-cycle group counts its cycles from its start unless told otherwise.
        if (group.paymentType == kGroupsSpecificSessionsPlan && !group.billingConfigEffectiveAt)
          stored.billingConfigEffectiveAt = group.groupStartDate;
        StudentGroupsCompanion row = stored.toDriftCompanion(true);
        row.lastModifiedByUserId = deps_.currentUserId ? std::optional(deps_.currentUserId()) : std::nullopt;
        // No workspace is stored as NULL, never as an empty text.
        row.workspaceId = workspaceId;

        // Filled inside the transaction and read after it, because the pushes are queued only once
        // the rows are committed.
        QStringList membershipIds;
        deps_.database->transaction([&] {
          // The group goes in before its memberships, which refer to it by id and whose reconciler
          // step works on that group.
          deps_.database->insert(StudentGroupsTable::instance(), row);
          for (const QString& studentId : studentIds)
            membershipIds << openMembership(group.id, studentId, std::nullopt);
        });

        markBackupDirty();
        enqueueGroupSync(group.id, workspaceId);
        for (const QString& membershipId : membershipIds) enqueueMembershipSync(membershipId, workspaceId);
        requestSync();
        return readGroup(group.id);
      });
}

// Works in three stages whose order matters: a transaction closes the memberships and marks the
// group deleted, the final membership payloads are then queued, and the purge removes the rows
// last.
Result<Unit> GroupsRepositoryImpl::deleteGroup(const QString& groupId) {
  if (const std::optional<Failure> refusal = manageRefusal()) return failed<Unit>(*refusal);
  return guardRepository<Unit>(FailureKind::Database, QStringLiteral("Failed to delete group: "), [&]() -> Result<Unit> {
    // Tested before any write, so a missing service leaves the group untouched.
    if (!deps_.schedules || !deps_.purge) throw std::logic_error("the schedule writes and the purge are not available");
    // Read while the row still exists, since the workspace id is needed after the transaction.
    const std::optional<StudentGroupData> row = storedGroup(groupId);
    // The open memberships must be collected before the update below sets left_at, after which
    // this query would find none.
    const std::vector<GroupMemberData> open = deps_.database->select(
        GroupMembersTable::instance(), "SELECT * FROM group_members WHERE group_id = ? AND left_at IS NULL",
        {groupId});

    deps_.database->transaction([&] {
      // One moment serves all the memberships and the release of their dues, so both agree on the
      // month of leaving.
      const QDateTime leftAt = deps_.now();
      deps_.database->execute("UPDATE group_members SET left_at = ? WHERE group_id = ? AND left_at IS NULL",
                              {leftAt, groupId});
      auto& release = deps_.database->dao<BillingDaoDepartureRelease>();
      for (const GroupMemberData& member : open)
        (void)release.releaseMonthlyDuesAfterDeparture(groupId, leftAt, member.studentId);
      (void)deps_.schedules->deactivateForGroup(groupId);
      // Only lessons still ahead go now; the purge below removes the rest.
      deps_.database->execute(
          "DELETE FROM sessions WHERE group_id = ? AND scheduled_at > ? AND status = 'scheduled'",
          {groupId, deps_.now()});
      // The tombstone keeps its times for the workspace sync.
      deps_.database->execute("UPDATE student_groups SET is_active = 0, is_deleted = 1 WHERE id = ?", {groupId});
    });

    markBackupDirty();
    const std::optional<QString> workspaceId = groupWorkspaceIdOf(row);
    enqueueGroupSync(groupId, workspaceId);
    // The purge removes the memberships before the push could read them:
    // each closed one, and any with a change still queued, leaves its
    // final form in the outbox, so the server closes it too.
    if (workspaceId) {
      // Holds the memberships this call has just closed. Rows without an id are left out, because
      // outbox entries are keyed by id.
      QSet<QString> closing;
      for (const GroupMemberData& member : open)
        if (member.id) closing.insert(*member.id);
      auto& outbox = deps_.database->dao<WorkspaceOutboxDao>();
      // Reusing the sync adapter gives the final payload the same fields as an ordinary push. It
      // looks up the workspace through the group row, which is still there until the purge.
      GroupMemberWorkspaceAdapter memberships(*deps_.database);
      QStringList ids;
      deps_.database->forEachRow("SELECT id FROM group_members WHERE group_id = ? AND id IS NOT NULL", {groupId},
                                 [&](const RowReader& r) { ids << r.get<QString>(0); });
      for (const QString& id : ids) {
        // A membership closed earlier with nothing queued is passed over. For example, with one
        // member just closed, one who left last year and one with a pending push, two payloads are
        // queued.
        if (!closing.contains(id) && !outbox.hasPendingPush(id, kGroupMembersOutboxTarget)) continue;
        if (const auto record = memberships.readLocalRecord(id)) {
          // The payload is stored as text, so the push no longer depends on the local row.
          outbox.enqueueFinal(id, kGroupMembersOutboxTarget, workspaceId, QString::fromStdString(record->payload.dump()));
        }
      }
    }
    // Must follow the loop above, which still reads the membership rows.
    deps_.purge->purgeGroup(groupId);
    // Published after the purge, for the whole group and without naming a student.
    if (deps_.revisions)
      deps_.revisions->publish(std::nullopt, groupId);
    else
      logGroupsStepSkipped("finance_change", groupId);
    requestSync();
    return Unit{};
  });
}

Result<Unit> GroupsRepositoryImpl::addStudentToGroup(const QString& groupId, const QString& studentId) {
  if (const std::optional<Failure> refusal = manageRefusal()) return failed<Unit>(*refusal);
  return guardRepository<Unit>(
      FailureKind::Database, QStringLiteral("Failed to add student to group: "), [&]() -> Result<Unit> {
        // Only open memberships block the call, so a student who left earlier can join again and
        // gets a new membership row.
        const std::optional<SqlValue> open = deps_.database->scalar(
            "SELECT COUNT(*) as c FROM group_members WHERE group_id = ? AND student_id = ? AND left_at IS NULL",
            {groupId, studentId});
        if (open && open->toInt64() > 0)
          return failed<Unit>(DatabaseFailure(QStringLiteral("الطالب موجود بالفعل في هذه المجموعة")));
        // The membership is queued under its group's workspace, the same one the sync adapter
        // reads for the push.
        const std::optional<QString> workspaceId = groupWorkspaceIdOf(storedGroup(groupId));
        // Joined now, by the table's default; past months are not billed on this road.
        const QString membershipId =
            deps_.database->transaction([&] { return openMembership(groupId, studentId, std::nullopt); });
        markBackupDirty();
        enqueueMembershipSync(membershipId, workspaceId);
        requestSync();
        return Unit{};
      });
}

// Adds the students one by one and reports totals, so one student's error does not stop the
// others. The backup mark, the sync and the dues follow once for the whole batch.
Result<GroupMembershipBatchResult> GroupsRepositoryImpl::addStudentsToGroup(const QString& groupId,
                                                                            const QStringList& studentIds,
                                                                            const GroupEnrollment& enrollment) {
  if (const std::optional<Failure> refusal = manageRefusal()) return failed<GroupMembershipBatchResult>(*refusal);
  // Errors outside one student's step reach the caller as they are.
  const std::optional<QString> workspaceId = groupWorkspaceIdOf(storedGroup(groupId));
  const QDateTime joinedAt = enrollment.normalized().enrollmentDate;

  GroupMembershipBatchResult result;
  QStringList membershipIds;
  QSet<QString> seen;
  for (const QString& studentId : studentIds) {
    // A repeated id is dropped without being counted. For A, A, B with A new and B already a
    // member, the result is one added, one skipped and none failed.
    if (seen.contains(studentId)) continue;
    seen.insert(studentId);
    try {
      const std::optional<SqlValue> found =
          deps_.database->scalar("SELECT 1 FROM students WHERE id = ?", {studentId});
      // No row at all means the student is unknown here, which counts as failed.
      if (!found) {
        ++result.failed;
        continue;
      }
      const std::optional<SqlValue> open = deps_.database->scalar(
          "SELECT COUNT(*) FROM group_members WHERE group_id = ? AND student_id = ? AND left_at IS NULL",
          {groupId, studentId});
      const qint64 openCount = open ? open->toInt64() : 0;
      // Exactly one open membership is the normal case of a student already enrolled, counted as
      // skipped and not as an error.
      if (openCount == 1) {
        ++result.skipped;
        continue;
      }
      // Caught below, so the student counts as failed and the loop goes on.
      if (openCount > 1) throw std::runtime_error("more than one open membership");
      // Each student has a separate transaction, so a later failure leaves earlier enrolments in
      // place. The id is added to the list only after the transaction returns.
      membershipIds << deps_.database->transaction([&] { return openMembership(groupId, studentId, joinedAt); });
      ++result.added;
    } catch (const std::exception& e) {
      qDebug().noquote().nospace() << "[Groups] event=add_student_failed group=" << groupId << " student=" << studentId
                         << " error=" << e.what();
      ++result.failed;
    }
  }

  // When nobody was added nothing changed, so the backup, the sync and the dues are left alone.
  if (result.added > 0) {
    markBackupDirty();
    for (const QString& membershipId : membershipIds) enqueueMembershipSync(membershipId, workspaceId);
    requestSync();
    materializeHistory(enrollment, groupId, studentIds);
  }
  return result;
}

// Ensures the monthly dues from the chosen first month through the current one. With enrolment on
// 20 January and today 5 March, fromEnrollmentDate covers January, February and March, and any
// other choice covers March alone.
void GroupsRepositoryImpl::materializeHistory(const GroupEnrollment& enrollment, const QString& groupId,
                                              const QStringList& studentIds) {
  if (!enrollment.enrollmentDate.isValid()) return;
  const QDate enrolled = enrollment.enrollmentDate.date();
  const QDate today = deps_.now().date();
  // Both dates are moved to the first of their month, so whole months are compared: enrolment on
  // 25 March is not in the future on 5 March.
  const QDate enrolmentMonth(enrolled.year(), enrolled.month(), 1);
  const QDate currentMonth(today.year(), today.month(), 1);
  // An enrolment that starts in a later month makes no dues now.
  if (enrolmentMonth > currentMonth) return;
  // Tested after the date checks, so the skipped step is logged only when there were dues to make.
  if (!deps_.materializer) {
    logGroupsStepSkipped("monthly_dues_history", groupId);
    return;
  }
  const QDate first =
      enrollment.historicalBillingChoice == HistoricalBillingChoice::fromEnrollmentDate ? enrolmentMonth : currentMonth;
  // The dues follow the group the memberships were opened in.
  for (const QString& studentId : studentIds)
    for (QDate month = first; month <= currentMonth; month = month.addMonths(1))
      (void)deps_.materializer->ensureMonthlyGroupObligations(month.year(), month.month(), groupId, studentId, true,
                                                              false);
}

Result<GroupUpdate> GroupsRepositoryImpl::updateGroup(const StudentGroup& group) {
  if (const std::optional<Failure> refusal = manageRefusal()) return failed<GroupUpdate>(*refusal);
  return guardRepository<GroupUpdate>(
      FailureKind::Database, QStringLiteral("Failed to update group: "), [&]() -> Result<GroupUpdate> {
        // The row as it was before the edit, which the billing comparisons below need. When it is
        // missing they are all false, and the closing readGroup reports the failure.
        const std::optional<StudentGroupData> before = storedGroup(group.id);
        const QDateTime now = deps_.now();
        // These are the fields copied onto upcoming lessons, so a change to the name, for
        // instance, leaves the lessons untouched.
        const bool lessonBillingChanged =
            before && (before->paymentType != group.paymentType || before->sessionPrice != group.sessionPrice ||
                       before->currency != group.currency ||
                       before->sessionsPerBillingCycle != group.sessionsPerBillingCycle);

        StudentGroupModel stored;
        static_cast<StudentGroup&>(stored) = group;
        stored.updatedAt = now;
        stored.studentCount = 0;
        // A session-cycle group keeps counting from its effective date; one
        // that becomes a session-cycle group starts counting at this edit.
        if (group.paymentType == kGroupsSpecificSessionsPlan && !group.billingConfigEffectiveAt)
          stored.billingConfigEffectiveAt = before && before->paymentType == kGroupsSpecificSessionsPlan &&
                                                    before->billingConfigEffectiveAt
                                                ? before->billingConfigEffectiveAt
                                                : std::optional(now);
        StudentGroupsCompanion row = stored.toDriftCompanion();
        row.lastModifiedByUserId = deps_.currentUserId ? std::optional(deps_.currentUserId()) : std::nullopt;
        // The stored workspace is written back whatever the caller passed, so an edit cannot move
        // a group to another workspace.
        const std::optional<QString> workspaceId = groupWorkspaceIdOf(before);
        row.workspaceId = workspaceId;

        // Lets the lessons changed inside the transaction be queued after it commits.
        std::vector<SessionData> relabelled;
        deps_.database->transaction([&] {
          deps_.database->update(StudentGroupsTable::instance(), row, "id = ?", {group.id});
          if (lessonBillingChanged) relabelled = refreshUpcomingLessonBilling(group, now);
        });

        // A currency change alone leaves the dues as they are. The row is
        // committed by now: a re-pricing error is reported beside it, and
        // the backup and sync below still run for the saved row.
        std::optional<Failure> repricingFailure;
        // Applies only when the group was monthly before and still is, and the price differs. A
        // change of plan does not re-price existing dues here.
        if (before && before->paymentType == kGroupsMonthlyPlan && group.paymentType == kGroupsMonthlyPlan &&
            before->sessionPrice != group.sessionPrice) {
          const Result<Unit> repriced = repriceUpcomingDues(group.id);
          if (!repriced) repricingFailure = repriced.error();
        }

        markBackupDirty();
        enqueueGroupSync(group.id, workspaceId);
        // The lessons are pushed by the lessons' own sync.
        for (const SessionData& lesson : relabelled)
          if (const std::optional<QString> lessonWorkspace = groupLessonWorkspaceIdOf(lesson))
            deps_.database->dao<WorkspaceOutboxDao>().enqueue(lesson.id, kGroupLessonsOutboxTarget, lessonWorkspace);
        requestSync();
        Result<StudentGroup> read = readGroup(group.id);
        // If the group cannot be read back, that failure is returned and the re-pricing one is
        // not.
        if (!read) return failed<GroupUpdate>(read.error());
        return GroupUpdate{std::move(*read), std::move(repricingFailure)};
      });
}

// Checks the permission itself, as it can be called apart from updateGroup. Errors come back as a
// result, which lets updateGroup carry on after its row is committed.
Result<Unit> GroupsRepositoryImpl::repriceUpcomingDues(const QString& groupId) {
  if (const std::optional<Failure> refusal = manageRefusal()) return failed<Unit>(*refusal);
  return guardRepository<Unit>(FailureKind::Database, QStringLiteral("Failed to re-price the group's dues: "), [&] {
    repriceUpcomingMonthlyDues(groupId, deps_.now());
    return Unit{};
  });
}

// Copies the group's billing onto its lessons from now on; earlier lessons keep the terms they
// had. The returned rows hold the values from before the update, so callers may rely on the id and
// workspace, which it does not touch, but not on the billing fields.
std::vector<SessionData> GroupsRepositoryImpl::refreshUpcomingLessonBilling(const StudentGroup& group,
                                                                            const QDateTime& now) {
  // Lessons tied to a single student are excluded, as are deleted ones and those no longer in the
  // scheduled state.
  std::vector<SessionData> upcoming = deps_.database->select(
      SessionsTable::instance(),
      "SELECT * FROM sessions WHERE group_id = ? AND student_id IS NULL AND is_deleted = 0 "
      "AND status = 'scheduled' AND scheduled_at >= ?",
      {group.id, now});
  if (upcoming.empty()) return upcoming;

  SessionsCompanion billing;
  billing.sessionPrice = std::optional<qint64>(group.sessionPrice);
  billing.currency = group.currency;
  billing.billingType = std::optional<QString>(group.paymentType);
  // The cycle length has meaning only for the session-cycle plan; under another plan it is
  // cleared, so no old target stays on the lesson.
  billing.billingCycleTargetSessions =
      group.paymentType == kGroupsSpecificSessionsPlan ? group.sessionsPerBillingCycle : std::nullopt;
  billing.updatedAt = now;
  // The lessons now differ from what was last synced, so the flag is lowered along with the
  // change.
  billing.isSynced = false;
  for (size_t start = 0; start < upcoming.size(); start += kGroupLessonIdChunk) {
    // The last chunk may be shorter: for 1,200 lessons the ranges are 0 to 500, 500 to 1000 and
    // 1000 to 1200, with the end excluded.
    const size_t end = std::min(upcoming.size(), start + size_t(kGroupLessonIdChunk));
    SqlArgs ids;
    ids.reserve(end - start);
    for (size_t i = start; i < end; ++i) ids.emplace_back(upcoming[i].id);
    // The number of placeholders must equal the number of ids bound in this chunk.
    deps_.database->update(SessionsTable::instance(), billing,
                           QStringLiteral("id IN (%1)").arg(sqlPlaceholders(qsizetype(end - start))), ids);
  }
  return upcoming;
}

// Recalculates only months that already have dues for the group, and creates none for other
// months.
void GroupsRepositoryImpl::repriceUpcomingMonthlyDues(const QString& groupId, const QDateTime& now) {
  if (!deps_.materializer) {
    logGroupsStepSkipped("monthly_dues_reprice", groupId);
    return;
  }
  const qint64 currentMonth = groupMonthIndex(now.date());
  // The months are collected before any is re-priced, so the materializer does not write to the
  // dues while this query is still reading them.
  std::vector<std::pair<int, int>> months;
  deps_.database->forEachRow(
      "SELECT DISTINCT target_year, target_month FROM billing_obligations WHERE group_id = ? AND is_deleted = 0 "
      "AND source_type = 'monthly_period' AND target_year IS NOT NULL AND target_month IS NOT NULL "
      "ORDER BY target_year, target_month",
      {groupId}, [&](const RowReader& r) { months.emplace_back(int(r.value(0).toInt64()), int(r.value(1).toInt64())); });
  // The current month and earlier ones keep what they were charged.
  for (const auto& [year, month] : months)
    if (qint64(year) * 12 + month > currentMonth)
      (void)deps_.materializer->ensureMonthlyGroupObligations(year, month, groupId, std::nullopt, true, true);
}

}  // namespace quorvi
