#include "features/groups/presentation/widgets/group_detail/payments/group_payments_services.h"

namespace quorvi {

GroupPaymentsServices GroupPaymentsServices::fromContainer() { return {}; }

GroupPaymentAction GroupPaymentsServices::actionFor(const GroupStudentFinance&, const QString&,
                                                    const GroupFinanceSnapshot&, const Student&, const QDate&) {
  return FullPaymentSheet::Inputs{};
}

}  // namespace quorvi
