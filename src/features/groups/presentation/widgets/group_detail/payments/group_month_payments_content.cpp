#include "features/groups/presentation/widgets/group_detail/payments/group_month_payments_content.h"

namespace quorvi {

GroupMonthPaymentsContent::GroupMonthPaymentsContent(Inputs inputs, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)) {}
void GroupMonthPaymentsContent::update(Inputs inputs) { inputs_ = std::move(inputs); }
void GroupMonthPaymentsContent::build() {}

}  // namespace quorvi
