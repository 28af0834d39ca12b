/*
 * Checks, on a ledger database built by the fixture, which dues and allocations the billing
 * repository returns and which payment state the reader gives each lesson. A test adds dues and
 * payments through the fixture, sets the remaining columns with plain SQL, then reads over the
 * same connection.
 */
#include "features/finance/data/repositories/billing_repository_impl.h"

#include "../../core/database/daos/ledger_fixture.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

class BillingRepositoryImplTest : public testing::LedgerFixture {};

TEST_F(BillingRepositoryImplTest, OnlyCurrentLessonDuesAndAllocationsOfLivePayments) {
  addDue(Due{.id = "monthly", .amount = 300, .billingMode = QStringLiteral("monthly")});
  addDue(Due{.id = "package", .amount = 300, .billingMode = QStringLiteral("prepaid_session_package")});
  // The package due is made tuition as well, so leaving it out has to rest on its source and
  // billing mode, not on its category.
  c().execute("UPDATE billing_obligations SET category = 'tuition', source_type = 'package' WHERE id = 'package'");
  BillingRepositoryImpl repository(c());
  const auto dues = repository.getStudentObligations("s1");
  ASSERT_TRUE(dues.has_value());
  ASSERT_EQ(dues->size(), 1u);
  EXPECT_EQ(dues->front().id, "monthly");

  pay("p1", 100, {{"monthly", 100}});
  pay("p2", 50, {{"monthly", 50}});
  // A partial reversal keeps the allocation and shows as reversedAmount 30, while soft-deleting p2
  // drops that payment's allocation from the answer.
  reverseAllocation(allocationId("p1", "monthly"), 30, "r1");
  payments().softDeletePayment("p2");
  const auto allocations = repository.getAllocationsForObligations({"monthly"});
  ASSERT_TRUE(allocations.has_value());
  ASSERT_EQ(allocations->size(), 1u);
  EXPECT_EQ(allocations->front().paymentId, "p1");
  EXPECT_EQ(allocations->front().reversedAmount, 30);
}

TEST_F(BillingRepositoryImplTest, LessonPaymentStatesByLesson) {
  c().execute("INSERT INTO sessions (id, teacher_id, scheduled_at) VALUES ('l1', '1', 0), ('l2', '1', 0)");
  addDue(Due{.id = "d1", .amount = 100, .dueDate = QDateTime::currentDateTime().addDays(-3)});
  addDue(Due{.id = "d2", .amount = 100});
  // This deleted due shares lesson l2 with d2; if it counted, l2 would show 200 instead of 100.
  addDue(Due{.id = "d3", .amount = 100, .deleted = true});
  c().execute("UPDATE billing_obligations SET session_id = 'l1' WHERE id = 'd1'");
  c().execute("UPDATE billing_obligations SET session_id = 'l2' WHERE id IN ('d2', 'd3')");
  pay("p1", 40, {{"d2", 40}});
  LessonPaymentStateReader reader(c());
  EXPECT_TRUE(reader.read({}, "s1").isEmpty());
  // The repeated l1 still gives two states, one per lesson.
  const auto states = reader.read({"l1", "l2", "l1"}, "s1");
  ASSERT_EQ(states.size(), 2);
  EXPECT_EQ(states.value("l1"), (LessonPaymentState{100, PaymentStatus::overdue, "EGP"}));
  EXPECT_EQ(states.value("l2"), (LessonPaymentState{100, PaymentStatus::partial, "EGP"}));
  EXPECT_TRUE(reader.read({"l1"}, "s2").isEmpty());
}

}  // namespace
}  // namespace quorvi
