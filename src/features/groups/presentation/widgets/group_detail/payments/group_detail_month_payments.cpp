#include "features/groups/presentation/widgets/group_detail/payments/group_detail_month_payments.h"

#include "core/di/async_support.h"
#include "features/finance/presentation/bloc/group_finance/group_finance_cubit.h"
#include "features/groups/presentation/bloc/group_payments_view_cubit.h"
#include "features/groups/presentation/widgets/group_detail/payments/group_month_payments_content.h"

namespace quorvi {

GroupDetailMonthPayments::GroupDetailMonthPayments(StudentGroup group, GroupPaymentsServices services, QWidget* parent)
    : QWidget(parent), group_(std::move(group)), services_(std::move(services)) {}
GroupDetailMonthPayments::~GroupDetailMonthPayments() = default;
QFuture<void> GroupDetailMonthPayments::showHistory() { return readyFuture(); }
void GroupDetailMonthPayments::rebuild() {}
GroupMonthPaymentsContent* GroupDetailMonthPayments::content() const { return content_; }

}  // namespace quorvi
