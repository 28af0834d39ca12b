#pragma once

#include "features/billing/domain/billing_adjustment_snapshot.h"
#include "features/finance/domain/entities/billing_obligation.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace quorvi {

/// The inputs of a month's due.
struct MonthlyObligationInput {
  BillingAdjustmentSnapshot adjustment;
  /// The month's charge before the adjustment.
  qint64 amount = 0;
  /// The full monthly rate.
  std::optional<qint64> billingRate;
  QString currency;
  std::optional<QDateTime> dueDate;
  std::optional<QDateTime> enrollmentDate;
  QString id;
  int month = 0;
  int year = 0;
  /// The storage text of the first-month mode.
  std::optional<QString> prorationMode;
  std::optional<qint64> studentEligibleSessions;
  std::optional<qint64> totalEligibleSessions;
  QString studentId;
  /// None for a private student.
  std::optional<QString> groupId;
};

/// The inputs of an attended lesson's due.
struct AttendedSessionObligationInput {
  BillingAdjustmentSnapshot adjustment;
  /// The lesson's price.
  qint64 amount = 0;
  QString attendanceStatus;
  QString currency;
  QString id;
  QString sessionId;
  QString studentId;
  std::optional<QDateTime> dueDate;
  std::optional<QString> groupId;
};

/// Builds generated dues with every snapshot field filled. One per account
/// scope, shared by the materializer.
class BillingObligationFactory {
public:
  using Clock = std::function<QDateTime()>;

  /// `clock` gives the current local date-time; the system clock by default.
  explicit BillingObligationFactory(Clock clock = {});

  /// Throws BillingArgumentError on a negative amount.
  [[nodiscard]] BillingObligation monthly(const MonthlyObligationInput& input) const;
  /// None unless the status counts as attended ("attended" or "late").
  /// Throws BillingArgumentError on a negative amount.
  [[nodiscard]] std::optional<BillingObligation> attendedSession(const AttendedSessionObligationInput& input) const;

private:
  struct CreateInput;
  [[nodiscard]] BillingObligation create(const CreateInput& input) const;

  Clock clock_;
};

}  // namespace quorvi
