// Recording and editing payments, and the repeat check of an idempotent
// payment.
#include "core/database/daos/billing_dao.h"
#include "core/database/daos/ledger_errors.h"
#include "core/database/daos/ledger_money.h"

#include <QMap>
#include <QSet>

namespace quorvi {

// Every writer of a payment goes through this: the method is a closed set.
void BillingDao::checkPaymentMethod(const PaymentsCompanion& payment) {
  // An edit that does not set the method passes, and so does a method set to null below; only a
  // named method outside the set is refused.
  if (!payment.method.present()) return;
  const auto& method = payment.method.value();
  if (method && !paymentMethods().contains(*method))
    throw LedgerFormatError(QStringLiteral("Payment method is not supported."), LedgerRefusal::unsupportedMethod);
}

namespace {

QMap<QString, qint64> perDueTotals(const std::vector<AllocationWrite>& allocations) {
  QMap<QString, qint64> totals;
  // A due seen for the first time starts from 0. Two entries of 300 and 200 on one due give a
  // single total of 500.
  for (const auto& a : allocations) totals[a.obligationId] = ledgerSum(totals.value(a.obligationId), a.amount);
  return totals;
}

}  // namespace

// The row as the call describes it: the companion's own id, payer, amount,
// currency or key could otherwise disagree with what the write checked.
PaymentsCompanion BillingDao::paymentRowOfCall(const PaymentsCompanion& payment, const QString& paymentId,
                                               const QString& studentId, qint64 amount, const QString& currency,
                                               const std::optional<QString>& operationId) {
  // Fields not overwritten below, such as the method, keep what the companion holds.
  PaymentsCompanion row = payment;
  row.id = paymentId;
  row.studentId = studentId;
  row.amount = amount;
  row.currency = currency;
  // For an unprotected call this is nullopt, which also drops any operation id the companion
  // carried.
  row.paymentOperationId = operationId;
  return row;
}

void BillingDao::checkPaymentRowMoney(const PaymentsCompanion& payment) {
  // Covers only the base currency amount; the payment amount travels as a separate argument and is
  // checked by the callers.
  if (payment.amountInBaseCurrency.present()) checkLedgerMoney(payment.amountInBaseCurrency.value());
}

std::optional<Payment> BillingDao::paymentByOperationId(const QString& operationId) {
  // Deleted payments are found too, so an operation id stays taken after its payment is deleted
  // and a repeat does not record the money again.
  return db().selectFirst(PaymentsTable::instance(), "SELECT * FROM payments WHERE payment_operation_id = ?",
                          {operationId});
}

void BillingDao::validateGenericIdempotentRetry(const std::vector<AllocationWrite>& allocations,
                                                const QString& currency, qint64 amount, const QString& studentId,
                                                const Payment& stored) {
  // Returning normally means the repeat asks for the same payment; a difference in payer, amount
  // or currency throws.
  if (stored.studentId != studentId || stored.amount != amount || stored.currency != currency)
    throw GenericPaymentIdempotencyConflict();
  const auto rows = db().select(PaymentAllocationsTable::instance(),
                                "SELECT * FROM payment_allocations WHERE payment_id = ?", {stored.id});
  if (rows.size() != allocations.size()) throw GenericPaymentIdempotencyConflict();
  QMap<QString, qint64> storedTotals;
  for (const auto& r : rows) storedTotals[r.obligationId] = ledgerSum(storedTotals.value(r.obligationId), r.amount);
  // Both sides are maps keyed by due, so the order in which a repeat lists its allocations does
  // not matter.
  if (storedTotals != perDueTotals(allocations)) throw GenericPaymentIdempotencyConflict();
}

GenericPaymentWriteResult BillingDao::recordPaymentWithAllocations(const QString& studentId, const QString& paymentId,
                                                                   const PaymentsCompanion& payment,
                                                                   qint64 paymentAmount, const QString& currency,
                                                                   const std::optional<QString>& operationId,
                                                                   const std::vector<AllocationWrite>& allocations) {
  if (paymentAmount < 1)
    throw LedgerFormatError(QStringLiteral("Payment amount must be greater than zero."),
                            LedgerRefusal::amountNotPositive);
  checkLedgerMoney(paymentAmount);
  qint64 sum = 0;
  for (const auto& a : allocations) {
    if (a.amount < 1)
      throw LedgerFormatError(QStringLiteral("Allocation amounts must be positive."), LedgerRefusal::amountNotPositive);
    checkLedgerMoney(a.amount);
    sum = ledgerSum(sum, a.amount);
  }
  // The sum may be lower than the payment: 700 allocated out of 1000 leaves 300 unallocated, and
  // an empty list leaves it all.
  if (sum > paymentAmount)
    throw LedgerFormatError(QStringLiteral("Allocations exceed the payment amount."),
                            LedgerRefusal::allocationsExceedAmount);
  QSet<QString> seen;
  for (const auto& a : allocations) {
    // The balance check further down looks at one entry at a time against allocations already
    // stored. Two entries of 60 on a due with 100 left would each pass there, so duplicates must
    // be refused first.
    if (seen.contains(a.obligationId))
      throw LedgerFormatError(QStringLiteral("Each obligation may appear only once."),
                              LedgerRefusal::duplicateObligation);
    seen.insert(a.obligationId);
  }
  checkPaymentMethod(payment);
  checkPaymentRowMoney(payment);
  // An empty operation id counts as none, so such payments do not collide with each other under an
  // empty key.
  const bool isProtected = operationId && !operationId->isEmpty();
  const PaymentsCompanion row = paymentRowOfCall(payment, paymentId, studentId, paymentAmount, currency,
                                                 isProtected ? operationId : std::nullopt);

  return db().transaction([&]() -> GenericPaymentWriteResult {
    auto repeat = [&](const Payment& stored) {
      validateGenericIdempotentRetry(allocations, currency, paymentAmount, studentId, stored);
      // The id is that of the stored payment, which can differ from the paymentId of this call;
      // false tells the caller that nothing new was written.
      return GenericPaymentWriteResult{stored.id, false};
    };
    // This must precede the checks on the dues. If the first call paid a due of 500 in full, its
    // repeat would otherwise be refused as an overpayment instead of getting the first answer.
    if (isProtected) {
      if (const auto stored = paymentByOperationId(*operationId)) return repeat(*stored);
    }
    for (const auto& a : allocations) {
      const auto due = db().selectFirst(BillingObligationsTable::instance(),
                                        "SELECT * FROM billing_obligations WHERE id = ? AND is_deleted = 0",
                                        {a.obligationId});
      // A missing, deleted or foreign due gets the same refusal.
      if (!due || due->studentId != studentId)
        throw LedgerStateError(QStringLiteral("Selected obligation does not belong to student."),
                               LedgerRefusal::obligationOfAnotherStudent);
      if (due->currency != currency)
        throw LedgerStateError(QStringLiteral("Payment and obligation currencies must match."),
                               LedgerRefusal::currencyMismatch);
      // Measured against the adjusted amount, not the original: a due lowered from 1000 to 800
      // with 500 allocated has 300 left. Reading the balance inside the transaction ties it to the
      // inserts below.
      if (exceedsRemainder(a.amount, due->adjustedAmount, allocatedAmount(a.obligationId)))
        throw LedgerStateError(QStringLiteral("Allocation exceeds the obligation balance."),
                               LedgerRefusal::obligationOverpaid);
    }
    if (isProtected) {
      // Ignoring a clash turns it into zero changed rows, which the next lines can tell apart,
      // instead of a failed statement.
      db().insert(PaymentsTable::instance(), row, InsertMode::insertOrIgnore);
      const auto changed = db().scalar("SELECT changes()");
      if (!changed || changed->toInt64() == 0) {
        // A clash on the operation id finds its payment and answers as a repeat. A clash on
        // something else, such as the payment id, finds no row under this operation id and throws,
        // before any allocation is written.
        if (const auto stored = paymentByOperationId(*operationId)) return repeat(*stored);
        throw LedgerStateError(QStringLiteral("Payment insert was rejected without a retry row."));
      }
    } else {
      db().insert(PaymentsTable::instance(), row);
    }
    // Allocations follow the payment row they refer to. The row declared in the loop hides the
    // outer payment row.
    for (const auto& a : allocations) {
      auto row = PaymentAllocationsCompanion::insert(paymentId, a.obligationId, a.amount);
      row.currency = currency;
      db().insert(PaymentAllocationsTable::instance(), row);
    }
    return GenericPaymentWriteResult{paymentId, true};
  });
}

// Changes only the payment row; no allocation is written or moved here.
void BillingDao::updatePaymentWithRebalancedAllocations(const PaymentsCompanion& payment, qint64 amount,
                                                        const QString& paymentId) {
  checkPaymentMethod(payment);
  checkLedgerMoney(amount);
  checkPaymentRowMoney(payment);
  db().transaction([&] {
    const auto stored =
        db().selectFirst(PaymentsTable::instance(), "SELECT * FROM payments WHERE id = ?", {paymentId});
    if (!stored || stored->isDeleted)
      throw LedgerStateError(QStringLiteral("Payment no longer exists."), LedgerRefusal::paymentGone);
    // Saving the same amount is allowed despite ledger activity, so other fields stay editable:
    // 500 to 500 passes, 500 to 450 is refused.
    if (stored->amount != amount && hasLedgerActivityForPayment(paymentId))
      throw LedgerStateError(QStringLiteral("A payment with ledger activity cannot change its amount."),
                             LedgerRefusal::paymentHasLedgerActivity);
    // The row keeps its id, and its amount is the one checked above.
    PaymentsCompanion edited = payment;
    edited.id = paymentId;
    edited.amount = amount;
    edited.updatedAt = QDateTime::currentDateTime();
    // Set after the copy, so an edited row is marked unsynced whatever the companion said.
    edited.isSynced = false;
    db().update(PaymentsTable::instance(), edited, "id = ?", {paymentId});
  });
}

}  // namespace quorvi
