/*
 * These tests check the plain rules behind a parent report without a database or a widget. Period
 * types become whole-day ranges and their names convert to text and back, a predicate decides
 * whether a lesson has taken place, and a balance with its obligations is condensed into a finance
 * summary. Each test passes values straight to the functions and compares the results, so no state
 * is shared and the tests can run in any order.
 */
#include "features/parent_reports/domain/parent_report_period.h"

#include "core/database/tables/scheduling_tables.h"
#include "features/finance/domain/entities/student_finance_balance.h"
#include "features/parent_reports/domain/finance_summary.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

// Builds a time in the machine's own zone, at midnight unless told otherwise.
QDateTime local(int y, int m, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  return QDateTime(QDate(y, m, d), QTime(h, mi, s, ms));
}

TEST(ParentReportPeriodResolverTest, ResolvesEachTypeToWholeDays) {
  using T = ParentReportPeriodType;
  // The anchor's time of day varies on purpose, from midnight to 23:00, because only its date may
  // matter. Both from and to are inclusive days.
  struct Case {
    const char* name;
    T type;
    QDateTime anchor;
    int weekEndsOn;
    QDate from;
    QDate to;
  };
  // 7 December 2025 is a Sunday.
  const std::vector<Case> cases = {
      {"today", T::today, local(2025, 12, 7, 15, 30), 7, {2025, 12, 7}, {2025, 12, 7}},
      {"last session", T::lastSession, local(2025, 12, 7, 0, 0), 7, {2025, 12, 7}, {2025, 12, 7}},
      {"week ending on the anchor's Sunday", T::thisWeek, local(2025, 12, 7, 9), 7, {2025, 12, 1}, {2025, 12, 7}},
      {"week starting on the anchor's Monday", T::thisWeek, local(2025, 12, 8, 9), 7, {2025, 12, 8}, {2025, 12, 14}},
      {"Friday to Thursday ending on the anchor", T::thisWeek, local(2025, 12, 11), 4, {2025, 12, 5}, {2025, 12, 11}},
      {"Friday to Thursday from the anchor", T::thisWeek, local(2025, 12, 12), 4, {2025, 12, 12}, {2025, 12, 18}},
      {"week over a year end", T::thisWeek, local(2025, 12, 31), 7, {2025, 12, 29}, {2026, 1, 4}},
      {"leap February", T::thisMonth, local(2024, 2, 10), 7, {2024, 2, 1}, {2024, 2, 29}},
      {"December", T::thisMonth, local(2025, 12, 31, 23), 7, {2025, 12, 1}, {2025, 12, 31}},
      {"last 30 days in a common year", T::last30Days, local(2025, 3, 10), 7, {2025, 2, 9}, {2025, 3, 10}},
      {"last 30 days in a leap year", T::last30Days, local(2024, 3, 10), 7, {2024, 2, 10}, {2024, 3, 10}},
  };
  // The whole period is compared, its type included. The expected start is 00:00 in the machine's
  // zone, so a new case needs a date on which that time exists.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto period = ParentReportPeriodResolver::resolve(c.type, c.anchor, c.weekEndsOn);
    EXPECT_EQ(period, (ParentReportPeriod{c.type, QDateTime(c.from, QTime(0, 0)),
                                          QDateTime(c.to, QTime(23, 59, 59, 999))}));
  }
}

// The message is checked as well as the exception type, so changing its wording breaks this test.
// FAIL is reached only when nothing was thrown.
TEST(ParentReportPeriodResolverTest, CustomCannotBeResolved) {
  try {
    (void)ParentReportPeriodResolver::resolve(ParentReportPeriodType::custom, local(2025, 1, 1));
    FAIL() << "custom resolved";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "ParentReportPeriodType.custom requires customFrom and customTo");
  }
}

TEST(ParentReportPeriodResolverTest, TypeNamesReadBack) {
  for (const auto type : {ParentReportPeriodType::today, ParentReportPeriodType::lastSession,
                          ParentReportPeriodType::thisWeek, ParentReportPeriodType::thisMonth,
                          ParentReportPeriodType::last30Days, ParentReportPeriodType::custom}) {
    EXPECT_EQ(parentReportPeriodTypeFromName(parentReportPeriodTypeName(type)), type);
  }
  // The round trip above would pass with any set of distinct names, so one actual spelling is
  // pinned here. Reading is case-sensitive: ThisWeek with a capital T gives no type, not an
  // exception.
  EXPECT_EQ(parentReportPeriodTypeName(ParentReportPeriodType::last30Days), u"last30Days"_s);
  EXPECT_EQ(parentReportPeriodTypeFromName(u"ThisWeek"_s), std::nullopt);
}

TEST(SessionHappenedPredicateTest, PastLessonsThatWereNotCancelledOrPostponed) {
  const QDateTime now = local(2025, 5, 5, 12);
  // A lesson at exactly now has happened, and a status of scheduled does not prevent it. One
  // minute later it has not, even when marked attended.
  EXPECT_TRUE(SessionHappenedPredicate::hasHappened(now, u"scheduled"_s, now));
  EXPECT_TRUE(SessionHappenedPredicate::hasHappened(now.addDays(-1), u"attended"_s, now));
  EXPECT_FALSE(SessionHappenedPredicate::hasHappened(now.addSecs(60), u"attended"_s, now));
  EXPECT_FALSE(SessionHappenedPredicate::hasHappened(now.addDays(-1), u"cancelled"_s, now));
  EXPECT_FALSE(SessionHappenedPredicate::hasHappened(now.addDays(-1), u"postponed"_s, now));
  // The overload taking a lesson row decides from its scheduledAt and status and has to agree with
  // the one above.
  SessionData lesson;
  lesson.scheduledAt = now.addSecs(-1);
  lesson.status = u"absent"_s;
  EXPECT_TRUE(SessionHappenedPredicate::hasHappened(lesson, now));
}

// Due and paid are taken from the balance, here 900 and 400. The discount is the sum of original
// minus adjusted amounts: 500 - 400 plus 300 - 0 makes 400. The flag is true because both
// obligations carry the exemption.
TEST(FinanceSummaryTest, FromCanonicalTotalsDiscountsAndExemption) {
  StudentFinanceBalance balance;
  balance.totalDue = 900;
  balance.totalPaid = 400;
  balance.totalRemaining = 500;
  BillingObligation discounted;
  discounted.originalAmount = 500;
  discounted.adjustedAmount = 400;
  discounted.exemptionSnapshot = true;
  BillingObligation exempt;
  exempt.originalAmount = 300;
  exempt.adjustedAmount = 0;
  exempt.exemptionSnapshot = true;

  EXPECT_EQ(FinanceSummary::fromCanonical(balance, u"EGP"_s, {discounted, exempt}),
            (FinanceSummary{900, 400, 400, true, u"EGP"_s}));
  // One obligation without the exemption is enough to clear the flag. The discount falls to 300,
  // which also tells it apart from the paid 400 that it equalled in the first case.
  BillingObligation plain;
  plain.originalAmount = plain.adjustedAmount = 500;
  EXPECT_EQ(FinanceSummary::fromCanonical(balance, u"SAR"_s, {exempt, plain}),
            (FinanceSummary{900, 400, 300, false, u"SAR"_s}));
  // With no obligations the flag is false, although a bare "all are exempt" check over an empty
  // list would be true.
  EXPECT_EQ(FinanceSummary::fromCanonical(StudentFinanceBalance{}, u"EGP"_s, {}),
            (FinanceSummary{0, 0, 0, false, u"EGP"_s}));
}

}  // namespace
}  // namespace quorvi
