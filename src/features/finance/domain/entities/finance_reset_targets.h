#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <utility>
#include <vector>

namespace quorvi {

/// What a reset touches in one currency.
struct FinanceResetCurrencyTotals {
  qint64 obligationCount = 0;
  qint64 obligationAmount = 0;
  qint64 affectedPaymentCount = 0;
  qint64 affectedPaymentAmount = 0;
  qint64 allocationCount = 0;
  qint64 allocationAmount = 0;
  qint64 expenseCount = 0;
  qint64 expenseAmount = 0;
  friend bool operator==(const FinanceResetCurrencyTotals&, const FinanceResetCurrencyTotals&) = default;
};

/// The rows one finance reset acts on. Each id list holds every id once,
/// in the order the rows were met.
struct FinanceResetTargets {
  QStringList obligationIds;
  /// Every allocation row pointing to one of the dues.
  QStringList allocationIds;
  /// Every session-cycle consumption of the dues.
  QStringList consumptionIds;
  /// The payments of those allocations, then the scope's own payments.
  QStringList affectedPaymentIds;
  /// Affected payments with no allocation outside the scope's dues.
  QStringList paymentIdsToDelete;
  /// Kept payment id to the whole units it loses, in the order met.
  std::vector<std::pair<QString, qint64>> shrunkPaymentAmounts;
  QStringList expenseIds;
  /// Currency code to its figures, in the order the currencies were met.
  std::vector<std::pair<QString, FinanceResetCurrencyTotals>> totalsByCurrency;

  /// No due, no affected payment and no expense.
  [[nodiscard]] bool isEmpty() const {
    return obligationIds.isEmpty() && affectedPaymentIds.isEmpty() && expenseIds.isEmpty();
  }
  [[nodiscard]] qint64 shrunkPaymentTotal() const {
    qint64 total = 0;
    for (const auto& [id, amount] : shrunkPaymentAmounts) total += amount;
    return total;
  }
  friend bool operator==(const FinanceResetTargets&, const FinanceResetTargets&) = default;
};

}  // namespace quorvi
