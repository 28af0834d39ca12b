#pragma once

#include "core/database/daos/ledger_credit_values.h"
#include "core/database/database_accessor.h"
#include "core/database/tables/ledger_tables.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace quorvi {

/// One requested allocation: apply `amount` of a new payment to the due
/// `obligationId`.
struct AllocationWrite {
  QString obligationId;
  qint64 amount = 0;
  friend bool operator==(const AllocationWrite&, const AllocationWrite&) = default;
};

/// The payment that now stands for a record request; `created` is false when
/// an earlier payment with the same operation id was accepted as the request.
struct GenericPaymentWriteResult {
  QString paymentId;
  bool created = false;
  friend bool operator==(const GenericPaymentWriteResult&, const GenericPaymentWriteResult&) = default;
};

/// Money per id (due or payment); an id without counted rows is absent and
/// reads as 0.
using LedgerAmounts = QHash<QString, qint64>;

/// The ledger's data access: dues, payments with their allocations and the
/// reversals that take money back. Every check that must hold with the
/// write (ownership, currency, no over-allocation, the repeat of an
/// idempotent payment) runs inside the write's transaction.
///
/// Net allocated amount: an allocation's amount less its live allocation
/// reversals, summed over live allocations, never clamped. Due-side figures
/// count allocations of live payments only; payment-side figures count a
/// payment's own allocations whether or not the payment is deleted.
class BillingDao final : public DatabaseAccessor {
public:
  using DatabaseAccessor::DatabaseAccessor;

  /// The payment methods a payment may carry (or none).
  static const QStringList& paymentMethods();

  // Net allocated amounts.

  [[nodiscard]] qint64 allocatedAmount(const QString& obligationId);
  [[nodiscard]] qint64 allocatedAmountForPayment(const QString& paymentId);
  [[nodiscard]] LedgerAmounts allocatedAmountsForPayments(const QStringList& paymentIds);
  [[nodiscard]] LedgerAmounts allocatedAmountsForObligations(const QStringList& obligationIds);
  /// Live allocations of the dues, reversals not subtracted; no order.
  [[nodiscard]] std::vector<PaymentAllocationRow> getAllocationsForObligations(const QStringList& obligationIds);
  /// The per-due form used by the record-payment path to plan allocations.
  [[nodiscard]] LedgerAmounts allocatedAmounts(const QStringList& obligationIds);

  // Due reads (payable dues of live students unless noted).

  /// Ordered by due date, dues without one first.
  [[nodiscard]] std::vector<BillingObligationRow> getObligationsByStudent(const QString& studentId);
  /// Payable, not exempt, positive, with a due date strictly before `asOf`.
  [[nodiscard]] std::vector<BillingObligationRow> getOverdueObligations(const QDateTime& asOf);
  /// Also drops dues of a deleted group.
  [[nodiscard]] std::vector<BillingObligationRow> getObligationsByGroup(const QString& groupId);
  [[nodiscard]] std::vector<BillingObligationRow> getAllActiveObligations();
  /// Private monthly dues of a period, deleted and non-payable ones included.
  [[nodiscard]] std::vector<BillingObligationRow> getMonthlyObligationsForStudentsAndPeriod(
      const QSet<QString>& studentIds, int month, int year);
  /// Group monthly dues of a period, deleted and non-payable ones included.
  [[nodiscard]] std::vector<BillingObligationRow> getMonthlyObligationsForGroupsAndPeriod(
      const QSet<QString>& groupIds, int month, int year);
  /// Live payments of the group that carry a ledger version.
  [[nodiscard]] std::vector<Payment> getCanonicalPaymentsByGroup(const QString& groupId);
  /// The live payments among the ids.
  [[nodiscard]] std::vector<Payment> getPaymentsByIds(const QStringList& paymentIds);

  // Payment writes.

  /// Records `payment` with its allocations in one transaction. With a
  /// non-empty `operationId` a repeat returns the stored payment (created
  /// false) or throws GenericPaymentIdempotencyConflict when it differs.
  /// Throws LedgerFormatError (bad arguments, nothing opened) or
  /// LedgerStateError (a rule failed; rolled back).
  GenericPaymentWriteResult recordPaymentWithAllocations(const QString& studentId, const QString& paymentId,
                                                         const PaymentsCompanion& payment, qint64 paymentAmount,
                                                         const QString& currency,
                                                         const std::optional<QString>& operationId,
                                                         const std::vector<AllocationWrite>& allocations);

  /// Writes the edited row (every column of `payment`), stamping
  /// `updated_at` and clearing `is_synced`. Refuses a missing or deleted
  /// payment, and an amount change of a payment with ledger activity.
  void updatePaymentWithRebalancedAllocations(const PaymentsCompanion& payment, qint64 amount,
                                              const QString& paymentId);

  /// Whether any allocation or payment reversal row (deleted or not) names
  /// the payment.
  [[nodiscard]] bool hasLedgerActivityForPayment(const QString& paymentId);

  // ===== Due lifecycle and the reapply of released allocations =====
  // (billing_dao_lifecycle.cpp, billing_dao_reapply.cpp)
public:
  /// A released allocation that a restore of its due may put back: the
  /// release (reversal) and the allocation it took the money from.
  struct PendingRelease {
    qint64 amount = 0;
    QString currency;
    QString obligationId;
    QString paymentId;
    QString reversalId;
    friend bool operator==(const PendingRelease&, const PendingRelease&) = default;
  };

  /// Insert-or-ignore: false when a row with the same id or identity (a
  /// cycle due, an additional due; deleted rows included) is stored.
  bool insertObligation(const BillingObligationsCompanion& obligation);
  /// Insert-or-ignore of each, in order, in one transaction.
  void insertObligationsBulk(const std::vector<BillingObligationsCompanion>& obligations);
  /// Deleted dues included.
  [[nodiscard]] std::optional<BillingObligationRow> getObligationById(const QString& obligationId);
  /// Deleted dues included; no order; a repeated id gives its row once.
  [[nodiscard]] std::vector<BillingObligationRow> getObligationsByIds(const QStringList& obligationIds);
  /// Whether any allocation (deleted, reversed or of a deleted payment
  /// included) ever named the due.
  [[nodiscard]] bool hasFinancialHistory(const QString& obligationId);
  /// Soft-deletes a live due and releases what is still allocated to it
  /// (an "obligation_invalidated" reversal per allocation), in one
  /// transaction. True when the due was live. With a non-empty
  /// `operationId` the reversals take ids derived from it and a repeat that
  /// finds them writes nothing and answers true again.
  bool invalidateObligation(const QString& obligationId, const std::optional<QString>& operationId = std::nullopt);
  /// Un-deletes a deleted due and re-applies its released allocations when
  /// the money is still free. True when the due was deleted.
  bool restoreObligation(const QString& obligationId);
  /// The same for each deleted due of the set, in one transaction.
  void restoreObligationsBulk(const QSet<QString>& obligationIds);
  /// Soft-deletes a live due that holds no money on balance; no
  /// transaction of its own. True when this call deleted it.
  bool softDeleteUnallocatedObligation(const QString& obligationId);

  /// The id of the allocation that puts the release `reversalId` back.
  [[nodiscard]] static QString reapplyAllocationId(const QString& reversalId);

private:
  friend class ReleasedAllocationReapplyProbe;
  /// Released allocations ("obligation_invalidated" reversals of live
  /// allocations of live payments) not yet re-applied, by reversal id. An
  /// `obligationId` filters alone; otherwise `paymentIds` (none: empty).
  [[nodiscard]] std::vector<PendingRelease> pendingReleases(const std::optional<QString>& obligationId,
                                                            const QStringList& paymentIds = {},
                                                            bool onInvalidObligationsOnly = false);
  /// Puts all of a restored due's pending releases back, or none; returns
  /// the amount put back.
  qint64 reapplyReleasedAllocations(const QString& obligationId);
public:
  // ===== end of due lifecycle and the reapply of released allocations =====

private:
  [[nodiscard]] std::optional<Payment> paymentByOperationId(const QString& operationId);
  void validateGenericIdempotentRetry(const std::vector<AllocationWrite>& allocations, const QString& currency,
                                      qint64 amount, const QString& studentId, const Payment& stored);

  // ===== Credit, refunds, corrections and session-cycle payments =====
  // (billing_dao_credit.cpp, billing_dao_session_cycle.cpp)
public:
  /// Refuses a payment method outside the closed set (a present NULL means
  /// none); every writer of a payment row calls it before any database access.
  static void checkPaymentMethod(const PaymentsCompanion& payment);

  /// Amount less net allocated amount less live payment reversals, clamped
  /// to 0..amount. Throws LedgerStateError when the payment is missing or
  /// deleted.
  [[nodiscard]] qint64 availableCreditForPayment(const QString& paymentId);
  /// Sum of the payment's live payment reversals.
  [[nodiscard]] qint64 reversedAmountForPayment(const QString& paymentId);
  /// Per payment, ids without live reversals absent.
  [[nodiscard]] LedgerAmounts reversedAmountsForPayments(const QStringList& paymentIds);
  /// Per allocation, the sum of its live allocation reversals; ids without
  /// any absent.
  [[nodiscard]] LedgerAmounts allocationReversedAmounts(const QStringList& allocationIds);
  /// Live payment reversals of the payments; no order.
  [[nodiscard]] std::vector<PaymentReversalRow> getReversalsForPayments(const QStringList& paymentIds);
  /// Every allocation of the payments, deleted ones included, oldest first.
  [[nodiscard]] std::vector<PaymentAllocationRow> getAllocationHistoryForPayments(const QStringList& paymentIds);
  /// The payment's live allocations, oldest first.
  [[nodiscard]] std::vector<PaymentAllocationRow> getActiveAllocationsForPayment(const QString& paymentId);

  /// Applies the payment's credit to dues of its student, one allocation
  /// per request, in one transaction. With a non-empty `operationId` the
  /// allocations take ids derived from it: a repeat writes nothing and
  /// returns false (a differing repeat throws
  /// LedgerOperationIdempotencyConflict). Returns true when it wrote.
  bool settleCreditToObligations(const std::vector<ObligationAllocationRequest>& requests, const QString& currency,
                                 const QString& paymentId, const std::optional<QString>& operationId = std::nullopt);
  /// Takes `amount` back from the payment as a "refund" (free credit only)
  /// or a "correction" (free credit first, then the oldest allocations,
  /// voided with the reason "payment_correction"); `reason` goes on the
  /// payment reversal. Operation id and result as for the settlement.
  bool reversePaymentCredit(qint64 amount, const QString& currency, const QString& kind, const QString& paymentId,
                            const std::optional<QString>& reason = std::nullopt,
                            const std::optional<QString>& operationId = std::nullopt);
  /// Students holding credit, per currency, most credit first, then by
  /// name ignoring case.
  [[nodiscard]] std::vector<StudentCreditSummaryDbRow> getStudentCreditSummaries();

  /// The validated cycle with its net allocated amount; throws
  /// LedgerFormatError when it is not a payable cycle or already paid.
  [[nodiscard]] SessionCyclePaymentTarget getSessionCyclePaymentTarget(qint64 billingCycleIndex,
                                                                       const std::optional<QString>& groupId,
                                                                       const QString& obligationId,
                                                                       const QString& sourceId,
                                                                       const QString& studentId);
  /// Records `payment` with one allocation of its whole amount to the
  /// cycle. The operation id is required: a repeat returns the stored
  /// payment (created false) or throws SessionCyclePaymentIdempotencyConflict.
  SessionCyclePaymentWriteResult recordSessionCyclePaymentWithAllocation(
      qint64 amount, qint64 billingCycleIndex, const QString& currency, const std::optional<QString>& groupId,
      const QString& obligationId, const QString& operationId, const PaymentsCompanion& payment,
      const QString& paymentId, const QString& sourceId, const QString& studentId);

private:
  qint64 voidActiveAllocationsForPayment(qint64 amountToFree, const QString& paymentId,
                                         const std::optional<QString>& operationId);
  static void validateSessionCycleIdentity(qint64 billingCycleIndex, const std::optional<QString>& groupId,
                                           const std::optional<BillingObligationRow>& obligation,
                                           const QString& sourceId, const QString& studentId);
  void validateIdempotentRetry(qint64 amount, qint64 billingCycleIndex, const QString& currency,
                               const std::optional<QString>& groupId, const QString& obligationId,
                               const QString& sourceId, const QString& studentId, const Payment& stored);
  // ===== end of credit, refunds, corrections and session-cycle payments =====
};

}  // namespace quorvi
