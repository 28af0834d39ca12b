#pragma once

#include "features/finance/domain/entities/finance_enums.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvi {

/// What a session cycle still needs, as its payment sheet shows it.
struct SessionCyclePaymentQuote {
  QString obligationId;
  QString studentId;
  QString sourceId;
  std::optional<QString> groupId;
  qint64 billingCycleIndex = 0;
  /// The due's adjusted amount.
  qint64 amount = 0;
  /// Its net allocated amount.
  qint64 paidAmount = 0;
  qint64 remainingAmount = 0;
  QString currency;
  BillingObligationLifecycle lifecycle = BillingObligationLifecycle::due;

  friend bool operator==(const SessionCyclePaymentQuote&, const SessionCyclePaymentQuote&) = default;
};

/// One payment of a session cycle, naming the cycle by its full identity
/// so the money cannot land on another cycle than the one quoted.
struct SessionCyclePaymentRequest {
  /// The payment attempt's idempotency key: the sheet keeps one while open.
  QString operationId;
  QString obligationId;
  QString studentId;
  QString sourceId;
  std::optional<QString> groupId;
  qint64 billingCycleIndex = 0;
  qint64 amount = 0;
  QString currency;
  QDateTime paidAt;
  /// Carried for the sheet's own use; a cycle payment stores neither (its
  /// row has no method and no notes).
  std::optional<QString> method;
  std::optional<QString> notes;

  friend bool operator==(const SessionCyclePaymentRequest&, const SessionCyclePaymentRequest&) = default;
};

}  // namespace quorvi
