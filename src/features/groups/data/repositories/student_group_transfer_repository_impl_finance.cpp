// Checking a transfer request against the stored data and computing what
// it does to the month's money, for the preview and the transfer alike.
#include "features/groups/data/repositories/student_group_transfer_repository_impl.h"

#include "core/database/daos/billing_dao.h"
#include "core/database/database_connection.h"

#include <QDate>

#include <algorithm>

namespace quorvi {

StudentGroupTransferRepositoryImpl::TransferContext StudentGroupTransferRepositoryImpl::loadContext(
    const StudentGroupTransferRequest& request) {
  if (request.fromGroupId == request.toGroupId)
    throw StudentGroupTransferArgumentError("Source and destination groups must differ.");
  const QDateTime transferDay = dateOnly(request.transferDate);
  // Compares calendar dates, not moments: a transfer dated later today passes, one dated tomorrow
  // is refused.
  if (transferDay.date() > deps_.now().date())
    throw StudentGroupTransferStateError("Future-dated transfers are not supported.");

  DatabaseConnection& db = *deps_.database;
  const std::optional<StudentData> student = db.selectFirst(
      StudentsTable::instance(), "SELECT * FROM students WHERE id = ? AND is_deleted = 0", {request.studentId});
  // A group marked deleted counts as missing, just like the student above.
  const auto liveGroup = [&db](const QString& groupId) {
    return db.selectFirst(StudentGroupsTable::instance(),
                          "SELECT * FROM student_groups WHERE id = ? AND is_deleted = 0", {groupId});
  };
  const std::optional<StudentGroupData> source = liveGroup(request.fromGroupId);
  const std::optional<StudentGroupData> destination = liveGroup(request.toGroupId);
  if (!student || !source || !destination)
    throw StudentGroupTransferStateError("Student or group no longer exists.");

  // More than one open row means inconsistent data and throws a plain runtime error, not a
  // transfer error. After this check the caller may take front() as the only membership.
  const auto openMemberships = [&](const QString& groupId) {
    const std::vector<GroupMemberData> rows = db.select(
        GroupMembersTable::instance(),
        "SELECT * FROM group_members WHERE group_id = ? AND student_id = ? AND left_at IS NULL",
        {groupId, request.studentId});
    if (rows.size() > 1) throw std::runtime_error("The student has more than one open membership of the group.");
    return rows;
  };
  const std::vector<GroupMemberData> sourceMembership = openMemberships(request.fromGroupId);
  if (sourceMembership.empty())
    throw StudentGroupTransferStateError("Student is no longer an active member of source group.");
  // An open destination membership must be refused, since the transfer inserts one and the pair
  // would then have two.
  if (!openMemberships(request.toGroupId).empty())
    throw StudentGroupTransferStateError("Student is already an active member of destination group.");
  const QDateTime sourceJoinedAt = sourceMembership.front().joinedAt;
  // The join moment is converted to local time before its date is taken, to match the local
  // transfer day. Joining and leaving on the same day is allowed.
  if (transferDay.date() < sourceJoinedAt.toLocalTime().date())
    throw StudentGroupTransferStateError("Transfer date cannot precede membership start.");

  // Only the month and year of the period's start select the dues, whatever day the transfer falls
  // on.
  const QDate periodStart = deps_.periods.containing(request.transferDate).start.date();
  std::vector<BillingObligationRow> dues = db.select(
      BillingObligationsTable::instance(),
      "SELECT * FROM billing_obligations WHERE student_id = ? AND group_id = ? AND billing_mode = 'monthly' "
      "AND target_month = ? AND target_year = ? AND lifecycle = 'due' AND is_deleted = 0",
      {request.studentId, request.fromGroupId, qint64(periodStart.month()), qint64(periodStart.year())});
  // With two live dues the preview would add both amounts and both payments into one month.
  if (dues.size() > 1) throw StudentGroupTransferStateError("Duplicate active monthly obligations require repair first.");

  return TransferContext{.student = *student,
                         .sourceGroup = *source,
                         .destinationGroup = *destination,
                         .sourceCurrentDues = std::move(dues),
                         .sourceJoinedAt = sourceJoinedAt};
}

// Worked case when moving: the source due of 400 is fully paid and the new due is 300 with nothing
// paid on it. Capacity is 300, so 300 is re-allocated, 0 remains due and the other 100 adds to the
// credit.
TransferFinancialPreview StudentGroupTransferRepositoryImpl::preview(const StudentGroupTransferRequest& request,
                                                                     const TransferContext& context) {
  const BillingPeriod period = deps_.periods.containing(request.transferDate);
  const bool moving = request.financialMode == StudentGroupTransferFinancialMode::moveCurrentPeriod;
  const bool monthlyDestination = context.destinationGroup.paymentType == u"monthly";
  BillingDao& billing = deps_.database->dao<BillingDao>();

  TransferFinancialPreview out;
  for (const BillingObligationRow& due : context.sourceCurrentDues) {
    out.currentGroupDue += due.adjustedAmount;
    out.allocatedPayment += billing.allocatedAmount(due.id);
  }

  qint64 alreadyPaid = 0;
  // For other modes, or a destination that is not monthly, the new due stays 0. Nothing is then
  // re-allocated, and when moving, the whole allocated payment becomes credit.
  if (moving && monthlyDestination) {
    const std::optional<BillingObligationRow> stored = billing.getObligationById(
        monthlyObligationId(request.studentId, request.toGroupId, period.start));
    // A due already stored for this month wins over a fresh calculation, and what was paid on it
    // before reduces the room for moved money.
    if (stored) {
      out.newGroupDue = stored->adjustedAmount;
      alreadyPaid = billing.allocatedAmount(stored->id);
    } else {
      out.newGroupDue = destinationMonthlyCharge(request, context, period).adjustedAmount;
    }
  }
  // Differing currencies matter only when paid money would move; with nothing allocated the
  // transfer goes ahead.
  if (moving && out.allocatedPayment > 0 && context.sourceGroup.currency != context.destinationGroup.currency)
    throw StudentGroupTransferStateError("Allocated money cannot move between currencies.");

  // An overpaid due leaves no room: 300 due with 350 paid gives 0, not -50. The clamp needs
  // newGroupDue to be zero or more, as its upper bound must not lie below its lower one.
  const qint64 capacity = std::clamp<qint64>(out.newGroupDue - alreadyPaid, 0, out.newGroupDue);
  out.reallocatedAmount = std::clamp<qint64>(out.allocatedPayment, 0, capacity);
  out.remainingDue = std::clamp<qint64>(capacity - out.reallocatedAmount, 0, capacity);
  const qint64 creditNow = studentCredit(request.studentId, context.destinationGroup.currency);
  // The current credit counts only unallocated money, so the source payment is added as if
  // released, less the part that goes into the new due.
  out.creditAfterTransfer = moving ? creditNow + out.allocatedPayment - out.reallocatedAmount : creditNow;
  // Moving bills a monthly destination from the start of the current period; otherwise its billing
  // waits until that period ends. Other payment types start on the transfer day.
  if (monthlyDestination)
    out.billingStartDate = moving ? period.start : period.end;
  else
    out.billingStartDate = dateOnly(request.transferDate);
  // A monthly destination asks for the choice even when all amounts are 0.
  out.requiresFinancialChoice =
      out.currentGroupDue >= 1 || out.allocatedPayment >= 1 || out.newGroupDue >= 1 || monthlyDestination;
  return out;
}

}  // namespace quorvi
