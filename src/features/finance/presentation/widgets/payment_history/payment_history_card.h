#pragma once

#include "features/finance/presentation/bloc/payment_history/payment_history_rows.h"
#include "features/finance/presentation/widgets/payments_tabs/payments_row_list_model.h"

#include <QHash>
#include <QStyledItemDelegate>

#include <functional>
#include <memory>

namespace quorvi {

struct StudentPaymentHistorySnapshot;

/// The grouped rows of the payment history; keeps the snapshot they point
/// into alive.
class StudentPaymentHistoryListModel final : public PaymentsRowListModel<PaymentHistoryRow> {
  Q_OBJECT
public:
  using PaymentsRowListModel::PaymentsRowListModel;

  void setHistory(std::shared_ptr<const StudentPaymentHistorySnapshot> snapshot, std::vector<PaymentHistoryRow> rows);

protected:
  [[nodiscard]] QVariant rowData(const PaymentHistoryRow& row, int role) const override;

private:
  std::shared_ptr<const StudentPaymentHistorySnapshot> snapshot_;
};

/// Draws the payment history's rows: a month's header (month, divider,
/// total in the screen's currency) or one payment's card (status tile,
/// title, when and method, amount with its badge, the lines block). A click
/// on a card runs `onOpen`.
class PaymentHistoryCard final : public QStyledItemDelegate {
  Q_OBJECT
public:
  using Open = std::function<void(const StudentPaymentHistoryEntry&)>;

  PaymentHistoryCard(StudentPaymentHistoryListModel* model, QString currency, QHash<QString, QString> groupNames, Open onOpen,
                     QObject* parent = nullptr);

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

  static constexpr int kHeaderHeight = 44;
  static constexpr int kCardHeight = 84;
  static constexpr int kLineHeight = 22;
  static constexpr int kGap = 8;

private:
  [[nodiscard]] int gapBelow(int row) const;

  StudentPaymentHistoryListModel* model_;
  QString currency_;
  QHash<QString, QString> groupNames_;
  Open onOpen_;
};

}  // namespace quorvi
