#pragma once

#include "features/groups/domain/student_group.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_payments_services.h"

#include <QPointer>
#include <QWidget>

class QAbstractButton;

namespace quorvi {

class GroupDetailMonthPayments;

/// The payments page of one group: the month payments section, or for a
/// group billed by session cycles its billing progress card.
class GroupPaymentsScreen final : public QWidget {
  Q_OBJECT
public:
  GroupPaymentsScreen(StudentGroup group, GroupPaymentsServices services, QWidget* parent = nullptr);

  [[nodiscard]] const StudentGroup& group() const { return group_; }
  /// The month section; null on a session-cycle group.
  [[nodiscard]] GroupDetailMonthPayments* monthPayments() const { return monthPayments_; }
  /// The app bar's "Payment history" button (disabled on a session-cycle group).
  [[nodiscard]] QAbstractButton* historyButton() const { return historyButton_; }

protected:
  void changeEvent(QEvent* event) override;

private:
  void retranslate();

  StudentGroup group_;
  QPointer<GroupDetailMonthPayments> monthPayments_;
  QAbstractButton* historyButton_ = nullptr;
  class StyledText* title_ = nullptr;
};

}  // namespace quorvi
