#pragma once

#include "core/database/tables/ledger_tables.h"
#include "features/finance/domain/entities/finance_workspace_snapshot.h"
#include "features/finance/domain/entities/group_finance_snapshot.h"
#include "features/finance/presentation/bloc/payment_row.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

/// The workspace's tabs, in their order.
enum class QuickPaymentFilter { all, due, paid, additionalDues, expenses };
enum class PaymentStatusFilter { all, paid, partial, pending, overdue };
enum class PaymentsWorkspaceMode { transactions, outstanding, overdue, credits };

/// The payments workspace of one month: its payments and snapshot, the
/// filters and the finance of a selected group.
struct PaymentsManagementState {
  QuickPaymentFilter quickFilter = QuickPaymentFilter::all;
  PaymentStatusFilter statusFilter = PaymentStatusFilter::all;
  PaymentsWorkspaceMode workspaceMode = PaymentsWorkspaceMode::transactions;
  std::optional<FinanceWorkspaceSnapshot> workspace;
  /// "all", "group" or "individual".
  QString studentTypeFilter = QStringLiteral("all");
  std::optional<QString> groupFilter;
  /// "all" or a group type.
  QString groupTypeFilter = QStringLiteral("all");
  std::vector<GroupFinanceSnapshot> selectedGroupSnapshots;
  bool isGroupSummaryLoading = false;
  /// Payment purpose, storage form.
  std::optional<QString> categoryFilter;
  /// Billing mode, storage form.
  std::optional<QString> billingModeFilter;
  std::optional<int> periodMonth;
  std::optional<int> periodYear;
  /// Payment method, storage form.
  std::optional<QString> methodFilter;
  std::optional<QString> currencyFilter;
  std::optional<QDate> paymentDateFrom;
  std::optional<QDate> paymentDateTo;
  std::vector<Payment> payments;
  /// Refunded or corrected amount per payment id.
  QHash<QString, qint64> reversedByPayment;
  /// Local midnight of the 1st of the month last loaded.
  std::optional<QDateTime> loadedMonth;

  /// An absent value keeps the old one; a clear flag wins over a value.
  struct Changes {
    std::optional<QuickPaymentFilter> quickFilter;
    std::optional<PaymentStatusFilter> statusFilter;
    std::optional<PaymentsWorkspaceMode> workspaceMode;
    std::optional<FinanceWorkspaceSnapshot> workspace;
    std::optional<QString> studentTypeFilter;
    std::optional<QString> groupFilter;
    std::optional<QString> groupTypeFilter;
    std::optional<std::vector<GroupFinanceSnapshot>> selectedGroupSnapshots;
    std::optional<bool> isGroupSummaryLoading;
    std::optional<QString> categoryFilter;
    std::optional<QString> billingModeFilter;
    std::optional<int> periodMonth;
    std::optional<int> periodYear;
    std::optional<QString> methodFilter;
    std::optional<QString> currencyFilter;
    std::optional<QDate> paymentDateFrom;
    std::optional<QDate> paymentDateTo;
    std::optional<std::vector<Payment>> payments;
    std::optional<QHash<QString, qint64>> reversedByPayment;
    std::optional<QDateTime> loadedMonth;
    bool clearGroupFilter = false;
    bool clearGroupSnapshots = false;
    bool clearCategoryFilter = false;
    bool clearBillingModeFilter = false;
    bool clearMethodFilter = false;
    bool clearCurrencyFilter = false;
    bool clearPeriod = false;
    bool clearPaymentDate = false;
  };
  [[nodiscard]] PaymentsManagementState copyWith(const Changes& changes) const;

  /// The rows that pass every filter, newest paid first.
  [[nodiscard]] std::vector<PaymentRow> visibleRows(const std::vector<PaymentRow>& rows) const;
  /// The same over rows built for it: the kept rows are moved, not copied.
  [[nodiscard]] std::vector<PaymentRow> visibleRows(std::vector<PaymentRow>&& rows) const;

  /// Whether `visibleRows` keeps the row: the status filter and every match
  /// below. Reads only what PaymentsRowsBuilder's filtered build fills first.
  [[nodiscard]] bool keepsRow(const PaymentRow& row) const;

  [[nodiscard]] bool matchesStudentType(const PaymentRow& row) const;
  [[nodiscard]] bool matchesGroup(const PaymentRow& row) const;
  [[nodiscard]] bool matchesCategory(const PaymentRow& row) const;
  [[nodiscard]] bool matchesPeriod(const PaymentRow& row) const;
  [[nodiscard]] bool matchesMethod(const PaymentRow& row) const;
  [[nodiscard]] bool matchesCurrency(const PaymentRow& row) const;
  [[nodiscard]] bool matchesPaymentDate(const PaymentRow& row) const;

  friend bool operator==(const PaymentsManagementState&, const PaymentsManagementState&) = default;

  // Credit operations.
  /// True while a credit write runs.
  bool isBusy = false;

  // Filters and period.
  /// How many of the ten filter conditions hold (search and tab never count).
  [[nodiscard]] int activeFilterCount() const;
  [[nodiscard]] bool hasActiveFilters() const { return activeFilterCount() > 0; }
};

}  // namespace quorvi
