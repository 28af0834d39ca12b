// The session-cycle read model: projection, arrears per series, the group
// billing filters, lesson billing cycles and the unified student summary.
#include "features/finance/domain/services/group_billing_cycle_calculator.h"
#include "features/finance/domain/services/session_cycle_arrears_calculator.h"
#include "features/finance/domain/services/session_cycle_group_filter_matching.h"
#include "features/finance/domain/services/session_cycle_summary_projector.h"
#include "features/finance/domain/services/student_unified_finance_composer.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

// A fixed moment for every due and completion date, so that the overdue results do not depend on
// the day the tests run.
const QDateTime kCycleNow(QDate(2026, 4, 10), QTime(12, 0));

// One amount serves as both original and adjusted, so there is no discount. Due date, completion
// date and consumed lessons stay unset; a test that depends on them fills them in before
// projecting.
SessionCycleProjectionInput cycleInput(const QString& id, qint64 index, qint64 amount, qint64 paid,
                                       BillingObligationLifecycle lifecycle = BillingObligationLifecycle::due,
                                       const QString& student = QStringLiteral("s1"),
                                       const QString& source = QStringLiteral("group:g1")) {
  SessionCycleProjectionInput in;
  in.obligation.id = id;
  in.obligation.studentId = student;
  in.obligation.sourceId = source;
  in.obligation.billingCycleIndex = index;
  in.obligation.billingMode = BillingMode::postpaidSessionCycle;
  in.obligation.unitCountSnapshot = 4;
  in.obligation.originalAmount = amount;
  in.obligation.adjustedAmount = amount;
  in.obligation.lifecycle = lifecycle;
  in.paidAmount = paid;
  return in;
}

// Projected alone, a cycle is the newest of its series, so isCurrent says nothing here about its
// rank among others.
SessionCycleSummary projectedCycle(const SessionCycleProjectionInput& in) {
  return SessionCycleSummaryProjector::projectAll({in}).front();
}

TEST(SessionCycleSummaryProjectorTest, SettlementPaymentAndCurrentRules) {
  // Nothing paid counts as unpaid even for an amount of 0, yet there is nothing outstanding and
  // nothing to pay.
  const SessionCycleSummary zero = projectedCycle(cycleInput("z", 1, 0, 0));
  EXPECT_EQ(zero.settlement, SessionCycleSettlement::unpaid);
  EXPECT_EQ(zero.outstandingAmount, 0);
  EXPECT_FALSE(zero.canPay);

  // 50 more than the amount: the remainder stops at 0 and the cycle still counts as paid.
  auto over = cycleInput("o", 1, 300, 350);
  EXPECT_EQ(projectedCycle(over).remainingAmount, 0);
  EXPECT_EQ(projectedCycle(over).settlement, SessionCycleSettlement::paid);

  auto package = cycleInput("p", 1, 300, 0, BillingObligationLifecycle::upcoming);
  package.obligation.billingMode = BillingMode::prepaidSessionPackage;
  // A package is collected before its lessons, so paying it while upcoming is not early payment.
  // It owes nothing yet either, because only a due cycle has an outstanding amount.
  EXPECT_EQ(projectedCycle(package).collectionTiming, SessionCycleCollectionTiming::before);
  EXPECT_FALSE(projectedCycle(package).canPayEarly);
  EXPECT_EQ(projectedCycle(package).outstandingAmount, 0);

  // The newest cycle of each series is current until completed and paid;
  // of two equal indexes the first met stays the latest.
  auto paidDone = cycleInput("a2", 2, 300, 300);
  paidDone.obligation.completedAt = kCycleNow;
  // Completed like a2 but with 200 still owed, in a series of its own: completion alone must not
  // end its time as the current cycle.
  auto owingDone = cycleInput("b1", 1, 300, 100, BillingObligationLifecycle::due, "s1", "private:s1");
  owingDone.obligation.completedAt = kCycleNow;
  // The twin uses the default source, so it joins a1 and a2 in group:g1, where a2 with index 2 is
  // the newest. b1 is alone in private:s1.
  const auto summaries = SessionCycleSummaryProjector::projectAll(
      {cycleInput("a1", 1, 300, 0), paidDone, owingDone, cycleInput("b1-twin", 1, 300, 0)});
  QList<bool> current;
  for (const auto& s : summaries) current << s.isCurrent;
  // The flags follow the input order. a2 is completed and paid, so group:g1 has no current cycle
  // at all, and the older unpaid a1 does not take its place.
  EXPECT_EQ(current, (QList<bool>{false, false, true, false}));
}

TEST(SessionCycleArrearsCalculatorTest, OverdueCurrencyAndStudents) {
  auto yesterday = cycleInput("c1", 1, 300, 0);
  // Due on April 9 at noon: overdue seen from April 10, not yet seen from April 8.
  yesterday.obligation.becameDueAt = kCycleNow.addDays(-1);
  const SessionCycleArrearsCalculator calculator;
  const auto unpaid = calculator.forSeries("s1", "group:g1", SessionCycleSummaryProjector::projectAll({yesterday}));
  EXPECT_TRUE(unpaid.isOverdue(kCycleNow));
  EXPECT_FALSE(unpaid.isOverdue(kCycleNow.addDays(-2)));  // not yet due then
  // Changes the input only, so the cycle has to be projected again; the snapshot above keeps its
  // unpaid state.
  yesterday.paidAmount = 1;
  EXPECT_FALSE(calculator.forSeries("s1", "group:g1", SessionCycleSummaryProjector::projectAll({yesterday}))
                   .isOverdue(kCycleNow));  // partly paid is partial, not overdue

  // With no cycle to take a currency from, the result is empty rather than a default.
  EXPECT_EQ(calculator.forSeries("s1", "group:g1", {}).currency(), std::nullopt);

  const auto mixed = SessionCycleSummaryProjector::projectAll(
      {cycleInput("a", 1, 100, 0, BillingObligationLifecycle::due, "s1"),
       cycleInput("b", 1, 100, 0, BillingObligationLifecycle::due, "s2"),
       cycleInput("c", 1, 100, 0, BillingObligationLifecycle::due, "s1", "private:s1")});
  const auto series = calculator.group(mixed);
  // A series is the pair of student and source: s1 and s2 share group:g1 but are counted apart,
  // and s1 has a second series in private:s1. They come in the order they were first met.
  ASSERT_EQ(series.size(), 3u);
  EXPECT_EQ(series[2].sourceId, "private:s1");
  const auto students = calculator.byStudent(mixed);
  // One snapshot per student, so the two series of s1 share a single entry.
  EXPECT_EQ(students.size(), 2);
  EXPECT_EQ(students.value("s1").sourceId, "private:s1");  // the series met last wins
}

TEST(SessionCycleGroupFilterMatchingTest, EachFilterOnItsMember) {
  const auto member = [](qint64 amount, qint64 paid, BillingObligationLifecycle lifecycle, qint64 units,
                         qint64 consumed, std::optional<SessionCycleProjectionInput> older = std::nullopt) {
    // Index 5 keeps this cycle newer than the older one with index 1, whatever the order in the
    // vector.
    auto current = cycleInput("cur", 5, amount, paid, lifecycle);
    current.obligation.unitCountSnapshot = units;
    // Set for upcoming cycles too, so their rows also show that a past date alone does not make a
    // cycle overdue.
    current.obligation.becameDueAt = kCycleNow.addDays(-1);
    current.consumedUnits = consumed;
    std::vector<SessionCycleProjectionInput> inputs{current};
    if (older) inputs.push_back(*older);
    return SessionCycleArrearsCalculator().forSeries("s1", "group:g1", SessionCycleSummaryProjector::projectAll(inputs));
  };
  // 200 of 300 is still owed on a completed cycle. Behind an untouched running cycle, this debt
  // alone has to satisfy the partial filter.
  auto olderPartial = cycleInput("old", 1, 300, 100);
  olderPartial.obligation.completedAt = kCycleNow.addDays(-30);
  using F = SessionCycleGroupFilter;
  using L = BillingObligationLifecycle;
  struct Case {
    const char* name;
    SessionCycleArrearsSnapshot snapshot;
    QList<F> passes;
  };
  // Paying 100 turns overdue into partial while dueNow stays. For upcoming cycles the limit lies
  // between one lesson left (7 of 8) and two (6 of 8).
  const Case cases[] = {
      {"due, unpaid, past its date", member(300, 0, L::due, 4, 4), {F::all, F::dueNow, F::overdue}},
      {"due, partly paid", member(300, 100, L::due, 4, 4), {F::all, F::dueNow, F::partial}},
      {"upcoming, 7 of 8 held", member(300, 0, L::upcoming, 8, 7), {F::all, F::closeToDue}},
      {"upcoming, 6 of 8 held", member(300, 0, L::upcoming, 8, 6), {F::all}},
      {"upcoming with a partial older cycle", member(300, 0, L::upcoming, 8, 2, olderPartial), {F::all, F::partial}},
  };
  for (const auto& k : cases) {
    QList<F> passed;
    // Tries every listed filter, so a filter that passes without being expected fails the row as
    // well. The expected lists have to keep the order of kSessionCycleGroupFilters.
    for (F filter : kSessionCycleGroupFilters)
      if (SessionCycleGroupFilterMatching::matches(filter, k.snapshot, kCycleNow)) passed << filter;
    EXPECT_EQ(passed, k.passes) << k.name;
  }
  EXPECT_EQ(sessionCycleGroupFilterLabel(F::partial, true), QStringLiteral("مدفوع جزئيًا"));
  EXPECT_EQ(sessionCycleGroupFilterLabel(F::closeToDue, false), QStringLiteral("Close to due"));
}

// The day in March 2026 sets the lesson's place in time; lessons given the same day get the same
// moment. A target or price of nullopt stands for a lesson that has none.
SessionData cycleLesson(const QString& id, int day, std::optional<qint64> target, std::optional<qint64> price = 50) {
  SessionData lesson;
  lesson.id = id;
  lesson.scheduledAt = QDateTime(QDate(2026, 3, day), QTime(10, 0));
  lesson.billingCycleTargetSessions = target;
  lesson.sessionPrice = price;
  return lesson;
}

TEST(GroupBillingCycleCalculatorTest, SevenLessonsOfThreeMakeTwoFullCyclesAndAnActiveOne) {
  // Out of order, with a lesson without a target in the middle.
  const QList<SessionData> lessons{cycleLesson("l7", 7, 3), cycleLesson("l2", 2, 3, std::nullopt),
                                   cycleLesson("l1", 1, 3, 80), cycleLesson("x", 4, std::nullopt),
                                   cycleLesson("l3", 3, 3), cycleLesson("l4", 5, 3), cycleLesson("l5", 6, 3),
                                   cycleLesson("l6", 6, 3), cycleLesson("zero", 6, 0)};
  // The lessons without a usable target, x and zero, are dropped and the other seven are put in
  // time order, then cut into threes: 3 + 3 + 1.
  const auto cycles = GroupBillingCycleCalculator::buildCycles(lessons);
  ASSERT_EQ(cycles.size(), 3);
  QStringList shape;
  for (const auto& cycle : cycles) {
    QStringList ids;
    for (const auto& l : cycle.sessions) ids << l.id;
    // One string per cycle, so a single comparison covers its number, target, price and the order
    // of its lessons.
    shape << QStringLiteral("%1:%2:%3:%4").arg(cycle.index).arg(cycle.targetSessions).arg(cycle.sessionPrice).arg(ids.join(u','));
  }
  // Cycle 1 costs 80, the price of its first lesson l1, although l3 has 50 and l2 none. l5 and l6
  // share a day and keep their list order.
  EXPECT_EQ(shape, (QStringList{"1:3:80:l1,l2,l3", "2:3:50:l4,l5,l6", "3:3:50:l7"}));
  EXPECT_EQ(GroupBillingCycleCalculator::activeCycle(cycles), cycles.last());
  // Without the third cycle both that are left are full, so none is active.
  EXPECT_EQ(GroupBillingCycleCalculator::activeCycle(cycles.mid(0, 2)), std::nullopt);
  EXPECT_EQ(GroupBillingCycleCalculator::activeCycle({}), std::nullopt);
}

TEST(StudentUnifiedFinanceComposerTest, AddsExtrasAndCycleArrears) {
  StudentFinanceBalance balance;
  balance.totalDue = 1000;
  balance.totalPaid = 400;
  balance.totalRemaining = 600;
  balance.credit = 25;
  // 300 - 100 = 200 owed on a completed cycle that has a newer one after it, which makes it
  // historical.
  auto older = cycleInput("old", 1, 300, 100);
  older.obligation.completedAt = kCycleNow;
  auto privateDue = cycleInput("p1", 1, 200, 50, BillingObligationLifecycle::due, "s1", "private:s1");
  const auto cycles =
      SessionCycleSummaryProjector::projectAll({older, cycleInput("cur", 2, 300, 0), privateDue});
  // The extras are added to the balance: 1000 + 50, 400 + 20 and 600 + 30, with the credit
  // unchanged. Cycle debts stay out of these totals and have their own fields: 300 + 150 = 450 for
  // the current cycles of both series and 200 for the older one.
  EXPECT_EQ(StudentUnifiedFinanceComposer().compose(50, 20, 30, cycles, balance),
            (StudentUnifiedFinanceSummary{.totalDue = 1050, .totalPaid = 420, .totalRemaining = 630, .credit = 25,
                                          .currentCycleOutstanding = 450, .historicalArrears = 200,
                                          .hasSessionCycles = true}));
  EXPECT_FALSE(StudentUnifiedFinanceComposer().compose(0, 0, 0, {}, balance).hasSessionCycles);
}

}  // namespace
}  // namespace quorvi
