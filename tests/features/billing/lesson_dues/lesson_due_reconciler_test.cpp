// Per-lesson and monthly dues as lessons and attendance change, on a file
// database under Cairo time.
#include "lesson_due_fixture.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::at;

// Each test starts with one attended lesson L of 100 EGP for the per-session student s1, and no
// due for it yet.
class LessonDueReconcilerTest : public testing::LessonDueFixture {
protected:
  void SetUp() override {
    LessonDueFixture::SetUp();
    setStudent(u"s1"_s, u"per_session"_s);
    // A 10 percent discount makes the original and adjusted amounts differ: 100 becomes 90.
    c().execute("UPDATE students SET billing_adjustment = 'discount', discount_type = 'percentage', "
                "discount_value = 10 WHERE id = 's1'");
    addLesson({.id = u"L"_s, .student = u"s1"_s});
  }
  QString dueId() const { return sessionDue(u"s1"_s, u"L"_s); }
  // The part of payment p1 not allocated to a due; it has meaning only after the test has paid p1.
  qint64 freeCredit() { return billing().availableCreditForPayment(u"p1"_s); }
};

TEST_F(LessonDueReconcilerTest, AttendedAbsentAttendedKeepsOneDueAndItsMoney) {
  // The first run creates the due and publishes once, with one backup mark.
  reconciler->reconcileSession(u"L"_s);
  auto row = due(dueId());
  ASSERT_TRUE(row);
  EXPECT_EQ(row->originalAmount, 100);
  EXPECT_EQ(row->adjustedAmount, 90);
  EXPECT_EQ(row->dueDate, at(2026, 4, 12, 17, 0));
  EXPECT_EQ(row->sessionId, u"L"_s);
  EXPECT_EQ(finance.revision(), 1);
  EXPECT_EQ(backup.marks, 1);

  // Pays 40 of the 90, so the due carries money when the lesson changes.
  pay(u"p1"_s, 40, {{dueId(), 40}});
  setLessonStatus(u"L"_s, u"absent"_s);
  // The second argument is left out, which means a local change: the due is cancelled at once and
  // its 40 becomes free credit.
  reconciler->reconcileSession(u"L"_s);
  EXPECT_FALSE(live(dueId()));
  EXPECT_EQ(freeCredit(), 40);
  // Two publications, creation and cancellation; the payment helper adds none.
  EXPECT_EQ(finance.revision(), 2);
  expectLedgerConsistent();

  setLessonStatus(u"L"_s, u"attended"_s);
  // The due comes back and takes the 40 again without a new payment, which leaves no free credit.
  reconciler->reconcileSession(u"L"_s);
  EXPECT_TRUE(live(dueId()));
  EXPECT_EQ(billing().allocatedAmount(dueId()), 40);
  EXPECT_EQ(freeCredit(), 0);
  // The count includes deleted rows, so 1 proves that the old row was revived and no second one
  // inserted.
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM billing_obligations")->toInt64(), 1);
  expectLedgerConsistent();

  // A repeat finds everything in place and publishes nothing.
  reconciler->reconcileSession(u"L"_s);
  // Still three, from the creation, the cancellation and the revival.
  EXPECT_EQ(finance.revision(), 3);
  EXPECT_EQ(backup.marks, 3);
}

TEST_F(LessonDueReconcilerTest, RemoteChangeOnAPaidDueHoldsItForReview) {
  reconciler->reconcileSession(u"L"_s);
  pay(u"p1"_s, 40, {{dueId(), 40}});
  setLessonStatus(u"L"_s, u"absent"_s);
  // With the remote flag set, a due that carries money is not cancelled. It stays live with its 40
  // allocated, and a review row records that amount as held.
  reconciler->reconcileSession(u"L"_s, true);
  EXPECT_TRUE(live(dueId()));
  EXPECT_TRUE(db->financeReleaseReviewDao().isHeld(dueId()));
  EXPECT_EQ(c().scalar("SELECT held_amount FROM finance_release_reviews")->toInt64(), 40);
  EXPECT_EQ(billing().allocatedAmount(dueId()), 40);
  // Placing the hold is itself a change, so it is published like the creation before it.
  EXPECT_EQ(finance.revision(), 2);

  // While held, a local change leaves the due alone; attended again ends the review.
  reconciler->reconcileSession(u"L"_s);
  EXPECT_TRUE(live(dueId()));
  setLessonStatus(u"L"_s, u"attended"_s);
  reconciler->reconcileSession(u"L"_s, true);
  EXPECT_FALSE(db->financeReleaseReviewDao().isHeld(dueId()));
  expectLedgerConsistent();
}

TEST_F(LessonDueReconcilerTest, PublishesOnlyAfterTheCallersCommit) {
  // The reconciler runs inside the caller's transaction here. The revision must stay at 0 until
  // that transaction commits, or listeners would be told of rows that could still be rolled back.
  c().transaction([&] {
    reconciler->reconcileSession(u"L"_s);
    EXPECT_EQ(finance.revision(), 0);
  });
  EXPECT_EQ(finance.revision(), 1);
  EXPECT_EQ(backup.marks, 1);

  setLessonStatus(u"L"_s, u"absent"_s);
  // The cancellation is written and then rolled back by the exception, so the due is live again
  // and neither counter moves.
  EXPECT_THROW(c().transaction([&] {
    reconciler->reconcileSession(u"L"_s);
    throw std::runtime_error("caller fails");
  }),
               std::runtime_error);
  EXPECT_TRUE(live(dueId()));
  EXPECT_EQ(finance.revision(), 1);
  EXPECT_EQ(backup.marks, 1);
}

TEST_F(LessonDueReconcilerTest, RemoteChangeOnAnUnpaidDueInvalidatesIt) {
  reconciler->reconcileSession(u"L"_s);
  setLessonStatus(u"L"_s, u"absent"_s);
  // No money is allocated, so there is nothing to hold: the remote change cancels the due directly
  // and opens no review.
  reconciler->reconcileSession(u"L"_s, true);
  EXPECT_FALSE(live(dueId()));
  EXPECT_FALSE(db->financeReleaseReviewDao().isHeld(dueId()));
}

TEST_F(LessonDueReconcilerTest, PriceDecidesWhetherAnythingHappens) {
  reconciler->reconcileSession(u"L"_s);
  // Without a price nothing is created or cancelled.
  c().execute("UPDATE sessions SET session_price = NULL, status = 'absent' WHERE id = 'L'");
  reconciler->reconcileSession(u"L"_s);
  // The lesson is now absent, which would cancel a priced lesson's due, but the missing price
  // stops the run first.
  EXPECT_TRUE(live(dueId()));
  addLesson({.id = u"N"_s, .student = u"s1"_s, .price = std::nullopt});
  reconciler->reconcileSession(u"N"_s);
  // Checks for no row at all, which is stricter than a deleted one.
  EXPECT_FALSE(due(sessionDue(u"s1"_s, u"N"_s)));
  // A price of 0 is billed like any other.
  addLesson({.id = u"Z"_s, .student = u"s1"_s, .price = 0});
  reconciler->reconcileSession(u"Z"_s);
  // Zero is a real price, unlike NULL, so the row must exist before its amount is read; 10 percent
  // off 0 is still 0.
  ASSERT_TRUE(due(sessionDue(u"s1"_s, u"Z"_s)));
  EXPECT_EQ(due(sessionDue(u"s1"_s, u"Z"_s))->adjustedAmount, 0);
}

TEST_F(LessonDueReconcilerTest, ResetPeriodAndInactiveGroupCreateNothing) {
  // The cutoff of 30 April lies after lesson L on 12 April, so L falls in the reset period.
  c().execute("INSERT INTO finance_reset_markers (id, reset_mode, scope_type, student_id, cutoff_at) "
              "VALUES ('m', 'fullLedger', 'student', 's1', ?)",
              {at(2026, 4, 30)});
  reconciler->reconcileSession(u"L"_s);
  EXPECT_FALSE(due(dueId()));

  // The marker covers s1 alone, so a second student is needed to test the inactive group by
  // itself.
  setStudent(u"s2"_s, u"monthly"_s);
  c().execute("UPDATE student_groups SET is_active = 0 WHERE id = 'g1'");
  addLesson({.id = u"G"_s, .group = u"g1"_s, .status = u"scheduled"_s});
  addAttendance(u"G"_s, u"s2"_s);
  reconciler->reconcileSession(u"G"_s);
  // Counts the whole table, so it covers both the reset lesson and the group lesson.
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM billing_obligations")->toInt64(), 0);
}

/// Group months: the first held lesson makes each attendee's month due;
/// another lesson of the month keeps it; the next month's first instant is
/// not part of the month.
TEST_F(LessonDueReconcilerTest, GroupMonthDueFollowsTheMonthsLessons) {
  setStudent(u"s2"_s, u"monthly"_s);
  c().execute("INSERT INTO students (id, teacher_id, name, payment_type) VALUES ('s3', '1', 'Camil', 'monthly')");
  addLesson({.id = u"A"_s, .when = at(2026, 4, 5, 17, 0), .group = u"g1"_s, .status = u"scheduled"_s,
             .billingType = u"monthly"_s});
  addLesson({.id = u"B"_s, .when = at(2026, 4, 19, 17, 0), .group = u"g1"_s, .status = u"scheduled"_s,
             .billingType = u"monthly"_s});
  addLesson({.id = u"May"_s, .when = at(2026, 5, 1), .group = u"g1"_s, .status = u"scheduled"_s,
             .billingType = u"monthly"_s});
  // Both students attend lesson A and the May lesson, but only s2 attends B. Once A is gone, s3
  // has no April lesson left.
  for (const QString& student : {u"s2"_s, u"s3"_s}) {
    addAttendance(u"A"_s, student);
    addAttendance(u"May"_s, student);
  }
  addAttendance(u"B"_s, u"s2"_s);
  const QString s2April = billing_obligation_id::monthlyGroup(u"s2"_s, u"g1"_s, 2026, 4);
  const QString s3April = billing_obligation_id::monthlyGroup(u"s3"_s, u"g1"_s, 2026, 4);

  reconciler->reconcileSession(u"A"_s);
  EXPECT_TRUE(live(s2April));
  EXPECT_TRUE(live(s3April));
  // The due date is the time of lesson A, whose run created the due.
  EXPECT_EQ(due(s2April)->dueDate, at(2026, 4, 5, 17, 0));
  reconciler->reconcileSession(u"B"_s);
  // One April due for each of the two students; B adds none, because the id is built from student,
  // group, year and month.
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM billing_obligations")->toInt64(), 2);

  c().execute("UPDATE sessions SET is_deleted = 1 WHERE id = 'A'");
  // A deleted lesson still has to be reconciled, since its removal can end the month for its
  // attendees.
  reconciler->reconcileSession(u"A"_s);
  EXPECT_TRUE(live(s2April)) << "lesson B still holds s2's April";
  EXPECT_FALSE(live(s3April)) << "1 May 00:00 belongs to May";
  expectLedgerConsistent();
}

TEST_F(LessonDueReconcilerTest, CycleLessonsAreLeftToTheCycleEngine) {
  QStringList handed;
  // A separate reconciler, because the fixture's own leaves the cycle callback empty. Returning
  // true claims the lesson, so no per-lesson due is made even though L would otherwise get one.
  LessonDueReconciler withCycles({.db = db.get(), .finance = &finance, .backup = &backup, .factory = &factory,
                                  .rules = &rules,
                                  .reconcileCycleSession = [&](const QString& id) {
                                    handed << id;
                                    return true;
                                  },
                                  .clock = clock.fn()});
  withCycles.reconcileSession(u"L"_s);
  // Comparing the whole list also shows that the lesson was handed over exactly once.
  EXPECT_EQ(handed, QStringList{u"L"_s});
  EXPECT_FALSE(due(dueId()));
}

}  // namespace
}  // namespace quorvi
