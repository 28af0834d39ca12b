// The kept remainder of each due: equal to the ledger's sum after every kind
// of write, and brought back by an opening when a file lacks it.
#include "core/database/migration/kept_due_balances.h"

#include "ledger_fixture.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

class KeptDueBalancesTest : public testing::LedgerFixture {
protected:
  /// "due=remaining" for every kept row, in key order.
  QStringList kept() {
    QStringList out;
    for (const auto& row : c().query("SELECT obligation_id, remaining FROM due_balances ORDER BY obligation_id"))
      out << u"%1=%2"_s.arg(row.at(0).toText(), row.at(1).toText());
    return out;
  }
  void expectKeptEqualsSum() {
    const auto diff = KeptDueBalances::differences(c());
    EXPECT_TRUE(diff.empty()) << diff.front().obligationId.toStdString() << " " << diff.front().kept << " vs "
                              << diff.front().summed;
  }
};

// One write of each kind after the other, through the DAOs and as plain
// statements (as a sync pull or a repair writes): after each, the kept rows
// are the ledger's sums, and a settled due has no row.
TEST_F(KeptDueBalancesTest, EveryKindOfWriteKeepsTheSum) {
  struct Step {
    const char* what;
    std::function<void()> write;
    QStringList expected;
  };
  const std::vector<Step> steps{
      {"two dues", [&] { addDue(u"d1"_s, 600); addDue(u"d2"_s, 300, u"s2"_s); }, {u"d1=600"_s, u"d2=300"_s}},
      {"a payment settling one and part of none",
       [&] { pay(u"p1"_s, 1000, {{u"d1"_s, 600}}); }, {u"d2=300"_s}},
      {"an allocation given back in part",
       [&] { reverseAllocation(allocationId(u"p1"_s, u"d1"_s), 200, u"ar1"_s); }, {u"d1=200"_s, u"d2=300"_s}},
      {"the give-back removed",
       [&] { c().execute("UPDATE payment_allocation_reversals SET is_deleted = 1 WHERE id = 'ar1'"); },
       {u"d2=300"_s}},
      {"the give-back's amount changed while removed",
       [&] { c().execute("UPDATE payment_allocation_reversals SET amount = 50 WHERE id = 'ar1'"); }, {u"d2=300"_s}},
      {"the give-back restored",
       [&] { c().execute("UPDATE payment_allocation_reversals SET is_deleted = 0 WHERE id = 'ar1'"); },
       {u"d1=50"_s, u"d2=300"_s}},
      {"the payment removed", [&] { c().execute("UPDATE payments SET is_deleted = 1 WHERE id = 'p1'"); },
       {u"d1=600"_s, u"d2=300"_s}},
      {"the payment restored", [&] { c().execute("UPDATE payments SET is_deleted = 0 WHERE id = 'p1'"); },
       {u"d1=50"_s, u"d2=300"_s}},
      {"the due's amount lowered below what it holds",
       [&] { c().execute("UPDATE billing_obligations SET adjusted_amount = 500 WHERE id = 'd1'"); }, {u"d2=300"_s}},
      {"the due raised again",
       [&] { c().execute("UPDATE billing_obligations SET adjusted_amount = 700 WHERE id = 'd1'"); },
       {u"d1=150"_s, u"d2=300"_s}},
      {"an allocation moved to the other due",
       [&] { c().execute("UPDATE payment_allocations SET obligation_id = 'd2' WHERE payment_id = 'p1'"); },
       {u"d1=700"_s}},
      {"its amount corrected", [&] { c().execute("UPDATE payment_allocations SET amount = 100 WHERE payment_id = 'p1'"); },
       {u"d1=700"_s, u"d2=250"_s}},
      {"the allocation removed",
       [&] { c().execute("UPDATE payment_allocations SET is_deleted = 1 WHERE payment_id = 'p1'"); },
       {u"d1=700"_s, u"d2=300"_s}},
      {"rows deleted outright",
       [&] {
         c().execute("DELETE FROM payment_allocation_reversals");
         c().execute("DELETE FROM payment_allocations");
         c().execute("DELETE FROM payments");
         c().execute("DELETE FROM billing_obligations WHERE id = 'd1'");
       },
       {u"d2=300"_s}},
      {"a due stored over by a replacing insert",
       [&] {
         c().execute("INSERT OR REPLACE INTO billing_obligations (id, student_id, category, source_type, description,"
                     " original_amount, adjusted_amount) VALUES ('d2', 's2', 'monthly_fee', 'monthly_period', 'Fee',"
                     " 90, 90)");
       },
       {u"d2=90"_s}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.write();
    EXPECT_EQ(kept(), step.expected);
    expectKeptEqualsSum();
  }
}

// A rolled-back write leaves the kept rows as they were.
TEST_F(KeptDueBalancesTest, ARolledBackWriteKeepsNothing) {
  addDue(u"d1"_s, 400);
  EXPECT_THROW(c().transaction([&] {
    c().execute("UPDATE billing_obligations SET adjusted_amount = 900 WHERE id = 'd1'");
    throw std::runtime_error("abandoned");
  }),
               std::runtime_error);
  EXPECT_EQ(kept(), QStringList{u"d1=400"_s});
}

// A stored account from before the kept rows (no table, no triggers), and
// one whose trigger went missing: the next opening fills the rows from the
// ledger and they stay current afterwards.
TEST_F(KeptDueBalancesTest, AnOpeningFillsAFileThatLacksThem) {
  addDue(u"d1"_s, 600);
  addDue(u"d2"_s, 300, u"s2"_s);
  pay(u"p1"_s, 1000, {{u"d1"_s, 250}});
  for (const bool wholeTable : {true, false}) {
    SCOPED_TRACE(wholeTable ? "a file from before" : "a trigger missing");
    db.reset();
    {
      SQLite::Database raw(accountFile().toStdString(), SQLite::OPEN_READWRITE);
      if (wholeTable) {
        std::vector<std::string> triggers;
        SQLite::Statement names(raw,
                                "SELECT name FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'trg_due_balance_%'");
        while (names.executeStep()) triggers.push_back(names.getColumn(0).getString());
        ASSERT_EQ(triggers.size(), 12u);
        for (const std::string& t : triggers) raw.exec("DROP TRIGGER " + t);
        raw.exec("DROP TABLE due_balances");
      } else {
        raw.exec("DROP TRIGGER trg_due_balance_dues_update");
      }
      // A write the missing trigger would have kept.
      raw.exec("UPDATE billing_obligations SET adjusted_amount = 200 WHERE id = 'd2'");
    }
    db = open();
    EXPECT_EQ(kept(), (QStringList{u"d1=350"_s, u"d2=200"_s}));
    c().execute("UPDATE billing_obligations SET adjusted_amount = 300 WHERE id = 'd2'");
    EXPECT_EQ(kept(), (QStringList{u"d1=350"_s, u"d2=300"_s}));
    expectKeptEqualsSum();
  }
}

}  // namespace
}  // namespace quorvi
