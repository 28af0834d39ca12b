#pragma once

#include "features/finance/presentation/bloc/payment_row.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QStackedWidget;

namespace quorvi {

class AppLocalizations;

class CreditBalancesCubit;
class CreditBalancesTab;
class GroupsCubit;
class PaymentsManagementCubit;
class QuorviSegmentedTabBar;
class SimplePaymentHistory;
struct StudentCreditSummary;
struct StudentGroup;

/// The payment history sheet: "Payment History" (the month's rows with
/// their actions) and "Credit balances" (every student's credit per
/// currency) under a segmented bar. It owns its credit balances holder,
/// loaded as the browser opens.
class PaymentsHistoryBrowser final : public QWidget {
  Q_OBJECT
public:
  /// The labels of the history and credit tabs.
  [[nodiscard]] static QStringList tabLabels(const AppLocalizations& l10n);
  using RowHandler = std::function<void(const PaymentRow&)>;
  struct Handlers {
    RowHandler onEdit;
    RowHandler onDelete;
    RowHandler onSettleCredit;
    RowHandler onCorrect;
    RowHandler onReceipt;
    std::function<void()> onCreditAudit;
    /// A credit line was opened (its student and currency).
    std::function<void(const StudentCreditSummary&)> onOpenCredit;
  };

  PaymentsHistoryBrowser(std::vector<PaymentRow> rows, std::vector<StudentGroup> groups, Handlers handlers,
                         std::unique_ptr<CreditBalancesCubit> credit, PaymentsManagementCubit* cubit,
                         GroupsCubit* groupsCubit, std::function<std::vector<PaymentRow>()> allRows,
                         QWidget* parent = nullptr);
  ~PaymentsHistoryBrowser() override;

  void setRows(std::vector<PaymentRow> rows);

  [[nodiscard]] QuorviSegmentedTabBar* tabBar() const { return tabs_; }
  [[nodiscard]] QStackedWidget* pages() const { return pages_; }
  [[nodiscard]] SimplePaymentHistory* history() const { return history_; }
  [[nodiscard]] CreditBalancesTab* creditTab() const { return creditTab_; }
  [[nodiscard]] CreditBalancesCubit* creditCubit() const { return credit_.get(); }

private:
  std::unique_ptr<CreditBalancesCubit, void (*)(CreditBalancesCubit*)> credit_;
  QuorviSegmentedTabBar* tabs_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  SimplePaymentHistory* history_ = nullptr;
  CreditBalancesTab* creditTab_ = nullptr;
};

}  // namespace quorvi
