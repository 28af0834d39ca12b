#pragma once

#include <QWidget>

#include <functional>
#include <vector>

class QListView;

namespace quorvi {

class FilterTriggerButton;
class GroupsCubit;
class PaymentHistoryListModel;
class PaymentsManagementCubit;
struct PaymentRow;

/// The "Payment History" tab of the history browser: a header with the
/// credit audit entry and the "Advanced filters" button, then one card per
/// payment row (model/view) with its actions menu.
class SimplePaymentHistory final : public QWidget {
  Q_OBJECT
public:
  using RowHandler = std::function<void(const PaymentRow&)>;

  /// The card's menu choices, in order.
  enum class HistoryAction { edit, delete_, settleCredit, correct, receipt };

  struct Config {
    RowHandler onEdit;
    RowHandler onDelete;
    RowHandler onSettleCredit;
    RowHandler onCorrect;
    /// Opens the receipt prompt for the row's payment.
    RowHandler onReceipt;
    std::function<void()> onCreditAudit;
    /// Reachable state holders (may be null: the filters button shows no count).
    PaymentsManagementCubit* cubit = nullptr;
    GroupsCubit* groups = nullptr;
    /// The month's rows the filter sheet counts against.
    std::function<std::vector<PaymentRow>()> allRows;
  };

  explicit SimplePaymentHistory(Config config, QWidget* parent = nullptr);
  ~SimplePaymentHistory() override;

  /// The rows that pass the filters, in order.
  void setRows(std::vector<PaymentRow> rows);

  [[nodiscard]] PaymentHistoryListModel* model() const { return model_; }
  [[nodiscard]] QListView* listView() const { return list_; }
  [[nodiscard]] FilterTriggerButton* filtersButton() const { return filters_; }
  [[nodiscard]] bool showsEmptyMessage() const;

  /// The menu entries of a row, in the order shown.
  [[nodiscard]] static std::vector<HistoryAction> actionsFor(const PaymentRow& row);
  [[nodiscard]] static QString actionLabel(HistoryAction action, bool english);
  /// Runs one menu entry for the row at `index` (as choosing it would).
  void trigger(int index, HistoryAction action);
  /// The method label of the history ("Cash" for none, empty or cash; others unchanged).
  [[nodiscard]] static QString methodLabel(const QString& method, bool english);
  /// The purpose line of a row (empty when nothing to show).
  [[nodiscard]] static QString purposeText(const PaymentRow& row, bool english);

  void openAdvancedFilters();

public Q_SLOTS:
  /// Opens the actions menu of the row stored in the "menuRow" property.
  void openRowMenu();

protected:
  void changeEvent(QEvent* event) override;

private:
  void showMenu(int index, const QPoint& globalPos);

  Config config_;
  PaymentHistoryListModel* model_ = nullptr;
  QListView* list_ = nullptr;
  QWidget* empty_ = nullptr;
  FilterTriggerButton* filters_ = nullptr;
};

}  // namespace quorvi
