/*
 * Keeps the credit balances state up to date from a database read and from the user's search, sort
 * and filter choices. load reads either through the worker channel or directly, and both ways end
 * in show, which merges the outcome into the current state. The search and filter methods change
 * the state without reading again.
 */
#include "features/finance/presentation/bloc/credit_balances_cubit.h"

#include "core/database/database_read_worker.h"
#include "core/database/services/finance_revision_service.h"
#include "features/finance/domain/repositories/finance_read_repository.h"

#include <chrono>

namespace quorvi {

CreditBalancesCubit::CreditBalancesCubit(std::shared_ptr<FinanceReadRepository> reads,
                                         FinanceRevisionService* revisions, DelayScheduler delays,
                                         std::shared_ptr<DatabaseReadWorker> worker, WorkerRead workerRead)
    : SafeEmitMixin(CreditBalancesState{}),
      reads_(std::move(reads)),
      channel_(worker && workerRead ? std::make_unique<DatabaseReadChannel>(std::move(worker)) : nullptr),
      workerRead_(std::move(workerRead)),
      delays_(delays ? std::move(delays) : qtDelayScheduler()) {
  if (revisions) {
    changes_ = revisions->listen([this](const FinanceChange&) {
      if (isClosed()) return;
      // One slot holds the queued reload, so a burst of changes replaces it and ends in a single
      // read.
      queuedReload_ = delays_(std::chrono::milliseconds(0), [this] { load(true); });
    });
  }
}

CreditBalancesCubit::~CreditBalancesCubit() = default;

void CreditBalancesCubit::load(bool silent) {
  if (isClosed()) return;
  if (!silent) emit(state().copyWith({.isLoading = true, .clearError = true}));
  if (channel_) {
    channel_->read<std::vector<StudentCreditSummary>>(
        workerRead_, [this](Result<std::vector<StudentCreditSummary>> entries) {
          if (!isClosed()) show(std::move(entries));
        });
    return;
  }
  show(reads_->getStudentsWithAvailableCredit());
}

void CreditBalancesCubit::show(Result<std::vector<StudentCreditSummary>> entries) {
  if (!entries) {
    // A failed read keeps the old entries next to the error message.
    emit(state().copyWith({.isLoading = false, .errorMessage = entries.error().message()}));
    return;
  }
  emit(state().copyWith({.entries = std::move(*entries), .isLoading = false, .clearError = true}));
}

void CreditBalancesCubit::search(const QString& query) { emit(state().copyWith({.searchQuery = query})); }

void CreditBalancesCubit::clearAll() {
  // The chosen sort order is kept.
  emit(state().copyWith({.searchQuery = QString(), .clearGroup = true, .clearCurrency = true}));
}

void CreditBalancesCubit::changeSort(CreditBalancesSort sort) { emit(state().copyWith({.sort = sort})); }

void CreditBalancesCubit::filterByCurrency(const std::optional<QString>& currency) {
  // copyWith takes an absent currency as no change, so removing the filter needs the clear flag.
  emit(state().copyWith({.currency = currency, .clearCurrency = !currency}));
}

void CreditBalancesCubit::filterByGroup(const std::optional<QString>& groupId) {
  emit(state().copyWith({.groupId = groupId, .clearGroup = !groupId}));
}

void CreditBalancesCubit::clearFilters() { emit(state().copyWith({.clearGroup = true, .clearCurrency = true})); }

void CreditBalancesCubit::close() {
  // Pending work goes first, so that no queued reload or worker result arrives during the close.
  queuedReload_.cancel();
  if (channel_) channel_->cancel();
  changes_.cancel();
  SafeEmitMixin::close();
}

}  // namespace quorvi
