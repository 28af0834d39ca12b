/*
 * Builds new dues in memory and leaves saving to the caller. The two public methods map their
 * typed input onto one common structure, and create() then checks the amount, applies the
 * adjustment and freezes the pricing inputs as snapshots. Ids come from the caller and are not
 * checked here.
 */
#include "features/billing/domain/billing_obligation_factory.h"

#include "core/policies/attendance_status_values.h"
#include "features/billing/domain/billing_argument_error.h"

namespace quorvi {

// Common form of both inputs. Fields a caller does not name keep their defaults, which is how a
// lesson's due ends up without a rate, session counts or target month.
struct BillingObligationFactory::CreateInput {
  // A reference to the caller's input, so this structure must not outlive the call that builds it.
  const BillingAdjustmentSnapshot& adjustment;
  qint64 amount = 0;
  QString id;
  QString studentId;
  std::optional<QString> groupId;
  std::optional<QString> sessionId;
  BillingMode billingMode = BillingMode::monthly;
  BillingSourceType sourceType = BillingSourceType::monthlyPeriod;
  QString sourceId;
  QString description;
  QString currency;
  std::optional<QDateTime> dueDate;
  std::optional<qint64> billingRate;
  std::optional<qint64> totalEligibleSessions;
  std::optional<qint64> studentEligibleSessions;
  std::optional<QDateTime> enrollmentDate;
  std::optional<QString> prorationMode;
  std::optional<qint64> targetMonth;
  std::optional<qint64> targetYear;
};

// An empty std::function throws when called, so it is replaced here and create() can call the
// clock unconditionally.
BillingObligationFactory::BillingObligationFactory(Clock clock)
    : clock_(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); })) {}

BillingObligation BillingObligationFactory::monthly(const MonthlyObligationInput& input) const {
  // The word "private" takes the group id's place in the source id: March 2025 gives
  // "private:2025:3". The student is not part of it, so private students share the same source id
  // for a month.
  const QString owner = input.groupId.value_or(QStringLiteral("private"));
  return create({.adjustment = input.adjustment,
                 .amount = input.amount,
                 .id = input.id,
                 .studentId = input.studentId,
                 .groupId = input.groupId,
                 .sessionId = std::nullopt,
                 .billingMode = BillingMode::monthly,
                 .sourceType = BillingSourceType::monthlyPeriod,
                 .sourceId = QStringLiteral("%1:%2:%3").arg(owner, QString::number(input.year),
                                                            QString::number(input.month)),
                 .description = obligation_description_key::monthlyTuition,
                 .currency = input.currency,
                 .dueDate = input.dueDate,
                 .billingRate = input.billingRate,
                 .totalEligibleSessions = input.totalEligibleSessions,
                 .studentEligibleSessions = input.studentEligibleSessions,
                 .enrollmentDate = input.enrollmentDate,
                 .prorationMode = input.prorationMode,
                 .targetMonth = input.month,
                 .targetYear = input.year});
}

std::optional<BillingObligation> BillingObligationFactory::attendedSession(
    const AttendedSessionObligationInput& input) const {
  // Checked before the amount, so a lesson that was not attended gives none even if its amount is
  // negative.
  if (!AttendanceStatusValues::didAttend(input.attendanceStatus)) return std::nullopt;
  return create({.adjustment = input.adjustment,
                 .amount = input.amount,
                 .id = input.id,
                 .studentId = input.studentId,
                 .groupId = input.groupId,
                 .sessionId = input.sessionId,
                 .billingMode = BillingMode::perSession,
                 .sourceType = BillingSourceType::session,
                 .sourceId = input.sessionId,
                 .description = obligation_description_key::sessionTuition,
                 .currency = input.currency,
                 .dueDate = input.dueDate});
}

BillingObligation BillingObligationFactory::create(const CreateInput& input) const {
  // Zero is accepted; the check covers the amount before any discount.
  if (input.amount < 0) {
    throw BillingArgumentError(QStringLiteral("amount"), QStringLiteral("amount cannot be negative."));
  }
  // Read once, so createdAt and updatedAt are identical on a new due.
  const QDateTime now = clock_();
  BillingObligation due;
  due.id = input.id;
  due.studentId = input.studentId;
  due.groupId = input.groupId;
  due.sessionId = input.sessionId;
  due.category = FinanceCategory::tuition;
  due.billingMode = input.billingMode;
  due.sourceType = input.sourceType;
  due.sourceId = input.sourceId;
  due.billingRateSnapshot = input.billingRate;
  due.totalEligibleSessionsSnapshot = input.totalEligibleSessions;
  due.studentEligibleSessionsSnapshot = input.studentEligibleSessions;
  due.enrollmentDateSnapshot = input.enrollmentDate;
  due.prorationModeSnapshot = input.prorationMode;
  due.description = input.description;
  // Both amounts are kept: 1000 with a 10 percent discount stores 1000 as original and 900 as
  // adjusted.
  due.originalAmount = input.amount;
  due.adjustedAmount = input.adjustment.apply(input.amount);
  due.currency = input.currency;
  due.targetMonth = input.targetMonth;
  due.targetYear = input.targetYear;
  due.dueDate = input.dueDate;
  // These copies let BillingAdjustmentSnapshot::fromObligation recalculate the due under its own
  // terms after the student's discount has changed.
  due.discountTypeSnapshot = input.adjustment.discountTypeText();
  due.discountValueSnapshot = input.adjustment.discountValue;
  due.exemptionSnapshot = input.adjustment.exempt;
  // An exempt student's due starts in this state too, with an adjusted amount of 0.
  due.lifecycle = BillingObligationLifecycle::due;
  due.createdAt = now;
  due.updatedAt = now;
  return due;
}

}  // namespace quorvi
