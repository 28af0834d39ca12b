#pragma once

#include <QDateTime>
#include <QString>

namespace quorvi {

/// Brings a private student's existing dues and lessons in line after the
/// teacher changed his billing start, his discount or exemption, or added a
/// lesson while a switch of billing model is still pending. Errors reach the
/// caller; each step is safe to repeat.
class PrivateBillingChanges {
public:
  virtual ~PrivateBillingChanges() = default;

  /// After the billing start moved from `previousStart` to `newStart`: the
  /// private months from the earlier of the two through the current one are
  /// recalculated, the lessons from then on reconciled, and the dues before
  /// the stored start that never held money removed.
  virtual void reconcilePrivateBillingStartChange(const QDateTime& newStart, const QDateTime& previousStart,
                                                  const QString& studentId) = 0;
  /// After the discount or exemption changed: re-prices the open dues of the
  /// current month on that never held money; returns how many changed.
  virtual int reapplyBillingAdjustment(const QString& studentId) = 0;
  /// For a private lesson just added before a pending switch of billing
  /// model takes effect: gives it the previous model and its price. True
  /// when the row changed.
  virtual bool applyPendingSwitchBilling(const QString& sessionId) = 0;
};

}  // namespace quorvi
