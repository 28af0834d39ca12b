#include "features/finance/presentation/bloc/credit_balances_cubit.h"

#include "core/di/finance_revision_service.h"
#include "features/finance/domain/repositories/finance_read_repository.h"

namespace quorvi {

CreditBalancesCubit::CreditBalancesCubit(std::shared_ptr<FinanceReadRepository> reads,
                                         FinanceRevisionService*, DelayScheduler delays)
    : SafeEmitMixin(CreditBalancesState{}), reads_(std::move(reads)), delays_(std::move(delays)) {}
CreditBalancesCubit::~CreditBalancesCubit() = default;
void CreditBalancesCubit::load(bool) {}
void CreditBalancesCubit::search(const QString&) {}
void CreditBalancesCubit::clearAll() {}
void CreditBalancesCubit::changeSort(CreditBalancesSort) {}
void CreditBalancesCubit::filterByCurrency(const std::optional<QString>&) {}
void CreditBalancesCubit::filterByGroup(const std::optional<QString>&) {}
void CreditBalancesCubit::clearFilters() {}
void CreditBalancesCubit::close() { SafeEmitMixin::close(); }

}  // namespace quorvi
