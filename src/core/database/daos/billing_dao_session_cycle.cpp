// Paying a session cycle (a prepaid package or a postpaid cycle) from its own
// sheet: the validated cycle with what it still lacks, and one idempotent
// payment that goes wholly to it.
#include "core/database/daos/billing_dao.h"
#include "core/database/daos/ledger_errors.h"
#include "core/database/daos/ledger_money.h"

namespace quorvi {

namespace {

// Finds deleted rows as well: validateSessionCycleIdentity tests that flag itself, and
// validateIdempotentRetry can still match a payment whose due has since been deleted.
std::optional<BillingObligationRow> obligationById(DatabaseConnection& db, const QString& id) {
  return db.selectFirst(BillingObligationsTable::instance(), "SELECT * FROM billing_obligations WHERE id = ?", {id});
}

// Mode and source type must both be among the accepted values, and the due needs a source id and a
// unit count. An unset mode becomes an empty string and fails.
bool isSessionCycle(const BillingObligationRow& due) {
  const QString mode = due.billingMode.value_or(QString());
  return (mode == u"prepaid_session_package" || mode == u"postpaid_session_cycle") &&
         (due.sourceType == u"package" || due.sourceType == u"cycle") && due.sourceId.has_value() &&
         due.unitCountSnapshot.has_value();
}

[[noreturn]] void refuse(const char* message, LedgerRefusal rule) {
  throw LedgerFormatError(QString::fromUtf8(message), rule);
}

}  // namespace

// Throws at the first failed check, so a normal return proves that `obligation` holds a row;
// getSessionCyclePaymentTarget and recordSessionCyclePaymentWithAllocation dereference theirs
// afterwards without testing it. The order decides which refusal is reported: a cancelled cycle of
// another student is an identity mismatch, not a cancelled cycle.
void BillingDao::validateSessionCycleIdentity(qint64 billingCycleIndex, const std::optional<QString>& groupId,
                                              const std::optional<BillingObligationRow>& obligation,
                                              const QString& sourceId, const QString& studentId) {
  if (!obligation || obligation->isDeleted)
    refuse("Session cycle obligation does not exist.", LedgerRefusal::cycleGone);
  const BillingObligationRow& due = *obligation;
  // Optionals are compared whole: a call without a group matches only a due without one, and a due
  // that lacks a source or a cycle index never matches.
  if (due.studentId != studentId || due.sourceId != std::optional<QString>(sourceId) || due.groupId != groupId ||
      due.billingCycleIndex != std::optional<qint64>(billingCycleIndex))
    refuse("Session cycle identity does not match.", LedgerRefusal::cycleIdentityMismatch);
  if (!isSessionCycle(due)) refuse("Obligation is not a session cycle.", LedgerRefusal::notASessionCycle);
  if (due.lifecycle == u"cancelled")
    refuse("Cancelled session cycles cannot be paid.", LedgerRefusal::cycleCancelled);
  if (due.lifecycle != u"due" && due.lifecycle != u"upcoming")
    refuse("Session cycle is not payable.", LedgerRefusal::cycleNotPayable);
  // An adjusted amount of 0 is refused too, so later comparisons with the paid sum start from a
  // positive amount.
  if (due.exemptionSnapshot || due.adjustedAmount <= 0)
    refuse("Session cycle has no payable balance.", LedgerRefusal::cycleNoPayableBalance);
}

// This read can be out of date by the time the payment is sent, so
// recordSessionCyclePaymentWithAllocation checks the cycle and its balance again.
SessionCyclePaymentTarget BillingDao::getSessionCyclePaymentTarget(qint64 billingCycleIndex,
                                                                   const std::optional<QString>& groupId,
                                                                   const QString& obligationId,
                                                                   const QString& sourceId,
                                                                   const QString& studentId) {
  const auto due = obligationById(db(), obligationId);
  validateSessionCycleIdentity(billingCycleIndex, groupId, due, sourceId, studentId);
  const qint64 paid = allocatedAmount(obligationId);
  // With 9000 due, 8999 paid still gives a target, while 9000 paid is refused.
  if (paid >= due->adjustedAmount) refuse("The session cycle is already paid.", LedgerRefusal::cycleAlreadyPaid);
  return SessionCyclePaymentTarget{*due, paid};
}

// Decides whether a payment stored under an operation id is the same request sent again. It
// compares identity, amount and currency but not lifecycle or balance, so a repeat still succeeds
// after the cycle was paid up or cancelled.
void BillingDao::validateIdempotentRetry(qint64 amount, qint64 billingCycleIndex, const QString& currency,
                                         const std::optional<QString>& groupId, const QString& obligationId,
                                         const QString& sourceId, const QString& studentId, const Payment& stored) {
  const auto rows = db().select(PaymentAllocationsTable::instance(),
                                "SELECT * FROM payment_allocations WHERE payment_id = ?", {stored.id});
  // A cycle payment is written with exactly one allocation, so none or several cannot be a repeat
  // of one.
  if (rows.size() != 1) throw SessionCyclePaymentIdempotencyConflict();
  const PaymentAllocationRow& allocation = rows.front();
  const auto due = obligationById(db(), allocation.obligationId);
  // Payment and allocation must both carry the full amount: a stored payment of 5000 with 4000
  // allocated is a conflict.
  const bool matches = stored.studentId == studentId && stored.groupId == groupId &&
                       stored.billingCycleIndex == std::optional<qint64>(billingCycleIndex) &&
                       stored.amount == amount && stored.currency == currency &&
                       allocation.obligationId == obligationId && allocation.amount == amount &&
                       allocation.currency == currency && due && due->sourceId == std::optional<QString>(sourceId);
  if (!matches) throw SessionCyclePaymentIdempotencyConflict();
}

SessionCyclePaymentWriteResult BillingDao::recordSessionCyclePaymentWithAllocation(
    qint64 amount, qint64 billingCycleIndex, const QString& currency, const std::optional<QString>& groupId,
    const QString& obligationId, const QString& operationId, const PaymentsCompanion& payment,
    const QString& paymentId, const QString& sourceId, const QString& studentId) {
  if (amount < 1) refuse("Payment amount must be positive.", LedgerRefusal::amountNotPositive);
  checkLedgerMoney(amount);
  // The operation id is this write's only protection against a repeat; a
  // blank one would make every blank-keyed request a "repeat" of the first.
  if (operationId.trimmed().isEmpty())
    refuse("Invalid session cycle payment.", LedgerRefusal::invalidCyclePayment);
  checkPaymentMethod(payment);
  checkPaymentRowMoney(payment);
  PaymentsCompanion row = paymentRowOfCall(payment, paymentId, studentId, amount, currency, operationId);
  // Group and index come from the arguments, whatever `payment` held, because a repeat is later
  // compared with these stored values.
  row.groupId = groupId;
  row.billingCycleIndex = std::optional<qint64>(billingCycleIndex);

  return db().transaction([&]() -> SessionCyclePaymentWriteResult {
    auto repeat = [&](const Payment& stored) {
      validateIdempotentRetry(amount, billingCycleIndex, currency, groupId, obligationId, sourceId, studentId,
                              stored);
      // The stored id can differ from this call's `paymentId`; false says that nothing was
      // written.
      return SessionCyclePaymentWriteResult{stored.id, false};
    };
    // Must precede the balance check: after 5000 was paid on a due of 5000, the same request would
    // otherwise be refused as exceeding the balance.
    if (const auto stored = paymentByOperationId(operationId)) return repeat(*stored);

    const auto due = obligationById(db(), obligationId);
    validateSessionCycleIdentity(billingCycleIndex, groupId, due, sourceId, studentId);
    if (due->currency != currency)
      refuse("Payment and session cycle currencies must match.", LedgerRefusal::currencyMismatch);
    if (exceedsRemainder(amount, due->adjustedAmount, allocatedAmount(obligationId)))
      refuse("Payment exceeds the session cycle balance.", LedgerRefusal::cycleBalanceExceeded);

    db().insert(PaymentsTable::instance(), row, InsertMode::insertOrIgnore);
    // changes() reports the latest write on this connection, so no other write may come between
    // the insert and this read.
    const auto changed = db().scalar("SELECT changes()");
    if (!changed || changed->toInt64() == 0) {
      // An ignored insert is a repeat only if the operation id is now stored; a clash on anything
      // else finds no row here and throws.
      if (const auto stored = paymentByOperationId(operationId)) return repeat(*stored);
      throw LedgerStateError(QStringLiteral("Payment insert was rejected without a retry row."));
    }
    // The single allocation of the whole amount is the shape validateIdempotentRetry expects. It
    // shares the payment's transaction, so neither row is kept without the other.
    auto allocation = PaymentAllocationsCompanion::insert(paymentId, obligationId, amount);
    allocation.currency = currency;
    db().insert(PaymentAllocationsTable::instance(), allocation);
    return SessionCyclePaymentWriteResult{paymentId, true};
  });
}

}  // namespace quorvi
