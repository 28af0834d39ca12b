// The monthly materializer and the lesson dues wired as the account scope
// wires them: the materializer's lesson step runs the reconciler, which
// takes its monthly rules from the materializer.
#include "lesson_due_fixture.h"

#include <gtest/gtest.h>

namespace quorvi::testing {
namespace {

class AutomaticObligationMaterializerImplTest : public LessonDueFixture {
protected:
  // The base SetUp has to run first, as the materializer is wired to the database and services it
  // prepares.
  void SetUp() override {
    LessonDueFixture::SetUp();
    useMaterializerRules();
  }
};

TEST_F(AutomaticObligationMaterializerImplTest, AttendedLessonOfAPerSessionStudentMakesItsDue) {
  setStudent(QStringLiteral("s1"), QStringLiteral("per_session"));
  // The lesson starts as scheduled, so it is the status change through the repository that has to
  // produce the due.
  addLesson({.id = QStringLiteral("p1"), .student = QStringLiteral("s1"), .status = QStringLiteral("scheduled"),
             .price = 120});

  ASSERT_TRUE(lessonsRepository().updateSessionStatus(QStringLiteral("p1"), SessionStatus::kAttended).has_value());

  const auto row = due(sessionDue(QStringLiteral("s1"), QStringLiteral("p1")));
  ASSERT_TRUE(row);
  EXPECT_FALSE(row->isDeleted);
  EXPECT_EQ(row->originalAmount, 120);
  EXPECT_EQ(row->dueDate, at(2026, 4, 12, 17, 0));
  // A lower bound, because the repository and the dues step share this counter.
  EXPECT_GE(backup.marks, 1);
}

// April has two group lessons and s1 joined between them, so one of the two counts for s1: 500 * 1
// / 2 = 250.
TEST_F(AutomaticObligationMaterializerImplTest, HeldGroupLessonMakesTheMonthsDueByTheGroupsFirstMonthRule) {
  c().execute("UPDATE student_groups SET session_price = 500, currency = 'EGP', "
              "first_month_billing_mode = 'remaining_sessions' WHERE id = 'g1'");
  c().execute("INSERT INTO group_members (group_id, student_id, joined_at) VALUES ('g1', 's1', ?)",
              {at(2026, 4, 10, 12, 0)});
  // Before the join: counted for the month, not for the member.
  addLesson({.id = QStringLiteral("l1"), .when = at(2026, 4, 5, 17, 0), .group = QStringLiteral("g1"),
             .status = QStringLiteral("scheduled"), .price = 500});
  addLesson({.id = QStringLiteral("l2"), .when = at(2026, 4, 19, 17, 0), .group = QStringLiteral("g1"),
             .status = QStringLiteral("attended"), .price = 500});
  // Only l2 has an attendance row for s1.
  addAttendance(QStringLiteral("l2"), QStringLiteral("s1"));

  materializer->reconcileSession(QStringLiteral("l2"), false);

  const auto row = due(billing_obligation_id::monthlyGroup(QStringLiteral("s1"), QStringLiteral("g1"), 2026, 4));
  ASSERT_TRUE(row);
  EXPECT_FALSE(row->isDeleted);
  EXPECT_EQ(row->originalAmount, 250);
  EXPECT_EQ(row->billingRateSnapshot, 500);
  EXPECT_EQ(row->totalEligibleSessionsSnapshot, 2);
  EXPECT_EQ(row->studentEligibleSessionsSnapshot, 1);
  // The join was at noon, but the snapshot keeps the start of that day.
  EXPECT_EQ(row->enrollmentDateSnapshot, at(2026, 4, 10));
  // The date comes from the held lesson l2, not from the earlier l1, which is still scheduled.
  EXPECT_EQ(row->dueDate, at(2026, 4, 19, 17, 0));
}

}  // namespace
}  // namespace quorvi::testing
