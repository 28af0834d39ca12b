// The kept credit of each student and currency: equal to the ledger's sum
// after every kind of write, read by the credit list, and brought back by an
// opening when a file lacks it.
#include "core/database/migration/kept_credit_balances.h"

#include "ledger_fixture.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

class KeptCreditBalancesTest : public testing::LedgerFixture {
protected:
  /// "student:currency=credit" for every kept row, in key order.
  QStringList kept() {
    QStringList out;
    for (const auto& row : c().query("SELECT student_id, currency, credit, payment_count FROM student_credit_balances"
                                     " ORDER BY student_id, currency")) {
      out << u"%1:%2=%3/%4"_s.arg(row.at(0).toText(), row.at(1).toText(), row.at(2).toText(), row.at(3).toText());
    }
    return out;
  }
  void expectKeptEqualsSum() {
    const auto diff = KeptCreditBalances::differences(c());
    EXPECT_TRUE(diff.empty()) << diff.front().studentId.toStdString() << " " << diff.front().kept << " vs "
                              << diff.front().summed;
  }
};

// One write of each kind after the other, through the DAOs and as plain
// statements (as a sync pull or a repair writes): after each, the kept rows
// are the ledger's sum.
TEST_F(KeptCreditBalancesTest, EveryKindOfWriteKeepsTheSum) {
  addDue(u"d1"_s, 600);
  addDue(u"d2"_s, 300, u"s2"_s);
  struct Step {
    const char* what;
    std::function<void()> write;
    QStringList expected;
  };
  const std::vector<Step> steps{
      {"a payment with an allocation", [&] { pay(u"p1"_s, 1000, {{u"d1"_s, 600}}); }, {u"s1:EGP=400/1"_s}},
      {"a second payment", [&] { pay(u"p2"_s, 250, {}); }, {u"s1:EGP=650/2"_s}},
      {"a refund", [&] { ASSERT_TRUE(billing().reversePaymentCredit(100, u"EGP"_s, u"refund"_s, u"p1"_s)); },
       {u"s1:EGP=550/2"_s}},
      {"an allocation given back", [&] { reverseAllocation(allocationId(u"p1"_s, u"d1"_s), 200, u"ar1"_s); },
       {u"s1:EGP=750/2"_s}},
      {"the give-back removed",
       [&] { c().execute("UPDATE payment_allocation_reversals SET is_deleted = 1 WHERE id = 'ar1'"); },
       {u"s1:EGP=550/2"_s}},
      {"the allocation removed",
       [&] { c().execute("UPDATE payment_allocations SET is_deleted = 1 WHERE payment_id = 'p1'"); },
       {u"s1:EGP=1150/2"_s}},
      {"an amount corrected", [&] { c().execute("UPDATE payments SET amount = 300 WHERE id = 'p2'"); },
       {u"s1:EGP=1200/2"_s}},
      {"a payment moved to another student",
       [&] { c().execute("UPDATE payments SET student_id = 's2' WHERE id = 'p2'"); },
       {u"s1:EGP=900/1"_s, u"s2:EGP=300/1"_s}},
      {"a payment in another currency", [&] { c().execute("UPDATE payments SET currency = 'USD' WHERE id = 'p2'"); },
       {u"s1:EGP=900/1"_s, u"s2:USD=300/1"_s}},
      {"a payment off the ledger",
       [&] { c().execute("UPDATE payments SET finance_ledger_version = NULL WHERE id = 'p2'"); },
       {u"s1:EGP=900/1"_s}},
      {"a payment back on it, removed",
       [&] { c().execute("UPDATE payments SET finance_ledger_version = 1, is_deleted = 1 WHERE id = 'p2'"); },
       {u"s1:EGP=900/1"_s}},
      {"the removed payment restored", [&] { c().execute("UPDATE payments SET is_deleted = 0 WHERE id = 'p2'"); },
       {u"s1:EGP=900/1"_s, u"s2:USD=300/1"_s}},
      {"a payment deleted with its rows",
       [&] {
         c().execute("DELETE FROM payment_allocation_reversals");
         c().execute("DELETE FROM payment_allocations");
         c().execute("DELETE FROM payment_reversals");
         c().execute("DELETE FROM payments WHERE id = 'p1'");
       },
       {u"s2:USD=300/1"_s}},
      {"a credit that went below zero",
       [&] {
         c().execute("INSERT INTO payment_reversals (id, payment_id, kind, amount) VALUES ('big', 'p2', 'refund', 500)");
       },
       {u"s2:USD=-200/1"_s}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.write();
    EXPECT_EQ(kept(), step.expected);
    expectKeptEqualsSum();
  }
  // Only the students holding credit are listed, with their name.
  c().execute("UPDATE payment_reversals SET is_deleted = 1 WHERE id = 'big'");
  const auto listed = billing().getStudentCreditSummaries();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].studentName, u"Badr"_s);
  EXPECT_EQ(listed[0].availableCredit, 300);
  EXPECT_EQ(listed[0].contributingPaymentCount, 1);
}

// A rolled-back write leaves the kept rows as they were.
TEST_F(KeptCreditBalancesTest, ARolledBackWriteKeepsNothing) {
  pay(u"p1"_s, 400, {});
  EXPECT_THROW(c().transaction([&] {
    c().execute("UPDATE payments SET amount = 900 WHERE id = 'p1'");
    throw std::runtime_error("abandoned");
  }),
               std::runtime_error);
  EXPECT_EQ(kept(), QStringList{u"s1:EGP=400/1"_s});
}

// A stored account from before the kept rows (no table, no triggers), and
// one whose trigger went missing: the next opening fills the rows from the
// ledger and they stay current afterwards.
TEST_F(KeptCreditBalancesTest, AnOpeningFillsAFileThatLacksThem) {
  addDue(u"d1"_s, 600);
  pay(u"p1"_s, 1000, {{u"d1"_s, 600}});
  pay(u"p2"_s, 70, {}, std::nullopt, u"s2"_s);
  for (const bool wholeTable : {true, false}) {
    SCOPED_TRACE(wholeTable ? "a file from before" : "a trigger missing");
    db.reset();
    {
      SQLite::Database raw(accountFile().toStdString(), SQLite::OPEN_READWRITE);
      if (wholeTable) {
        std::vector<std::string> triggers;
        SQLite::Statement names(raw, "SELECT name FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'trg_credit_%'");
        while (names.executeStep()) triggers.push_back(names.getColumn(0).getString());
        ASSERT_EQ(triggers.size(), 12u);
        for (const std::string& t : triggers) raw.exec("DROP TRIGGER " + t);
        raw.exec("DROP TABLE student_credit_balances");
      } else {
        raw.exec("DROP TRIGGER trg_credit_payments_update");
      }
      // A write the missing trigger would have kept.
      raw.exec("UPDATE payments SET amount = 1100 WHERE id = 'p1'");
    }
    db = open();
    EXPECT_EQ(kept(), (QStringList{u"s1:EGP=500/1"_s, u"s2:EGP=70/1"_s}));
    c().execute("UPDATE payments SET amount = 1000 WHERE id = 'p1'");
    EXPECT_EQ(kept(), (QStringList{u"s1:EGP=400/1"_s, u"s2:EGP=70/1"_s}));
    expectKeptEqualsSum();
  }
}

}  // namespace
}  // namespace quorvi
