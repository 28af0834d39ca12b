#pragma once

#include "core/database/tables/ledger_tables.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvi {

/// How much of a payment its dues took.
enum class PaymentAllocationState { legacy, allocated, unallocated, partiallyAllocated };

/// One recorded payment as the transactions list and the exports show it.
struct PaymentRow {
  QString id;
  QString studentId;
  /// The student's name, or "طالب محذوف".
  QString studentName;
  /// The payment's group, else the student's first group.
  std::optional<QString> groupId;
  std::optional<QString> groupName;
  /// The student's enrolment type, "individual" for a deleted student.
  QString studentType;
  QString category;
  std::optional<qint64> targetMonth;
  std::optional<qint64> targetYear;
  qint64 amount = 0;
  QString currency;
  qint64 amountInBaseCurrency = 0;
  std::optional<QString> method;
  QDateTime paidAt;
  /// PaymentsRowsBuilder::paidAtSortKey of `paidAt`, read once by the
  /// builder; 0: read from `paidAt` when needed.
  qint64 paidAtSortKey = 0;
  Payment payment;
  PaymentAllocationState allocationState = PaymentAllocationState::allocated;
  /// Free credit left on the payment.
  qint64 unallocatedAmount = 0;
  /// Refunded or corrected, clamped to 0 … amount.
  qint64 reversedAmount = 0;
  /// The base amount less the reversed share (halves away from zero).
  qint64 netAmountInBaseCurrency = 0;

  [[nodiscard]] bool isFullyReversed() const { return reversedAmount >= amount; }

  /// Rows are the same row when these agree.
  friend bool operator==(const PaymentRow& a, const PaymentRow& b) {
    return a.id == b.id && a.amount == b.amount && a.amountInBaseCurrency == b.amountInBaseCurrency &&
           a.reversedAmount == b.reversedAmount && a.netAmountInBaseCurrency == b.netAmountInBaseCurrency &&
           a.paidAt == b.paidAt;
  }
};

}  // namespace quorvi
