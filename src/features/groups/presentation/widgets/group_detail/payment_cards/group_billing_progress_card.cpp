#include "features/groups/presentation/widgets/group_detail/payment_cards/group_billing_progress_card.h"

#include "features/finance/presentation/bloc/session_cycle/session_cycle_cubit.h"

namespace quorvi {

GroupBillingProgressCard::Dependencies GroupBillingProgressCard::containerDependencies() { return {}; }

GroupBillingProgressCard::GroupBillingProgressCard(StudentGroup group, StudentsCubit* students, Dependencies deps,
                                                   QWidget* parent)
    : QWidget(parent), group_(std::move(group)), students_(students), deps_(std::move(deps)) {}

GroupBillingProgressCard::~GroupBillingProgressCard() = default;

void GroupBillingProgressCard::setGroup(StudentGroup group) { group_ = std::move(group); }
void GroupBillingProgressCard::setFilter(SessionCycleGroupFilter filter) { filter_ = filter; }
int GroupBillingProgressCard::countFor(SessionCycleGroupFilter) const { return 0; }
void GroupBillingProgressCard::toggle(const QString&) {}
QString GroupBillingProgressCard::studentName(const QString& studentId) const { return studentId; }
void GroupBillingProgressCard::activate() {}
QString GroupBillingProgressCard::activationMessage() const { return {}; }
void GroupBillingProgressCard::pay(const SessionCycleSummary&, const QString&) {}
void GroupBillingProgressCard::changeEvent(QEvent* event) { QWidget::changeEvent(event); }
void GroupBillingProgressCard::rebuild() {}
QWidget* GroupBillingProgressCard::filterChips() { return nullptr; }
QWidget* GroupBillingProgressCard::studentTile(const SessionCycleSummary&) { return nullptr; }

}  // namespace quorvi
