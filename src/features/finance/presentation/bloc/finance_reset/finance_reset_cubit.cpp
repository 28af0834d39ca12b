/*
 * Runs a finance reset in two queued steps, a preview and then the confirmed execution, with a
 * state emitted before and after each. The preview's targets go back to the service on
 * confirmation, and a mismatch there leads to a new preview instead of an error. Previews and
 * resets are queued in separate subscriptions, so one can be cancelled without the other.
 */
#include "features/finance/presentation/bloc/finance_reset/finance_reset_cubit.h"

#include <chrono>
#include <utility>

namespace quorvi {

FinanceResetCubit::FinanceResetCubit(std::shared_ptr<FinanceResetGateway> service, DelayScheduler delays)
    : SafeEmitMixin<Cubit<FinanceResetState>>(FinanceResetInitial{}),
      service_(std::move(service)),
      delays_(delays ? std::move(delays) : qtDelayScheduler()) {}

FinanceResetCubit::~FinanceResetCubit() = default;

void FinanceResetCubit::loadPreview(const FinanceResetScope& scope, bool includeExpenses) {
  emit(FinanceResetPreviewLoading{});
  // Replacing the subscription cancels an older preview not yet run.
  pendingPreview_ = delays_(std::chrono::milliseconds(0), [this, scope, includeExpenses] {
    const Result<FinanceResetPreview> preview = service_->preview(scope, includeExpenses);
    if (!preview) {
      emit(FinanceResetError{preview.error().message()});
      return;
    }
    emit(FinanceResetPreviewLoaded{*preview, includeExpenses});
  });
}

void FinanceResetCubit::confirmReset(FinanceResetPreview preview, bool includeExpenses, FinanceResetMode mode,
                                     const std::optional<QString>& reason) {
  // A preview still queued would otherwise run later and replace the executing state with its own.
  pendingPreview_.cancel();
  emit(FinanceResetExecuting{});
  pendingReset_ = delays_(std::chrono::milliseconds(0), [this, preview = std::move(preview), includeExpenses, mode,
                                                         reason] {
    const Result<FinanceResetResult> result =
        service_->execute(preview.scope, includeExpenses, mode, preview.targets, reason);
    // Only this failure is recovered from: the same scope and expenses flag are counted again, and
    // nothing more is executed until confirmReset is called with the new preview.
    if (!result && result.error() == financeResetTargetsChangedFailure()) {
      const Result<FinanceResetPreview> fresh = service_->preview(preview.scope, includeExpenses);
      if (!fresh) {
        emit(FinanceResetError{fresh.error().message()});
        return;
      }
      emit(FinanceResetPreviewLoaded{*fresh, includeExpenses, true});
      return;
    }
    if (!result) {
      emit(FinanceResetError{result.error().message()});
      return;
    }
    emit(FinanceResetSuccess{*result});
  });
}

void FinanceResetCubit::reset() {
  // pendingReset_ is left alone, so a queued reset still runs and its outcome then replaces the
  // initial state.
  pendingPreview_.cancel();
  emit(FinanceResetInitial{});
}

void FinanceResetCubit::close() {
  // Both queued callbacks capture `this`, so they are cancelled before the base class closes.
  pendingPreview_.cancel();
  pendingReset_.cancel();
  SafeEmitMixin<Cubit<FinanceResetState>>::close();
}

const FinanceResetPreviewLoaded* financeResetPreviewOf(const FinanceResetState& state) {
  return std::get_if<FinanceResetPreviewLoaded>(&state);
}

}  // namespace quorvi
