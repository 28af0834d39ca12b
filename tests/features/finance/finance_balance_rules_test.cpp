/*
 * Pins the finance rules that work on plain values, with no database: a due's status, the balance
 * and credit sums, which dues count as current lesson dues, and how a student's balance is cut
 * down to one month. The engine turns dues and allocations into a balance, and the projector and
 * breakdown take that balance together with the same dues and a period. Dates are fixed, so no
 * result depends on the day of the run.
 */
#include "features/finance/domain/services/finance_balance_rules.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace quorvi {
namespace {

// Local QDateTime values in the tests that use this fixture are read in Cairo time, whatever zone
// the machine has. tzset makes the C library take up the new TZ value.
class CairoTimeZone : public ::testing::Test {
protected:
  void SetUp() override {
    qputenv("TZ", "Africa/Cairo");
    tzset();
  }
};

// One call of resolve: the middle fields are its arguments in order, followed by the expected
// status; name appears in the failure message.
struct StatusCase {
  const char* name;
  std::optional<QDateTime> dueDate;
  qint64 amount;
  bool exempt;
  qint64 paid;
  PaymentStatus expected;
};

using PaymentStatusPolicyTest = CairoTimeZone;

TEST_F(PaymentStatusPolicyTest, ResolveTakesTheFirstRuleThatApplies) {
  const QDateTime asOf(QDate(2026, 3, 10), QTime(0, 0));
  // The order is exempt, zero amount, fully paid, part paid, and then the date. So the date
  // matters only while nothing is paid: 30 of 100 a year late stays partial. The date test is
  // strict: equal to asOf is pending, one second later is overdue.
  const StatusCase cases[] = {
      {"exempt beats unpaid", asOf.addYears(-1), 100, true, 0, PaymentStatus::exempt},
      {"zero is no due though late", asOf.addDays(-5), 0, false, 0, PaymentStatus::noDue},
      {"paid in full", asOf.addDays(-5), 100, false, 100, PaymentStatus::paid},
      {"over-paid is paid", asOf, 100, false, 150, PaymentStatus::paid},
      {"part paid a year late stays partial", asOf.addYears(-1), 100, false, 30, PaymentStatus::partial},
      {"no due date is pending forever", std::nullopt, 100, false, 0, PaymentStatus::pending},
      {"due date equal to asOf is pending", asOf, 100, false, 0, PaymentStatus::pending},
      {"one second past the due date is overdue", asOf.addSecs(-1), 100, false, 0, PaymentStatus::overdue},
      {"later due date is pending", asOf.addDays(1), 100, false, 0, PaymentStatus::pending},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PaymentStatusPolicy::resolve(c.dueDate, c.amount, c.exempt, c.paid, asOf), c.expected) << c.name;
}

TEST_F(PaymentStatusPolicyTest, AggregateFollowsThePrecedence) {
  using S = PaymentStatus;
  // An empty list reads as pending. Among these pairs overdue beats partial, an open status beats
  // paid, paid beats exempt, and exempt beats noDue.
  const struct {
    std::vector<S> in;
    S expected;
  } cases[] = {
      {{}, S::pending},
      {{S::noDue, S::noDue}, S::noDue},
      {{S::paid, S::noDue}, S::paid},
      {{S::exempt, S::paid}, S::paid},
      {{S::exempt, S::noDue}, S::exempt},
      {{S::partial, S::overdue}, S::overdue},
      {{S::paid, S::pending}, S::pending},
      {{S::paid, S::partial}, S::partial},
  };
  for (const auto& c : cases) EXPECT_EQ(PaymentStatusPolicy::aggregate(c.in), c.expected);
}

// Builds a tuition due whose original and adjusted amounts are equal. It sets no due date, so a
// due made here is placed in time by its target month and year, and passing neither gives one
// without a period.
BillingObligation ruleDue(const QString& id, qint64 amount, std::optional<int> month, std::optional<int> year,
                          BillingSourceType source = BillingSourceType::monthlyPeriod,
                          BillingMode mode = BillingMode::monthly, const QString& currency = QStringLiteral("EGP")) {
  BillingObligation o;
  o.id = id;
  o.studentId = QStringLiteral("s1");
  o.category = FinanceCategory::tuition;
  o.billingMode = mode;
  o.sourceType = source;
  o.adjustedAmount = o.originalAmount = amount;
  o.currency = currency;
  if (month) o.targetMonth = *month;
  if (year) o.targetYear = *year;
  return o;
}

TEST(BillingEngineTest, BalancesCreditAndPerCurrencyTotals) {
  // Credit is the paid amount less the allocated and the reversed: 500 - 100 - 50 = 350. In the
  // first call 500 - 300 - 250 would be -50 and is held at 0.
  EXPECT_EQ(BillingEngine::creditFor(300, 500, 250), 0);
  EXPECT_EQ(BillingEngine::creditFor(100, 500, 50), 350);
  EXPECT_EQ(BillingEngine::remainingFor(100, 150), 0);

  const std::vector<BillingObligation> dues{ruleDue("a", 100, 3, 2026), ruleDue("b", 200, 3, 2026)};
  const std::vector<PaymentAllocation> allocations{
      {"x1", "p1", "a", 150, "EGP", {}, 0}, {"x2", "p1", "b", 80, "EGP", {}, 30}, {"x3", "p1", "gone", 70, "EGP", {}, 0}};
  // Due a takes 150 for its 100 and remains at 0; b keeps 80 - 30 = 50 and still needs 150. The
  // surplus on a doesn't lower b. The allocation to "gone" matches no due and adds nothing. Credit
  // comes from the totals passed in, 500 - 200 = 300.
  const auto one = BillingEngine::calculate(allocations, 40, dues, 200, 500, 0);
  ASSERT_EQ(one.balances.size(), 2u);
  EXPECT_EQ(one.balances[0], (ObligationBalance{"a", 100, 150, 0, PaymentStatus::paid}));
  EXPECT_EQ(one.balances[1], (ObligationBalance{"b", 200, 50, 150, PaymentStatus::partial}));
  EXPECT_EQ(one.totalDue, 300);
  EXPECT_EQ(one.totalRemaining, 150);
  EXPECT_EQ(one.credit, 300);
  EXPECT_EQ(one.legacyUnallocated, 40);
  EXPECT_EQ(one.currency, std::optional<QString>("EGP"));

  auto mixed = dues;
  // One USD due is enough to leave the balance without a single currency. The EGP figures also
  // show that remaining isn't due less paid: 300 - 200 is 100, but the sum of what each due lacks
  // is 150.
  mixed.push_back(ruleDue("c", 10, 3, 2026, BillingSourceType::monthlyPeriod, BillingMode::monthly, "USD"));
  const auto two = BillingEngine::calculate(allocations, 0, mixed, 0, 0, 0);
  EXPECT_EQ(two.currency, std::nullopt);
  EXPECT_EQ(two.totalsByCurrency.at("USD"), (CurrencyTotals{10, 0, 10}));
  EXPECT_EQ(two.totalsByCurrency.at("EGP"), (CurrencyTotals{300, 200, 150}));
}

TEST(CurrentLessonObligationPolicyTest, OnlyTheThreeTuitionPairings) {
  auto cycle = ruleDue("c", 100, 3, 2026, BillingSourceType::cycle, BillingMode::postpaidSessionCycle);
  EXPECT_TRUE(CurrentLessonObligationPolicy::includes(ruleDue("m", 1, 3, 2026)));
  EXPECT_TRUE(CurrentLessonObligationPolicy::includes(
      ruleDue("s", 1, 3, 2026, BillingSourceType::session, BillingMode::perSession)));
  EXPECT_TRUE(CurrentLessonObligationPolicy::includes(cycle));
  // The pairing still fits; the upcoming lifecycle alone takes the due out.
  cycle.lifecycle = BillingObligationLifecycle::upcoming;
  EXPECT_FALSE(CurrentLessonObligationPolicy::includes(cycle));
  EXPECT_FALSE(CurrentLessonObligationPolicy::includes(
      ruleDue("p", 1, 3, 2026, BillingSourceType::package, BillingMode::prepaidSessionPackage)));
  // Session and monthly each belong to an allowed pairing, but not to the same one, so checking
  // the two values separately would let this through.
  EXPECT_FALSE(CurrentLessonObligationPolicy::includes(
      ruleDue("x", 1, 3, 2026, BillingSourceType::session, BillingMode::monthly)));
  // The monthly pairing is kept, which leaves the category as the reason for refusal.
  auto book = ruleDue("b", 1, 3, 2026);
  book.category = FinanceCategory::book;
  EXPECT_FALSE(CurrentLessonObligationPolicy::includes(book));
}

using StudentFinancePeriodProjectorTest = CairoTimeZone;

TEST_F(StudentFinancePeriodProjectorTest, MarchWithoutArrears) {
  const FinancePeriod march{2026, 3};
  auto noMonth = ruleDue("none", 70, std::nullopt, std::nullopt);
  // One due per case. Without arrears the unpaid February monthly due goes, while the unpaid
  // February cycle stays; the paid February due and April's go, and the due without a month stays.
  const std::vector<BillingObligation> dues{
      ruleDue("febMonthly", 100, 2, 2026),
      ruleDue("febCycle", 200, 2, 2026, BillingSourceType::cycle, BillingMode::postpaidSessionCycle),
      ruleDue("febPaid", 50, 2, 2026, BillingSourceType::cycle, BillingMode::postpaidSessionCycle),
      ruleDue("march", 300, 3, 2026),
      ruleDue("april", 400, 4, 2026),
      noMonth,
  };
  const std::vector<PaymentAllocation> allocations{{"x", "p", "febPaid", 50, "EGP", {}, 0},
                                                   {"y", "p", "march", 100, "EGP", {}, 0}};
  const auto balance = BillingEngine::calculate(allocations, 0, dues, 150, 200, 0,
                                                QDateTime(QDate(2026, 3, 15), QTime(12, 0)));

  const auto projected = StudentFinancePeriodProjector::project(balance, false, dues, march);
  QStringList kept;
  for (const auto& o : projected.obligations) kept << o.id;
  EXPECT_EQ(kept, (QStringList{"febCycle", "march", "none"}));
  ASSERT_EQ(projected.balance.balances.size(), 3u);
  // February lies before the viewed month, so the unpaid cycle is overdue although ruleDue gave it
  // no due date.
  EXPECT_EQ(projected.balance.balances[0].status, PaymentStatus::overdue);
  EXPECT_EQ(projected.balance.balances[1].status, PaymentStatus::partial);
  // The totals are summed again over the kept dues: 200 + 300 + 70 = 570, less the 100 paid on
  // March, leaves 470. Credit belongs to no month and is carried over unchanged.
  EXPECT_EQ(projected.balance.totalDue, 570);
  EXPECT_EQ(projected.balance.totalPaid, 100);
  EXPECT_EQ(projected.balance.totalRemaining, 470);
  EXPECT_EQ(projected.balance.credit, balance.credit);

  const auto withArrears = StudentFinancePeriodProjector::project(balance, true, dues, march);
  EXPECT_EQ(withArrears.obligations.size(), 4u);  // the unpaid February monthly due comes back

  // Due is 300 + 70 = 370, with 100 paid and 270 left. Both unpaid February dues, 100 + 200, make
  // the 300 of arrears whatever the projection above dropped; April's 400 appears nowhere.
  const auto breakdown = StudentFinancePeriodBreakdown::of(balance, dues, march);
  EXPECT_EQ(breakdown, (StudentFinancePeriodBreakdown{march, 370, 100, 270, 300}));
}

TEST(ObligationPeriodStatusPolicyTest, RelationAndMonthStatus) {
  // An unpaid due takes its status from its month against the viewed one, not from the pending in
  // its balance. With a year but no month it is simply due, and a settled one is paid even for an
  // earlier month.
  const FinancePeriod march{2026, 3};
  const ObligationBalance owed{"o", 100, 0, 100, PaymentStatus::pending};
  const ObligationBalance settled{"o", 100, 100, 0, PaymentStatus::paid};
  EXPECT_EQ(ObligationPeriodStatusPolicy::resolve(owed, ruleDue("o", 100, 2, 2026), march), ObligationPeriodStatus::overdue);
  EXPECT_EQ(ObligationPeriodStatusPolicy::resolve(owed, ruleDue("o", 100, 4, 2026), march), ObligationPeriodStatus::upcoming);
  EXPECT_EQ(ObligationPeriodStatusPolicy::resolve(owed, ruleDue("o", 100, std::nullopt, 2026), march), ObligationPeriodStatus::due);
  EXPECT_EQ(ObligationPeriodStatusPolicy::resolve(settled, ruleDue("o", 100, 2, 2026), march), ObligationPeriodStatus::paid);
  EXPECT_EQ(ObligationPeriodStatusPolicy::relationFor(ruleDue("o", 1, 3, 2026), march), ObligationPeriodRelation::current);
}

}  // namespace
}  // namespace quorvi
