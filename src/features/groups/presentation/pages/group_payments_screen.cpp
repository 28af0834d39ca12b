#include "features/groups/presentation/pages/group_payments_screen.h"

#include "features/groups/presentation/widgets/group_detail/payments/group_detail_month_payments.h"

#include <QEvent>
#include <QLabel>
#include <QToolButton>

namespace quorvi {

GroupPaymentsScreen::GroupPaymentsScreen(StudentGroup group, GroupPaymentsServices, QWidget* parent)
    : QWidget(parent), group_(std::move(group)) {}

void GroupPaymentsScreen::changeEvent(QEvent* event) { QWidget::changeEvent(event); }
void GroupPaymentsScreen::retranslate() {}

}  // namespace quorvi
