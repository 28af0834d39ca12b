/*
 * Checks how DailyPaymentsTally::build turns a day's payments, a map of reversed amounts by
 * payment id and a map of student names into totals, sums by method and display rows. The first
 * two tests hand it payments built in memory; the last stores rows through the fixture's
 * connection and passes on what PaymentDao reads for the cash day. Reversed amounts go in in the
 * payment's own currency, while the totals that come out are in the base currency.
 */
#include "features/reports/domain/daily_payments_tally.h"

#include "core/database/daos/payment_dao.h"

#include "../../core/database/daos/lesson_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace quorvi::testing {
namespace {

// Left without a method, the payment carries nullopt, which the tally counts as a group of its
// own.
Payment payment(const QString& id, const QString& student, qint64 own, qint64 base, const QDateTime& paidAt,
                std::optional<QString> method = std::nullopt) {
  Payment p{};
  p.id = id;
  p.studentId = student;
  p.amount = own;
  p.amountInBaseCurrency = base;
  p.paidAt = paidAt;
  p.method = std::move(method);
  return p;
}

// s9 has no entry, so a payment of that student shows a dash as the name.
const QHash<QString, QString> kNames{{u"s1"_s, u"Ali"_s}, {u"s2"_s, u"Badr"_s}};

// An opened account, for the day's read; the tally itself needs none.
class DailyPaymentsTallyTest : public LessonFixture {};

// The reversed part is base * reversed / own, with reversed capped at own. For example 100 * 2 / 3
// = 66.67 becomes 67, 5 * 1 / 2 = 2.5 becomes 3, and 80 reversed of 50 counts as 50, the whole
// 1000. An own amount of 0 has to give 0 instead of a division by zero.
TEST_F(DailyPaymentsTallyTest, TheReversedPartIsTakenToTheBaseCurrencyAndRounded) {
  struct Case {
    const char* what;
    qint64 own, base, reversed, part;
  };
  const std::vector<Case> cases = {
      {"50 own, 1000 base, 20 reversed", 50, 1000, 20, 400},
      {"a third rounds down", 3, 100, 1, 33},
      {"two thirds round up", 3, 100, 2, 67},
      {"a half rounds away from zero", 2, 5, 1, 3},
      {"reversed beyond the payment stops at it", 50, 1000, 80, 1000},
      {"nothing reversed", 50, 1000, 0, 0},
      {"an own amount of 0 has no reversed part", 0, 1000, 20, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QHash<QString, qint64> reversed;
    // With nothing reversed the map stays empty, so a payment without an entry must count in full.
    if (c.reversed != 0) reversed.insert(u"p1"_s, c.reversed);
    const DailyPaymentsTally t = DailyPaymentsTally::build(
        at(2025, 3, 12, 15), {payment(u"p1"_s, u"s1"_s, c.own, c.base, at(2025, 3, 12, 10), u"cash"_s)}, reversed,
        kNames);
    EXPECT_EQ(t.grossTotal, c.base);
    EXPECT_EQ(t.reversedTotal, c.part);
    EXPECT_EQ(t.netTotal(), c.base - c.part);
    ASSERT_EQ(t.entries.size(), 1u);
    EXPECT_EQ(t.entries[0].netAmount, c.base - c.part);
    // The flag follows the converted part, not the map: with an own amount of 0 the map holds 20,
    // yet the row is not marked as reversed.
    EXPECT_EQ(t.entries[0].reversed, c.part > 0);
    EXPECT_EQ(t.paymentCount, 1);
    ASSERT_EQ(t.methodTotals.size(), 1u);
    EXPECT_EQ(t.methodTotals[0], (DailyTallyMethodTotal{u"cash"_s, 1, c.base - c.part}));
  }
}

// Instapay and vodafone_cash tie at 3, and instapay comes first because its newest payment is at
// 20:00 against 17:00. Cash at 18:00 likewise precedes the payment without a method at 13:00.
TEST_F(DailyPaymentsTallyTest, MethodsAreMergedAndOrderedByCountThenFirstMet) {
  // Newest first: instapay (3), cash (1), vodafone under either name (3).
  const std::vector<Payment> payments = {
      payment(u"a"_s, u"s1"_s, 10, 10, at(2025, 3, 12, 20), u"instapay"_s),
      payment(u"b"_s, u"s1"_s, 10, 10, at(2025, 3, 12, 19), u"instapay"_s),
      payment(u"c"_s, u"s2"_s, 10, 10, at(2025, 3, 12, 18), u"cash"_s),
      payment(u"d"_s, u"s9"_s, 10, 10, at(2025, 3, 12, 17), u"vodafone"_s),
      payment(u"e"_s, u"s1"_s, 10, 10, at(2025, 3, 12, 16), u"instapay"_s),
      payment(u"f"_s, u"s2"_s, 10, 10, at(2025, 3, 12, 15), u"vodafone_cash"_s),
      payment(u"g"_s, u"s2"_s, 10, 10, at(2025, 3, 12, 14), u"vodafone"_s),
      payment(u"h"_s, u"s2"_s, 10, 10, at(2025, 3, 12, 13)),
  };
  // Handed over in another order: the tally sorts newest first itself.
  std::vector<Payment> shuffled(payments.rbegin(), payments.rend());
  const DailyPaymentsTally t = DailyPaymentsTally::build(at(2025, 3, 12, 9), shuffled, {}, kNames);
  EXPECT_EQ(t.day, at(2025, 3, 12));
  EXPECT_EQ(t.paymentCount, 8);
  // Payers are distinct student ids, so s9 counts although it has no name.
  EXPECT_EQ(t.payerCount, 3);
  EXPECT_EQ(t.methodTotals, (std::vector<DailyTallyMethodTotal>{{u"instapay"_s, 3, 30},
                                                                 {u"vodafone_cash"_s, 3, 30},
                                                                 {u"cash"_s, 1, 10},
                                                                 {std::nullopt, 1, 10}}));
  ASSERT_EQ(t.entries.size(), 8u);
  EXPECT_EQ(t.entries[0].paidAt, at(2025, 3, 12, 20));
  EXPECT_EQ(t.entries[3].studentName, u"—"_s);
  // The row carries the merged name too: payment d was entered as vodafone.
  EXPECT_EQ(t.entries[3].method, u"vodafone_cash"_s);
}

// Cairo's clocks jump from 00:00 to 01:00 on 25 April 2025, so the day starts at 01:00 and 01:30
// is only half an hour into it.
TEST_F(DailyPaymentsTallyTest, APaymentAtHalfPastOneOnTheDayWithoutMidnightLiesInThatDay) {
  // Set before the first local time is built, since Qt::LocalTime follows the process's zone.
  ScopedTimeZone cairo("Africa/Cairo");
  const auto add = [&](const QString& id, const QDateTime& paidAt) {
    c().execute("INSERT INTO payments (id, student_id, amount, amount_in_base_currency, paid_at, method) "
                "VALUES (?, 's1', 100, 100, ?, 'cash')",
                {id, paidAt});
  };
  add(u"in"_s, QDateTime(QDate(2025, 4, 25), QTime(1, 30), Qt::LocalTime));
  add(u"before"_s, QDateTime(QDate(2025, 4, 24), QTime(23, 59, 59), Qt::LocalTime));
  // Midnight of the 26th already belongs to the next day, so the end of the range is exclusive.
  add(u"after"_s, QDateTime(QDate(2025, 4, 26), QTime(0, 0), Qt::LocalTime));
  const QDateTime day(QDate(2025, 4, 25), QTime(12, 0), Qt::LocalTime);
  const DailyPaymentsTally t = DailyPaymentsTally::build(day, c().dao<PaymentDao>().getPaymentsByCashDay(day), {}, kNames);
  EXPECT_EQ(t.paymentCount, 1);
  EXPECT_EQ(t.grossTotal, 100);
  // startOfDay() gives 01:00 here; a midnight written out by hand would name a time that does not
  // exist.
  EXPECT_EQ(t.day, QDate(2025, 4, 25).startOfDay());
  ASSERT_EQ(t.entries.size(), 1u);
  EXPECT_EQ(t.entries[0].studentName, u"Ali"_s);
}

}  // namespace
}  // namespace quorvi::testing
