#pragma once

#include "core/bloc/cubit.h"
#include "core/startup/delay_scheduler.h"
#include "features/finance/domain/services/finance_reset_gateway.h"

#include <QString>

#include <memory>
#include <optional>
#include <variant>

namespace quorvi {

struct FinanceResetInitial {
  friend bool operator==(const FinanceResetInitial&, const FinanceResetInitial&) = default;
};
struct FinanceResetPreviewLoading {
  friend bool operator==(const FinanceResetPreviewLoading&, const FinanceResetPreviewLoading&) = default;
};
/// What a reset would touch, with the expenses flag it was counted with, so
/// the reset that follows runs exactly what was shown.
struct FinanceResetPreviewLoaded {
  FinanceResetPreview preview;
  bool includeExpenses = false;
  /// A confirmed reset found other targets than the preview it confirmed:
  /// nothing was reset and this is the new preview to review.
  bool changedSinceConfirmation = false;
  friend bool operator==(const FinanceResetPreviewLoaded&, const FinanceResetPreviewLoaded&) = default;
};
struct FinanceResetExecuting {
  friend bool operator==(const FinanceResetExecuting&, const FinanceResetExecuting&) = default;
};
struct FinanceResetSuccess {
  FinanceResetResult result;
  friend bool operator==(const FinanceResetSuccess&, const FinanceResetSuccess&) = default;
};
struct FinanceResetError {
  QString message;
  friend bool operator==(const FinanceResetError&, const FinanceResetError&) = default;
};

using FinanceResetState = std::variant<FinanceResetInitial, FinanceResetPreviewLoading, FinanceResetPreviewLoaded,
                                       FinanceResetExecuting, FinanceResetSuccess, FinanceResetError>;

/// The finance reset screen's state holder: counts what a scope's reset
/// would touch, then runs it. Each call shows its progress state first and
/// does the work on the next turn of the event loop, so the progress is
/// drawn. A preview asked again, or a `reset`, drops an older preview still
/// under way; a reset once started always reports its outcome.
class FinanceResetCubit final : public SafeEmitMixin<Cubit<FinanceResetState>> {
public:
  explicit FinanceResetCubit(std::shared_ptr<FinanceResetGateway> service,
                             DelayScheduler delays = qtDelayScheduler());
  ~FinanceResetCubit() override;

  void loadPreview(const FinanceResetScope& scope, bool includeExpenses);
  /// Resets the targets of `preview`, counted with `includeExpenses`; when
  /// they have changed since, shows the new preview instead. Taken by value:
  /// the caller may hand in the preview of the state this call replaces.
  void confirmReset(FinanceResetPreview preview, bool includeExpenses, FinanceResetMode mode,
                    const std::optional<QString>& reason);
  /// Back to the initial state.
  void reset();

  void close() override;

private:
  std::shared_ptr<FinanceResetGateway> service_;
  DelayScheduler delays_;
  Subscription pendingPreview_;
  Subscription pendingReset_;
};

[[nodiscard]] const FinanceResetPreviewLoaded* financeResetPreviewOf(const FinanceResetState& state);

}  // namespace quorvi
