#pragma once

#include "features/finance/domain/entities/finance_enums.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace quorvi {

/// Apply `amount` of a payment to the due `obligationId`.
struct AllocationRequest {
  QString obligationId;
  qint64 amount = 0;
  friend bool operator==(const AllocationRequest&, const AllocationRequest&) = default;
};

/// One payment as a payment sheet submits it.
struct RecordPaymentRequest {
  QString studentId;
  std::optional<QString> groupId;
  std::optional<QString> sessionId;
  qint64 amount = 0;
  QString currency;
  QDateTime paidAt;
  std::optional<QString> method;
  std::optional<QString> notes;
  std::optional<PaymentCategory> category;
  std::optional<qint64> targetMonth;
  std::optional<qint64> targetYear;
  std::vector<AllocationRequest> allocations;
  /// The same value on a retry makes the write idempotent.
  std::optional<QString> operationId;

  friend bool operator==(const RecordPaymentRequest&, const RecordPaymentRequest&) = default;
};

}  // namespace quorvi
