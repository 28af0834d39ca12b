#pragma once

#include "features/finance/domain/entities/billing_obligation.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace quorvi {

/// A plain copy of one payment row.
struct FinanceTransaction {
  QString paymentId;
  QString studentId;
  /// Empty when the payment has none.
  QString groupId;
  QString sessionId;
  qint64 amount = 0;
  QString currency;
  QDateTime paidAt;
  QString category;
  QString method;

  friend bool operator==(const FinanceTransaction&, const FinanceTransaction&) = default;
};

/// One student's line of a group's month in one currency.
struct GroupStudentFinance {
  QString studentId;
  QString currency;
  qint64 totalDue = 0;
  qint64 paid = 0;
  /// This month's dues only.
  qint64 outstanding = 0;
  /// Unallocated money of the student's payments of the month.
  qint64 credit = 0;
  PaymentStatus status = PaymentStatus::pending;
  QStringList obligationIds;
  qint64 previousArrears = 0;
  QStringList previousObligationIds;

  [[nodiscard]] qint64 totalOutstanding() const { return outstanding + previousArrears; }

  friend bool operator==(const GroupStudentFinance&, const GroupStudentFinance&) = default;
};

/// A group's month in one currency; no amount is converted.
struct GroupFinanceSnapshot {
  QString groupId;
  QString currency;
  qint64 totalDue = 0;
  qint64 totalPaid = 0;
  qint64 totalOutstanding = 0;
  qint64 totalCredit = 0;
  std::vector<GroupStudentFinance> students;
  /// The month's dues of this currency, then every earlier one.
  std::vector<BillingObligation> obligations;
  /// Payments of this currency paid in the month.
  std::vector<FinanceTransaction> transactions;
  qint64 previousArrears = 0;

  friend bool operator==(const GroupFinanceSnapshot&, const GroupFinanceSnapshot&) = default;
};

}  // namespace quorvi
