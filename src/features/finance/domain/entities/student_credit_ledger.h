#pragma once

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace quorvi {

/// One allocation row of a traced payment, with what its due says of it.
struct CreditAllocationTrace {
  QString id;
  QString obligationId;
  /// The due's texts; empty when the due is missing.
  QString obligationDescription;
  QString obligationCategory;
  QString obligationSourceType;
  std::optional<QString> obligationSourceId;
  std::optional<QString> obligationGroupId;
  qint64 amount = 0;
  /// Sum of the allocation's live reversals.
  qint64 reversedAmount = 0;
  QDateTime createdAt;
  /// The row is deleted, or its due is deleted or missing.
  bool isDeleted = false;

  /// 0 when deleted, else amount less its reversals within 0..amount.
  [[nodiscard]] qint64 effectiveAmount() const;

  friend bool operator==(const CreditAllocationTrace&, const CreditAllocationTrace&) = default;
};

enum class CreditReversalKind { refund, correction };

/// Money taken back from a whole payment.
struct CreditReversalTrace {
  QString id;
  CreditReversalKind kind = CreditReversalKind::correction;
  qint64 amount = 0;
  QDateTime createdAt;
  std::optional<QString> reason;

  friend bool operator==(const CreditReversalTrace&, const CreditReversalTrace&) = default;
};

/// One ledger payment with where its money went.
struct CreditPaymentTrace {
  QString id;
  qint64 amount = 0;
  /// Over live allocation rows, each clamped to 0..its amount.
  qint64 allocatedAmount = 0;
  /// Sum of its live payment reversals.
  qint64 reversedAmount = 0;
  QString currency;
  QDateTime paidAt;
  QDateTime createdAt;
  QString category;
  bool isDeleted = false;
  std::optional<QString> groupId;
  std::optional<QString> sessionId;
  std::optional<QString> method;
  std::optional<QString> notes;
  std::optional<QDateTime> deletedAt;
  /// Every allocation row, deleted ones included, oldest first.
  std::vector<CreditAllocationTrace> allocations;
  /// Its live payment reversals.
  std::vector<CreditReversalTrace> reversals;

  /// 0 for a deleted payment, else what it still holds as credit.
  [[nodiscard]] qint64 remainingAmount() const;

  friend bool operator==(const CreditPaymentTrace&, const CreditPaymentTrace&) = default;
};

/// The credit figures of one currency.
struct CreditCurrencyTotals {
  qint64 paid = 0;
  qint64 allocated = 0;
  qint64 reversed = 0;
  /// Each payment clamped by itself.
  qint64 remainingCredit = 0;
  qint64 legacy = 0;
  friend bool operator==(const CreditCurrencyTotals&, const CreditCurrencyTotals&) = default;
};

/// A student's credit, payment by payment. The single totals add amounts as
/// they stand; they are one sum of money only when `currency` is set, which
/// is when exactly one currency takes part. `totalsByCurrency` holds the
/// figures of each currency in every case, and `forCurrency` narrows the
/// whole ledger to one.
struct StudentCreditLedger {
  qint64 totalPaid = 0;
  qint64 totalAllocated = 0;
  qint64 totalReversed = 0;
  qint64 remainingCredit = 0;
  qint64 legacyUnallocated = 0;
  /// Every ledger payment, deleted ones included, newest paid first.
  std::vector<CreditPaymentTrace> payments;
  /// Live legacy payments' amounts per currency.
  std::map<QString, qint64> legacyByCurrency;
  std::map<QString, CreditCurrencyTotals> totalsByCurrency;
  std::optional<QString> currency;

  /// Fills `totalsByCurrency` and `currency` from the traces and the legacy
  /// amounts.
  void summarizeByCurrency();
  /// The traces that still hold money, in list order.
  [[nodiscard]] std::vector<CreditPaymentTrace> contributingPayments() const;
  /// The ledger of one currency only.
  [[nodiscard]] StudentCreditLedger forCurrency(const QString& currency) const;
  /// The currencies of the traces and legacy amounts, in order of first
  /// appearance (traces first).
  [[nodiscard]] QStringList currencies() const;

  friend bool operator==(const StudentCreditLedger&, const StudentCreditLedger&) = default;
};

/// A student holding credit in one currency.
struct StudentCreditSummary {
  QString studentId;
  QString studentName;
  QString currency;
  qint64 availableCredit = 0;
  qint64 contributingPaymentCount = 0;
  QDateTime latestPaymentAt;
  QSet<QString> groupIds;

  friend bool operator==(const StudentCreditSummary&, const StudentCreditSummary&) = default;
};

enum class CreditClassification {
  legitimateOverpayment,
  advancePayment,
  incorrectPaymentEntry,
  unallocatedHistoricalPayment,
  suspiciousAllocationInconsistency
};

/// How one student's credit in one currency came about.
struct StudentCreditAuditRow {
  QString studentId;
  QString currency;
  qint64 paid = 0;
  qint64 allocated = 0;
  qint64 reversed = 0;
  qint64 credit = 0;
  QStringList contributingPaymentIds;
  CreditClassification classification = CreditClassification::advancePayment;

  friend bool operator==(const StudentCreditAuditRow&, const StudentCreditAuditRow&) = default;
};

}  // namespace quorvi
