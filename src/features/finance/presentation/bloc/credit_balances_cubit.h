#pragma once

#include "core/bloc/cubit.h"
#include "core/startup/delay_scheduler.h"
#include "features/finance/presentation/bloc/credit_balances_state.h"

#include <memory>
#include <optional>

namespace quorvi {

class FinanceReadRepository;
class FinanceRevisionService;

/// The credit balances of the payments history browser. Reloads silently
/// (queued on the event loop) on every finance change.
class CreditBalancesCubit final : public SafeEmitMixin<Cubit<CreditBalancesState>> {
public:
  CreditBalancesCubit(std::shared_ptr<FinanceReadRepository> reads, FinanceRevisionService* revisions,
                      DelayScheduler delays = qtDelayScheduler());
  ~CreditBalancesCubit() override;

  /// A silent load shows no loading state and keeps the old entries.
  void load(bool silent = false);
  void search(const QString& query);
  /// Empties the search and clears the group and currency filters.
  void clearAll();
  void changeSort(CreditBalancesSort sort);
  void filterByCurrency(const std::optional<QString>& currency);
  void filterByGroup(const std::optional<QString>& groupId);
  /// Clears the group and currency filters.
  void clearFilters();

  void close() override;

private:
  std::shared_ptr<FinanceReadRepository> reads_;
  DelayScheduler delays_;
  Subscription changes_;
  Subscription queuedReload_;
};

}  // namespace quorvi
