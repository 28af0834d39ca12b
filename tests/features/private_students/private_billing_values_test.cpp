/*
 * Pins down the billing values computed for a private student: the overview of dues, the price of
 * the plan, the status chip of a lesson and the steps between months. The overview tests turn
 * short due descriptions into a loaded finance state through overviewFixture, then compare the
 * computed totals with a row of expected numbers. The price tests start from the standard student
 * that planStudent returns and change just the fields under test. The two checks that depend on
 * the current time pass in a fixed one.
 */
#include "features/finance/presentation/bloc/student_finance/student_finance_state.h"
#include "features/private_students/domain/private_billing_overview.h"
#include "features/private_students/domain/private_plan_price.h"
#include "features/private_students/domain/private_session_status.h"
#include "features/sessions/domain/session.h"
#include "features/students/domain/student.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

// ---- Billing overview -------------------------------------------------

struct OverviewDue {
  QString id;
  BillingSourceType source = BillingSourceType::session;
  // Empty marks the due as private. A due with a group id is left out of the overview's
  // outstanding list and sums.
  std::optional<QString> groupId;
  std::optional<qint64> remaining;  // none: no balance row
  // Matches the default period of overviewFixture, so a due that names no month falls in the
  // selected month.
  int month = 3;
};

// Builds a finance state for student s1 with one obligation of 100 per due, all in 2026. Passing
// nullopt as the period leaves no month selected, which makes the overview fall back to the
// current one.
StudentFinanceLoaded overviewFixture(const std::vector<OverviewDue>& dues, qint64 credit = 0,
                                     std::optional<FinancePeriod> period = FinancePeriod{2026, 3}) {
  StudentFinanceLoaded loaded;
  loaded.selectedPeriod = period;
  loaded.snapshot.balance.credit = credit;
  for (const auto& d : dues) {
    BillingObligation o;
    o.id = d.id;
    o.studentId = u"s1"_s;
    o.groupId = d.groupId;
    o.sourceType = d.source;
    o.adjustedAmount = o.originalAmount = 100;
    o.currency = u"EGP"_s;
    o.targetYear = 2026;
    o.targetMonth = d.month;
    loaded.snapshot.obligations.push_back(o);
    // Paid and remaining add up to the amount of 100: a due with 30 remaining gets a row with 70
    // paid. Without a remaining value the obligation exists but has no balance row, a state the
    // overview treats as paid.
    if (d.remaining) {
      loaded.snapshot.balance.balances.push_back(
          {.obligationId = d.id, .amount = 100, .paid = 100 - *d.remaining, .remaining = *d.remaining});
    }
  }
  return loaded;
}

// The tests pass sources such as private:s1 or group:g1. Both the source and the current flag
// decide whether the overview picks a cycle.
SessionCycleSummary overviewCycle(QString id, QString sourceId, bool current) {
  SessionCycleSummary c;
  c.id = std::move(id);
  c.studentId = u"s1"_s;
  c.sourceId = std::move(sourceId);
  c.isCurrent = current;
  return c;
}

// The rows below fill this by position. Six neighbouring fields are plain integers, so swapping
// two of them still compiles and changes what a case expects.
struct OverviewCase {
  const char* name;
  StudentFinanceLoaded loaded;
  QStringList outstanding;
  qint64 totalRemaining;
  qint64 credit;
  // Counts unpaid dues of the session type in whatever month they fall. A monthly due stays out of
  // this count and of unpaidTotal, yet adds to totalRemaining.
  qint64 unpaidCount;
  qint64 unpaidTotal;
  // Covers the selected month alone, with monthly dues included: 100 for the month plus 30 for a
  // lesson gives 130.
  qint64 monthRemaining;
  qint64 previousRemaining;
  std::optional<QString> currentCycleId;
};

TEST(PrivateBillingOverviewTest, EdgeCasesOverFinanceFixtures) {
  Student student;
  student.id = u"s1"_s;
  student.paymentType = u"per_session"_s;

  // The order of the cycles matters. Choosing the first current cycle would return the group's g,
  // and choosing the first private one would return old; just now is both private and current.
  auto withCycles = overviewFixture({});
  withCycles.cycleHistory = {overviewCycle(u"g"_s, u"group:g1"_s, true), overviewCycle(u"old"_s, u"private:s1"_s, false),
                             overviewCycle(u"now"_s, u"private:s1"_s, true)};
  // Each cycle here meets one of the two conditions, so none may be picked.
  auto onlyGroupCycle = overviewFixture({});
  onlyGroupCycle.cycleHistory = {overviewCycle(u"g"_s, u"group:g1"_s, true), overviewCycle(u"old"_s, u"private:s1"_s, false)};

  // In the row with an earlier and a later month, February has 20 left and April 10 while March is
  // selected. The total is 30 over two lessons, the month itself has 0 and the previous months 20,
  // so April's 10 shows up in the total but in neither part of the breakdown.
  const std::vector<OverviewCase> cases = {
      {"no private dues, credit kept", overviewFixture({}, 40), {}, 0, 40, 0, 0, 0, 0, std::nullopt},
      {"due without balance is paid", overviewFixture({{u"a"_s, BillingSourceType::session, {}, std::nullopt}}), {}, 0, 0, 0, 0, 0, 0, std::nullopt},
      {"remaining 1 outstanding, 0 not",
       overviewFixture({{u"a"_s, BillingSourceType::session, {}, 1}, {u"b"_s, BillingSourceType::session, {}, 0}}),
       {u"a"_s}, 1, 0, 1, 1, 1, 0, std::nullopt},
      {"monthly due is outstanding but no lesson",
       overviewFixture({{u"m"_s, BillingSourceType::monthlyPeriod, {}, 100}, {u"l"_s, BillingSourceType::session, {}, 30}}),
       {u"m"_s, u"l"_s}, 130, 0, 1, 30, 130, 0, std::nullopt},
      {"group dues change nothing, whole credit",
       overviewFixture({{u"g"_s, BillingSourceType::session, u"g1"_s, 100}, {u"l"_s, BillingSourceType::session, {}, 50}}, 70),
       {u"l"_s}, 50, 70, 1, 50, 50, 0, std::nullopt},
      {"earlier month counts as previous, later not at all",
       overviewFixture({{u"p"_s, BillingSourceType::session, {}, 20, 2}, {u"f"_s, BillingSourceType::session, {}, 10, 4}}),
       {u"p"_s, u"f"_s}, 30, 0, 2, 30, 0, 20, std::nullopt},
      {"current private cycle only", withCycles, {}, 0, 0, 0, 0, 0, 0, u"now"_s},
      {"group or not current cycle never current", onlyGroupCycle, {}, 0, 0, 0, 0, 0, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    // Adds the case name to a failure message, since all rows share the same assertions.
    SCOPED_TRACE(c.name);
    const auto o = PrivateBillingOverview::from(c.loaded, student);
    EXPECT_EQ(o.outstandingObligationIds, c.outstanding);
    EXPECT_EQ(o.hasOutstanding(), !c.outstanding.isEmpty());
    EXPECT_EQ(o.totalRemaining, c.totalRemaining);
    EXPECT_EQ(o.credit, c.credit);
    EXPECT_EQ(o.unpaidSessionCount, c.unpaidCount);
    EXPECT_EQ(o.unpaidSessionTotal, c.unpaidTotal);
    EXPECT_EQ(o.breakdown.remaining, c.monthRemaining);
    EXPECT_EQ(o.breakdown.previousRemaining, c.previousRemaining);
    // Compares ids instead of whole cycles, with a missing cycle mapped to nullopt so that both
    // outcomes fit one assertion.
    EXPECT_EQ(o.currentCycle ? std::optional<QString>(o.currentCycle->id) : std::nullopt, c.currentCycleId);
  }
}

TEST(PrivateBillingOverviewTest, WithoutALoadedMonthTheBreakdownIsForTheCurrentMonth) {
  Student student;
  student.id = u"s1"_s;
  // The dues sit in May and April, around the fixed date of 10 May 2026 passed below. With no
  // selected period, that date makes May the month (40) and April the previous part (15), whatever
  // day the test runs.
  const auto loaded = overviewFixture({{u"now"_s, BillingSourceType::session, {}, 40, 5},
                                       {u"before"_s, BillingSourceType::session, {}, 15, 4}},
                                      0, std::nullopt);
  const auto o = PrivateBillingOverview::from(loaded, student, QDateTime(QDate(2026, 5, 10), QTime(12, 0)));
  EXPECT_EQ(o.breakdown.period, (FinancePeriod{2026, 5}));
  EXPECT_EQ(o.breakdown.remaining, 40);
  EXPECT_EQ(o.breakdown.previousRemaining, 15);
}

TEST(PrivateBillingOverviewTest, PlanAndExemptionFollowTheStudent) {
  // An empty or unknown payment type falls back to the per-session plan instead of failing.
  const std::vector<std::pair<QString, PrivateBillingPlan>> plans = {
      {u"per_session"_s, PrivateBillingPlan::perSession}, {u""_s, PrivateBillingPlan::perSession},
      {u"weekly?"_s, PrivateBillingPlan::perSession},     {u"monthly"_s, PrivateBillingPlan::monthly},
      {u"specific_sessions"_s, PrivateBillingPlan::course}};
  for (const auto& [type, plan] : plans) {
    Student student;
    student.id = u"s1"_s;
    student.paymentType = type;
    // Set for every payment type, to show that the exemption does not depend on the plan.
    student.billingAdjustment = u"exempt"_s;
    const auto o = PrivateBillingOverview::from(overviewFixture({}), student);
    EXPECT_EQ(o.plan, plan) << type.toStdString();
    EXPECT_TRUE(o.isExempt);
  }
}

// ---- Plan price -------------------------------------------------------

Student planStudent(std::function<void(Student&)> edit = {}) {
  // The standard student: 200 per session with no discount or exemption. The price tests below
  // count on that 200.
  Student s;
  s.id = u"s1"_s;
  s.paymentType = u"per_session"_s;
  s.sessionPrice = 200;
  s.currency = u"EGP"_s;
  // The edit runs last so that it can override the defaults. The check is needed because calling
  // an empty std::function throws.
  if (edit) edit(s);
  return s;
}

TEST(PrivatePlanPriceTest, StandardStudentHasNoAdjustment) {
  const auto p = PrivatePlanPrice::of(u"en", planStudent());
  EXPECT_FALSE(p.hasAdjustment);
  EXPECT_FALSE(p.adjustmentLabel.has_value());
  // Without an adjustment both prices must be the same text, unit included.
  EXPECT_EQ(p.basePrice, p.chargedPrice);
  EXPECT_TRUE(p.chargedPrice.endsWith(u" / session")) << p.chargedPrice.toStdString();
  EXPECT_TRUE(p.chargedPrice.contains(u"200"));
  EXPECT_EQ(p.planLabel, u"Per Session");
}

TEST(PrivatePlanPriceTest, ExemptChargesZeroInThePlansUnit) {
  const auto s = planStudent([](Student& s) {
    s.paymentType = u"monthly"_s;
    s.billingAdjustment = u"exempt"_s;
  });
  const auto en = PrivatePlanPrice::of(u"en", s);
  EXPECT_TRUE(en.hasAdjustment);
  EXPECT_EQ(en.adjustmentLabel, u"Exempt from payment"_s);
  // The space after the digit makes sure the whole amount is 0. The base price still shows 200, so
  // the exemption changes what is charged and not the price itself.
  EXPECT_TRUE(en.chargedPrice.startsWith(u"0 ")) << en.chargedPrice.toStdString();
  EXPECT_TRUE(en.chargedPrice.endsWith(u" / month"));
  EXPECT_TRUE(en.basePrice.contains(u"200"));
  EXPECT_EQ(PrivatePlanPrice::of(u"ar", s).adjustmentLabel, u"معفي"_s);
}

TEST(PrivatePlanPriceTest, PercentDiscountUsesWholeUnits) {
  const auto s = planStudent([](Student& s) {
    s.billingAdjustment = u"discount"_s;
    s.discountType = u"percentage"_s;
    s.discountValue = 25;
  });
  const auto en = PrivatePlanPrice::of(u"en", s);
  // 25 percent of 200 is 50, which leaves 150.
  EXPECT_TRUE(en.chargedPrice.contains(u"150")) << en.chargedPrice.toStdString();
  EXPECT_EQ(en.adjustmentLabel, u"25% off"_s);
  EXPECT_EQ(PrivatePlanPrice::of(u"ar", s).adjustmentLabel, u"خصم ٢٥٪"_s);
  // Integer division: 33 % of 100 takes 33, not 33.33.
  const auto third = PrivatePlanPrice::of(u"en", planStudent([](Student& s) {
    // 101 * 33 / 100 is 33 in whole units, so 68 is charged.
    s.sessionPrice = 101;
    s.billingAdjustment = u"discount"_s;
    s.discountType = u"percentage"_s;
    s.discountValue = 33;
  }));
  EXPECT_TRUE(third.chargedPrice.startsWith(u"68 ")) << third.chargedPrice.toStdString();
}

TEST(PrivatePlanPriceTest, FixedDiscountAbovePriceShowsWhatWasTaken) {
  // A discount of 500 on a price of 200 can take no more than 200. The charge stops at 0 instead
  // of going negative, and the label states the 200 taken, not the 500 configured.
  const auto p = PrivatePlanPrice::of(u"en", planStudent([](Student& s) {
    s.billingAdjustment = u"discount"_s;
    s.discountType = u"fixed"_s;
    s.discountValue = 500;
  }));
  EXPECT_TRUE(p.chargedPrice.startsWith(u"0 ")) << p.chargedPrice.toStdString();
  ASSERT_TRUE(p.adjustmentLabel.has_value());
  EXPECT_TRUE(p.adjustmentLabel->startsWith(u"200 ")) << p.adjustmentLabel->toStdString();
  EXPECT_TRUE(p.adjustmentLabel->endsWith(u" off"));
}

TEST(PrivatePlanPriceTest, ZeroDiscountIsNoAdjustment) {
  // A discount of zero counts as no adjustment for both discount types, even when a reason is
  // filled in.
  for (const QString& type : {u"percentage"_s, u"fixed"_s}) {
    const auto p = PrivatePlanPrice::of(u"en", planStudent([&](Student& s) {
      s.billingAdjustment = u"discount"_s;
      s.discountType = type;
      s.discountValue = 0;
      s.billingAdjustmentReason = u"sibling"_s;
    }));
    EXPECT_FALSE(p.hasAdjustment) << type.toStdString();
    EXPECT_FALSE(p.adjustmentLabel.has_value());
  }
}

TEST(PrivatePlanPriceTest, CycleWithoutSizeReadsPerZeroLessons) {
  // planStudent sets no cycle size, so the unit text shows 0 lessons. The text is still complete,
  // and the Arabic one writes the zero as an Eastern Arabic digit.
  const auto s = planStudent([](Student& s) { s.paymentType = u"specific_sessions"_s; });
  const auto en = PrivatePlanPrice::of(u"en", s);
  EXPECT_EQ(en.plan, PrivateBillingPlan::course);
  EXPECT_TRUE(en.chargedPrice.endsWith(u" per 0 lessons")) << en.chargedPrice.toStdString();
  const auto ar = PrivatePlanPrice::of(u"ar", s);
  EXPECT_TRUE(ar.chargedPrice.endsWith(u" لكل ٠ حصص")) << ar.chargedPrice.toStdString();
  EXPECT_EQ(ar.planLabel, u"كل عدد حصص");
}

TEST(PrivatePlanPriceTest, AppliesFromOnlyWhileSettingsAreAhead) {
  // Fixed so that 1 April lies ahead and 1 March lies behind. The line appears just for the date
  // ahead; a past date and a student with no date both give nullopt.
  const QDateTime now(QDate(2026, 3, 10), QTime(9, 0));
  const auto ahead = planStudent([&](Student& s) { s.billingConfigEffectiveAt = QDateTime(QDate(2026, 4, 1), QTime(0, 0)); });
  const auto line = PrivatePlanPrice::appliesFrom(u"en", ahead, now);
  ASSERT_TRUE(line.has_value());
  EXPECT_TRUE(line->startsWith(u"Applies from ")) << line->toStdString();
  EXPECT_TRUE(PrivatePlanPrice::appliesFrom(u"ar", ahead, now)->startsWith(u"يسري من "));
  const auto past = planStudent([&](Student& s) { s.billingConfigEffectiveAt = QDateTime(QDate(2026, 3, 1), QTime(0, 0)); });
  EXPECT_FALSE(PrivatePlanPrice::appliesFrom(u"en", past, now).has_value());
  EXPECT_FALSE(PrivatePlanPrice::appliesFrom(u"en", planStudent(), now).has_value());
}

// ---- Status chip and month steps ---------------------------------------

TEST(PrivateSessionStatusChipTest, RulesApplyInOrder) {
  struct ChipCase {
    QString status;
    SessionLiveStatus live;
    const char16_t* english;
    QRgb colour;
  };
  // The order of the rules shows in the pairs. Cancelled and postponed win over a running lesson,
  // while attended gives way to Live now until the lesson has completed. An unknown status such as
  // late has no label of its own and follows the live status alone.
  const std::vector<ChipCase> cases = {
      {SessionStatus::kAttended, SessionLiveStatus::active, u"Live now", 0xFF1C9A66},
      {SessionStatus::kAttended, SessionLiveStatus::completed, u"Attended", 0xFF1C9A66},
      {u"late"_s, SessionLiveStatus::completed, u"Completed", 0xFF7D889D},
      {u"late"_s, SessionLiveStatus::active, u"Live now", 0xFF1C9A66},
      {u"late"_s, SessionLiveStatus::upcoming, u"Upcoming", 0xFF3B82F0},
      {SessionStatus::kCancelled, SessionLiveStatus::active, u"Cancelled", 0xFF7D889D},
      {SessionStatus::kCancelled, SessionLiveStatus::upcoming, u"Cancelled", 0xFF7D889D},
      {SessionStatus::kPostponed, SessionLiveStatus::active, u"Postponed", 0xFF7D889D},
      {SessionStatus::kAbsent, SessionLiveStatus::completed, u"Absent", 0xFFD33A3A},
      {SessionStatus::kExcused, SessionLiveStatus::upcoming, u"Excused", 0xFFE08E0B},
      {SessionStatus::kScheduled, SessionLiveStatus::upcoming, u"Upcoming", 0xFF3B82F0},
  };
  for (const auto& c : cases) {
    // Only the status is set, because the live status is passed in separately and not worked out
    // from the lesson's times.
    Session lesson;
    lesson.status = c.status;
    const auto r = resolvePrivateSessionStatus(lesson, c.live);
    EXPECT_EQ(r.english, QString::fromUtf16(c.english)) << c.status.toStdString() << " " << int(c.live);
    EXPECT_EQ(r.colour, c.colour) << c.status.toStdString();
  }
  Session cancelled;
  cancelled.status = SessionStatus::kCancelled;
  // Passing false selects the Arabic label.
  EXPECT_EQ(resolvePrivateSessionStatus(cancelled, SessionLiveStatus::active).text(false), u"إلغاء");
}

TEST(PrivateSessionStatusChipTest, MonthStepsRollOverYears) {
  // Both steps land on the first day of the neighbouring month, whatever the starting day. From 31
  // January the next step is 1 February, so a day that the shorter month lacks cannot skip or
  // clamp anything.
  EXPECT_EQ(PeriodMonthSteps::previous(QDate(2026, 1, 1)), QDate(2025, 12, 1));
  EXPECT_EQ(PeriodMonthSteps::next(QDate(2026, 12, 1)), QDate(2027, 1, 1));
  EXPECT_EQ(PeriodMonthSteps::next(QDate(2026, 1, 31)), QDate(2026, 2, 1));
  EXPECT_EQ(PeriodMonthSteps::previous(QDate(2026, 3, 31)), QDate(2026, 2, 1));
}

}  // namespace
}  // namespace quorvi
