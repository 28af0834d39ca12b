/*
 * Drives the payments management cubit through overlapping loads, announced changes and failed
 * reads, and checks which month or group its state ends up showing. The fixture joins the cubit to
 * fake repositories, a real revision service and a manual scheduler, so a queued reload waits
 * until the test advances the delays. Overlap is produced on a single thread: a fake read calls
 * back into the cubit before returning, so the inner request finishes before the outer one.
 */
#include "features/finance/presentation/bloc/payments_management_cubit.h"

#include "core/database/services/finance_revision_service.h"
#include "manual_delays.h"
#include "payments_core_fakes.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using testing::ManualDelays;

// The month can be read back from the amount and the date: month 4 gives 400, paid on 5 April
// 2025. The year is fixed.
Payment paymentsCubitPayment(const QString& id, int month) {
  Payment p;
  p.id = id;
  p.studentId = QStringLiteral("s1");
  p.amount = 100 * month;
  p.currency = QStringLiteral("EGP");
  p.paidAt = QDate(2025, month, 5).startOfDay();
  return p;
}

class PaymentsManagementCubitTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The hook runs before the payments are returned, so a load it starts is complete while the
    // outer read still has its answer to deliver. The id comes from the month asked for, such as
    // "p4" for April, and so tells which load filled the state.
    finance->workspacePayments = [this](int month, int) -> Result<std::vector<Payment>> {
      if (onPayments) onPayments(month);
      return std::vector<Payment>{paymentsCubitPayment(QStringLiteral("p%1").arg(month), month)};
    };
  }

  std::unique_ptr<PaymentsManagementCubit> make() {
    // The cubit gets a plain pointer to revisions and a scheduler made by delays. Both belong to
    // the fixture while each test holds its cubit in a local, so the cubit is gone before they
    // are.
    return std::make_unique<PaymentsManagementCubit>(PaymentsManagementCubit::Dependencies{
        .dues = {.ensureMonthlyGroupObligations =
                     [this](int, int) {
                       // Announces a change from the middle of a load. It is off by default, so
                       // ordinary loads do not queue a reload through it.
                       if (publishOnEnsure) revisions.publish();
                     }},
        .payments = std::make_shared<testing::PaymentsCorePayments>(),
        .reads = reads,
        .finance = finance,
        .revisions = &revisions,
        .delays = delays.scheduler()});
  }

  std::shared_ptr<testing::PaymentsCoreReads> reads = std::make_shared<testing::PaymentsCoreReads>();
  std::shared_ptr<testing::PaymentsCoreFinance> finance = std::make_shared<testing::PaymentsCoreFinance>();
  FinanceRevisionService revisions;
  ManualDelays delays;
  std::function<void(int)> onPayments;
  bool publishOnEnsure = false;
};

TEST_F(PaymentsManagementCubitTest, TheAnswerOfASupersededLoadIsDropped) {
  auto cubit = make();
  cubit->loadMonth(QDate(2025, 3, 1).startOfDay());
  // While February is read, the screen asks for April; February's answer
  // arrives after April's and must not replace it.
  onPayments = [&](int month) {
    if (month == 2) {
      onPayments = nullptr;
      cubit->loadMonth(QDate(2025, 4, 1).startOfDay());
    }
  };
  cubit->loadMonth(QDate(2025, 2, 1).startOfDay());
  ASSERT_TRUE(cubit->state().loadedMonth);
  EXPECT_EQ(cubit->state().loadedMonth->date(), QDate(2025, 4, 1));
  // Month and payments are checked separately, because a late answer could replace one and leave
  // the other.
  ASSERT_EQ(cubit->state().payments.size(), 1u);
  EXPECT_EQ(cubit->state().payments.front().id, u"p4");
}

TEST_F(PaymentsManagementCubitTest, AChangeReloadsTheMonthOnScreenAfterTheAnnouncingWrite) {
  auto cubit = make();
  revisions.publish();
  // Needed for the next check to mean anything: a wrongly queued reload would stay unseen until
  // the delays are advanced.
  delays.advance(0);
  EXPECT_EQ(finance->workspacePaymentReads, 0);  // before the first load nothing reloads

  cubit->loadMonth(QDate(2025, 3, 1).startOfDay());
  // April's dues are created while April loads; the queued reload runs once
  // April is loaded and reloads April, not March.
  publishOnEnsure = true;
  cubit->loadMonth(QDate(2025, 4, 1).startOfDay());
  // Switched off before the queued reload runs, so that reload cannot announce a change of its
  // own.
  publishOnEnsure = false;
  // Taken after April's load, so the difference below counts the queued reload alone.
  const int before = finance->workspacePaymentReads;
  delays.advance(0);
  EXPECT_EQ(finance->workspacePaymentReads, before + 1);
  EXPECT_EQ(cubit->state().loadedMonth->date(), QDate(2025, 4, 1));
  EXPECT_EQ(cubit->state().payments.front().id, u"p4");
}

TEST_F(PaymentsManagementCubitTest, AFailedWorkspaceReadKeepsThePreviousMonth) {
  auto cubit = make();
  cubit->loadMonth(QDate(2025, 3, 1).startOfDay());
  // Just this read fails. The payments read would still offer "p5" for May, so finding "p3"
  // afterwards shows that no part of May entered the state.
  reads->workspace = [](int, int) -> Result<FinanceWorkspaceSnapshot> {
    return std::unexpected(testing::paymentsCoreFailure("database is locked"));
  };
  cubit->loadMonth(QDate(2025, 5, 1).startOfDay());
  EXPECT_EQ(cubit->state().loadedMonth->date(), QDate(2025, 3, 1));
  EXPECT_EQ(cubit->state().payments.front().id, u"p3");
}

TEST_F(PaymentsManagementCubitTest, AnOlderGroupSummaryIsDiscarded) {
  auto cubit = make();
  cubit->loadMonth(QDate(2025, 3, 1).startOfDay());
  // Entered twice, one call inside the other: A's call selects B, B's read returns 222 and is
  // stored, and then A's read returns 111, which has to be discarded.
  reads->groupFinance = [&](const QString& id, int, int) -> Result<std::vector<GroupFinanceSnapshot>> {
    // Group A's read is slow: the teacher picks group B before it answers.
    if (id == u"A") cubit->changeGroupFilter(QStringLiteral("B"));
    GroupFinanceSnapshot snapshot;
    snapshot.groupId = id;
    snapshot.currency = QStringLiteral("EGP");
    snapshot.totalDue = id == u"A" ? 111 : 222;
    return std::vector<GroupFinanceSnapshot>{snapshot};
  };
  cubit->changeGroupFilter(QStringLiteral("A"));
  EXPECT_EQ(cubit->state().groupFilter, QStringLiteral("B"));
  ASSERT_EQ(cubit->state().selectedGroupSnapshots.size(), 1u);
  EXPECT_EQ(cubit->state().selectedGroupSnapshots.front().totalDue, 222);
  // Discarding A's answer must not leave the flag set by the two requests standing.
  EXPECT_FALSE(cubit->state().isGroupSummaryLoading);

  // Removing the filter also empties the snapshots; otherwise group B's totals would stay on
  // screen with no group selected.
  cubit->changeGroupFilter(std::nullopt);
  EXPECT_FALSE(cubit->state().groupFilter);
  EXPECT_TRUE(cubit->state().selectedGroupSnapshots.empty());
}

TEST_F(PaymentsManagementCubitTest, AGroupChosenBeforeAnyMonthStopsLoading) {
  auto cubit = make();
  // With no month loaded there is nothing to read a summary for. The choice is still remembered,
  // and the loading flag must not stay on waiting for an answer.
  cubit->changeGroupFilter(QStringLiteral("A"));
  EXPECT_EQ(cubit->state().groupFilter, QStringLiteral("A"));
  EXPECT_FALSE(cubit->state().isGroupSummaryLoading);
}

}  // namespace
}  // namespace quorvi
