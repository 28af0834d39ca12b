#pragma once

#include "features/finance/domain/entities/finance_reset_scope.h"
#include "features/finance/domain/entities/finance_reset_targets.h"
#include "core/error/failures.h"

#include <QDateTime>
#include <QString>

namespace quorvi {

/// What a reset of the scope would touch.
struct FinanceResetPreview {
  FinanceResetScope scope;
  FinanceResetTargets targets;
  [[nodiscard]] qsizetype obligationCount() const { return targets.obligationIds.size(); }
  [[nodiscard]] qsizetype allocationCount() const { return targets.allocationIds.size(); }
  [[nodiscard]] qsizetype affectedPaymentCount() const { return targets.affectedPaymentIds.size(); }
  [[nodiscard]] qsizetype expenseCount() const { return targets.expenseIds.size(); }
  [[nodiscard]] bool isEmpty() const { return targets.isEmpty(); }
  friend bool operator==(const FinanceResetPreview&, const FinanceResetPreview&) = default;
};

/// The refusal of a reset whose targets are no longer those the teacher
/// confirmed: nothing was deleted and the preview must be looked at again.
[[nodiscard]] inline Failure financeResetTargetsChangedFailure() {
  return ValidationFailure(QStringLiteral("The finance records changed since the preview; review the new preview."));
}

/// One executed reset.
struct FinanceResetResult {
  FinanceResetScope scope;
  FinanceResetTargets targets;
  QString markerId;
  QDateTime executedAt;
  FinanceResetMode mode = FinanceResetMode::paymentsOnly;
  [[nodiscard]] qsizetype obligationsDeleted() const {
    return mode == FinanceResetMode::fullLedger ? targets.obligationIds.size() : 0;
  }
  [[nodiscard]] qsizetype paymentsDeleted() const { return targets.paymentIdsToDelete.size(); }
  friend bool operator==(const FinanceResetResult&, const FinanceResetResult&) = default;
};

}  // namespace quorvi
