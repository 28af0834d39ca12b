#pragma once

#include "features/finance/domain/entities/finance_enums.h"

#include <QDateTime>
#include <QString>

#include <map>
#include <vector>

namespace quorvi {

/// One group of the range's dues: one student, group, category and
/// currency. Amounts are in the row's own currency.
struct FinancePeriodRow {
  QString studentId;
  /// Empty for dues without a group.
  QString groupId;
  FinanceCategory category = FinanceCategory::other;
  QString currency;
  qint64 originalAmount = 0;
  qint64 amount = 0;
  qint64 paid = 0;
  qint64 remaining = 0;
  PaymentStatus status = PaymentStatus::noDue;

  friend bool operator==(const FinancePeriodRow&, const FinancePeriodRow&) = default;
};

/// The cash of the range's payments, in the base currency as each payment
/// stored it.
struct FinanceCashBreakdown {
  qint64 total = 0;
  std::map<QString, qint64> byStudent;
  /// Payments without a group are left out of this map only.
  std::map<QString, qint64> byGroup;
  std::map<FinanceCategory, qint64> byCategory;

  friend bool operator==(const FinanceCashBreakdown&, const FinanceCashBreakdown&) = default;
};

/// The figures of one currency that has no stored or built-in rate to the
/// base currency, in that currency; they are kept out of the base totals.
struct FinanceUnconvertedTotals {
  qint64 expected = 0;
  qint64 collected = 0;
  qint64 outstanding = 0;
  qint64 previousArrears = 0;

  friend bool operator==(const FinanceUnconvertedTotals&, const FinanceUnconvertedTotals&) = default;
};

/// What a closed range of time holds: its dues with what was paid and what
/// remains, what is still open from before, the cash that came in, the
/// credit left and the money taken back. Totals are in `baseCurrency`.
struct FinancePeriodReport {
  QDateTime from;
  QDateTime to;
  std::vector<FinancePeriodRow> rows;
  FinanceCashBreakdown cash;
  QString baseCurrency = QStringLiteral("EGP");
  qint64 expectedTotal = 0;
  qint64 collectedTotal = 0;
  qint64 outstandingTotal = 0;
  qint64 creditTotal = 0;
  std::map<QString, qint64> creditByStudent;
  qint64 previousArrears = 0;
  std::map<QString, qint64> previousArrearsByStudent;
  qint64 refundTotal = 0;
  qint64 correctionTotal = 0;
  /// Currencies without a rate to the base: their amounts, never counted
  /// in the totals above.
  std::map<QString, FinanceUnconvertedTotals> unconvertedByCurrency;

  /// The number of rows whose status is overdue.
  [[nodiscard]] int overdueCount() const;

  friend bool operator==(const FinancePeriodReport&, const FinancePeriodReport&) = default;
};

/// The finance page's one-month summary, from one report and the month's
/// expenses; every amount in `baseCurrency`.
struct FinancePeriodSummary {
  int month = 1;
  int year = 0;
  qint64 expectedTotal = 0;
  qint64 collectedTotal = 0;
  /// Cash less refunds and corrections.
  qint64 netCash = 0;
  qint64 outstandingTotal = 0;
  int overdueCount = 0;
  qint64 expensesTotal = 0;
  qint64 netAfterExpenses = 0;
  QString baseCurrency;
  int paidStudentCount = 0;
  int unpaidStudentCount = 0;
  qint64 previousArrears = 0;

  friend bool operator==(const FinancePeriodSummary&, const FinancePeriodSummary&) = default;
};

/// One student's line of a month report in one currency, as the finance
/// page lists it.
struct StudentFinanceReportRow {
  QString studentId;
  QString currency;
  qint64 amount = 0;
  qint64 paid = 0;
  qint64 remaining = 0;
  qint64 cash = 0;
  PaymentStatus status = PaymentStatus::noDue;
  qint64 previousArrears = 0;

  friend bool operator==(const StudentFinanceReportRow&, const StudentFinanceReportRow&) = default;
};

}  // namespace quorvi
