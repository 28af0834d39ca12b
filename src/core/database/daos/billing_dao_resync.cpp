// Re-pricing dues that already exist: a student's changed discount or
// exemption, and the monthly creators' recalculation of a due. A hand-set
// due is never touched, and money a lowered due held above its new amount
// goes back to the payments as credit.
#include "core/database/daos/billing_dao.h"
#include "core/database/daos/ledger_money.h"
#include "core/database/daos/ledger_operation_ids.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>

namespace quorvi {

namespace {

bool isHandSet(const BillingObligationRow& due) { return due.discountTypeSnapshot == u"manual"; }

QDateTime monthStartOf(const QDate& day) { return QDate(day.year(), day.month(), 1).startOfDay(); }

std::optional<qint64> wholeSeconds(const std::optional<QDateTime>& t) {
  if (!t) return std::nullopt;
  return t->toSecsSinceEpoch();
}

}  // namespace

QDateTime BillingDao::obligationPeriod(const BillingObligationRow& due) {
  if (due.targetYear && due.targetMonth)
    return QDate(static_cast<int>(*due.targetYear), static_cast<int>(*due.targetMonth), 1).startOfDay();
  const QDateTime placed = due.dueDate ? *due.dueDate : due.becameDueAt ? *due.becameDueAt : due.createdAt;
  return monthStartOf(placed.toLocalTime().date());
}

std::optional<qint64> BillingDao::repricedAmount(const BillingObligationRow& due, const BillingAdjustment& adjustment,
                                                 const QDateTime& monthStart, bool hasHistory) {
  if (due.isDeleted || due.lifecycle != u"due") return std::nullopt;
  if (obligationPeriod(due) < monthStart || hasHistory || isHandSet(due)) return std::nullopt;

  const qint64 original = std::max<qint64>(0, due.originalAmount);
  qint64 amount = 0;
  if (!adjustment.exemption) {
    qint64 discount = 0;
    // A share beyond 0..100 prices like its nearest end; clamped first, the
    // product cannot overflow.
    if (adjustment.discountType == u"percentage")
      discount = due.originalAmount * std::clamp<qint64>(adjustment.discountValue, 0, 100) / 100;
    else if (adjustment.discountType == u"fixed")
      discount = adjustment.discountValue;
    amount = std::clamp<qint64>(due.originalAmount - discount, 0, original);
  }
  const bool unchanged = amount == due.adjustedAmount && adjustment.exemption == due.exemptionSnapshot &&
                         adjustment.discountType == due.discountTypeSnapshot &&
                         due.discountValueSnapshot == std::optional<qint64>(adjustment.discountValue);
  if (unchanged) return std::nullopt;
  return amount;
}

bool BillingDao::repriceObligation(const QString& obligationId, const BillingAdjustment& adjustment,
                                   const QDateTime& monthStart) {
  return db().transaction([&] {
    // The row is read again here: a due invalidated, paid, hand-set or
    // otherwise changed since the list was read keeps what was committed.
    const auto due = getObligationById(obligationId);
    if (!due) return false;
    const auto amount = repricedAmount(*due, adjustment, monthStart, hasFinancialHistory(obligationId));
    if (!amount) return false;
    db().execute(
        "UPDATE billing_obligations SET adjusted_amount = ?, exemption_snapshot = ?, discount_type_snapshot = ?,"
        " discount_value_snapshot = ?, updated_at = ? WHERE id = ?",
        {*amount, adjustment.exemption, adjustment.discountType, adjustment.discountValue,
         QDateTime::currentDateTime(), obligationId});
    releaseExcessAllocations(obligationId, *amount, allocation_reversal_reason::billingAdjustmentRecalculation);
    return true;
  });
}

int BillingDao::reapplyBillingAdjustment(const std::optional<QString>& discountType, qint64 discountValue,
                                         bool exemption, const QString& studentId) {
  checkLedgerMoney(discountValue);
  const QDateTime monthStart = monthStartOf(QDate::currentDate());
  const BillingAdjustment adjustment{discountType, discountValue, exemption};
  int count = 0;
  for (const auto& due : openDuesOfStudent(studentId)) {
    // A first pass on the list read spares a transaction for each due that
    // is left alone; the transaction checks again.
    if (!repricedAmount(due, adjustment, monthStart, hasFinancialHistory(due.id))) continue;
    if (repriceObligation(due.id, adjustment, monthStart)) ++count;
  }
  return count;
}

bool BillingDao::updateMonthlyObligationCalculation(const QString& obligationId, qint64 originalAmount,
                                                    qint64 adjustedAmount,
                                                    const std::optional<qint64>& billingRateSnapshot,
                                                    const std::optional<qint64>& totalEligibleSessionsSnapshot,
                                                    const std::optional<qint64>& studentEligibleSessionsSnapshot,
                                                    const std::optional<QDateTime>& enrollmentDateSnapshot,
                                                    const std::optional<QString>& prorationModeSnapshot) {
  checkLedgerMoney(originalAmount);
  checkLedgerMoney(adjustedAmount);
  checkLedgerMoney(billingRateSnapshot);
  return db().transaction([&] {
    // The creators only recalculate open dues without money; a due that
    // was paid, cancelled or hand-set since they looked keeps its row.
    const auto due = db().selectFirst(BillingObligationsTable::instance(),
                                      "SELECT * FROM billing_obligations WHERE id = ? AND is_deleted = 0"
                                      " AND billing_mode = 'monthly' AND lifecycle = 'due'",
                                      {obligationId});
    if (!due || isHandSet(*due) || hasFinancialHistory(obligationId)) return false;
    // Stored times are whole seconds; so is the comparison.
    const bool unchanged = due->originalAmount == originalAmount && due->adjustedAmount == adjustedAmount &&
                           due->billingRateSnapshot == billingRateSnapshot &&
                           due->totalEligibleSessionsSnapshot == totalEligibleSessionsSnapshot &&
                           due->studentEligibleSessionsSnapshot == studentEligibleSessionsSnapshot &&
                           wholeSeconds(due->enrollmentDateSnapshot) == wholeSeconds(enrollmentDateSnapshot) &&
                           due->prorationModeSnapshot == prorationModeSnapshot;
    if (unchanged) return false;
    db().execute(
        "UPDATE billing_obligations SET original_amount = ?, adjusted_amount = ?, billing_rate_snapshot = ?,"
        " total_eligible_sessions_snapshot = ?, student_eligible_sessions_snapshot = ?,"
        " enrollment_date_snapshot = ?, proration_mode_snapshot = ?, updated_at = ? WHERE id = ?",
        {originalAmount, adjustedAmount, billingRateSnapshot, totalEligibleSessionsSnapshot,
         studentEligibleSessionsSnapshot, enrollmentDateSnapshot, prorationModeSnapshot,
         QDateTime::currentDateTime(), obligationId});
    releaseExcessAllocations(obligationId, adjustedAmount, allocation_reversal_reason::enrollmentDateRecalculation);
    return true;
  });
}

}  // namespace quorvi
