/*
 * Builds the dues, allocations and payments that the payment history tests start from, with fixed
 * values for what a test does not care about. A test makes a due, wraps it in an allocation and
 * puts that into an entry's list, then changes single fields. The amounts are not checked against
 * each other, so a test has to keep them consistent itself.
 */
#pragma once

#include "features/finance/domain/entities/student_payment_history.h"

#include <QDateTime>
#include <QString>

namespace quorvi::payment_history_testing {

inline BillingObligation historyDue(const char* id, BillingSourceType source, qint64 amount = 500) {
  BillingObligation due;
  due.id = QString::fromLatin1(id);
  due.studentId = QStringLiteral("s1");
  due.sourceType = source;
  due.description = QStringLiteral("Fee ") + due.id;
  due.currency = QStringLiteral("EGP");
  due.originalAmount = amount;
  due.adjustedAmount = amount;
  return due;
}

/// An allocation of `amount` to `due` (none for a due that is gone), which
/// holds `onDue` of the due in all.
inline StudentPaymentAllocationEntry historyAllocation(const char* id, std::optional<BillingObligation> due,
                                                       qint64 amount, qint64 onDue, qint64 reversed = 0) {
  // The due is moved into the allocation last, because its id is read first.
  StudentPaymentAllocationEntry a;
  a.id = QString::fromLatin1(id);
  a.obligationId = due ? due->id : QStringLiteral("gone");
  a.amount = amount;
  a.reversedAmount = reversed;
  a.allocatedOnObligation = onDue;
  a.isDeleted = !due;
  a.obligation = std::move(due);
  return a;
}

inline StudentPaymentHistoryEntry historyEntry(const char* id, qint64 amount, QDateTime paidAt,
                                               const char* currency = "EGP", const char* method = "cash") {
  StudentPaymentHistoryEntry e;
  e.id = QString::fromLatin1(id);
  e.amount = amount;
  e.currency = QString::fromLatin1(currency);
  e.paidAt = std::move(paidAt);
  // A null method leaves the field untouched, which gives a payment without a recorded method.
  if (method) e.method = QString::fromLatin1(method);
  return e;
}

}  // namespace quorvi::payment_history_testing
