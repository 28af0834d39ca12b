#include "features/finance/presentation/bloc/payments_management_cubit.h"

#include "core/di/finance_revision_service.h"
#include "features/finance/domain/repositories/finance_read_repository.h"
#include "features/finance/domain/repositories/finance_repository.h"
#include "features/finance/domain/repositories/payment_repository.h"

namespace quorvi {

PaymentsManagementCubit::PaymentsManagementCubit(Dependencies deps)
    : SafeEmitMixin(PaymentsManagementState{}), deps_(std::move(deps)) {}
PaymentsManagementCubit::~PaymentsManagementCubit() = default;

void PaymentsManagementCubit::loadMonth(const QDateTime&) {}
void PaymentsManagementCubit::showOverdue() {}
void PaymentsManagementCubit::changeGroupTypeFilter(const QString&) {}
void PaymentsManagementCubit::changeGroupFilter(const std::optional<QString>&) {}
bool PaymentsManagementCubit::deletePayment(const QString&) { return false; }
bool PaymentsManagementCubit::restorePayment(const QString&) { return false; }
bool PaymentsManagementCubit::deleteExpense(const QString&) { return false; }
bool PaymentsManagementCubit::restoreExpense(const QString&) { return false; }
void PaymentsManagementCubit::search() {}
void PaymentsManagementCubit::changeQuickFilter(QuickPaymentFilter) {}
void PaymentsManagementCubit::close() { SafeEmitMixin::close(); }
void PaymentsManagementCubit::loadSelectedGroupSummary(const QDateTime&) {}
QHash<QString, qint64> PaymentsManagementCubit::reversedByPaymentOf(const std::vector<Payment>&) { return {}; }

}  // namespace quorvi
