#pragma once

#include "features/finance/presentation/bloc/teacher_payment_student.h"

#include <QColor>
#include <QStyledItemDelegate>

#include <functional>

namespace quorvi {

class PaymentsStudentListModel;
struct AppColorScheme;

/// The label and colour of a student line's display status.
struct PaymentStudentStatusStyle {
  QString label;
  QColor colour;
  friend bool operator==(const PaymentStudentStatusStyle&, const PaymentStudentStatusStyle&) = default;
};
[[nodiscard]] PaymentStudentStatusStyle paymentStudentStatusStyle(const TeacherPaymentStudent& student,
                                                                  const AppColorScheme& scheme, bool english);

/// The student card of the dues lists: avatar, name, status and group, the
/// previous arrears (a base-currency amount, labelled with the base
/// currency), the month's amount and "Pay" while there is something to pay.
class PaymentStudentRow final : public QStyledItemDelegate {
  Q_OBJECT
public:
  using Handler = std::function<void(const TeacherPaymentStudent&)>;

  PaymentStudentRow(PaymentsStudentListModel* model, QWidget* view, QString baseCurrency, Handler onPay,
                    Handler onOpen);

  void setBaseCurrency(const QString& baseCurrency) { baseCurrency_ = baseCurrency; }

  /// Something to pay and not exempt.
  [[nodiscard]] static bool canRecordPayment(const TeacherPaymentStudent& student);
  /// The arrears line's text ("Previous arrears 200 EGP"), empty without arrears.
  [[nodiscard]] QString arrearsText(const TeacherPaymentStudent& student) const;
  /// The amount at the card's end: remaining in the line's currency, else paid.
  [[nodiscard]] QString amountText(const TeacherPaymentStudent& student) const;
  [[nodiscard]] QRect payRect(const QRect& item) const;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

  static constexpr int kCardHeight = 74;
  static constexpr int kArrearsLine = 20;
  static constexpr int kGap = 8;

private:
  PaymentsStudentListModel* model_;
  QWidget* view_;
  QString baseCurrency_;
  Handler onPay_;
  Handler onOpen_;
};

}  // namespace quorvi
