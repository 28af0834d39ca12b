// A short road through the real repositories on a file account under Cairo
// time, the due engine wired as the account scope wires it: the ledger's
// rules hold after every step, and a write its caller rolls back publishes
// nothing.
#include "core/database/daos/exchange_rates_dao.h"
#include "features/finance/data/repositories/payment_repository_impl.h"
#include "features/finance/data/services/exchange_rate_service.h"
#include "features/groups/data/groups_repository_impl.h"
#include "features/groups/domain/group_enrollment.h"
#include "features/sessions/domain/session.h"

#include "../../../core/database/daos/ledger_invariants.h"
#include "lesson_due_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace quorvi::testing {
namespace {

using namespace Qt::StringLiterals;

// Adds the group and payment repositories to the fixture's lesson side, so that one student's
// enrolment, lessons and money meet in the same ledger.
class AutomaticObligationMaterializerRoadTest : public LessonDueFixture {
protected:
  void SetUp() override {
    LessonDueFixture::SetUp();
    useMaterializerRules();
    subscription = finance.listen([this](const FinanceChange&) { ++published; });
    // At full_month an enrolment on 5 April owes all 300; charging by days would give 300 x 26 /
    // 30 = 260.
    c().execute("UPDATE student_groups SET session_price = 300, first_month_billing_mode = 'full_month' "
                "WHERE id = 'g1'");
    setStudent(u"s1"_s, u"per_session"_s, 100);
    groups = std::make_unique<GroupsRepositoryImpl>(GroupsRepositoryImpl::Dependencies{
        .database = &c(),
        .session = &gate,
        .materializer = materializer.get(),
        .currentUserId = [] { return u"user-1"_s; },
        .now = clock.fn()});
    rates = std::make_unique<ExchangeRateService>(c().dao<ExchangeRatesDao>(), nullptr, ExchangeRateService::Options{});
    payments = std::make_unique<PaymentRepositoryImpl>(PaymentRepositoryImpl::Dependencies{
        .database = &c(), .rates = rates.get(), .session = &gate, .cloudBackup = &backup, .revisions = &finance});
  }

  // The credit lookup is passed in as a function, so the invariants are checked against the same
  // figure the steps read.
  [[nodiscard]] QStringList ledgerViolations() {
    return ledgerInvariantViolations(c(), billing(),
                                     [this](const QString& id) { return billing().availableCreditForPayment(id); });
  }

  // The repositories are given raw pointers to members of the base fixture, which outlives them,
  // and payments also points at rates, so rates must stay declared before it.
  std::unique_ptr<GroupsRepositoryImpl> groups;
  std::unique_ptr<ExchangeRateService> rates;
  std::unique_ptr<PaymentRepositoryImpl> payments;
  Subscription subscription;
  int published = 0;
};

TEST_F(AutomaticObligationMaterializerRoadTest, LedgerHoldsAfterEachStep) {
  // Both lessons start as scheduled, so they owe nothing until the second step marks them
  // attended.
  for (const auto& [id, day] : {std::pair{u"p1"_s, 12}, std::pair{u"p2"_s, 15}})
    addLesson({.id = id, .when = at(2026, 4, day, 17), .student = u"s1"_s, .status = u"scheduled"_s});
  // The ids follow from student, group, month and lesson, so they are known before any due exists.
  const QString groupDue = billing_obligation_id::monthlyGroup(u"s1"_s, u"g1"_s, 2026, 4);
  const QString p1Due = sessionDue(u"s1"_s, u"p1"_s);
  const QString p2Due = sessionDue(u"s1"_s, u"p2"_s);
  QString paymentId;

  struct Step {
    const char* name;
    std::function<void()> run;
    std::function<void()> check;
  };
  // The rows depend on their order: the third fills paymentId, which the later checks read, and
  // the last two undo and redo part of its allocation.
  const Step road[] = {
      {"enrol in the monthly group on 5 April",
       [&] {
         ASSERT_TRUE(groups
                         ->addStudentsToGroup(u"g1"_s, {u"s1"_s},
                                              GroupEnrollment{u"g1"_s, at(2026, 4, 5, 9),
                                                              HistoricalBillingChoice::fromEnrollmentDate})
                         .has_value());
       },
       [&] {
         ASSERT_TRUE(live(groupDue));
         EXPECT_EQ(due(groupDue)->originalAmount, 300);
       }},
      {"two private lessons held",
       [&] {
         for (const QString& id : {u"p1"_s, u"p2"_s})
           ASSERT_TRUE(lessonsRepository().updateSessionStatus(id, SessionStatus::kAttended).has_value());
       },
       [&] {
         EXPECT_TRUE(live(p1Due));
         EXPECT_TRUE(live(p2Due));
       }},
      {"a payment of 250: the second lesson and part of the month",
       [&] {
         RecordPaymentRequest request;
         request.studentId = u"s1"_s;
         request.amount = 250;
         request.currency = u"EGP"_s;
         request.paidAt = at(2026, 4, 20, 8);
         request.method = u"cash"_s;
         // 100 + 150 uses up the 250, so no credit is left; the month still owes 150 and the first
         // lesson stays unpaid.
         request.allocations = {{p2Due, 100}, {groupDue, 150}};
         const auto recorded = payments->recordPayment(request);
         ASSERT_TRUE(recorded.has_value());
         paymentId = *recorded;
       },
       [&] {
         EXPECT_EQ(billing().allocatedAmount(p2Due), 100);
         EXPECT_EQ(billing().allocatedAmount(groupDue), 150);
         EXPECT_EQ(billing().availableCreditForPayment(paymentId), 0);
       }},
      {"absent from the paid lesson: its money becomes credit",
       [&] { ASSERT_TRUE(lessonsRepository().updateSessionStatus(u"p2"_s, SessionStatus::kAbsent).has_value()); },
       [&] {
         EXPECT_FALSE(live(p2Due));
         EXPECT_EQ(billing().allocatedAmount(p2Due), 0);
         // The credit is exactly the 100 that the dropped due held, so the 150 on the month was
         // not released.
         EXPECT_EQ(billing().availableCreditForPayment(paymentId), 100);
       }},
      {"attended after all: the same due takes its money back",
       [&] { ASSERT_TRUE(lessonsRepository().updateSessionStatus(u"p2"_s, SessionStatus::kAttended).has_value()); },
       [&] {
         EXPECT_TRUE(live(p2Due));
         EXPECT_EQ(billing().allocatedAmount(p2Due), 100);
         EXPECT_EQ(billing().availableCreditForPayment(paymentId), 0);
       }},
  };
  for (const Step& step : road) {
    SCOPED_TRACE(step.name);
    // A failed ASSERT inside a lambda leaves just that lambda, so the check and the ledger test
    // below still run.
    step.run();
    step.check();
    EXPECT_EQ(ledgerViolations(), QStringList{});
  }
  // Deleted rows count too: the month and the two lessons make 3, so attending again revived the
  // old due and added no fourth row.
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM billing_obligations")->toInt64(), 3);

  // The caller's transaction fails after the lesson write: its dues and
  // their notice go with it.
  const int publishedBefore = published;
  const QStringList before = dumpDatabase(c());
  // A failed ASSERT in this lambda would return without throwing, and EXPECT_THROW would then
  // report it as well.
  EXPECT_THROW(c().transaction([&] {
    ASSERT_TRUE(lessonsRepository().updateSessionStatus(u"p2"_s, SessionStatus::kAbsent).has_value());
    // Inside the transaction the due is already gone, which proves there is something to roll
    // back.
    ASSERT_FALSE(live(p2Due));
    throw std::runtime_error("the caller fails");
  }),
               std::runtime_error);
  EXPECT_EQ(published, publishedBefore);
  EXPECT_EQ(dumpDatabase(c()), before);
  EXPECT_EQ(ledgerViolations(), QStringList{});
}

}  // namespace
}  // namespace quorvi::testing
