#pragma once

#include "core/bloc/cubit.h"
#include "core/error/result.h"
#include "core/startup/delay_scheduler.h"
#include "features/finance/presentation/bloc/credit_balances_state.h"

#include <functional>
#include <memory>
#include <optional>

namespace quorvi {

class DatabaseConnection;
class DatabaseReadChannel;
class DatabaseReadWorker;
class FinanceReadRepository;
class FinanceRevisionService;

/// The credit balances of the payments history browser. Reloads silently
/// (queued on the event loop) on every finance change.
///
/// Every credit of the account is read: given a read worker, on it (the
/// loading state or the old entries stay until the read lands; a newer load
/// or the close drops an older one), otherwise through `reads` at once.
class CreditBalancesCubit final : public SafeEmitMixin<Cubit<CreditBalancesState>> {
public:
  using WorkerRead = std::function<Result<std::vector<StudentCreditSummary>>(DatabaseConnection&)>;

  CreditBalancesCubit(std::shared_ptr<FinanceReadRepository> reads, FinanceRevisionService* revisions,
                      DelayScheduler delays = qtDelayScheduler(), std::shared_ptr<DatabaseReadWorker> worker = nullptr,
                      WorkerRead workerRead = {});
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
  void show(Result<std::vector<StudentCreditSummary>> entries);

  std::shared_ptr<FinanceReadRepository> reads_;
  std::unique_ptr<DatabaseReadChannel> channel_;
  WorkerRead workerRead_;
  DelayScheduler delays_;
  Subscription changes_;
  Subscription queuedReload_;
};

}  // namespace quorvi
