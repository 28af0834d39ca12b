// A private student's billing start, adjustment and pending plan switch
// through the account's materializer, on a file account under Cairo time
// with "now" on 20 April 2026.
#include "features/sessions/domain/session.h"

#include "lesson_due_fixture.h"

#include <gtest/gtest.h>

namespace quorvi::testing {
namespace {

using namespace Qt::StringLiterals;

// Runs with the materializer's own rules and records who each finance change was published for.
class PrivateBillingChangesTest : public LessonDueFixture {
protected:
  void SetUp() override {
    LessonDueFixture::SetUp();
    useMaterializerRules();
    // Collects the student id of each published change, or "-" when the change names no student,
    // so a test can check both the number of publications and their target.
    subscription = finance.listen([this](const FinanceChange& change) {
      published << change.studentId.value_or(u"-"_s);
    });
  }

  // Adds an individually enrolled student. `effectiveAt` is when the plan in this row takes
  // effect; without it the row has no switch date.
  void addPrivate(const QString& id, const QString& paymentType, qint64 price, std::optional<QDateTime> start,
                  std::optional<QDateTime> effectiveAt = std::nullopt) {
    c().execute(
        "INSERT INTO students (id, teacher_id, name, enrollment_type, payment_type, session_price, start_date, "
        "billing_config_effective_at) VALUES (?, '1', ?, 'individual', ?, ?, ?, ?)",
        {id, u"Student "_s + id, paymentType, price, start, effectiveAt});
  }
  // Writes the new start before reconciling, so the row and the arguments agree. Note the order:
  // this helper takes old then new, while the materializer takes new then old.
  void moveStart(const QString& student, const QDateTime& from, const QDateTime& to) {
    c().execute("UPDATE students SET start_date = ? WHERE id = ?", {to, student});
    materializer->reconcilePrivateBillingStartChange(to, from, student);
  }
  // The year is fixed at 2026, so this finds no due of another year.
  std::optional<BillingObligationRow> monthDue(const QString& student, int month) {
    return due(billing_obligation_id::monthlyPrivate(student, 2026, month));
  }

  Subscription subscription;
  QStringList published;
};

TEST_F(PrivateBillingChangesTest, BillingStartChangesBringMonthsAndLessonsInLine) {
  // m1: the start moves from 1 to 15 April, the month's due never paid.
  addPrivate(u"m1"_s, u"monthly"_s, 300, at(2026, 4, 1));
  // m2, m3: the start moves a month later; m3 paid for March.
  addPrivate(u"m2"_s, u"monthly"_s, 300, at(2026, 3, 1));
  addPrivate(u"m3"_s, u"monthly"_s, 300, at(2026, 3, 1));
  // m4: the start moves from April back to February.
  addPrivate(u"m4"_s, u"monthly"_s, 300, at(2026, 4, 1));
  // No student id is passed, so one run per month serves all the private students added above.
  for (int month : {3, 4}) materializer->ensurePrivateMonthlyObligations(2026, month);
  // Pays 50 of the 300 for March, which is what later separates m3 from m2. The March due must
  // exist already, as the result is dereferenced unchecked.
  pay(u"pay-m3"_s, 50, {{monthDue(u"m3"_s, 3)->id, 50}}, std::nullopt, u"m3"_s);
  // ps: per lesson from 1 April; the 5 April lesson is paid, the 10 April
  // one was never billed.
  addPrivate(u"ps"_s, u"per_session"_s, 100, at(2026, 4, 1));
  for (int day : {5, 8, 10, 16})
    addLesson({.id = u"ps-%1"_s.arg(day), .when = at(2026, 4, day, 17), .student = u"ps"_s,
               .billingType = u"per_session"_s});
  // Day 10 is left out on purpose, so ps-10 has no due when the start moves past it.
  for (int day : {5, 8, 16}) materializer->reconcileSession(u"ps-%1"_s.arg(day), false);
  pay(u"pay-ps"_s, 100, {{sessionDue(u"ps"_s, u"ps-5"_s), 100}}, std::nullopt, u"ps"_s);

  moveStart(u"m1"_s, at(2026, 4, 1), at(2026, 4, 15));
  moveStart(u"m2"_s, at(2026, 3, 1), at(2026, 4, 1));
  moveStart(u"m3"_s, at(2026, 3, 1), at(2026, 4, 1));
  moveStart(u"m4"_s, at(2026, 4, 1), at(2026, 2, 1));
  moveStart(u"ps"_s, at(2026, 4, 1), at(2026, 4, 15));

  // `amount` and `enrollmentDay` are checked only for live rows. An empty `enrollmentDay` means
  // that the due must carry no enrollment snapshot.
  struct Case {
    const char* name;
    std::optional<BillingObligationRow> row;
    bool live;
    qint64 amount = 0;
    std::optional<QDate> enrollmentDay = std::nullopt;
  };
  // The rows are read here, after all five moves, so each case sees the final state. For m1, 15 to
  // 30 April is 16 of 30 days, and 300 * 16 / 30 = 160.
  const Case cases[] = {
      {"15 April: 16 of 30 days", monthDue(u"m1"_s, 4), true, 160, QDate(2026, 4, 15)},
      {"a month later: the unpaid month before is removed", monthDue(u"m2"_s, 3), false},
      {"the new start's month is its first", monthDue(u"m2"_s, 4), true, 300, QDate(2026, 4, 1)},
      {"a month later: the paid month before stays", monthDue(u"m3"_s, 3), true, 300, QDate(2026, 3, 1)},
      {"earlier: the newly covered first month", monthDue(u"m4"_s, 2), true, 300, QDate(2026, 2, 1)},
      {"earlier: the month between", monthDue(u"m4"_s, 3), true, 300},
      {"earlier: April is no longer the first month", monthDue(u"m4"_s, 4), true, 300},
      {"a lesson before the start with money stays", due(sessionDue(u"ps"_s, u"ps-5"_s)), true, 100},
      {"a lesson before the start without money goes", due(sessionDue(u"ps"_s, u"ps-8"_s)), false},
      {"after the start it stays", due(sessionDue(u"ps"_s, u"ps-16"_s)), true, 100},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    // Removed dues must be found too: they stay in the table marked as deleted.
    ASSERT_TRUE(tc.row.has_value());
    EXPECT_EQ(!tc.row->isDeleted, tc.live);
    if (!tc.live) continue;
    EXPECT_EQ(tc.row->originalAmount, tc.amount);
    // Compares presence first, so a month that is no longer the first, such as April for m4, fails
    // if it still has a snapshot.
    EXPECT_EQ(tc.row->enrollmentDateSnapshot.has_value(), tc.enrollmentDay.has_value());
    if (tc.enrollmentDay && tc.row->enrollmentDateSnapshot) {
      EXPECT_EQ(tc.row->enrollmentDateSnapshot->date(), *tc.enrollmentDay);
    }
  }
  // There must be no row at all for this lesson, not even a deleted one.
  EXPECT_FALSE(due(sessionDue(u"ps"_s, u"ps-10"_s)).has_value()) << "a lesson before the start is never billed";
  // January lies before the new start of 1 February, so moving the start back must not reach it.
  EXPECT_FALSE(monthDue(u"m4"_s, 1).has_value());
  expectLedgerConsistent();

  // Moving it again to where it stands now changes nothing; a deleted
  // student is left alone.
  c().execute("UPDATE students SET is_deleted = 1 WHERE id = 'm4'");
  // A dump of the whole database catches an unwanted write in any table, not just in the dues.
  const QStringList before = dumpDatabase(c());
  moveStart(u"m1"_s, at(2026, 4, 15), at(2026, 4, 15));
  // Calls the materializer directly, because moveStart would write the student's start date and so
  // change the dump by itself.
  materializer->reconcilePrivateBillingStartChange(at(2026, 4, 20), at(2026, 2, 1), u"m4"_s);
  EXPECT_EQ(dumpDatabase(c()), before);
}

TEST_F(PrivateBillingChangesTest, AdjustmentChangeRepricesOnlyOpenDuesFromThisMonth) {
  // The ledger's "this month" is the machine's.
  const QDate today = QDate::currentDate();
  // addMonths clamps to the month's last day, so 31 March minus one month is still in February and
  // the three months stay adjacent.
  const QDate last = today.addMonths(-1);
  const QDate next = today.addMonths(1);
  addPrivate(u"r1"_s, u"monthly"_s, 300, at(2026, 1, 1));
  // Adds the dues directly at the full 300, so the amounts do not depend on a materializer run.
  const auto monthly = [&](const QString& id, const QDate& month) {
    addDue({.id = id, .student = u"r1"_s, .amount = 300, .billingMode = u"monthly"_s, .month = month.month(),
            .year = month.year()});
  };
  monthly(u"last"_s, last);
  monthly(u"this"_s, today);
  monthly(u"this-paid"_s, today);
  monthly(u"next"_s, next);
  // Even a part payment of 30 takes this due out of repricing, although it belongs to the same
  // month as "this".
  pay(u"pay-r1"_s, 30, {{u"this-paid"_s, 30}}, std::nullopt, u"r1"_s);
  c().execute("UPDATE students SET billing_adjustment = 'discount', discount_type = 'percentage', "
              "discount_value = 10 WHERE id = 'r1'");

  // Two dues change, "this" and "next", each from 300 to 270. "last" is before the current month
  // and "this-paid" has money on it.
  EXPECT_EQ(materializer->reapplyBillingAdjustment(u"r1"_s), 2);
  struct Case {
    const char* id;
    qint64 adjusted;
  };
  for (const Case& tc : {Case{"last", 300}, Case{"this", 270}, Case{"this-paid", 300}, Case{"next", 270}})
    EXPECT_EQ(due(QString::fromLatin1(tc.id))->adjustedAmount, tc.adjusted) << tc.id;
  // Both repriced dues go out as one publication and one backup mark.
  EXPECT_EQ(published, QStringList{u"r1"_s});
  EXPECT_EQ(backup.marks, 1);

  // Nothing left to change: the views are not told.
  EXPECT_EQ(materializer->reapplyBillingAdjustment(u"r1"_s), 0);
  // An unknown student gives 0, the same as a student with nothing to change.
  EXPECT_EQ(materializer->reapplyBillingAdjustment(u"nobody"_s), 0);
  EXPECT_EQ(published.size(), 1);
  EXPECT_EQ(backup.marks, 1);
  expectLedgerConsistent();
}

TEST_F(PrivateBillingChangesTest, LessonAddedBeforeAPendingSwitchTakesThePreviousPlan) {
  // sw: per lesson at 120 until 1 May, then monthly at 500.
  addPrivate(u"sw"_s, u"monthly"_s, 500, at(2026, 1, 1), at(2026, 5, 1));
  // This lesson is where the previous price of 120 comes from; the student row already shows the
  // new plan at 500.
  addLesson({.id = u"earlier"_s, .when = at(2026, 4, 10, 17), .student = u"sw"_s, .price = 120,
             .billingType = u"per_session"_s});
  // nw: the same switch without any priced per-lesson lesson before it.
  addPrivate(u"nw"_s, u"monthly"_s, 500, at(2026, 1, 1), at(2026, 5, 1));
  // done: a switch that already took effect on 1 April.
  addPrivate(u"done"_s, u"monthly"_s, 500, at(2026, 1, 1), at(2026, 4, 1));

  // `changed` is the expected return value; `billingType` and `price` are what the lesson row must
  // hold afterwards.
  struct Case {
    const char* name;
    PricedLesson lesson;
    bool changed;
    std::optional<QString> billingType;
    std::optional<qint64> price;
  };
  // The cases share one database and their lessons stay in it. "own" comes after the two cases
  // that expect 120, so its 150 is not yet there as an earlier price when they run. A price of 500
  // equals the new monthly rate and gives way to 120, while 150 is the lesson's own and is kept.
  const Case cases[] = {
      {"carrying the new monthly rate", {.id = u"rate"_s, .when = at(2026, 4, 19, 18), .student = u"sw"_s,
                                         .price = 500, .billingType = u"monthly"_s},
       true, u"per_session"_s, 120},
      {"without a price", {.id = u"unpriced"_s, .when = at(2026, 4, 19, 19), .student = u"sw"_s,
                           .price = std::nullopt, .billingType = u"monthly"_s},
       true, u"per_session"_s, 120},
      {"yesterday with its own price (now the latest)",
       {.id = u"own"_s, .when = at(2026, 4, 19, 17), .student = u"sw"_s, .price = 150, .billingType = u"monthly"_s},
       true, u"per_session"_s, 150},
      {"no earlier price: keeps its own", {.id = u"alone"_s, .when = at(2026, 4, 19, 17), .student = u"nw"_s,
                                           .price = 500, .billingType = u"monthly"_s},
       true, u"per_session"_s, 500},
      {"on the effective date", {.id = u"may"_s, .when = at(2026, 5, 1, 17), .student = u"sw"_s, .price = 500,
                                 .billingType = u"monthly"_s},
       false, u"monthly"_s, 500},
      {"already the previous plan", {.id = u"same"_s, .when = at(2026, 4, 18, 17), .student = u"sw"_s, .price = 90,
                                     .billingType = u"per_session"_s},
       false, u"per_session"_s, 90},
      {"a group lesson", {.id = u"group"_s, .when = at(2026, 4, 19, 17), .group = u"g1"_s, .student = u"sw"_s,
                          .price = 500, .billingType = u"monthly"_s},
       false, u"monthly"_s, 500},
      {"the switch took effect", {.id = u"late"_s, .when = at(2026, 3, 19, 17), .student = u"done"_s,
                                  .price = 500, .billingType = u"monthly"_s},
       false, u"monthly"_s, 500},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    // The raw insert applies no switch, so any difference in the row comes from the call under
    // test.
    addLesson(tc.lesson);
    const QString othersSql = u"SELECT * FROM sessions WHERE id <> '"_s + tc.lesson.id + u"' ORDER BY id"_s;
    // Taken after the insert and compared after the call, to show that no other lesson was
    // rewritten.
    const QStringList others = rowsOf(c(), othersSql);
    EXPECT_EQ(materializer->applyPendingSwitchBilling(tc.lesson.id), tc.changed);
    const auto row = c().selectFirst(SessionsTable::instance(), "SELECT * FROM sessions WHERE id = ?",
                                     {tc.lesson.id});
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->billingType, tc.billingType);
    EXPECT_EQ(row->sessionPrice, tc.price);
    EXPECT_EQ(rowsOf(c(), othersSql), others) << "only the lesson's own row changes";
  }
  // A lesson id that does not exist reports no change.
  EXPECT_FALSE(materializer->applyPendingSwitchBilling(u"missing"_s));

  // The lesson that kept its own price is billed by the previous plan.
  materializer->reconcileSession(u"alone"_s, false);
  const auto billed = due(sessionDue(u"nw"_s, u"alone"_s));
  ASSERT_TRUE(billed.has_value());
  EXPECT_FALSE(billed->isDeleted);
  EXPECT_EQ(billed->originalAmount, 500);
}

TEST_F(PrivateBillingChangesTest, SessionsRepositoryAddReachesThePendingSwitch) {
  addPrivate(u"sw"_s, u"monthly"_s, 500, at(2026, 1, 1), at(2026, 5, 1));
  addLesson({.id = u"earlier"_s, .when = at(2026, 4, 10, 17), .student = u"sw"_s, .price = 120,
             .billingType = u"per_session"_s});
  // Carries the new plan's type and rate, like the "rate" case above, but goes in through the
  // repository.
  Session lesson;
  lesson.id = u"added"_s;
  lesson.studentId = u"sw"_s;
  lesson.scheduledAt = at(2026, 4, 19, 17);
  lesson.status = SessionStatus::kAttended;
  lesson.sessionPrice = 500;
  lesson.currency = u"EGP"_s;
  lesson.billingType = u"monthly"_s;

  // The test never calls applyPendingSwitchBilling itself, so the corrected row below shows that
  // adding a lesson reaches that step.
  ASSERT_TRUE(lessonsRepository().addSession(lesson).has_value());

  const auto row = c().selectFirst(SessionsTable::instance(), "SELECT * FROM sessions WHERE id = 'added'");
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(row->billingType, std::optional<QString>(u"per_session"_s));
  // The 500 is replaced by the price of the 10 April lesson.
  EXPECT_EQ(row->sessionPrice, std::optional<qint64>(120));
}

}  // namespace
}  // namespace quorvi::testing
