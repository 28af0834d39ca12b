#pragma once

#include "core/database/database_accessor.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace quorvi {

/// One payable due of a report read, its columns read on demand (a report
/// needs only a few of them for most dues). Valid inside the call only.
/// Times are Unix seconds, as stored.
class FinanceReportDueCursor {
public:
  /// (year, month) when both target fields are set.
  [[nodiscard]] std::optional<std::pair<int, int>> targetMonth() const;
  /// The due date, else the creation time.
  [[nodiscard]] qint64 dueDateOrCreatedSecs() const;
  [[nodiscard]] QString studentId() const;
  [[nodiscard]] QString currency() const;
  [[nodiscard]] qint64 adjustedAmount() const;
  /// Live allocations on live payments less their live reversals.
  [[nodiscard]] qint64 netPaid() const;
  [[nodiscard]] std::optional<QString> groupId() const;
  [[nodiscard]] QString category() const;
  [[nodiscard]] qint64 originalAmount() const;
  [[nodiscard]] std::optional<qint64> dueDateSecs() const;
  [[nodiscard]] bool exemptionSnapshot() const;

private:
  friend class FinanceReportDao;
  struct State;
  explicit FinanceReportDueCursor(State& state) : state_(state) {}
  State& state_;
};

/// A live ledger payment of a range with what it still holds: its net
/// allocated amount (its live allocations less their live reversals) and
/// its live payment reversals.
struct FinanceReportPaymentRow {
  QString id;
  QString studentId;
  std::optional<QString> groupId;
  QString category;
  qint64 amount = 0;
  qint64 amountInBaseCurrency = 0;
  double exchangeRateUsed = 1.0;
  qint64 paidAtSecs = 0;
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

  /// Whether a due of this kind (category, billing mode, source type,
  /// lifecycle, as stored) takes part; asked once per distinct kind.
  using DueKindFilter = std::function<bool(const QString& category, const std::optional<QString>& billingMode,
                                           const QString& sourceType, const QString& lifecycle)>;

  /// Calls `onDue` for each payable due (not deleted, lifecycle "due",
  /// student not deleted) that `keep` accepts; only of `studentIds` when
  /// given. No particular order.
  void forEachPayableDue(const DueKindFilter& keep, const std::optional<QStringList>& studentIds,
                         const std::function<void(const FinanceReportDueCursor&)>& onDue);
  /// Live payments with a ledger version paid within [from, to] (whole
  /// seconds); only of `studentIds` when given. No particular order.
  [[nodiscard]] std::vector<FinanceReportPaymentRow> ledgerPaymentsPaidBetween(
      const QDateTime& from, const QDateTime& to, const std::optional<QStringList>& studentIds = std::nullopt);
};

}  // namespace quorvi
