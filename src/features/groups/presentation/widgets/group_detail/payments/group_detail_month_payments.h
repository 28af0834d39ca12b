#pragma once

#include "core/bloc/cubit.h"
#include "features/groups/domain/student_group.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_payments_services.h"
#include "features/students/domain/student.h"

#include <QFuture>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

namespace quorvi {

class GroupFinanceCubit;
class GroupMonthPaymentsContent;
class GroupPaymentsViewCubit;

/// The month payments section of a group. Owns its view, finance and
/// additional dues state holders for its whole life and closes them at its
/// end; borrows the account's students.
class GroupDetailMonthPayments final : public QWidget {
  Q_OBJECT
public:
  GroupDetailMonthPayments(StudentGroup group, GroupPaymentsServices services, QWidget* parent = nullptr);
  ~GroupDetailMonthPayments() override;

  /// Opens the month's payment history (nothing before the first load);
  /// completes when the sheet closes.
  QFuture<void> showHistory();

  [[nodiscard]] GroupPaymentsViewCubit& viewCubit() const { return *viewCubit_; }
  [[nodiscard]] GroupFinanceCubit& financeCubit() const { return *cubit_; }
  /// The content of the last loaded build; null while loading or on an error.
  [[nodiscard]] GroupMonthPaymentsContent* content() const;
  [[nodiscard]] const std::vector<Student>& groupStudents() const { return groupStudents_; }

private:
  void rebuild();

  StudentGroup group_;
  GroupPaymentsServices services_;
  std::unique_ptr<GroupPaymentsViewCubit> viewCubit_;
  std::unique_ptr<GroupFinanceCubit> cubit_;
  std::unique_ptr<GroupAdditionalDuesSlot> additionalDuesCubit_;
  std::vector<Student> groupStudents_;
  QPointer<QWidget> body_;
  QPointer<GroupMonthPaymentsContent> content_;
  Subscription studentsSub_;
  Subscription viewSub_;
  Subscription financeSub_;
};

}  // namespace quorvi
