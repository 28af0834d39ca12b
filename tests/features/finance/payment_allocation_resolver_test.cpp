/*
 * Checks how a payment is spread over open dues, purely in memory and without a database. Each
 * test builds dues and a request, hands them to resolve with the amounts already held per due, and
 * compares the answer as id=amount texts. The order of those texts is the order in which the dues
 * are paid, so it is part of what is checked.
 */
#include "features/finance/domain/services/payment_allocation_resolver.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

// With a month, the due also gets the year 2026; without one, both stay empty and the due date or
// creation time has to place it. All dues share one creation time, so a test that needs a
// difference sets it afterwards.
BillingObligation resolverDue(const QString& id, qint64 amount, BillingMode mode, std::optional<int> month,
                              std::optional<QDateTime> dueDate = std::nullopt) {
  BillingObligation o;
  o.id = id;
  o.studentId = QStringLiteral("s1");
  o.category = FinanceCategory::tuition;
  o.billingMode = mode;
  o.sourceType = mode == BillingMode::monthly ? BillingSourceType::monthlyPeriod : BillingSourceType::session;
  o.adjustedAmount = o.originalAmount = amount;
  if (month) {
    o.targetMonth = *month;
    o.targetYear = 2026;
  }
  o.dueDate = dueDate;
  o.createdAt = QDateTime(QDate(2026, 1, 1), QTime(9, 0));
  return o;
}

RecordPaymentRequest resolverRequest(qint64 amount, std::optional<PaymentCategory> category) {
  RecordPaymentRequest r;
  r.studentId = QStringLiteral("s1");
  r.amount = amount;
  r.currency = QStringLiteral("EGP");
  r.category = category;
  return r;
}

// The order of the list is kept, so a right amount in the wrong place still fails.
QStringList resolvedText(const std::vector<AllocationRequest>& list) {
  QStringList out;
  for (const auto& a : list) out << a.obligationId + u'=' + QString::number(a.amount);
  return out;
}

TEST(PaymentAllocationResolverTest, TheCasesOfTheSpread) {
  const auto day = [](int d) { return QDateTime(QDate(2026, 3, d), QTime(0, 0)); };
  // The lessons are listed out of date order, so paying them as given would be noticed. Later
  // lines pick them by index: 0 is l3, 1 is l1 and 2 is l2.
  const std::vector<BillingObligation> lessons{resolverDue("l3", 100, BillingMode::perSession, std::nullopt, day(3)),
                                               resolverDue("l1", 100, BillingMode::perSession, std::nullopt, day(1)),
                                               resolverDue("l2", 100, BillingMode::perSession, std::nullopt, day(2))};
  struct Case {
    const char* name;
    std::vector<BillingObligation> dues;
    QHash<QString, qint64> held;
    RecordPaymentRequest request;
    QStringList expected;
  };
  auto explicitSplit = resolverRequest(90, PaymentCategory::session);
  // 40 + 50 uses up the 90, and x is not among the dues. An explicit split is returned as it is,
  // without checking it against them.
  explicitSplit.allocations = {{"l3", 40}, {"x", 50}};
  auto subscriptionMarch = resolverRequest(500, PaymentCategory::subscription);
  subscriptionMarch.targetMonth = 3;
  subscriptionMarch.targetYear = 2026;
  auto noYear = subscriptionMarch;
  noYear.targetYear = std::nullopt;
  const std::vector<BillingObligation> months{resolverDue("feb", 100, BillingMode::monthly, 2),
                                              resolverDue("mar", 100, BillingMode::monthly, 3)};
  auto groupPayment = resolverRequest(500, PaymentCategory::session);
  groupPayment.groupId = QStringLiteral("g1");
  auto grouped = lessons;
  grouped[0].groupId = QStringLiteral("g1");
  auto excluded = lessons;
  excluded[1].exemptionSnapshot = true;
  excluded[2].currency = QStringLiteral("USD");

  // 250 over three lessons of 100 gives 100, 100 and 50 by date. With 80 already held on l1 only
  // 20 is owed, so 30 of the 50 stays unallocated. The March subscription likewise leaves 400 of
  // its 500 over instead of moving on to February.
  const Case cases[] = {
      {"explicit split returned unchanged", lessons, {}, explicitSplit, {"l3=40", "x=50"}},
      {"no category allocates nothing", lessons, {}, resolverRequest(250, std::nullopt), {}},
      {"oldest lessons first", lessons, {}, resolverRequest(250, PaymentCategory::session), {"l1=100", "l2=100", "l3=50"}},
      {"only what is still owed", {lessons[1]}, {{"l1", 80}}, resolverRequest(50, PaymentCategory::session), {"l1=20"}},
      {"subscription pays its month only", months, {}, subscriptionMarch, {"mar=100"}},
      {"subscription without a year pays nothing", months, {}, noYear, {}},
      {"group payment takes the group's dues", grouped, {}, groupPayment, {"l3=100"}},
      {"private payment skips group dues", grouped, {}, resolverRequest(500, PaymentCategory::session), {"l1=100", "l2=100"}},
      {"exempt and foreign dues are never chosen", excluded, {}, resolverRequest(500, PaymentCategory::session), {"l3=100"}},
      {"package pays no per-lesson due", lessons, {}, resolverRequest(500, PaymentCategory::package), {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(resolvedText(PaymentAllocationResolver::resolve(c.held, c.dues, c.request)), c.expected) << c.name;
}

// The request of 50 covers all five dues of 10, so the result shows the complete order. e falls in
// January by its creation and d in February by its due date, ahead of the three March dues.
TEST(PaymentAllocationResolverTest, OrderKeysPeriodThenCycleIndexThenCreation) {
  auto a = resolverDue("a", 10, BillingMode::postpaidSessionCycle, 3);
  auto b = resolverDue("b", 10, BillingMode::postpaidSessionCycle, 3);
  auto c = resolverDue("c", 10, BillingMode::postpaidSessionCycle, 3);
  auto d = resolverDue("d", 10, BillingMode::postpaidSessionCycle, std::nullopt, QDateTime(QDate(2026, 2, 27), QTime(8, 0)));
  auto e = resolverDue("e", 10, BillingMode::postpaidSessionCycle, std::nullopt);  // created 1 January
  // Within March the cycle index decides first, so b with 1 comes before a and c with 2. That tie
  // is broken by c being created a minute earlier, although a comes first in the input.
  a.billingCycleIndex = 2;
  b.billingCycleIndex = 1;
  c.billingCycleIndex = 2;
  c.createdAt = a.createdAt.addSecs(-60);
  EXPECT_EQ(resolvedText(PaymentAllocationResolver::resolve({}, {a, b, c, d, e}, resolverRequest(50, PaymentCategory::session))),
            (QStringList{"e=10", "d=10", "b=10", "c=10", "a=10"}));
}

}  // namespace
}  // namespace quorvi
