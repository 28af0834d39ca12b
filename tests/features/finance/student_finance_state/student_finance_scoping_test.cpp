// What the private-lessons scope keeps of a student's finance.
#include "features/finance/presentation/bloc/student_finance/student_finance_scoping.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// A due without a group is a private one: the scope tells the two apart by groupId, so passing
// nullopt is what makes a due stay.
BillingObligation scopingDue(const QString& id, std::optional<QString> group, const QString& currency = u"EGP"_s) {
  BillingObligation d;
  d.id = id;
  d.studentId = u"s1"_s;
  d.groupId = std::move(group);
  d.currency = currency;
  return d;
}

// What remains is derived, so 300 with 100 paid leaves 200. The status is partial even for a due
// paid in full, as none of the checks here depend on it.
ObligationBalance scopingBalance(const QString& id, qint64 amount, qint64 paid) {
  return ObligationBalance{id, amount, paid, amount - paid, PaymentStatus::partial};
}

SessionCycleSummary scopingCycle(const QString& source) {
  SessionCycleSummary c;
  c.sourceId = source;
  return c;
}

// The totals of the balance are left unset on purpose of the checks: the sums expected after
// scoping can only come from the per-due balances, which share their ids with the obligations.
StudentFinanceLoaded scopingLoaded() {
  StudentFinanceLoaded l;
  l.selectedPeriod = FinancePeriod{2026, 3};
  StudentFinanceSnapshot& s = l.snapshot;
  s.obligations = {scopingDue(u"p1"_s, std::nullopt), scopingDue(u"g1"_s, u"grp"_s),
                   scopingDue(u"p2"_s, std::nullopt, u"USD"_s)};
  s.balance.balances = {scopingBalance(u"p1"_s, 300, 100), scopingBalance(u"g1"_s, 200, 200),
                        scopingBalance(u"p2"_s, 50, 0)};
  // Credit and the legacy amount belong to no due, so scoping has nothing to split them by and
  // must pass them through whole.
  s.balance.credit = 70;
  s.balance.legacyUnallocated = 5;
  s.balance.creditByCurrency = {{u"EGP"_s, 70}};
  // One allocation lies on a private due and one on the group due, each equal to the paid figure
  // of its due, so dropping g1 must take a2 with it.
  s.allocations = {PaymentAllocation{.id = u"a1"_s, .paymentId = u"pay1"_s, .obligationId = u"p1"_s, .amount = 100},
                   PaymentAllocation{.id = u"a2"_s, .paymentId = u"pay2"_s, .obligationId = u"g1"_s, .amount = 200}};
  s.availablePeriods = {FinancePeriod{2026, 3}, FinancePeriod{2026, 2}};
  // "private:s10" starts with "private:s1", so a match by prefix instead of by the whole id would
  // let another student's cycle in.
  l.cycleHistory = {scopingCycle(u"private:s1"_s), scopingCycle(u"group:grp"_s), scopingCycle(u"private:s10"_s),
                    scopingCycle(u"private:s2"_s)};
  return l;
}

TEST(StudentFinanceScopingTest, PrivateScopeKeepsThePrivateDuesAndTheirFigures) {
  const StudentFinanceLoaded loaded = scopingLoaded();
  // The scope of everything hands back an equal value, with the unset totals still unset: nothing
  // is recomputed there.
  EXPECT_EQ(StudentFinanceScoping::apply(loaded, StudentFinanceScope::all, u"s1"_s), loaded);

  const StudentFinanceLoaded scoped = StudentFinanceScoping::apply(loaded, StudentFinanceScope::privateLessons, u"s1"_s);
  const StudentFinanceSnapshot& s = scoped.snapshot;
  ASSERT_EQ(s.obligations.size(), 2u);
  EXPECT_EQ(s.obligations[0].id, u"p1"_s);
  EXPECT_EQ(s.obligations[1].id, u"p2"_s);
  EXPECT_EQ(s.balance.balances.size(), 2u);
  // The kept dues add up to 300 + 50 = 350, and 200 + 50 = 250 remain; the 200 of g1 is in
  // neither. These two sums run across currencies, so the split by currency below is what gives
  // them meaning.
  EXPECT_EQ(s.balance.totalDue, 350);
  EXPECT_EQ(s.balance.totalRemaining, 250);
  // Never one figure over two currencies.
  EXPECT_EQ(s.balance.totalsByCurrency.at(u"EGP"_s), (CurrencyTotals{300, 100, 200}));
  EXPECT_EQ(s.balance.totalsByCurrency.at(u"USD"_s), (CurrencyTotals{50, 0, 50}));
  // EGP and USD dues are both kept, so no single currency can label the totals.
  EXPECT_EQ(s.balance.currency, std::nullopt);
  EXPECT_EQ(s.balance.credit, 70);
  EXPECT_EQ(s.balance.legacyUnallocated, 5);
  EXPECT_EQ(s.balance.creditByCurrency, loaded.snapshot.balance.creditByCurrency);
  ASSERT_EQ(s.allocations.size(), 1u);
  EXPECT_EQ(s.allocations[0].id, u"a1"_s);
  EXPECT_EQ(s.availablePeriods, loaded.snapshot.availablePeriods);
  EXPECT_EQ(scoped.selectedPeriod, loaded.selectedPeriod);
  // "private:s10" and "private:s2" are not this student's.
  ASSERT_EQ(scoped.cycleHistory.size(), 1u);
  EXPECT_EQ(scoped.cycleHistory[0].sourceId, u"private:s1"_s);

  // A student with group dues only: nothing owed in the scope, credit whole.
  StudentFinanceLoaded groupOnly = loaded;
  groupOnly.snapshot.obligations = {scopingDue(u"g1"_s, u"grp"_s)};
  // This group due still has 50 open and 150 paid, so the zeros below show that its figures are
  // left out, not that it was settled.
  groupOnly.snapshot.balance.balances = {scopingBalance(u"g1"_s, 200, 150)};
  groupOnly.cycleHistory = {scopingCycle(u"group:grp"_s)};
  const StudentFinanceLoaded none = StudentFinanceScoping::apply(groupOnly, StudentFinanceScope::privateLessons, u"s1"_s);
  EXPECT_TRUE(none.snapshot.obligations.empty());
  EXPECT_EQ(none.snapshot.balance.totalDue, 0);
  EXPECT_EQ(none.snapshot.balance.totalPaid, 0);
  EXPECT_EQ(none.snapshot.balance.totalRemaining, 0);
  EXPECT_EQ(none.snapshot.balance.credit, 70);
  EXPECT_TRUE(none.cycleHistory.empty());
}

// A payment with a live allocation, one whose amount is not fully reversed, is kept if at least
// one of those lies on a scoped due, whatever its own group. With none live, its group decides:
// kept without one, dropped with one. So 100 with 40 reversed is still live by 60 and stays
// despite the group, while 100 with 100 reversed falls back to the group.
TEST(StudentFinanceScopingTest, PrivateScopePayments) {
  struct Case {
    const char* name;
    std::optional<QString> group;
    std::vector<PaymentAllocation> allocations;
    bool kept;
  };
  const auto alloc = [](const QString& due, qint64 amount, qint64 reversed) {
    return PaymentAllocation{.paymentId = u"pay"_s, .obligationId = due, .amount = amount, .reversedAmount = reversed};
  };
  const Case cases[] = {
      {"unallocated, no group", std::nullopt, {}, true},
      {"unallocated, with a group", u"grp"_s, {}, false},
      {"all reversed, no group: counts as unallocated", std::nullopt, {alloc(u"p1"_s, 100, 100)}, true},
      {"all reversed, with a group", u"grp"_s, {alloc(u"p1"_s, 100, 100)}, false},
      {"live on a private due, with a group", u"grp"_s, {alloc(u"p1"_s, 100, 40)}, true},
      {"live on a group due only", std::nullopt, {alloc(u"g1"_s, 100, 0)}, false},
      {"live on both", u"grp"_s, {alloc(u"g1"_s, 50, 0), alloc(u"p1"_s, 50, 0)}, true},
  };
  // g1 is absent from this set, and that alone makes it a group due here, since the filter gets
  // ids and no obligations.
  const QSet<QString> scopedIds{u"p1"_s, u"p2"_s};
  for (const Case& k : cases) {
    Payment p;
    // The id has to equal the paymentId that alloc sets, or the allocations would not belong to
    // this payment.
    p.id = u"pay"_s;
    p.groupId = k.group;
    const std::vector<Payment> all{p};
    // With a single payment in the list, a size of 1 or 0 says whether it was kept. The full scope
    // keeps it in every case, even where the private one drops it.
    EXPECT_EQ(StudentFinanceScoping::payments(all, k.allocations, scopedIds, StudentFinanceScope::all).size(), 1u)
        << k.name;
    EXPECT_EQ(StudentFinanceScoping::payments(all, k.allocations, scopedIds, StudentFinanceScope::privateLessons).size(),
              k.kept ? 1u : 0u)
        << k.name;
  }
}

}  // namespace
}  // namespace quorvi
