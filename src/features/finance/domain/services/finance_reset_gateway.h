#pragma once

#include "core/error/result.h"
#include "features/finance/domain/entities/finance_reset_outcome.h"

#include <QString>

#include <functional>
#include <optional>

namespace quorvi {

/// The finance reset as the reset screen uses it: a count of what a scope's
/// reset would touch, and the reset itself (one transaction) of exactly the
/// previewed targets.
struct FinanceResetGateway {
  std::function<Result<FinanceResetPreview>(const FinanceResetScope& scope, bool includeExpenses)> preview;
  std::function<Result<FinanceResetResult>(const FinanceResetScope& scope, bool includeExpenses,
                                           FinanceResetMode mode, const FinanceResetTargets& previewed,
                                           const std::optional<QString>& reason)>
      execute;
};

}  // namespace quorvi
