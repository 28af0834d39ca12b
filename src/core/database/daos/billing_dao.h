#pragma once

#include "core/database/daos/ledger_adjustment_values.h"
#include "core/database/daos/ledger_credit_values.h"
#include "core/database/database_accessor.h"
#include "core/database/tables/ledger_tables.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <map>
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

/// A kind of due as stored: its category, billing mode and source.
struct ObligationKindRow {
  QString category;
  std::optional<QString> billingMode;
  QString sourceType;
  friend bool operator==(const ObligationKindRow&, const ObligationKindRow&) = default;
};

/// One student's dues past their date of one currency and kind: what they
/// still owe, the oldest due date (paid dues too) and the first due's row.
struct OverdueOwedRow {
  QString studentId;
  QString currency;
  ObligationKindRow kind;
  qint64 owed = 0;
  std::optional<QDateTime> oldestDueDate;
  qint64 firstDueRow = 0;
  friend bool operator==(const OverdueOwedRow&, const OverdueOwedRow&) = default;
};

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
  /// getOverdueObligations summed in the database per student, currency and
  /// kind, for the students and currencies with something left on such a
  /// due: each due's remaining (amount less net paid, kept within
  /// 0..amount) summed, and the oldest date and first row of all those dues,
  /// paid ones too. Students in stored order, a student's rows together.
  [[nodiscard]] std::vector<OverdueOwedRow> getOverdueOwed(const QDateTime& asOf);
  /// Also drops dues of a deleted group.
  [[nodiscard]] std::vector<BillingObligationRow> getObligationsByGroup(const QString& groupId);
  [[nodiscard]] std::vector<BillingObligationRow> getAllActiveObligations();
  /// The payable dues of the month starting at `monthStart`: by their target
  /// month, or, without one, by the local month of their due date.
  [[nodiscard]] std::vector<BillingObligationRow> getActiveObligationsOfMonth(const QDate& monthStart);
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

  /// Whether a payment sheet write (an edit, delete or restore, told by
  /// `kind` and `requestKey`) is already recorded under `operationId`;
  /// LedgerOperationIdempotencyConflict when another request is. Call it,
  /// the write and recordPaymentSheetWrite in one transaction.
  [[nodiscard]] bool isPaymentSheetWriteRecorded(const QString& operationId, const QString& kind,
                                                 const QString& requestKey);
  void recordPaymentSheetWrite(const QString& operationId, const QString& kind, const QString& requestKey);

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
  /// The student's live dues (any lifecycle) that charge one of the
  /// lessons; no order.
  [[nodiscard]] std::vector<BillingObligationRow> getStudentObligationsForSessions(const QString& studentId,
                                                                                   const QStringList& sessionIds);
  /// Whether any allocation (deleted, reversed or of a deleted payment
  /// included) ever named the due.
  [[nodiscard]] bool hasFinancialHistory(const QString& obligationId);
  /// Soft-deletes a live due and releases what is still allocated to it
  /// (an "obligation_invalidated" reversal per allocation), in one
  /// transaction. True when the due was live. With a non-empty
  /// `operationId` the request is recorded under it: a repeat for the same
  /// due answers the first answer and writes nothing (even after a
  /// restore); one for another due throws LedgerOperationIdempotencyConflict.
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
  /// One adjusting request as its operation id records it.
  struct AdjustingRequest {
    QString kind;
    QString targetId;
    std::optional<qint64> amount;
  };
  /// The answer the first call under `operationId` gave, or none when no
  /// request is recorded under it; LedgerOperationIdempotencyConflict when
  /// the recorded request differs. Inside the caller's transaction.
  [[nodiscard]] std::optional<bool> recordedAnswer(const QString& operationId, const AdjustingRequest& request);
  /// Records the request and its answer, inside the caller's transaction.
  void recordRequest(const QString& operationId, const AdjustingRequest& request, bool answer);
  /// The steps of invalidateObligation inside the caller's transaction;
  /// with an operation id its releases take ids derived from it.
  bool invalidateLiveObligation(const QString& obligationId, const std::optional<QString>& operationId);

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
  /// `payment` with the id, payer, amount, currency and operation id of the
  /// call, so the row cannot disagree with what the write checked.
  [[nodiscard]] static PaymentsCompanion paymentRowOfCall(const PaymentsCompanion& payment, const QString& paymentId,
                                                          const QString& studentId, qint64 amount,
                                                          const QString& currency,
                                                          const std::optional<QString>& operationId);
  /// Bounds the payment row's money columns other than its amount.
  static void checkPaymentRowMoney(const PaymentsCompanion& payment);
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
  /// voided with the correction's reason); `reason` goes on the payment
  /// reversal. Operation id and result as for the settlement.
  bool reversePaymentCredit(qint64 amount, const QString& currency, const QString& kind, const QString& paymentId,
                            const std::optional<QString>& reason = std::nullopt,
                            const std::optional<QString>& operationId = std::nullopt);
  /// Students holding credit, per currency, most credit first, then by
  /// name ignoring case.
  [[nodiscard]] std::vector<StudentCreditSummaryDbRow> getStudentCreditSummaries();
  /// The live ledger payments with credit left, oldest stored first, each
  /// with its net allocated and reversed amounts: summed in SQL, so only the
  /// payments that hold credit are read.
  [[nodiscard]] std::vector<LedgerPaymentCredit> getLedgerPaymentsWithCredit();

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
                                         const std::optional<QString>& reason,
                                         const std::optional<QString>& operationId);
  static void validateSessionCycleIdentity(qint64 billingCycleIndex, const std::optional<QString>& groupId,
                                           const std::optional<BillingObligationRow>& obligation,
                                           const QString& sourceId, const QString& studentId);
  void validateIdempotentRetry(qint64 amount, qint64 billingCycleIndex, const QString& currency,
                               const std::optional<QString>& groupId, const QString& obligationId,
                               const QString& sourceId, const QString& studentId, const Payment& stored);
  // ===== end of credit, refunds, corrections and session-cycle payments =====

  // ===== Manual adjustment, re-pricing and session-cycle consumptions =====
  // (billing_dao_adjustment.cpp, billing_dao_resync.cpp,
  // billing_dao_session_cycle_consumption.cpp)
public:
  /// The first day, at local midnight, of the month a due belongs to: its
  /// target month when both target fields are set, else the month of its
  /// due date, else of when it became due, else of its creation.
  [[nodiscard]] static QDateTime obligationPeriod(const BillingObligationRow& due);

  /// Hand-sets the due's amount (clamped to 0..original), marking it
  /// "manual", and gives what it received above the new amount back to its
  /// payments as credit ("manual_adjustment" reversals, newest allocation
  /// first), in one transaction. False when the due is missing, deleted or
  /// already hand-set to that amount. With a non-empty `operationId` the
  /// request (due and amount) is recorded under it: a repeat that matches
  /// answers the first answer and writes nothing; one that differs throws
  /// LedgerOperationIdempotencyConflict.
  bool setObligationAmount(qint64 amount, const QString& obligationId,
                           const std::optional<QString>& operationId = std::nullopt);
  /// Writes each of the student's live "due" dues of the current month and
  /// earlier down to what it has received, in one transaction; one entry
  /// per due actually written.
  std::vector<SettledDue> settleStudentBalance(const QString& studentId);
  /// What settleStudentBalance would waive now, per currency (currencies
  /// with nothing to waive are left out); writes nothing.
  [[nodiscard]] std::map<QString, qint64> previewStudentSettlement(const QString& studentId);

  /// Re-prices the student's open dues of the current month and later that
  /// never received money and are not hand-set; one transaction per due,
  /// which checks the stored row again before writing. Returns how many
  /// dues changed.
  int reapplyBillingAdjustment(const std::optional<QString>& discountType, qint64 discountValue, bool exemption,
                               const QString& studentId);
  /// Rewrites the amounts and calculation snapshots of a live monthly due
  /// that is not hand-set, when any of them differs, and releases what it
  /// holds above the new amount ("enrollment_date_recalculation"). True
  /// when the due was rewritten.
  bool updateMonthlyObligationCalculation(const QString& obligationId, qint64 originalAmount, qint64 adjustedAmount,
                                          const std::optional<qint64>& billingRateSnapshot,
                                          const std::optional<qint64>& totalEligibleSessionsSnapshot,
                                          const std::optional<qint64>& studentEligibleSessionsSnapshot,
                                          const std::optional<QDateTime>& enrollmentDateSnapshot,
                                          const std::optional<QString>& prorationModeSnapshot);

  /// Live consumptions of the cycles; no order.
  [[nodiscard]] std::vector<ObligationConsumptionRow> getSessionCycleConsumptions(const QStringList& obligationIds);
  /// The student's live cycle dues, every lifecycle; no order.
  [[nodiscard]] std::vector<BillingObligationRow> getStudentSessionCycles(const QString& studentId);
  /// The group's live cycle dues, every lifecycle; no order.
  [[nodiscard]] std::vector<BillingObligationRow> getGroupSessionCycles(const QString& groupId);
  /// Insert-or-ignore; false when a live consumption of the same cycle and
  /// lesson exists (a missing due or lesson still throws).
  bool insertConsumption(const ObligationConsumptionsCompanion& consumption);
  /// Soft-deletes (or revives) one consumption by id; true when it changed.
  bool setConsumptionDeleted(const QString& consumptionId, bool deleted);
  /// A recount: deletes outright the consumptions and anomalies of the
  /// cycles, then inserts the given consumptions, in one transaction.
  void rebuildCycleConsumptions(const QStringList& cycleIds,
                                const std::vector<ObligationConsumptionsCompanion>& consumptions);
  /// Insert-or-ignore under the anomaly's deterministic id: a repeat keeps
  /// the first row. True when it inserted.
  bool recordSessionCycleAnomaly(const SessionCycleAnomaliesCompanion& anomaly);
  /// The id of the anomaly of a cycle, reason and lesson.
  [[nodiscard]] static QString sessionCycleAnomalyId(const QString& cycleId, const QString& reason,
                                                     const QString& sessionId);

private:
  struct BillingAdjustment {
    std::optional<QString> discountType;
    qint64 discountValue = 0;
    bool exemption = false;
  };
  /// The new amount when the due is to be re-priced, none when it is left
  /// alone.
  [[nodiscard]] static std::optional<qint64> repricedAmount(const BillingObligationRow& due,
                                                            const BillingAdjustment& adjustment,
                                                            const QDateTime& monthStart, bool hasHistory);
  /// Re-prices one due in its own transaction after checking the stored
  /// row again; true when it wrote.
  bool repriceObligation(const QString& obligationId, const BillingAdjustment& adjustment,
                         const QDateTime& monthStart);
  /// The steps of setObligationAmount inside the caller's transaction.
  bool writeManualAmount(qint64 amount, const QString& obligationId, const std::optional<QString>& operationId);
  /// Live "due" dues of the student, no order.
  [[nodiscard]] std::vector<BillingObligationRow> openDuesOfStudent(const QString& studentId);
  /// Takes what the due holds above `newAmount` back from its newest
  /// allocations of live payments, each whole before the next; inside the
  /// caller's transaction.
  void releaseExcessAllocations(const QString& obligationId, qint64 newAmount, const QString& reason,
                                const std::optional<QString>& operationId = std::nullopt);
public:
  // ===== end of manual adjustment, re-pricing and session-cycle consumptions =====
};

}  // namespace quorvi
