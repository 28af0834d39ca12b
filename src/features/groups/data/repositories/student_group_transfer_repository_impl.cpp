/*
 * Previews a student's move between groups and carries it out. The transfer checks permission,
 * then works inside one transaction: a known operation id answers with the stored result, while a
 * new one is checked, planned, written to memberships, student row and dues, and recorded under
 * that id. The plan is computed before the first write, because the writes change the dues and
 * memberships it reads. Outbox rows are part of the transaction, while the backup mark, change
 * notices and sync starts wait for its commit and cannot undo the transfer when they fail.
 */
#include "features/groups/data/repositories/student_group_transfer_repository_impl.h"

#include "core/database/daos/departure_release.h"
#include "core/database/daos/student_dao.h"
#include "core/database/daos/workspace_outbox_dao.h"
#include "core/database/database_connection.h"
#include "core/database/identity/deterministic_uuid.h"
#include "core/di/account_maintenance_services.h"
#include "core/database/services/finance_revision_service.h"
#include "core/error/current_exception_text.h"
#include "core/error/failures.h"
#include "core/utils/calendar_date.h"
#include "features/billing/domain/billing_obligation_ids.h"
#include "features/billing/domain/session_cycle_reconciler.h"
#include "features/finance/domain/repositories/payment_repository.h"
#include "features/groups/data/workspace_groups_sync_service.h"
#include "features/students/domain/workspace_student_sync_service.h"
#include "core/access/workspace_session_service.h"

#include <QDebug>

#include <algorithm>
#include <functional>

namespace quorvi {

namespace {

const QString kTransferMembershipsOutbox = QStringLiteral("group_members");
const QString kTransferStudentsOutbox = QStringLiteral("students");

/// A stored workspace id; an empty text is none, so it never reaches the outbox.
std::optional<QString> transferWorkspaceIdOf(const std::optional<QString>& stored) {
  if (!stored || stored->isEmpty()) return std::nullopt;
  return stored;
}

/// One after-commit step: its failure is logged and never reaches the caller,
/// whose transfer is already stored.
void runTransferAfterCommitStep(const char* step, const std::function<void()>& action) {
  try {
    action();
  } catch (...) {
    qWarning().noquote().nospace() << "[GroupTransfer] event=after_commit_failed step=" << step
                                   << " error=" << currentExceptionText();
  }
}

// An absent service is an expected setup, so it is logged at debug level, unlike a step that
// throws, which is logged as a warning.
void logTransferStepSkipped(const char* step) {
  qDebug().noquote().nospace() << "[GroupTransfer] event=step_skipped reason=not_registered step=" << step;
}

}  // namespace

StudentGroupTransferRepositoryImpl::StudentGroupTransferRepositoryImpl(Dependencies dependencies)
    : deps_(std::move(dependencies)) {}

QDateTime StudentGroupTransferRepositoryImpl::dateOnly(const QDateTime& moment) {
  return CalendarDate::dateOnly(moment);
}

// The id depends only on student, group, year and month, so the preview and a student returning
// within the same month both meet the due already stored. A period starting on 1 March 2024 uses
// 2024 and 3; the day plays no part.
QString StudentGroupTransferRepositoryImpl::monthlyObligationId(const QString& studentId, const QString& groupId,
                                                                const QDateTime& periodStart) {
  const QDate day = periodStart.date();
  return billing_obligation_id::monthlyGroup(studentId, groupId, day.year(), day.month());
}

QDateTime StudentGroupTransferRepositoryImpl::nextJoinedAt(const StudentGroupTransferRequest& request,
                                                           const QDateTime& transferDay) {
  return deps_.database->dao<StudentDao>().nextJoinedAt(transferDay, request.toGroupId, request.studentId);
}

void StudentGroupTransferRepositoryImpl::checkPermission(const StudentGroupTransferRequest& request) const {
  // Fails closed: without the gate nothing moves.
  if (!deps_.session) throw WorkspacePermissionFailure::instance();
  if (std::optional<Failure> refusal = deps_.session->writeRefusal(WorkspacePermission::manageGroups))
    throw *refusal;
  // Moving the month's money changes dues and allocations, so it needs the finance permission on
  // top of the group one; the other modes pass with manageGroups alone.
  if (request.financialMode == StudentGroupTransferFinancialMode::moveCurrentPeriod) {
    if (std::optional<Failure> refusal = deps_.session->writeRefusal(WorkspacePermission::manageFinance))
      throw *refusal;
  }
}

std::optional<StudentGroupTransferRow> StudentGroupTransferRepositoryImpl::storedTransfer(const QString& operationId) {
  return deps_.database->selectFirst(StudentGroupTransfersTable::instance(),
                                     "SELECT * FROM student_group_transfers WHERE operation_id = ?", {operationId});
}

// Runs the same loading checks and arithmetic as the transfer but writes nothing, so a request
// whose groups, dates or currencies do not fit fails here with the same exception.
TransferFinancialPreview StudentGroupTransferRepositoryImpl::previewTransfer(const StudentGroupTransferRequest& request) {
  const TransferContext context = loadContext(request);
  return preview(request, context);
}

StudentGroupTransferResult StudentGroupTransferRepositoryImpl::transfer(const StudentGroupTransferRequest& request) {
  checkPermission(request);
  DatabaseConnection& db = *deps_.database;
  StudentGroupTransferResult result = db.transaction([&]() -> StudentGroupTransferResult {
    // Must come before loadContext: once the first run has closed the source membership, a repeat
    // would be refused there as no longer an active member.
    if (const std::optional<StudentGroupTransferRow> stored = storedTransfer(request.operationId)) {
      StudentGroupTransferResult repeated = existingResult(*stored, request);
      // Nothing was written this time, so only the backup mark and the finance notice are
      // repeated.
      afterCommit(request, false);
      return repeated;
    }

    // Loaded inside the transaction, so the checks and the writes below work on the same state.
    const TransferContext context = loadContext(request);
    // Also throws when allocated money would have to change currency, before any row is touched.
    const TransferFinancialPreview planned = preview(request, context);
    const QDateTime transferDay = dateOnly(request.transferDate);
    const QDateTime now = deps_.now();

    // A membership opened later on the transfer day closes at its own start,
    // never before it.
    const QDateTime leftAt = std::max(transferDay, context.sourceJoinedAt);
    // Read before the update, because afterwards left_at is set and this query would no longer
    // find the rows whose ids the outbox needs.
    const std::vector<GroupMemberData> closing = db.select(
        GroupMembersTable::instance(),
        "SELECT * FROM group_members WHERE group_id = ? AND student_id = ? AND left_at IS NULL",
        {request.fromGroupId, request.studentId});
    db.execute("UPDATE group_members SET left_at = ? WHERE group_id = ? AND student_id = ? AND left_at IS NULL",
               {leftAt, request.fromGroupId, request.studentId});

    (void)db.dao<BillingDaoDepartureRelease>().releaseMonthlyDuesAfterDeparture(request.fromGroupId, transferDay,
                                                                                request.studentId);

    // The id is made here, not left to the insert, so the outbox can name the new membership
    // further down.
    const QString membershipId = newUuidV4();
    GroupMembersCompanion joining = GroupMembersCompanion::insert(request.toGroupId, request.studentId);
    joining.id = std::optional<QString>(membershipId);
    joining.joinedAt = nextJoinedAt(request, transferDay);
    // Written as an explicit empty value: a null left_at is what marks a membership as open in the
    // queries here.
    joining.leftAt = std::optional<QDateTime>();
    db.insert(GroupMembersTable::instance(), joining);

    db.execute("UPDATE students SET group_id = ?, updated_at = ?, is_synced = 0 WHERE id = ?",
               {request.toGroupId, now, request.studentId});

    // Works with the context loaded before the memberships changed. In any other mode nothing is
    // re-allocated and the record stores 0.
    const qint64 reallocated = request.financialMode == StudentGroupTransferFinancialMode::moveCurrentPeriod
                                   ? moveCurrentPeriod(request, context)
                                   : 0;

    // Only a group paid by specific sessions has a package to activate, and the step follows the
    // membership insert so that the student is already a member when it runs.
    if (context.destinationGroup.paymentType == u"specific_sessions") {
      if (deps_.reconciler)
        (void)deps_.reconciler->activateJoinedGroupMemberIfPlanActive(request.toGroupId, request.studentId);
      else
        logTransferStepSkipped("prepaid_package_on_join");
    }

    // Read after the money has moved and any package has been activated, so the record holds the
    // credit as it really ended up, in the destination's currency.
    const qint64 credit = studentCredit(request.studentId, context.destinationGroup.currency);

    // The names of both groups are stored beside their ids, so the record keeps the names as they
    // were on transfer.
    StudentGroupTransfersCompanion record = StudentGroupTransfersCompanion::insert(
        request.operationId, request.studentId, request.fromGroupId, request.toGroupId, context.sourceGroup.name,
        context.destinationGroup.name, transferDay, planned.billingStartDate,
        studentGroupTransferModeToStorage(request.financialMode));
    // Derived from the operation id by a name-based UUID, so the same operation gives the same
    // record id wherever it is computed, unlike the random membership id.
    const QString transferId = uuidV5InUrlNamespace(QStringLiteral("quorvi.group-transfer:") + request.operationId);
    record.id = transferId;
    record.reallocatedAmount = reallocated;
    record.resultingCredit = credit;
    record.currency = context.destinationGroup.currency;
    db.insert(StudentGroupTransfersTable::instance(), record);

    // The workspace hears of both memberships and the student row.
    auto& outbox = db.dao<WorkspaceOutboxDao>();
    const std::optional<QString> sourceWorkspace = transferWorkspaceIdOf(context.sourceGroup.workspaceId);
    // A closed membership without an id cannot be named in the outbox and is passed over.
    // Memberships are queued under their own group's workspace, the student under the student's.
    for (const GroupMemberData& member : closing)
      if (member.id) outbox.enqueue(*member.id, kTransferMembershipsOutbox, sourceWorkspace);
    outbox.enqueue(membershipId, kTransferMembershipsOutbox,
                   transferWorkspaceIdOf(context.destinationGroup.workspaceId));
    outbox.enqueue(request.studentId, kTransferStudentsOutbox, transferWorkspaceIdOf(context.student.workspaceId));

    // Called while the transaction is still open, since the steps are tied to its commit; true
    // adds the syncs and the portal notice.
    afterCommit(request, true);

    // What the dialog had been shown, with the figures as written. The
    // unpaid rest counts what the destination due had received before.
    TransferFinancialPreview realised = planned;
    // Adding the two planned figures gives back the room left in the destination due. With a due
    // of 500 and 100 paid earlier, a plan of 300 moved and 100 remaining gives 400; if 250 was
    // really moved, 150 remains.
    const qint64 capacity = planned.reallocatedAmount + planned.remainingDue;
    realised.reallocatedAmount = reallocated;
    realised.remainingDue = std::clamp<qint64>(capacity - reallocated, 0, planned.newGroupDue);
    realised.creditAfterTransfer = credit;
    return StudentGroupTransferResult{transferId, realised};
  });
  return result;
}

// The queued lambdas copy the pointers and ids they need, because they run after this method has
// returned.
void StudentGroupTransferRepositoryImpl::afterCommit(const StudentGroupTransferRequest& request, bool wroteRows) {
  DatabaseConnection& db = *deps_.database;
  // Queued on the transaction, so a rollback drops them all.
  db.runAfterCommit([backup = deps_.cloudBackup] {
    runTransferAfterCommitStep("cloud_backup_mark", [backup] {
      if (backup)
        backup->markDirty();
      else
        logTransferStepSkipped("cloud_backup_mark");
    });
  });
  // The inner lambda may capture by reference, as the step runner calls it before returning. The
  // change is published for the destination group only.
  db.runAfterCommit([revisions = deps_.revisions, studentId = request.studentId, groupId = request.toGroupId] {
    runTransferAfterCommitStep("finance_change", [&] {
      if (revisions)
        revisions->publish(studentId, groupId);
      else
        logTransferStepSkipped("finance_change");
    });
  });
  // A repeated operation stops here: it queued no new outbox rows and changed nothing for the
  // portal to show.
  if (!wroteRows) return;
  // The two syncs are separate steps, so a failure of the first does not keep the second from
  // starting. An absent one is passed over without a log line.
  db.runAfterCommit([groups = deps_.groupsSync, students = deps_.studentsSync] {
    runTransferAfterCommitStep("groups_sync", [groups] {
      if (groups) groups->syncNow();
    });
    runTransferAfterCommitStep("students_sync", [students] {
      if (students) students->syncNow();
    });
  });
  db.runAfterCommit([portal = deps_.parentPortal, studentId = request.studentId] {
    runTransferAfterCommitStep("parent_portal_notice", [&] {
      if (portal)
        portal->notifyStudent(studentId);
      else
        logTransferStepSkipped("parent_portal_notice");
    });
  });
}

}  // namespace quorvi
