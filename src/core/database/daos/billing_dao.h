#pragma once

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

private:
  [[nodiscard]] std::optional<Payment> paymentByOperationId(const QString& operationId);
  void validateGenericIdempotentRetry(const std::vector<AllocationWrite>& allocations, const QString& currency,
                                      qint64 amount, const QString& studentId, const Payment& stored);
};

}  // namespace quorvi
