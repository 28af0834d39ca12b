/*
 * Derives the calendar month a date or a due belongs to, and compares months. The throwing lookup
 * wraps the optional one, so both follow the same order of choice.
 */
#include "features/finance/domain/entities/finance_period.h"

#include "features/finance/domain/entities/billing_obligation.h"

namespace quorvi {

FinancePeriodArgumentError::FinancePeriodArgumentError(QString argumentName, QString value)
    : std::invalid_argument("The obligation has no billing period or due date."),
      argumentName_(std::move(argumentName)),
      value_(std::move(value)) {}

FinancePeriod FinancePeriod::fromDate(const QDateTime& date) {
  const QDate d = date.date();
  return FinancePeriod{d.year(), d.month()};
}

std::optional<FinancePeriod> FinancePeriod::tryFromObligation(const BillingObligation& obligation) {
  // Both target fields must be set. A due with target month 3, no target year and a due date of 10
  // May 2024 falls through to May 2024.
  if (obligation.targetMonth && obligation.targetYear)
    return FinancePeriod{static_cast<int>(*obligation.targetYear), static_cast<int>(*obligation.targetMonth)};
  if (obligation.dueDate) return fromDate(*obligation.dueDate);
  return std::nullopt;
}

FinancePeriod FinancePeriod::fromObligation(const BillingObligation& obligation) {
  if (auto period = tryFromObligation(obligation)) return *period;
  throw FinancePeriodArgumentError(QStringLiteral("obligation"), obligation.id);
}

// Reduces the defaulted ordering to -1, 0 or 1.
int FinancePeriod::compareTo(const FinancePeriod& other) const {
  const auto order = *this <=> other;
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace quorvi
