#pragma once

// Offered for reuse by other features.

#include "features/finance/domain/entities/record_payment_request.h"
#include "features/students/domain/student.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

/// A due a quick payment pays, and the most it takes.
struct QuickPaymentAllocationTarget {
  QString obligationId;
  qint64 amount = 0;
  friend bool operator==(const QuickPaymentAllocationTarget&, const QuickPaymentAllocationTarget&) = default;
};

/// One ready-made payment: who pays, how much is still owed, in which
/// currency, and the dues the money goes to, in order.
struct QuickPaymentDraft {
  Student student;
  qint64 amount = 0;
  QString currency;
  /// The draft's key; the target of a draft without targets.
  QString obligationId;
  std::optional<QString> groupId;
  std::optional<QString> groupName;
  /// Only when the draft covers exactly one due.
  std::optional<QString> sessionId;
  std::optional<qint64> targetMonth;
  std::optional<qint64> targetYear;
  /// Oldest first; empty: the whole amount goes to `obligationId`.
  std::vector<QuickPaymentAllocationTarget> targets;

  /// The payment request for `amount`; no method and no category.
  [[nodiscard]] RecordPaymentRequest createRequest(qint64 amount, const std::optional<QString>& notes,
                                                   const QDateTime& paidAt,
                                                   const std::optional<QString>& operationId = std::nullopt) const;
  /// How `amount` spreads over the targets; what they do not take stays
  /// on the payment as credit.
  [[nodiscard]] std::vector<AllocationRequest> allocate(qint64 amount) const;

  friend bool operator==(const QuickPaymentDraft&, const QuickPaymentDraft&) = default;
};

}  // namespace quorvi
