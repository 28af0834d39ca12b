#pragma once

#include "features/finance/domain/entities/finance_enums.h"

#include <QString>

namespace quorvi {

/// One student's figures of one month, over his dues of that month.
struct StudentFinanceIndicator {
  QString studentId;
  qint64 totalDue = 0;
  qint64 totalPaid = 0;
  /// What is still unpaid.
  qint64 totalRemaining = 0;
  /// The student's amount in the month's report; 0 when it has none.
  qint64 reportAmount = 0;
  PaymentStatus status = PaymentStatus::noDue;

  friend bool operator==(const StudentFinanceIndicator&, const StudentFinanceIndicator&) = default;
};

}  // namespace quorvi
