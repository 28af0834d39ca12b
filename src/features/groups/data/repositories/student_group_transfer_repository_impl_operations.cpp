// The finance steps of a transfer: credit, the destination's first-month
// due, and moving the month's allocations. Money is only re-allocated,
// never created; what does not fit stays on its payment as credit.
#include "features/groups/data/repositories/student_group_transfer_repository_impl.h"

#include "core/database/daos/billing_dao.h"
#include "core/database/daos/ledger_operation_ids.h"
#include "core/database/database_connection.h"
#include "core/database/services/group_operational_session_filter.h"
#include "features/billing/domain/first_month_charge_calculator.h"
#include "features/billing/domain/obligation_materializer_support.h"
#include "features/groups/domain/student_group.h"

#include <algorithm>

namespace quorvi {

// Adds up what the billing DAO still counts as available on each payment. Only payments in the
// asked currency are read, so amounts of different currencies are never summed. Deleted payments
// and those without a finance ledger version are left out, and a student with no matching payment
// has 0.
qint64 StudentGroupTransferRepositoryImpl::studentCredit(const QString& studentId, const QString& currency) {
  DatabaseConnection& db = *deps_.database;
  BillingDao& billing = db.dao<BillingDao>();
  qint64 credit = 0;
  db.forEachRow("SELECT id FROM payments WHERE student_id = ? AND currency = ? AND finance_ledger_version IS NOT NULL "
                "AND is_deleted = 0",
                {studentId, currency}, [&](const RowReader& row) {
                  credit += billing.availableCreditForPayment(row.value(0).toText());
                });
  return credit;
}

// Works out the charge for the month of the transfer and writes nothing;
// ensureDestinationMonthlyObligation stores the result, and only when the due does not exist yet.
StudentGroupTransferRepositoryImpl::DestinationMonthlyCharge StudentGroupTransferRepositoryImpl::destinationMonthlyCharge(
    const StudentGroupTransferRequest& request, const TransferContext& context, const BillingPeriod& period) {
  DatabaseConnection& db = *deps_.database;
  const QDateTime transferDay = dateOnly(request.transferDate);
  const StudentGroupData& group = context.destinationGroup;

  // The period is half open: a lesson exactly at its start counts, one exactly at its end belongs
  // to the next period. Lessons with a status outside the list are ignored, and the filter then
  // narrows the rest.
  const std::vector<SessionData> lessons = GroupOperationalSessionFilter(db).groupEligible(db.select(
      SessionsTable::instance(),
      "SELECT * FROM sessions WHERE group_id = ? AND is_deleted = 0 AND scheduled_at >= ? AND scheduled_at < ? "
      "AND status IN ('scheduled', 'attended', 'absent', 'excused')",
      {group.id, period.start, period.end}));
  const qint64 total = qint64(lessons.size());
  // Compares local calendar days, not moments, so a lesson held earlier on the transfer day still
  // counts. With lessons on the 3rd, 10th, 17th and 24th and a transfer on the 10th, total is 4
  // and remaining is 3.
  const qint64 remaining = std::count_if(lessons.begin(), lessons.end(), [&](const SessionData& lesson) {
    return lesson.scheduledAt.toLocalTime().date() >= transferDay.date();
  });

  const FirstMonthBillingMode mode = first_month_billing_mode::fromStorage(group.firstMonthBillingMode);
  const std::optional<FirstMonthChargeResult> charged = FirstMonthChargeCalculator::calculate(
      transferDay, mode, group.sessionPrice, period.start, remaining, total, group.customFirstMonthAmount);

  DestinationMonthlyCharge out;
  // When the calculator gives no result, the group's full price is charged and both lesson counts
  // below are stored as 0.
  out.originalAmount = charged ? charged->amount : group.sessionPrice;
  // The student's adjustment is applied to the first-month amount, not to the full rate; both
  // figures are kept so the due shows the amount before and after it.
  out.adjustedAmount = billingAdjustmentOfStudentRow(context.student).apply(out.originalAmount);
  out.monthlyRate = group.sessionPrice;
  out.enrollmentDate = transferDay;
  out.prorationMode = first_month_billing_mode::storedText(mode);
  out.totalEligibleSessions = charged ? charged->totalSessions : 0;
  out.studentEligibleSessions = charged ? charged->remainingSessions : 0;
  return out;
}

// The id is built from the student, the destination group and the period start, so another
// transfer into the same group in the same period finds the same row instead of making a second
// due.
BillingObligationRow StudentGroupTransferRepositoryImpl::ensureDestinationMonthlyObligation(
    const StudentGroupTransferRequest& request, const TransferContext& context) {
  DatabaseConnection& db = *deps_.database;
  BillingDao& billing = db.dao<BillingDao>();
  const BillingPeriod period = deps_.periods.containing(request.transferDate);
  const QString id = monthlyObligationId(request.studentId, request.toGroupId, period.start);

  if (billing.getObligationById(id)) {
    // The month's due was made before (by the monthly run, or cancelled by
    // an earlier transfer): the same row comes back with its amounts.
    db.execute("UPDATE billing_obligations SET lifecycle = 'due', is_deleted = 0, updated_at = ? WHERE id = ?",
               {deps_.now(), id});
  } else {
    const DestinationMonthlyCharge charge = destinationMonthlyCharge(request, context, period);
    const BillingAdjustmentSnapshot adjustment = billingAdjustmentOfStudentRow(context.student);
    BillingObligationsCompanion due =
        BillingObligationsCompanion::insert(request.studentId, QStringLiteral("tuition"),
                                            QStringLiteral("monthly_period"), QStringLiteral("monthly_tuition"),
                                            charge.originalAmount, charge.adjustedAmount);
    // Set by hand, because the lookup above and the read back below both depend on this id.
    due.id = id;
    due.groupId = std::optional<QString>(request.toGroupId);
    due.billingMode = std::optional<QString>(QStringLiteral("monthly"));
    due.currency = context.destinationGroup.currency;
    due.targetMonth = std::optional<qint64>(period.start.date().month());
    due.targetYear = std::optional<qint64>(period.start.date().year());
    // The period end is exclusive, so one second is taken off to keep the due date inside the
    // period: an end of 1 May 00:00 becomes 30 April 23:59:59.
    due.dueDate = std::optional<QDateTime>(period.end.addSecs(-1));
    due.billingRateSnapshot = std::optional<qint64>(charge.monthlyRate);
    // The snapshot columns hold the terms as they are now, so a later change to the student's
    // discount or the group's price does not rewrite what this due was based on.
    due.discountTypeSnapshot = adjustment.discountTypeText();
    due.discountValueSnapshot = std::optional<qint64>(context.student.discountValue);
    due.exemptionSnapshot = adjustment.exempt;
    due.totalEligibleSessionsSnapshot = std::optional<qint64>(charge.totalEligibleSessions);
    due.studentEligibleSessionsSnapshot = std::optional<qint64>(charge.studentEligibleSessions);
    due.enrollmentDateSnapshot = std::optional<QDateTime>(charge.enrollmentDate);
    due.prorationModeSnapshot = std::optional<QString>(charge.prorationMode);
    db.insert(BillingObligationsTable::instance(), due);
  }
  // Both branches end here, so the caller gets the row as stored. If it is missing the exception
  // stops the move before any allocation has been reversed.
  const std::optional<BillingObligationRow> stored = billing.getObligationById(id);
  if (!stored) throw std::runtime_error("The destination due could not be read back.");
  return *stored;
}

// Empties the source dues of the current period and refills the destination's due as far as it has
// room. It opens no transaction itself, so the reversals, new allocations and cancellations stay
// together only inside one held by the caller.
qint64 StudentGroupTransferRepositoryImpl::moveCurrentPeriod(const StudentGroupTransferRequest& request,
                                                             const TransferContext& context) {
  DatabaseConnection& db = *deps_.database;
  BillingDao& billing = db.dao<BillingDao>();
  // Stays empty when the destination group is not billed monthly. Capacity is then 0, and all the
  // money taken off the source dues remains as credit.
  std::optional<BillingObligationRow> destination;
  if (context.destinationGroup.paymentType == u"monthly")
    destination = ensureDestinationMonthlyObligation(request, context);
  // The room left on the destination due: 500 with 200 already allocated leaves 300, and one
  // holding more than its amount gives 0 instead of a negative number. The clamp needs an adjusted
  // amount that is not below 0.
  qint64 capacity = destination ? std::clamp<qint64>(destination->adjustedAmount - billing.allocatedAmount(destination->id),
                                                     0, destination->adjustedAmount)
                                : 0;
  qint64 total = 0;
  const QDateTime now = deps_.now();

  for (const BillingObligationRow& due : context.sourceCurrentDues) {
    // Oldest first, with rowid settling equal times, so the earliest allocations get the
    // destination's room first and the result is repeatable.
    const std::vector<PaymentAllocationRow> allocations =
        db.select(PaymentAllocationsTable::instance(),
                  "SELECT * FROM payment_allocations WHERE obligation_id = ? AND is_deleted = 0 ORDER BY created_at, rowid",
                  {due.id});
    QStringList allocationIds;
    for (const PaymentAllocationRow& allocation : allocations) allocationIds << allocation.id;
    const LedgerAmounts reversed = billing.allocationReversedAmounts(allocationIds);

    for (const PaymentAllocationRow& allocation : allocations) {
      // Only the part not yet reversed can be taken: an allocation of 200 with 50 reversed has 150
      // open. Fully reversed ones are skipped, so nothing is reversed twice.
      const qint64 open = allocation.amount - reversed.value(allocation.id, 0);
      if (open < 1) continue;
      // The whole open part is reversed, even when less of it fits the destination. The original
      // allocation row is not edited; the reversal stands beside it.
      PaymentAllocationReversalsCompanion reversal = PaymentAllocationReversalsCompanion::insert(allocation.id, open);
      reversal.currency = allocation.currency;
      reversal.reason = std::optional<QString>(allocation_reversal_reason::studentGroupTransfer);
      db.insert(PaymentAllocationReversalsTable::instance(), reversal);

      // With a capacity of 300 and open parts of 200 and 150, the first moves 200 and the second
      // 100. The remaining 50 is reversed but not placed again, so it becomes credit on its
      // payment.
      const qint64 moved = std::clamp<qint64>(open, 0, capacity);
      // Goes on to the next allocation instead of leaving the loop, because later ones must still
      // be reversed once the room is used up.
      if (!destination || moved < 1) continue;
      // The new allocation keeps the same payment, so the money is still traced to where it came
      // from.
      PaymentAllocationsCompanion placed =
          PaymentAllocationsCompanion::insert(allocation.paymentId, destination->id, moved);
      placed.currency = allocation.currency;
      db.insert(PaymentAllocationsTable::instance(), placed);
      total += moved;
      capacity -= moved;
    }
    // Runs for each source due, including one that had no allocations to take back.
    db.execute("UPDATE billing_obligations SET lifecycle = 'cancelled', updated_at = ? WHERE id = ?", {now, due.id});
  }
  // Counts only what reached the destination due, not everything that was reversed.
  return total;
}

}  // namespace quorvi
