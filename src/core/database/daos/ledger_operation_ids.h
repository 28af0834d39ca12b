#pragma once

// Row ids of repeatable money writes, and the reason codes that allocation
// reversals carry.
#include "core/database/identity/deterministic_uuid.h"

#include <QString>

namespace quorvi {

/// The id of one row written by a money write that its caller may repeat
/// with the same operation id: a UUID version 5 over
/// "quorvi.finance.op:<kind>:<operationId>:<role>" (+ ":<key>" when a key is
/// given), so a repeat finds the rows of the first call under the same ids.
[[nodiscard]] inline QString ledgerOperationRowId(const QString& kind, const QString& operationId,
                                                  const QString& role, const QString& key = {}) {
  QString name = QStringLiteral("quorvi.finance.op:") + kind + u':' + operationId + u':' + role;
  if (!key.isEmpty()) name += u':' + key;
  return uuidV5InUrlNamespace(name);
}

/// The closed set of `payment_allocation_reversals.reason`, one per writer.
/// Free text from a user never goes there.
namespace allocation_reversal_reason {
inline const QString obligationInvalidated = QStringLiteral("obligation_invalidated");
inline const QString manualAdjustment = QStringLiteral("manual_adjustment");
inline const QString billingAdjustmentRecalculation = QStringLiteral("billing_adjustment_recalculation");
inline const QString enrollmentDateRecalculation = QStringLiteral("enrollment_date_recalculation");
inline const QString studentGroupTransfer = QStringLiteral("student_group_transfer");
}  // namespace allocation_reversal_reason

}  // namespace quorvi
