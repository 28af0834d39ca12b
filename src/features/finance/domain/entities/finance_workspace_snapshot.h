#pragma once

#include "features/finance/domain/entities/billing_obligation.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace quorvi {

struct WorkspaceObligation {
  BillingObligation obligation;
  ObligationBalance balance;
  friend bool operator==(const WorkspaceObligation&, const WorkspaceObligation&) = default;
};

/// A ledger payment that still holds unallocated money.
struct WorkspaceCredit {
  QString paymentId;
  QString studentId;
  QString groupId;
  qint64 credit = 0;
  qint64 amount = 0;
  qint64 allocated = 0;
  qint64 reversed = 0;
  QString currency;
  QDateTime paidAt;
  QString method;
  QString notes;

  friend bool operator==(const WorkspaceCredit&, const WorkspaceCredit&) = default;
};

/// The month's open dues, the overdue ones among them, and every payment
/// holding credit.
struct FinanceWorkspaceSnapshot {
  std::vector<WorkspaceObligation> outstanding;
  std::vector<WorkspaceObligation> overdue;
  std::vector<WorkspaceCredit> credits;
  friend bool operator==(const FinanceWorkspaceSnapshot&, const FinanceWorkspaceSnapshot&) = default;
};

/// What one student owes past due in one currency, and since when.
struct OverdueStudentBalance {
  QString studentId;
  qint64 amount = 0;
  QString currency;
  QDateTime oldestDueDate;
  friend bool operator==(const OverdueStudentBalance&, const OverdueStudentBalance&) = default;
};

}  // namespace quorvi
