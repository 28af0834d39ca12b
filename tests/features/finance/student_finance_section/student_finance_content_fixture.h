/*
 * Turns short due specs into the loaded data that the content model is built from, so a check
 * states just the amounts, month, currency and group it cares about. Each spec yields an
 * obligation and a balance that share its id, and sectionLoaded sums the balances into overall and
 * per-currency totals. Additional dues reuse the same two helpers, and sectionInput joins both
 * reads with one fixed student and one fixed day.
 */
#pragma once

// Small builders of loaded finance and additional dues for the student
// finance section's checks.
#include "features/finance/presentation/widgets/student_finance_section/student_finance_content_model.h"

#include <QDateTime>

namespace quorvi::testing {

inline const QString kSectionStudent = QStringLiteral("st-1");

// The defaults describe an unpaid due of the current month: month 5 matches the day that
// sectionInput passes as today, and no groupId puts the due in the private scope.
struct SectionDueSpec {
  QString id;
  qint64 amount = 0;
  qint64 paid = 0;
  int month = 5;
  QString currency = QStringLiteral("EGP");
  std::optional<QString> groupId;
};

// The paid amount is not stored here, it shows up in sectionBalance alone. Original and adjusted
// amounts are equal, so the due carries no discount.
inline BillingObligation sectionDue(const SectionDueSpec& spec) {
  BillingObligation due;
  due.id = spec.id;
  due.studentId = kSectionStudent;
  due.groupId = spec.groupId;
  due.description = spec.id;
  due.originalAmount = spec.amount;
  due.adjustedAmount = spec.amount;
  due.currency = spec.currency;
  due.targetMonth = spec.month;
  due.targetYear = 2026;
  due.createdAt = QDateTime(QDate(2026, spec.month, 1), QTime(9, 0));
  return due;
}

inline ObligationBalance sectionBalance(const SectionDueSpec& spec) {
  // Overpaying clamps at zero: amount 100 with paid 130 leaves 0 remaining, while paid stays 130.
  const qint64 remaining = std::max<qint64>(0, spec.amount - spec.paid);
  PaymentStatus status = PaymentStatus::pending;
  // A zero amount is tested first because it also leaves 0 remaining and would otherwise count as
  // paid.
  if (spec.amount == 0)
    status = PaymentStatus::exempt;
  else if (remaining == 0)
    status = PaymentStatus::paid;
  else if (spec.paid > 0)
    status = PaymentStatus::partial;
  return {.obligationId = spec.id, .amount = spec.amount, .paid = spec.paid, .remaining = remaining, .status = status};
}

/// A loaded month (none: all months) over tuition dues; totals per currency.
inline StudentFinanceLoaded sectionLoaded(const std::vector<SectionDueSpec>& dues, std::optional<int> month,
                                          qint64 credit = 0) {
  StudentFinanceLoaded loaded;
  // The month labels the period and filters nothing: an April due passed with month 5 stays in the
  // snapshot.
  if (month) loaded.selectedPeriod = FinancePeriod{.year = 2026, .month = *month};
  auto& balance = loaded.snapshot.balance;
  for (const auto& spec : dues) {
    loaded.snapshot.obligations.push_back(sectionDue(spec));
    const auto b = sectionBalance(spec);
    balance.balances.push_back(b);
    // These overall sums mix currencies: 500 EGP and 40 USD give 540. The per-currency totals
    // below keep them apart.
    balance.totalDue += b.amount;
    balance.totalPaid += b.paid;
    balance.totalRemaining += b.remaining;
    auto& totals = balance.totalsByCurrency[spec.currency];
    totals.due += b.amount;
    totals.paid += b.paid;
    totals.remaining += b.remaining;
  }
  // With no dues, or with several currencies, the balance keeps its default currency.
  if (balance.totalsByCurrency.size() == 1) balance.currency = balance.totalsByCurrency.begin()->first;
  balance.credit = credit;
  return loaded;
}

inline StudentAdditionalDueView sectionAdditionalDue(const SectionDueSpec& spec) {
  StudentAdditionalDueView view;
  view.assignment.id = QStringLiteral("as-") + spec.id;
  view.assignment.studentId = kSectionStudent;
  view.assignment.obligationId = spec.id;
  view.assignment.issue.nameSnapshot = spec.id;
  view.assignment.issue.groupId = spec.groupId;
  view.assignment.issue.targetMode = spec.groupId ? QStringLiteral("group") : QStringLiteral("single");
  view.assignment.obligation = sectionDue(spec);
  // Set after sectionDue, which leaves the source type at its default.
  view.assignment.obligation.sourceType = BillingSourceType::additionalDue;
  view.balance = sectionBalance(spec);
  return view;
}

inline StudentAdditionalDuesResult sectionAdditionalDues(const std::vector<SectionDueSpec>& dues) {
  StudentAdditionalDuesResult result;
  for (const auto& spec : dues) result.dues.push_back(sectionAdditionalDue(spec));
  if (!result.dues.empty()) result.currency = result.dues.front().assignment.obligation.currency;
  return result;
}

/// Today is in May 2026.
inline StudentFinanceContentInput sectionInput(StudentFinanceLoaded loaded,
                                               std::optional<StudentAdditionalDuesResult> additional = std::nullopt,
                                               StudentFinanceScope scope = StudentFinanceScope::all) {
  return {.studentId = kSectionStudent,
          .currency = QStringLiteral("EGP"),
          .scope = scope,
          .loaded = std::move(loaded),
          .additionalDues = std::move(additional),
          .payments = std::nullopt,
          .today = QDate(2026, 5, 16)};
}

}  // namespace quorvi::testing
