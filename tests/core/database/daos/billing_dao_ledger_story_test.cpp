// A scripted month of a student's ledger through every kind of money write;
// after each step every total is recomputed from the rows and nothing that
// was recorded has been edited away.
#include "ledger_credit_fixture.h"
#include "ledger_invariants.h"

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::dumpDatabase;

class BillingDaoLedgerStoryTest : public testing::LedgerCreditFixture {
protected:
  void expectSound(const char* step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(testing::ledgerInvariantViolations(c(), billing(),
                                                 [&](const QString& id) { return billing().availableCreditForPayment(id); }),
              QStringList{});
    EXPECT_EQ(history.take(c()), QStringList{});
  }
  LedgerAmounts paid() { return billing().allocatedAmountsForObligations({u"jan"_s, u"feb"_s, u"mar"_s, u"apr"_s}); }
  qint64 credit(const QString& payment) { return billing().availableCreditForPayment(payment); }

  testing::LedgerHistory history;
};

TEST_F(BillingDaoLedgerStoryTest, EveryTotalStaysRecomputableThroughTheStory) {
  for (const char* month : {"jan", "feb", "mar", "apr"}) addDue(QString::fromUtf8(month), 200);
  expectSound("dues");

  pay(u"p1"_s, 300, {{u"jan"_s, 200}, {u"feb"_s, 50}}, u"op-p1"_s);
  expectSound("payment with a partial allocation");
  pay(u"p2"_s, 150, {{u"feb"_s, 100}}, u"op-p2"_s);
  expectSound("second partial payment");
  EXPECT_EQ(credit(u"p2"_s), 50);

  billing().reversePaymentCredit(30, u"EGP"_s, u"refund"_s, u"p2"_s, std::nullopt, u"op-refund"_s);
  expectSound("refund");
  EXPECT_EQ(credit(u"p2"_s), 20);

  pay(u"p3"_s, 250, {{u"mar"_s, 150}}, u"op-p3"_s);
  billing().reversePaymentCredit(120, u"EGP"_s, u"correction"_s, u"p3"_s, u"Typed 250, paid 130"_s, u"op-correct"_s);
  expectSound("correction beyond the free credit");
  EXPECT_EQ(paid().value(u"mar"_s), 130);

  billing().settleCreditToObligations({{u"apr"_s, 50}}, u"EGP"_s, u"p1"_s, u"op-settle"_s);
  expectSound("credit settled");
  EXPECT_EQ(credit(u"p1"_s), 0);

  // The due loses its reason: its money goes back to p1 as credit, once.
  ASSERT_TRUE(billing().invalidateObligation(u"jan"_s, u"op-invalidate"_s));
  expectSound("due invalidated");
  EXPECT_EQ(credit(u"p1"_s), 200);
  const QStringList invalidated = dumpDatabase(c());
  billing().invalidateObligation(u"jan"_s, u"op-invalidate"_s);
  EXPECT_EQ(dumpDatabase(c()), invalidated);

  // Restored, it gets the released money back from the still free credit.
  ASSERT_TRUE(billing().restoreObligation(u"jan"_s));
  expectSound("due restored and its release reapplied");
  EXPECT_EQ(paid().value(u"jan"_s), 200);
  EXPECT_EQ(credit(u"p1"_s), 0);

  payments().softDeletePayment(u"p3"_s);
  expectSound("payment deleted");
  EXPECT_EQ(paid().value(u"mar"_s, 0), 0);
  payments().restorePayment(u"p3"_s);
  expectSound("payment restored");

  EXPECT_EQ(paid(), (LedgerAmounts{{u"jan"_s, 200}, {u"feb"_s, 150}, {u"mar"_s, 130}, {u"apr"_s, 50}}));
  EXPECT_EQ(billing().getStudentCreditSummaries().size(), 1u);  // p2's 20
}

}  // namespace
}  // namespace quorvi
