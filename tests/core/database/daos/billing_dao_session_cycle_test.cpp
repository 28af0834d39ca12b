// Paying a session cycle from its sheet: the quote, the payment and its
// repeat. The refusals are in the credit test's table of cases.
#include "ledger_credit_fixture.h"

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::dumpDatabase;
using testing::rowsOf;

// Adds nothing to the credit fixture, which supplies addCycle, payCycle and CyclePay. Fields that
// a test leaves out of a request keep the defaults set there.
class BillingDaoSessionCyclePaymentsTest : public testing::LedgerCreditFixture {};

TEST_F(BillingDaoSessionCyclePaymentsTest, PayingTheRestCompletesTheCycle) {
  // An upcoming cycle is already a valid target, so it can be paid before it falls due.
  addCycle({.id = u"c1"_s, .lifecycle = u"upcoming"_s});
  auto target = billing().getSessionCyclePaymentTarget(1, u"g1"_s, u"c1"_s, u"group:g1"_s, u"s1"_s);
  EXPECT_EQ(target.obligation.id, u"c1"_s);
  EXPECT_EQ(target.paidAmount, 0);

  EXPECT_EQ(payCycle({.paymentId = u"p1"_s, .amount = 120, .operationId = u"sheet-1"_s}),
            (SessionCyclePaymentWriteResult{u"p1"_s, true}));
  EXPECT_EQ(billing().getSessionCyclePaymentTarget(1, u"g1"_s, u"c1"_s, u"group:g1"_s, u"s1"_s).paidAmount, 120);
  // The cycle takes 300 in total: 120 is paid, so 181 would make 301 and is refused, while 180
  // fits exactly. The refusal stores nothing under p2 or sheet-2, which is why the next call can
  // use both again.
  EXPECT_THROW(payCycle({.paymentId = u"p2"_s, .amount = 181, .operationId = u"sheet-2"_s}), LedgerFormatError);
  EXPECT_TRUE(payCycle({.paymentId = u"p2"_s, .amount = 180, .operationId = u"sheet-2"_s}).created);
  // Once 120 + 180 has filled the cycle, asking for it as a payment target throws instead of
  // returning a target with nothing left to pay.
  EXPECT_THROW((void)billing().getSessionCyclePaymentTarget(1, u"g1"_s, u"c1"_s, u"group:g1"_s, u"s1"_s),
               LedgerFormatError);
  // Each payment carries the cycle's index and has one allocation for its full amount, so no part
  // of it is left as credit.
  EXPECT_EQ(rowsOf(c(), u"SELECT p.id, p.amount, p.billing_cycle_index, a.obligation_id, a.amount, a.currency"
                        " FROM payments p JOIN payment_allocations a ON a.payment_id = p.id ORDER BY p.id"_s),
            (QStringList{u"p1|120|1|c1|120|EGP"_s, u"p2|180|1|c1|180|EGP"_s}));

  // A private cycle has no group: it matches only a request without one.
  addCycle({.id = u"priv"_s, .group = std::nullopt, .sourceId = u"private:s1"_s, .mode = u"prepaid_session_package"_s,
            .sourceType = u"package"_s});
  const CyclePay priv{.paymentId = u"p3"_s, .operationId = u"sheet-3"_s, .obligationId = u"priv"_s,
                      .group = std::nullopt, .sourceId = u"private:s1"_s};
  // Differs from the private request in its group alone, so the refusal can come from nothing
  // else. The same request without a group then succeeds.
  CyclePay named = priv;
  named.group = u"g1"_s;
  EXPECT_THROW(payCycle(named), LedgerFormatError);
  EXPECT_TRUE(payCycle(priv).created);
  expectLedgerConsistent();
}

TEST_F(BillingDaoSessionCyclePaymentsTest, RepeatReturnsTheStoredPaymentOrConflicts) {
  addCycle({.id = u"c1"_s});
  addCycle({.id = u"c2"_s, .index = 2});
  const CyclePay sheet{.paymentId = u"p1"_s, .amount = 100};
  ASSERT_TRUE(payCycle(sheet).created);
  // The cycle is cancelled meanwhile: a repeat checks neither identity nor balance.
  c().execute("UPDATE billing_obligations SET lifecycle = 'cancelled' WHERE id = 'c1'");
  // Taken after the cancellation, so a later difference can come only from a repeated call.
  const QStringList after = dumpDatabase(c());
  CyclePay again = sheet;
  again.paymentId = u"p-other"_s;
  // The caller gets the id stored first, p1, and not the new one it proposed. The false says that
  // nothing was created.
  EXPECT_EQ(payCycle(again), (SessionCyclePaymentWriteResult{u"p1"_s, false}));
  EXPECT_EQ(dumpDatabase(c()), after);

  struct Conflict {
    const char* name;
    CyclePay request;
  };
  // The cycle number case names c2 with its own index 2. That request is consistent in itself and
  // disagrees only with the stored payment, so a conflict must be reported and not a bad cycle.
  const std::vector<Conflict> conflicts{
      {"amount", {.amount = 90}},
      {"currency", {.currency = u"USD"_s}},
      {"cycle number", {.obligationId = u"c2"_s, .index = 2}},
      {"group", {.group = std::nullopt}},
      {"student", {.student = u"s2"_s}},
      {"source", {.sourceId = u"group:g2"_s}},
  };
  for (const Conflict& k : conflicts) {
    SCOPED_TRACE(k.name);
    EXPECT_THROW(payCycle(k.request), SessionCyclePaymentIdempotencyConflict);
    EXPECT_EQ(dumpDatabase(c()), after);
  }
  // Another allocation on the stored payment makes every repeat a conflict.
  c().execute("INSERT INTO payment_allocations (id, payment_id, obligation_id, amount) VALUES ('x', 'p1', 'c2', 1)");
  // The same request was accepted as a repeat above. It fails now because the stored payment no
  // longer has the single allocation that a cycle payment writes.
  EXPECT_THROW(payCycle(again), SessionCyclePaymentIdempotencyConflict);
}

}  // namespace
}  // namespace quorvi
