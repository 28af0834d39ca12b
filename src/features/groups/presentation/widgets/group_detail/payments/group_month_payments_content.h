#pragma once

#include "features/finance/domain/entities/group_finance_snapshot.h"
#include "features/groups/presentation/bloc/group_payments_view_cubit.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_month_payments_filters.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_month_payments_student_list.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_payments_services.h"
#include "features/students/domain/student.h"

#include <QDate>
#include <QFuture>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

namespace quorvi {


/// The loaded month: summaries, filters and the student list, or the
/// filters over the additional dues tab when the filter is "additional".
class GroupMonthPaymentsContent final : public QWidget {
  Q_OBJECT
public:
  struct Inputs {
    QString groupId;
    QString groupName;
    std::vector<GroupFinanceSnapshot> snapshots;
    std::vector<Student> students;
    GroupPaymentsViewState view;
    std::function<void(const QDate&)> onMonthChanged;
    std::function<QFuture<void>()> onRecorded;
    std::function<void(const QString&)> onSearchChanged;
    std::function<void(const QString&)> onFilterChanged;
    std::function<void(bool)> onShowAllAdditionalDuesChanged;
    std::function<QFuture<bool>(QWidget*, const GroupPaymentAction&)> openPayment;
    /// Makes the additional dues tab; empty: a placeholder.
    std::function<QWidget*(const GroupAdditionalDuesTabInputs&, QWidget*)> additionalDuesTab;
  };

  explicit GroupMonthPaymentsContent(Inputs inputs, QWidget* parent = nullptr);

  /// Shows new inputs in place: the list model is refilled, the search
  /// field keeps its focus and text.
  void update(Inputs inputs);

  [[nodiscard]] const Inputs& inputs() const { return inputs_; }
  [[nodiscard]] GroupMonthPaymentsFilters* filters() const { return filters_; }
  /// Null in the additional dues mode.
  [[nodiscard]] GroupMonthPaymentsStudentList* studentList() const { return list_; }
  /// The additional dues tab; null in the other modes.
  [[nodiscard]] QWidget* additionalDuesTab() const { return additional_; }

private:
  void build();
  void rebuildSummaries();
  [[nodiscard]] QWidget* makeAdditionalDuesTab();
  [[nodiscard]] GroupMonthPaymentsStudentList::Inputs listInputs() const;

  Inputs inputs_;
  QPointer<GroupMonthPaymentsFilters> filters_;
  QPointer<GroupMonthPaymentsStudentList> list_;
  QPointer<QWidget> additional_;
  QPointer<QWidget> header_;
  QPointer<QWidget> summaries_;
  QString mode_;
};

}  // namespace quorvi
