#pragma once

#include "features/finance/domain/entities/billing_obligation.h"

#include <QDateTime>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace quorvi {

/// One allocation row of a payment in the student's history.
struct StudentPaymentAllocationEntry {
  QString id;
  QString obligationId;
  qint64 amount = 0;
  /// Sum of the allocation's live reversals.
  qint64 reversedAmount = 0;
  /// The due's net allocated amount over the student's live payments.
  qint64 allocatedOnObligation = 0;
  /// The row is deleted, or its due is deleted or missing.
  bool isDeleted = false;
  /// None when the due is missing.
  std::optional<BillingObligation> obligation;

  [[nodiscard]] qint64 effectiveAmount() const;
  /// What the due still waits for; 0 without a due.
  [[nodiscard]] qint64 remainingOnObligation() const;

  friend bool operator==(const StudentPaymentAllocationEntry&, const StudentPaymentAllocationEntry&) = default;
};

enum class StudentPaymentHistoryFilter { all, monthly, sessions, additional };

/// One payment the student made, deleted and legacy ones included.
struct StudentPaymentHistoryEntry {
  QString id;
  qint64 amount = 0;
  QString currency;
  QDateTime paidAt;
  bool isDeleted = false;
  bool isLegacy = false;
  /// What a live ledger payment still holds; 0 for deleted and legacy ones.
  qint64 credit = 0;
  qint64 reversedAmount = 0;
  std::optional<QString> method;
  std::optional<QString> notes;
  /// Every allocation row, deleted ones included, oldest first.
  std::vector<StudentPaymentAllocationEntry> allocations;

  /// Whether one of its dues is of the kind the filter keeps.
  [[nodiscard]] bool matches(StudentPaymentHistoryFilter filter) const;

  friend bool operator==(const StudentPaymentHistoryEntry&, const StudentPaymentHistoryEntry&) = default;
};

/// Paid, still owed and held as credit, in one currency.
struct StudentPaymentHistoryTotals {
  qint64 paid = 0;
  qint64 remaining = 0;
  qint64 credit = 0;
  friend bool operator==(const StudentPaymentHistoryTotals&, const StudentPaymentHistoryTotals&) = default;
};

struct StudentPaymentHistorySnapshot {
  /// Newest paid first.
  std::vector<StudentPaymentHistoryEntry> entries;
  std::map<QString, StudentPaymentHistoryTotals> totals;

  /// That currency's totals, zeros when it has none.
  [[nodiscard]] StudentPaymentHistoryTotals totalsFor(const QString& currency) const;

  friend bool operator==(const StudentPaymentHistorySnapshot&, const StudentPaymentHistorySnapshot&) = default;
};

}  // namespace quorvi
