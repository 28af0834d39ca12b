/*
 * Checks how tuition charges are worked out and recorded: the discount or exemption on an amount,
 * the fields of a monthly or per-session charge, and the choice of the earliest lesson. A student
 * row or an existing charge is read into a BillingAdjustmentSnapshot, whose apply turns an
 * original amount into an adjusted one; the factory stores both beside the terms that led to them.
 * The factory's time comes from a function, which the tests replace with a fixed one where they
 * compare timestamps. Everything works on values built in memory, with no database opened.
 */
#include "core/database/tables/scheduling_tables.h"
#include "core/database/tables/student_tables.h"
#include "features/billing/domain/automatic_obligation_materializer.h"
#include "features/billing/domain/billing_argument_error.h"
#include "features/billing/domain/billing_obligation_factory.h"
#include "features/billing/domain/obligation_materializer_support.h"
#include "features/billing/domain/student_billing_calculator.h"
#include "features/students/domain/student.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace quorvi {
namespace {

const QDateTime kFactoryNow(QDate(2026, 4, 24), QTime(0, 30));

// The factory calls the function for its timestamps, so createdAt and updatedAt can be compared
// exactly with kFactoryNow.
BillingObligationFactory fixedClockFactory() {
  return BillingObligationFactory([] { return kFactoryNow; });
}

TEST(BillingAdjustmentSnapshotTest, AppliesDiscountsAndExemption) {
  using T = BillingDiscountType;
  struct Case {
    std::string name;
    BillingAdjustmentSnapshot snapshot;
    qint64 amount;
    qint64 expected;
  };
  // 15 percent of 250 is 37.5, but only 37 is taken off, which leaves 213. A discount of 150
  // percent or a fixed 300 would fall below zero and is held at 0. Exemption overrides the
  // discount beside it, and a value of 40 without a type takes off nothing.
  const Case cases[] = {
      {"none", {}, 250, 250},
      {"15 percent", {T::percentage, 15, false}, 250, 213},
      {"100 percent", {T::percentage, 100, false}, 250, 0},
      {"above 100 percent", {T::percentage, 150, false}, 250, 0},
      {"fixed", {T::fixed, 50, false}, 250, 200},
      {"fixed over the amount", {T::fixed, 300, false}, 250, 0},
      {"exempt with a discount", {T::percentage, 15, true}, 250, 0},
      {"value without a type", {std::nullopt, 40, false}, 250, 250},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.snapshot.apply(c.amount), c.expected);
  }
}

TEST(BillingAdjustmentSnapshotTest, ReadsStudentRowsEntitiesAndDueSnapshots) {
  // The braces give the plain fields zero values, so those the test does not set hold nothing
  // random.
  StudentData row{};
  row.billingAdjustment = u"standard"_s;
  row.discountType = u"fixed"_s;
  row.discountValue = 30;
  // The row's discount column counts whatever billingAdjustment holds.
  EXPECT_EQ(billingAdjustmentOfStudentRow(row), (BillingAdjustmentSnapshot{BillingDiscountType::fixed, 30, false}));
  row.billingAdjustment = u"exempt"_s;
  // An unknown type text becomes no type, while the value of 30 is kept and the exemption is read
  // from billingAdjustment.
  row.discountType = u"other"_s;
  EXPECT_EQ(billingAdjustmentOfStudentRow(row), (BillingAdjustmentSnapshot{std::nullopt, 30, true}));

  BillingObligation due;
  due.discountTypeSnapshot = u"percentage"_s;
  due.discountValueSnapshot = 15;
  EXPECT_EQ(BillingAdjustmentSnapshot::fromObligation(due),
            (BillingAdjustmentSnapshot{BillingDiscountType::percentage, 15, false}));
  // A charge without a stored discount value reads as 0, not as an error, and the exemption flag
  // is carried over independently of the discount.
  due.discountTypeSnapshot = std::nullopt;
  due.discountValueSnapshot = std::nullopt;
  due.exemptionSnapshot = true;
  EXPECT_EQ(BillingAdjustmentSnapshot::fromObligation(due), (BillingAdjustmentSnapshot{std::nullopt, 0, true}));
}

// Unlike the reading of a student row above, the calculator looks at billingAdjustment first. The
// 15 percent stays on the student throughout, yet it counts only in the first check.
TEST(StudentBillingCalculatorTest, DiscountCountsOnlyUnderDiscountAdjustment) {
  Student student;
  student.billingAdjustment = student_values::kDiscount;
  student.discountType = student_values::kPercentage;
  student.discountValue = 15;
  // The result holds the original amount, the discount, the adjusted amount and the exempt flag.
  // The discount of 37.5 is cut to 37, so discount and adjusted amount still add up to 250.
  EXPECT_EQ(StudentBillingCalculator::calculateAdjustedAmount(250, student),
            (StudentBillingAdjustmentResult{250, 37, 213, false}));
  student.billingAdjustment = student_values::kStandard;
  EXPECT_EQ(StudentBillingCalculator::calculateAdjustedAmount(250, student),
            (StudentBillingAdjustmentResult{250, 0, 250, false}));
  student.billingAdjustment = student_values::kExempt;
  // Exemption is reported as a discount of the full 250, so the two parts add up here as well.
  EXPECT_EQ(StudentBillingCalculator::calculateAdjustedAmount(250, student),
            (StudentBillingAdjustmentResult{250, 250, 0, true}));
}

TEST(BillingObligationFactoryTest, MonthlyFillsEverySnapshot) {
  const QDateTime dueDate(QDate(2026, 4, 2), QTime(17, 0));
  const QDateTime enrolled(QDate(2026, 4, 11), QTime(0, 0));
  // The amount passed in is already prorated: 300 * 5 / 6 = 250. The discount applies to that
  // amount and not to the rate, giving 213, where 15 percent off 300 would give 255. The rate and
  // the session counts are recorded as the terms behind it.
  const auto due = fixedClockFactory().monthly({.adjustment = {BillingDiscountType::percentage, 15, false},
                                                .amount = 250,
                                                .billingRate = 300,
                                                .currency = u"EGP"_s,
                                                .dueDate = dueDate,
                                                .enrollmentDate = enrolled,
                                                .id = u"due-1"_s,
                                                .month = 4,
                                                .year = 2026,
                                                .prorationMode = u"remaining_sessions"_s,
                                                .studentEligibleSessions = 5,
                                                .totalEligibleSessions = 6,
                                                .studentId = u"s-1"_s,
                                                .groupId = u"g-1"_s});
  // The expected record is written out by hand and compared as a whole, so a field left out here
  // is expected to hold its default.
  BillingObligation expected;
  expected.id = u"due-1"_s;
  expected.studentId = u"s-1"_s;
  expected.groupId = u"g-1"_s;
  expected.category = FinanceCategory::tuition;
  expected.billingMode = BillingMode::monthly;
  expected.sourceType = BillingSourceType::monthlyPeriod;
  // The source of a monthly charge is group, year and month joined by colons, with the month not
  // padded: 4, not 04. A change of this format would stop new charges from matching the keys of
  // stored ones.
  expected.sourceId = u"g-1:2026:4"_s;
  expected.billingRateSnapshot = 300;
  expected.totalEligibleSessionsSnapshot = 6;
  expected.studentEligibleSessionsSnapshot = 5;
  expected.enrollmentDateSnapshot = enrolled;
  expected.prorationModeSnapshot = u"remaining_sessions"_s;
  expected.description = u"finance.monthlyTuition"_s;
  expected.originalAmount = 250;
  expected.adjustedAmount = 213;
  expected.currency = u"EGP"_s;
  expected.targetMonth = 4;
  expected.targetYear = 2026;
  expected.dueDate = dueDate;
  expected.discountTypeSnapshot = u"percentage"_s;
  expected.discountValueSnapshot = 15;
  expected.exemptionSnapshot = false;
  expected.lifecycle = BillingObligationLifecycle::due;
  expected.createdAt = kFactoryNow;
  expected.updatedAt = kFactoryNow;
  EXPECT_EQ(due, expected);
}

TEST(BillingObligationFactoryTest, MonthlyOfAPrivateStudentAndItsAdjustments) {
  const auto factory = fixedClockFactory();
  struct Case {
    std::string name;
    BillingAdjustmentSnapshot adjustment;
    qint64 adjusted;
    std::optional<QString> typeText;
  };
  // A fixed 400 off 300 would leave -100 and is held at 0. The exempt case also ends at 0, but has
  // no discount type to record.
  const Case cases[] = {
      {"fixed over the amount", {BillingDiscountType::fixed, 400, false}, 0, u"fixed"_s},
      {"exempt", {std::nullopt, 20, true}, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto due = factory.monthly({.adjustment = c.adjustment,
                                      .amount = 300,
                                      .currency = u"USD"_s,
                                      .id = u"due-2"_s,
                                      .month = 12,
                                      .year = 2026,
                                      .studentId = u"s-2"_s});
    // Without a group the key begins with "private" and does not hold the student's id. Two
    // private students have the same key for the same month, so studentId is needed to tell their
    // charges apart.
    EXPECT_EQ(due.sourceId, u"private:2026:12"_s);
    EXPECT_EQ(due.groupId, std::nullopt);
    EXPECT_EQ(due.originalAmount, 300);
    EXPECT_EQ(due.adjustedAmount, c.adjusted);
    EXPECT_EQ(due.discountTypeSnapshot, c.typeText);
    // The value is kept even without a discount type.
    EXPECT_EQ(due.discountValueSnapshot, c.adjustment.discountValue);
    EXPECT_EQ(due.exemptionSnapshot, c.adjustment.exempt);
    // Inputs that were left out stay empty in the record instead of turning into zero, so an
    // unknown rate cannot be mistaken for a free one.
    EXPECT_EQ(due.billingRateSnapshot, std::nullopt);
    EXPECT_EQ(due.dueDate, std::nullopt);
  }
}

TEST(BillingObligationFactoryTest, AttendedSessionBillsOnlyAttendance) {
  const auto factory = fixedClockFactory();
  const QDateTime at(QDate(2026, 4, 24), QTime(18, 0));
  // The input is the same for each status, so the status alone decides whether a charge is made.
  for (const auto& status : {u"attended"_s, u"late"_s, u"absent"_s, u"excused"_s, u"cancelled"_s}) {
    SCOPED_TRACE(status.toStdString());
    const auto due = factory.attendedSession({.adjustment = {BillingDiscountType::fixed, 50, false},
                                              .amount = 200,
                                              .attendanceStatus = status,
                                              .currency = u"EGP"_s,
                                              .id = u"due-3"_s,
                                              .sessionId = u"l-1"_s,
                                              .studentId = u"s-3"_s,
                                              .dueDate = at,
                                              .groupId = u"g-3"_s});
    const bool attended = status == u"attended" || status == u"late";
    ASSERT_EQ(due.has_value(), attended);
    // The statuses that are not billed end here, since the optional is empty and must not be
    // dereferenced.
    if (!due) continue;
    EXPECT_EQ(due->billingMode, BillingMode::perSession);
    EXPECT_EQ(due->sourceType, BillingSourceType::session);
    // The lesson's id fills both sourceId and sessionId, and the target month stays empty because
    // the charge belongs to a lesson, not to a period.
    EXPECT_EQ(due->sourceId, u"l-1"_s);
    EXPECT_EQ(due->sessionId, u"l-1"_s);
    EXPECT_EQ(due->groupId, u"g-3"_s);
    EXPECT_EQ(due->description, u"finance.sessionTuition"_s);
    // The fixed discount applies per lesson: 200 - 50 = 150.
    EXPECT_EQ(due->adjustedAmount, 150);
    EXPECT_EQ(due->dueDate, at);
    EXPECT_EQ(due->targetMonth, std::nullopt);
    EXPECT_EQ(due->billingRateSnapshot, std::nullopt);
    EXPECT_EQ(due->createdAt, kFactoryNow);
  }
}

TEST(BillingObligationFactoryTest, NegativeAmountIsAnArgumentError) {
  const auto factory = fixedClockFactory();
  // Takes a callable so that both ways of building a charge go through the same check. Returning
  // without an exception is a failure, and the error must name the amount as the bad argument.
  const auto expectAmountError = [](const auto& build) {
    try {
      build();
      ADD_FAILURE() << "no error";
    } catch (const BillingArgumentError& error) {
      EXPECT_EQ(error.argumentName(), u"amount"_s);
    }
  };
  expectAmountError([&] { (void)factory.monthly({.amount = -1, .id = u"x"_s, .month = 1, .year = 2026}); });
  expectAmountError([&] {
    (void)factory.attendedSession({.amount = -1, .attendanceStatus = u"attended"_s, .id = u"x"_s});
  });
  // An unattended lesson builds nothing before the amount is looked at.
  EXPECT_EQ(factory.attendedSession({.amount = -1, .attendanceStatus = u"absent"_s}), std::nullopt);
}

// The real clock cannot be compared exactly, so the timestamp is held between two readings. Both
// bounds are inclusive because all three may fall in the same millisecond.
TEST(BillingObligationFactoryTest, DefaultClockIsTheSystemClock) {
  const QDateTime before = QDateTime::currentDateTime();
  const auto due = BillingObligationFactory().monthly({.amount = 1, .month = 1, .year = 2026});
  EXPECT_GE(due.createdAt, before);
  EXPECT_LE(due.createdAt, QDateTime::currentDateTime());
}

// Fills just the three fields that the tests below vary: time, status and deletion.
SessionData earliestLessonTestRow(QDateTime at, QString status, bool deleted = false) {
  SessionData row{};
  row.scheduledAt = std::move(at);
  row.status = std::move(status);
  row.isDeleted = deleted;
  return row;
}

TEST(AutomaticObligationMaterializerDatesTest, EarliestLessonDateSkipsDeletedCancelledAndPostponed) {
  const QDate d(2026, 4, 1);
  // The three lessons on 1 April come first but are deleted, cancelled and postponed. Of the two
  // that remain, 3 April at 12:00 is listed after 8 April at 11:00, so the result cannot come from
  // taking the first usable row.
  const std::vector<SessionData> sessions{
      earliestLessonTestRow(QDateTime(d, QTime(8, 0)), u"scheduled"_s, true),
      earliestLessonTestRow(QDateTime(d, QTime(9, 0)), u"cancelled"_s),
      earliestLessonTestRow(QDateTime(d, QTime(10, 0)), u"postponed"_s),
      earliestLessonTestRow(QDateTime(d.addDays(7), QTime(11, 0)), u"completed"_s),
      earliestLessonTestRow(QDateTime(d.addDays(2), QTime(12, 0)), u"scheduled"_s),
  };
  EXPECT_EQ(AutomaticObligationMaterializer::earliestLessonDate(sessions), QDateTime(d.addDays(2), QTime(12, 0)));
  // Only the three skipped lessons are passed here, and the answer is no date instead of a
  // fallback to one of them.
  EXPECT_EQ(AutomaticObligationMaterializer::earliestLessonDate(std::span(sessions).first(3)), std::nullopt);
}

}  // namespace
}  // namespace quorvi
