// The teacher's own changes to what a due asks for: one due set by hand, or
// every remainder of a student up to this month waived. What a lowered due
// had received above its new amount goes back to the payments as credit.
#include "core/database/daos/billing_dao.h"
#include "core/database/daos/ledger_operation_ids.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>

namespace quorvi {

namespace {

const QString kManual = QStringLiteral("manual");
const QString kManualAdjustmentKind = QStringLiteral("manual-adjustment");

QDateTime currentPeriodStart() {
  const QDate today = QDate::currentDate();
  return QDate(today.year(), today.month(), 1).startOfDay();
}

QString adjustmentReversalId(const QString& operationId, const QString& allocationId) {
  return ledgerOperationRowId(kManualAdjustmentKind, operationId, QStringLiteral("allocation-reversal"),
                              allocationId);
}

}  // namespace

std::vector<BillingObligationRow> BillingDao::openDuesOfStudent(const QString& studentId) {
  return db().select(BillingObligationsTable::instance(),
                     "SELECT * FROM billing_obligations WHERE student_id = ? AND is_deleted = 0 AND lifecycle = 'due'",
                     {studentId});
}

bool BillingDao::setObligationAmount(qint64 amount, const QString& obligationId,
                                     const std::optional<QString>& operationId) {
  const bool isProtected = operationId && !operationId->isEmpty();
  return db().transaction([&] {
    // The amount as asked, before clamping: another amount under the same
    // key is another request.
    const AdjustingRequest request{kManualAdjustmentKind, obligationId, amount};
    if (isProtected) {
      if (const auto answer = recordedAnswer(*operationId, request)) return *answer;
    }
    const bool changed = writeManualAmount(amount, obligationId, isProtected ? operationId : std::nullopt);
    if (isProtected) recordRequest(*operationId, request, changed);
    return changed;
  });
}

bool BillingDao::writeManualAmount(qint64 amount, const QString& obligationId,
                                   const std::optional<QString>& operationId) {
  const auto due = getObligationById(obligationId);
  if (!due || due->isDeleted) return false;
  const qint64 clamped = std::clamp<qint64>(amount, 0, std::max<qint64>(0, due->originalAmount));
  if (clamped == due->adjustedAmount && due->discountTypeSnapshot == std::optional<QString>(kManual)) return false;

  db().execute(
      "UPDATE billing_obligations SET adjusted_amount = ?, discount_type_snapshot = ?, discount_value_snapshot = ?,"
      " exemption_snapshot = ?, updated_at = ? WHERE id = ?",
      {clamped, kManual, due->originalAmount - clamped, clamped == 0, QDateTime::currentDateTime(), obligationId});
  releaseExcessAllocations(obligationId, clamped, allocation_reversal_reason::manualAdjustment, operationId);
  return true;
}

std::vector<SettledDue> BillingDao::settleStudentBalance(const QString& studentId) {
  const QDateTime limit = currentPeriodStart();
  // The dues are read inside the transaction, so a due that changed since
  // a preview is judged on what it holds now.
  return db().transaction([&] {
    std::vector<SettledDue> settled;
    for (const auto& due : openDuesOfStudent(studentId)) {
      if (obligationPeriod(due) > limit) continue;
      const qint64 received = allocatedAmount(due.id);
      const qint64 remainder = due.adjustedAmount - received;
      if (remainder <= 0) continue;
      if (writeManualAmount(received, due.id, std::nullopt)) settled.push_back(SettledDue{remainder, due.currency});
    }
    return settled;
  });
}

std::map<QString, qint64> BillingDao::previewStudentSettlement(const QString& studentId) {
  const QDateTime limit = currentPeriodStart();
  // Never one sum over two currencies.
  std::map<QString, qint64> byCurrency;
  for (const auto& due : openDuesOfStudent(studentId)) {
    if (obligationPeriod(due) > limit) continue;
    const qint64 remainder = due.adjustedAmount - allocatedAmount(due.id);
    if (remainder > 0) byCurrency[due.currency] += remainder;
  }
  return byCurrency;
}

void BillingDao::releaseExcessAllocations(const QString& obligationId, qint64 newAmount, const QString& reason,
                                          const std::optional<QString>& operationId) {
  qint64 excess = allocatedAmount(obligationId) - newAmount;
  if (excess <= 0) return;
  // Only allocations of live payments make up what the due holds, so only
  // they can give the excess back; reversing a deleted payment's
  // allocation would leave the due holding more than it asks.
  const auto allocations = db().select(PaymentAllocationsTable::instance(),
                                       "SELECT pa.* FROM payment_allocations pa"
                                       " INNER JOIN payments p ON p.id = pa.payment_id"
                                       " WHERE pa.obligation_id = ? AND pa.is_deleted = 0 AND p.is_deleted = 0"
                                       " ORDER BY pa.created_at DESC, pa.rowid DESC",
                                       {obligationId});
  QStringList ids;
  for (const auto& a : allocations) ids << a.id;
  const LedgerAmounts reversed = allocationReversedAmounts(ids);
  for (const auto& a : allocations) {
    if (excess < 1) break;
    const qint64 open = a.amount - reversed.value(a.id, 0);
    if (open < 1) continue;
    const qint64 taken = std::min(open, excess);
    auto release = PaymentAllocationReversalsCompanion::insert(a.id, taken);
    release.currency = a.currency;
    release.reason = std::optional<QString>(reason);
    if (operationId) release.id = adjustmentReversalId(*operationId, a.id);
    db().insert(PaymentAllocationReversalsTable::instance(), release);
    excess -= taken;
  }
}

}  // namespace quorvi
