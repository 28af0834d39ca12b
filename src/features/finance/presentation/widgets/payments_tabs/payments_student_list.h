#pragma once

#include "features/finance/presentation/bloc/teacher_payment_student.h"

#include "features/finance/presentation/widgets/payments_tabs/payments_row_list_model.h"

#include <QStyledItemDelegate>

#include <functional>
#include <vector>

namespace quorvi {

/// Student lines of the dues page as list rows.
class PaymentsStudentListModel final : public PaymentsRowListModel<TeacherPaymentStudent> {
  Q_OBJECT
public:
  using PaymentsRowListModel::PaymentsRowListModel;

  /// Replaces the rows (one reset; nothing when they are the same).
  void setStudents(std::vector<TeacherPaymentStudent> students);
  [[nodiscard]] const std::vector<TeacherPaymentStudent>& students() const { return rows(); }

protected:
  QVariant rowData(const TeacherPaymentStudent& student, int role) const override;
};

/// The compact student card of the dues lists: name and group, status,
/// what is left to pay and the "Pay" action when there is something to pay.
class PaymentsStudentCardDelegate final : public QStyledItemDelegate {
  Q_OBJECT
public:
  using Handler = std::function<void(const TeacherPaymentStudent&)>;

  /// `onOpen` may be empty: a tap on the card then does nothing.
  PaymentsStudentCardDelegate(PaymentsStudentListModel* model, QWidget* view, Handler onPay, Handler onOpen);

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

  /// Where the "Pay" button of a card drawn in `item` sits.
  [[nodiscard]] QRect payRect(const QRect& item) const;

  static constexpr int kCardHeight = 78;
  static constexpr int kGap = 8;

private:
  PaymentsStudentListModel* model_;
  QWidget* view_;
  Handler onPay_;
  Handler onOpen_;
};

}  // namespace quorvi
