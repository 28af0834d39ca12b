#pragma once

#include "core/database/database_accessor.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace quorvi {

/// The columns of a payable due that a finance report groups and
/// classifies, with its net paid amount: its live allocations on live
/// payments, each less its live allocation reversals.
struct FinanceReportDueRow {
  QString id;
  QString studentId;
  std::optional<QString> groupId;
  QString category;
  std::optional<QString> billingMode;
  QString sourceType;
  QString lifecycle;
  QString currency;
  qint64 originalAmount = 0;
  qint64 adjustedAmount = 0;
  std::optional<qint64> targetMonth;
  std::optional<qint64> targetYear;
  std::optional<QDateTime> dueDate;
  QDateTime createdAt;
  bool exemptionSnapshot = false;
  qint64 netPaid = 0;
};

/// A live ledger payment of a range with what it still holds: its net
/// allocated amount (its live allocations less their live reversals) and
/// its live payment reversals.
struct FinanceReportPaymentRow {
  QString id;
  QString studentId;
  std::optional<QString> groupId;
  QString category;
  QString currency;
  qint64 amount = 0;
  qint64 amountInBaseCurrency = 0;
  double exchangeRateUsed = 1.0;
  QDateTime paidAt;
  qint64 allocated = 0;
  /// Every live payment reversal, whatever its kind.
  qint64 reversed = 0;
};

/// The lean reads of the period report: one statement for the dues with
/// their paid amounts and one for the range's payments, for every student
/// or for a few.
class FinanceReportDao final : public DatabaseAccessor {
public:
  using DatabaseAccessor::DatabaseAccessor;

  /// Payable dues (not deleted, lifecycle "due", student not deleted); only
  /// of `studentIds` when given. No order guaranteed beyond the table's.
  [[nodiscard]] std::vector<FinanceReportDueRow> payableDues(const std::optional<QStringList>& studentIds = std::nullopt);
  /// Live payments with a ledger version paid within [from, to] (whole
  /// seconds); only of `studentIds` when given.
  [[nodiscard]] std::vector<FinanceReportPaymentRow> ledgerPaymentsPaidBetween(
      const QDateTime& from, const QDateTime& to, const std::optional<QStringList>& studentIds = std::nullopt);
};

}  // namespace quorvi
