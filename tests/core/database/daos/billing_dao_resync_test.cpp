// Re-pricing existing dues: a student's changed discount re-synced onto open
// dues of this month and later, and the monthly creators' recalculation.
// Hand-set dues and dues that received money keep their rows, including
// when the change lands between the list read and the write.
#include "ledger_adjustment_fixture.h"

namespace quorvi {

namespace {

using namespace Qt::Literals::StringLiterals;
using testing::dumpDatabase;
using testing::rowsOf;

// Dues are seeded through the fixture, re-priced through billing(), and checked as pricing strings
// or as row dumps taken before and after the call. reapplyBillingAdjustment works on a student's
// dues and returns how many it rewrote, while updateMonthlyObligationCalculation works on one due
// and returns whether it wrote. Both compare with the stored values first, so repeating a call
// with equal values reports no change. A due that is deleted, cancelled, set by hand or has
// received money must come through either call untouched.
class BillingDaoAdjustmentSyncTest : public testing::LedgerAdjustmentFixture {};
class BillingDaoMonthlyRecalculationTest : public testing::LedgerAdjustmentFixture {
protected:
  // Rate 50 and session counts 8 and 6 are fixed, so tests vary the amounts, the proration mode
  // and the enrolment time. A std::nullopt for either of the last two is passed on as a value to
  // store, not as "leave unchanged".
  bool recalc(const QString& id, qint64 original, qint64 adjusted, const std::optional<QString>& proration,
              const std::optional<QDateTime>& enrolled = std::nullopt) {
    return billing().updateMonthlyObligationCalculation(id, original, adjusted, std::optional<qint64>(50),
                                                        std::optional<qint64>(8), std::optional<qint64>(6), enrolled,
                                                        proration);
  }
};

TEST_F(BillingDaoAdjustmentSyncTest, NewAmountFromTheDiscount) {
  struct Case {
    const char* name;
    qint64 original;
    std::optional<QString> type;
    qint64 value;
    bool exemption;
    // Expected adjusted amount, discount type, discount value and exemption flag, with "-" for a
    // null.
    const char* pricing;
  };
  // The discount is truncated, not the resulting price: 10% of 105 is 10.5, cut to 10, leaving 95;
  // 15% of 99 is 14.85, cut to 14, leaving 85. A fixed discount above the price stops at 0.
  // Exemption also gives 0 but still records the type and value, and an unknown type is recorded
  // without lowering the price. In the last case the price stays 300, yet storing value 0 where
  // none was stored counts as a change.
  const Case cases[] = {
      {"percentage truncates", 105, u"percentage"_s, 10, false, "95|percentage|10|0"},
      {"percentage 15 of 99", 99, u"percentage"_s, 15, false, "85|percentage|15|0"},
      {"fixed above the original", 300, u"fixed"_s, 500, false, "0|fixed|500|0"},
      {"exemption whatever the discount", 300, u"fixed"_s, 20, true, "0|fixed|20|1"},
      {"unknown type: no discount", 300, u"other"_s, 20, false, "300|other|20|0"},
      {"no type, value 0 on a stored none", 300, std::nullopt, 0, false, "300|-|0|0"},
  };
  int i = 0;
  for (const Case& k : cases) {
    // A new student per case, starting at s11, leaves one due within reach of each call, so the
    // count must be exactly 1.
    const QString student = u"s"_s + QString::number(++i + 10);
    c().execute("INSERT INTO students (id, teacher_id, name) VALUES (?, '1', 'X')", {student});
    addDue(Due{.id = student + u"-due"_s, .student = student, .amount = k.original});
    EXPECT_EQ(billing().reapplyBillingAdjustment(k.type, k.value, k.exemption, student), 1) << k.name;
    EXPECT_EQ(pricing(student + u"-due"_s), QString::fromLatin1(k.pricing)) << k.name;
    // The stored snapshots now equal the arguments, so the second call has nothing to rewrite.
    EXPECT_EQ(billing().reapplyBillingAdjustment(k.type, k.value, k.exemption, student), 0) << k.name << " twice";
  }
  expectSound();
}

TEST_F(BillingDaoAdjustmentSyncTest, OnlyOpenUnpaidDuesOfThisMonthOnAreRepriced) {
  // Months are taken relative to today because the re-sync measures "this month" against the
  // current date.
  const auto now = monthFromNow(0);
  addMonthlyDue(u"last"_s, 200, -1);
  addMonthlyDue(u"now"_s, 200, 0);
  addMonthlyDue(u"next"_s, 200, 1);
  // With no billing month given, the due date decides, and one a month back puts this due out of
  // reach.
  addDue(Due{.id = u"byDueDate"_s, .amount = 200, .dueDate = QDate::currentDate().addMonths(-1).startOfDay()});
  // The allocation on this due is soft-deleted below, yet having once received money still
  // protects it.
  addDue(Due{.id = u"deletedAllocation"_s, .amount = 200, .month = now.month, .year = now.year});
  addDue(Due{.id = u"manual"_s, .amount = 200, .month = now.month, .year = now.year});
  addDue(Due{.id = u"upcoming"_s, .amount = 200, .lifecycle = u"upcoming"_s, .month = now.month, .year = now.year});
  addDue(Due{.id = u"deleted"_s, .amount = 200, .month = now.month, .year = now.year, .deleted = true});
  pay(u"p1"_s, 50, {{u"deletedAllocation"_s, 50}});
  c().execute("UPDATE payment_allocations SET is_deleted = 1");
  ASSERT_TRUE(billing().setObligationAmount(150, u"manual"_s));
  // Taken after all seeding and with every column, so even a changed timestamp on a due that
  // should be skipped would fail the later comparison.
  const QStringList kept =
      rowsOf(c(), u"SELECT * FROM billing_obligations WHERE id NOT IN ('now', 'next') ORDER BY id"_s);

  // now and next each go from 200 to 200 - 30 = 170; the other six dues do not count.
  EXPECT_EQ(billing().reapplyBillingAdjustment(u"fixed"_s, 30, false, u"s1"_s), 2);
  EXPECT_EQ(pricing(u"now"_s), u"170|fixed|30|0"_s);
  EXPECT_EQ(pricing(u"next"_s), u"170|fixed|30|0"_s);
  EXPECT_EQ(rowsOf(c(), u"SELECT * FROM billing_obligations WHERE id NOT IN ('now', 'next') ORDER BY id"_s), kept);
  expectSound();
}

TEST_F(BillingDaoAdjustmentSyncTest, AChangeBetweenTheListAndTheWriteIsKept) {
  // Two open dues of a student. Writing whichever comes first commits a
  // change to the other one (a trigger stands in for another writer), after
  // the re-sync read its list and before it reaches that due.
  pay(u"p0"_s, 500, {});
  struct Case {
    const char* name;
    // OTHER is replaced as plain text by an SQL expression before the trigger is created.
    const char* change;  // SQL run on the other due, `OTHER`
    const char* kept;    // the other due afterwards: adjusted|type|value|exempt|lifecycle|deleted
  };
  // Each change takes the second due out of reach in a different way. Three leave its price at
  // 200; the hand-set one moves it to 120, which must not be overwritten by the discount.
  const Case cases[] = {
      {"invalidated", "UPDATE billing_obligations SET is_deleted = 1 WHERE id = OTHER", "200|-|-|0|due|1"},
      {"paid",
       "INSERT INTO payment_allocations (id, payment_id, obligation_id, amount, currency)"
       " VALUES ('a-' || OTHER, 'p0', OTHER, 40, 'EGP')",
       "200|-|-|0|due|0"},
      {"hand-set",
       "UPDATE billing_obligations SET adjusted_amount = 120, discount_type_snapshot = 'manual',"
       " discount_value_snapshot = 80 WHERE id = OTHER",
       "120|manual|80|0|due|0"},
      {"cancelled", "UPDATE billing_obligations SET lifecycle = 'cancelled' WHERE id = OTHER", "200|-|-|0|cancelled|0"},
  };
  int i = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const QString student = u"t"_s + QString::number(++i);
    c().execute("INSERT INTO students (id, teacher_id, name) VALUES (?, '1', 'X')", {student});
    // The single payment p0 moves to the current student, so the allocation inserted in the "paid"
    // case joins a payment and a due of the same student.
    c().execute("UPDATE payments SET student_id = ? WHERE id = 'p0'", {student});
    const QString a = student + u"a"_s;
    const QString b = student + u"b"_s;
    // This month and the next are both within reach, so both dues are on the list when the re-sync
    // starts.
    addMonthlyDue(a, 200, 0, std::nullopt, student);
    addMonthlyDue(b, 200, 1, std::nullopt, student);
    // Picks the due that is not being written: for t1a and t1b, a write to t1a yields t1b and the
    // reverse.
    const QString other = u"(CASE NEW.id WHEN '"_s + a + u"' THEN '"_s + b + u"' ELSE '"_s + a + u"' END)"_s;
    // A row in this table marks that the trigger has run. It is inserted before the change, so
    // neither the change itself nor a later write to the second due can start another one.
    c().execute("CREATE TEMP TABLE fired (x INTEGER)");
    c().execute(u"CREATE TEMP TRIGGER change_other AFTER UPDATE OF adjusted_amount ON billing_obligations"
                u" WHEN NEW.id IN ('"_s + a + u"', '"_s + b + u"') AND NOT EXISTS (SELECT 1 FROM fired)"
                u" BEGIN INSERT INTO fired VALUES (1); "_s +
                QString::fromLatin1(k.change).replace(u"OTHER"_s, other) + u"; END"_s);

    // Two dues were listed but just one may be written. The eligibility has to be checked again at
    // the moment of the write; relying on the list would give 2 and overwrite the change.
    EXPECT_EQ(billing().reapplyBillingAdjustment(u"fixed"_s, 100, false, student), 1);
    // Which due is written first is left open, so it is found by its "fixed" snapshot. The other
    // one holds no type or "manual".
    const QString first = c().scalar("SELECT id FROM billing_obligations WHERE id IN (?, ?) AND discount_type_snapshot"
                                     " = 'fixed'",
                                     {a, b})
                              ->toText();
    const QString second = first == a ? b : a;
    EXPECT_EQ(pricing(first), u"100|fixed|100|0"_s);
    // Lifecycle and deleted flag are appended to the pricing, giving for example "200|-|-|0" plus
    // "|due|1" for the invalidated case.
    EXPECT_EQ(pricing(second) + rowsOf(c(), u"SELECT '|' || lifecycle || '|' || is_deleted FROM billing_obligations"
                                           " WHERE id = '"_s + second + u"'"_s)
                                    .value(0),
              QString::fromLatin1(k.kept));
    // The next case creates a trigger and table with the same names, so both must be gone by then.
    c().execute("DROP TRIGGER temp.change_other");
    c().execute("DROP TABLE temp.fired");
    expectSound();
  }
}

TEST_F(BillingDaoMonthlyRecalculationTest, RewritesOnlyWhenAValueDiffers) {
  addMonthlyDue(u"d1"_s, 400, 0);
  const QDateTime enrolled = QDateTime::fromSecsSinceEpoch(1'710'000'000);
  ASSERT_TRUE(recalc(u"d1"_s, 400, 400, u"full_month"_s, enrolled));
  // updated_at = 0 is a marker: it stays 0 if the next call writes nothing and becomes positive on
  // a rewrite. The planted discount of 25 shows whether a recalculation touches the discount
  // snapshots.
  c().execute("UPDATE billing_obligations SET updated_at = 0, discount_type_snapshot = 'fixed',"
              " discount_value_snapshot = 25, exemption_snapshot = 0 WHERE id = 'd1'");
  const QStringList before = dumpDatabase(c());
  // Equal values (the time compared in whole seconds) write nothing.
  EXPECT_FALSE(recalc(u"d1"_s, 400, 400, u"full_month"_s, enrolled.addMSecs(400)));
  EXPECT_EQ(dumpDatabase(c()), before);

  // The proration mode alone differs: rewritten, discount snapshots kept.
  EXPECT_TRUE(recalc(u"d1"_s, 300, 275, u"remaining_sessions"_s, enrolled));
  // The adjusted amount 275 is the caller's figure, stored next to the rate and session counts
  // passed by recalc().
  EXPECT_EQ(rowsOf(c(), u"SELECT original_amount, adjusted_amount, billing_rate_snapshot,"
                         " total_eligible_sessions_snapshot, student_eligible_sessions_snapshot,"
                         " enrollment_date_snapshot, proration_mode_snapshot, discount_type_snapshot,"
                         " discount_value_snapshot, updated_at > 0 FROM billing_obligations WHERE id = 'd1'"_s),
            QStringList{u"300|275|50|8|6|1710000000|remaining_sessions|fixed|25|1"_s});
  // Amounts are unchanged here, but a null against a stored value counts as a difference, and both
  // columns are cleared rather than kept.
  EXPECT_TRUE(recalc(u"d1"_s, 300, 275, std::nullopt, std::nullopt));
  EXPECT_EQ(rowsOf(c(), u"SELECT enrollment_date_snapshot, proration_mode_snapshot FROM billing_obligations"
                         " WHERE id = 'd1'"_s),
            QStringList{u"∅|∅"_s});
  expectSound();
}

TEST_F(BillingDaoMonthlyRecalculationTest, DuesOutsideItsReachAreLeftAlone) {
  const auto now = monthFromNow(0);
  addDue(Due{.id = u"perLesson"_s, .amount = 100, .billingMode = u"per_session"_s});
  addDue(Due{.id = u"deleted"_s, .amount = 100, .billingMode = u"monthly"_s, .deleted = true});
  addDue(Due{.id = u"cancelled"_s, .amount = 100, .lifecycle = u"cancelled"_s, .billingMode = u"monthly"_s,
             .month = now.month, .year = now.year});
  addMonthlyDue(u"manual"_s, 100, 0);
  ASSERT_TRUE(billing().setObligationAmount(80, u"manual"_s));
  // Money recorded after the creator checked for history: the due keeps
  // its amount rather than giving the money back.
  addMonthlyDue(u"paid"_s, 1000, 0);
  // Two payments, 600 + 400, cover the full 1000. Lowering the due to 800 would leave 200 more
  // paid than owed.
  pay(u"p1"_s, 600, {{u"paid"_s, 600}});
  pay(u"p2"_s, 400, {{u"paid"_s, 400}});
  const QStringList before = dumpDatabase(c());
  // The adjusted amount 800 differs from what each seeded due holds, so false cannot come from
  // equal values. An id with no row also returns false instead of failing.
  for (const char* id : {"perLesson", "deleted", "cancelled", "manual", "paid", "missing"})
    EXPECT_FALSE(recalc(QString::fromLatin1(id), 1000, 800, u"prorated_days"_s)) << id;
  EXPECT_EQ(dumpDatabase(c()), before);
  expectSound();
}

}  // namespace
}  // namespace quorvi
