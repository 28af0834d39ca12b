#pragma once

#include "core/error/result.h"
#include "features/finance/domain/entities/finance_period_report.h"
#include "features/finance/domain/entities/finance_workspace_snapshot.h"
#include "features/finance/domain/entities/group_finance_snapshot.h"
#include "features/finance/domain/entities/student_credit_ledger.h"
#include "features/finance/domain/entities/student_finance_balance.h"
#include "features/finance/domain/entities/student_finance_indicator.h"
#include "features/finance/domain/entities/student_payment_history.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace quorvi {

/// Student figures by student id.
using StudentFinanceIndicators = std::map<QString, StudentFinanceIndicator>;

/// The finance reads of the screens. None of them writes; amounts of
/// different currencies are never added under one label except where a
/// read converts them to the base currency.
class DatabaseConnection;

class FinanceReadRepository {
public:
  virtual ~FinanceReadRepository() = default;

  /// The balance over the student's open current lesson dues, with the
  /// credit and the legacy amount.
  [[nodiscard]] virtual Result<StudentFinanceBalance> getStudentBalance(const QString& studentId) = 0;
  /// One indicator for every requested id over the calendar month (local
  /// time), also for a student without dues; no ids give an empty map.
  [[nodiscard]] virtual Result<StudentFinanceIndicators> getStudentIndicators(
      int month, const QStringList& studentIds, int year, std::optional<QDateTime> asOf = std::nullopt) = 0;
  /// Per payment, the sum of its live refunds and corrections; payments
  /// without any are absent.
  [[nodiscard]] virtual Result<QHash<QString, qint64>> getReversedAmountsForPayments(
      const QStringList& paymentIds) = 0;

  [[nodiscard]] virtual Result<StudentCreditLedger> getStudentCreditLedger(const QString& studentId) = 0;
  [[nodiscard]] virtual Result<std::vector<StudentCreditSummary>> getStudentsWithAvailableCredit() = 0;
  [[nodiscard]] virtual Result<std::vector<StudentCreditAuditRow>> getCreditAudit() = 0;

  [[nodiscard]] virtual Result<StudentPaymentHistorySnapshot> getStudentPaymentHistory(const QString& studentId) = 0;

  /// One entry per currency of the group's month (possibly none).
  [[nodiscard]] virtual Result<std::vector<GroupFinanceSnapshot>> getGroupFinance(const QString& groupId, int month,
                                                                                  int year) = 0;
  [[nodiscard]] virtual Result<FinanceWorkspaceSnapshot> getWorkspace(int month, int year) = 0;
  [[nodiscard]] virtual Result<std::vector<OverdueStudentBalance>> getOverdueStudents(const QDateTime& asOf) = 0;
  /// getOverdueStudents made to run on another thread over that thread's
  /// own connection (stored rates only). None where the repository cannot
  /// read that way.
  [[nodiscard]] virtual std::function<Result<std::vector<OverdueStudentBalance>>(DatabaseConnection&)>
  overdueStudentsReadElsewhere(const QDateTime& asOf) {
    (void)asOf;
    return {};
  }

  /// The dues, cash, credit and reversals of a closed range of time; `asOf`
  /// none means now.
  [[nodiscard]] virtual Result<FinancePeriodReport> getPeriodReport(const QDateTime& from, const QDateTime& to,
                                                                    std::optional<QDateTime> asOf = std::nullopt) = 0;
};

}  // namespace quorvi
