#pragma once

// Plain values of the credit, refund, correction and session-cycle payment
// writes of BillingDao.
#include "core/database/tables/ledger_tables.h"
#include "core/error/exceptions.h"

#include <QDateTime>
#include <QSet>
#include <QString>

namespace quorvi {

/// Apply `amount` of a payment's credit to the due `obligationId`.
struct ObligationAllocationRequest {
  QString obligationId;
  qint64 amount = 0;
  friend bool operator==(const ObligationAllocationRequest&, const ObligationAllocationRequest&) = default;
};

/// One student's credit in one currency, netted over the student's ledger
/// payments in that currency.
struct StudentCreditSummaryDbRow {
  QString studentId;
  QString studentName;
  QString currency;
  qint64 availableCredit = 0;
  qint64 contributingPaymentCount = 0;
  QDateTime latestPaymentAt;
  QSet<QString> groupIds;
  friend bool operator==(const StudentCreditSummaryDbRow&, const StudentCreditSummaryDbRow&) = default;
};

/// A live ledger payment with the net amounts its allocations and its
/// reversals took.
struct LedgerPaymentCredit {
  Payment payment;
  qint64 allocated = 0;
  qint64 reversed = 0;
  friend bool operator==(const LedgerPaymentCredit&, const LedgerPaymentCredit&) = default;
};

/// A due that passed the session-cycle identity check, with its net
/// allocated amount.
struct SessionCyclePaymentTarget {
  BillingObligationRow obligation;
  qint64 paidAmount = 0;
  friend bool operator==(const SessionCyclePaymentTarget&, const SessionCyclePaymentTarget&) = default;
};

/// The payment that stands for a cycle payment request; `created` is false
/// when an earlier payment with the same operation id was accepted.
struct SessionCyclePaymentWriteResult {
  QString paymentId;
  bool created = false;
  friend bool operator==(const SessionCyclePaymentWriteResult&, const SessionCyclePaymentWriteResult&) = default;
};

/// A cycle payment exists under the operation id but differs from the
/// repeated request.
class SessionCyclePaymentIdempotencyConflict : public IdempotencyConflictException {
public:
  SessionCyclePaymentIdempotencyConflict() = default;
};

/// A settlement, refund, correction, hand-set amount or invalidation was
/// repeated with an operation id whose stored request or rows differ.
class LedgerOperationIdempotencyConflict : public IdempotencyConflictException {
public:
  LedgerOperationIdempotencyConflict() = default;
};

}  // namespace quorvi
