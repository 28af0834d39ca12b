#pragma once

#include "features/dashboard/presentation/widgets/overdue/overdue_payments_alert_widget.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QWidget>

#include <functional>
#include <vector>

namespace quorvi {

/// One late balance of the sheet: the student's name, since when and how
/// many days late, and the amount in its currency. Its object name is
/// "overdue-row-" followed by the student id, "-" and the currency.
class OverduePaymentRow final : public QAbstractButton {
  Q_OBJECT
public:
  OverduePaymentRow(const OverdueStudentBalance& balance, const QString& name, const QDateTime& now,
                    QWidget* parent = nullptr);

  [[nodiscard]] const QString& studentId() const { return studentId_; }
  [[nodiscard]] QString titleText() const;
  [[nodiscard]] QString subtitleText() const;
  [[nodiscard]] QString amountText() const;

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  QString studentId_;
  QString title_;
  QString subtitle_;
  QString amount_;
  bool hovered_ = false;
};

/// The content of the late-payments sheet: the title and one row per
/// balance in the card's order. A tapped row closes the sheet, then
/// `onStudent` opens the student.
class OverduePaymentsSheet final : public QWidget {
  Q_OBJECT
public:
  OverduePaymentsSheet(const std::vector<OverdueStudentBalance>& overdue, const OverdueStudentNames& names,
                       const QDateTime& now, std::function<void(const QString& studentId)> onStudent,
                       QWidget* parent = nullptr);

  [[nodiscard]] const std::vector<OverduePaymentRow*>& rows() const { return rows_; }

  [[nodiscard]] QSize sizeHint() const override;

private:
  std::vector<OverduePaymentRow*> rows_;
  QWidget* title_ = nullptr;
  QWidget* inner_ = nullptr;
};

}  // namespace quorvi
