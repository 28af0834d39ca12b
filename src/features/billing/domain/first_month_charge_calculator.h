#pragma once

#include "features/groups/domain/student_group.h"

#include <QDateTime>

#include <optional>

namespace quorvi {

/// The charge of a student's first month. The two counts are stored on the
/// due as its total and student eligible session snapshots.
struct FirstMonthChargeResult {
  /// The full monthly rate used.
  qint64 monthlyAmount = 0;
  qint64 amount = 0;
  qint64 totalSessions = 0;
  qint64 remainingSessions = 0;

  friend bool operator==(const FirstMonthChargeResult&, const FirstMonthChargeResult&) = default;
};

/// The first month's charge by one of the four proration modes. Stateless.
class FirstMonthChargeCalculator final {
public:
  /// None when the mode cannot charge (no lessons in the month, no
  /// enrolment date for day proration): the caller then makes no due.
  /// Throws BillingArgumentError on a negative amount or count and on a
  /// missing or negative custom amount under `customAmount`.
  [[nodiscard]] static std::optional<FirstMonthChargeResult> calculate(const std::optional<QDateTime>& enrollmentDate,
                                                                       FirstMonthBillingMode mode, qint64 monthlyAmount,
                                                                       const QDateTime& periodStart,
                                                                       qint64 remainingSessions, qint64 totalSessions,
                                                                       const std::optional<qint64>& customAmount);
};

}  // namespace quorvi
