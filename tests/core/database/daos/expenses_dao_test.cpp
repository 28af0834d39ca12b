// Expenses: insert defaults, the month read and soft deletion with restoring.
#include "core/database/daos/expenses_dao.h"
#include "core/database/daos/ledger_errors.h"

#include "../../utils/tz_guard.h"
#include "../schema_fixture.h"

#include <QDate>
#include <QTime>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// Opens a database for each test. The helpers read rows directly as well as through the DAO,
// because the month read leaves out deleted expenses.
class ExpensesDaoTest : public testing::SchemaFixture {
protected:
  void SetUp() override {
    SchemaFixture::SetUp();
    db = open();
  }

  DatabaseConnection& c() { return db->connection(); }
  ExpensesDao& expenses() { return c().dao<ExpensesDao>(); }

  /// Adds an expense the way the finance writer does: month and year are
  /// those of `paidAt` in local time. Returns its id.
  QString add(const QDateTime& paidAt, const QString& description = u"Rent"_s) {
    // Month and year come from the local date, not the UTC one; near midnight at a month's end the
    // two can differ.
    const QDate local = paidAt.toLocalTime().date();
    expenses().insert(ExpensesCompanion::insert(u"1"_s, u"rent"_s, description, 500, paidAt, local.month(),
                                                local.year()));
    // The id is generated on insert, so it is looked up by the last row id. This must follow the
    // insert directly, on the same connection, before another insert changes that value.
    return c().scalar("SELECT id FROM expenses WHERE rowid = ?", {c().lastInsertRowId()})->toText();
  }

  // Sorted, so tests compare which expenses were returned and not their order.
  static QStringList descriptions(const std::vector<Expense>& rows) {
    QStringList out;
    for (const auto& r : rows) out << r.description;
    out.sort();
    return out;
  }

  // Does not filter on is_deleted, so a test can inspect an expense after its deletion. Empty if
  // the id is unknown.
  std::optional<Expense> row(const QString& id) {
    return c().selectFirst(ExpensesTable::instance(), "SELECT * FROM expenses WHERE id = ?", {id});
  }

  std::unique_ptr<AppDatabase> db;
};

TEST_F(ExpensesDaoTest, InsertTakesTheDefaults) {
  const QString id = add(QDateTime(QDate(2026, 2, 3), QTime(10, 0)));
  const Expense e = *row(id);
  EXPECT_EQ(id.size(), 36);
  EXPECT_EQ(e.currency, u"EGP"_s);
  // Stays 0 although the amount is 500: the insert does not convert by itself, even with a rate of
  // 1.0.
  EXPECT_EQ(e.amountInBaseCurrency, 0);
  EXPECT_EQ(e.exchangeRateUsed, 1.0);
  EXPECT_EQ(e.exchangeRateSource, u"api"_s);
  EXPECT_EQ(e.recurrence, u"once"_s);
  EXPECT_EQ(e.createdAt, e.updatedAt);
  EXPECT_FALSE(e.isDeleted);
  EXPECT_FALSE(e.deletedAt);
  EXPECT_FALSE(e.isSynced);
  EXPECT_FALSE(e.workspaceId);
  // The first argument must refer to an existing row. "1" is accepted above, while "no-teacher" is
  // rejected by the database.
  EXPECT_THROW(expenses().insert(ExpensesCompanion::insert(u"no-teacher"_s, u"rent"_s, u""_s, 1,
                                                           QDateTime(QDate(2026, 2, 3), QTime(10, 0)), 2, 2026)),
               SqliteException);
}

TEST_F(ExpensesDaoTest, TheMonthReadUsesTheLocalMonthAcrossABoundary) {
  // Must come before the dates are built, since they are local times and take the zone in force.
  testing::TzGuard tz("Europe/Berlin");
  // In Berlin summer time 00:30 on 1 April is still 31 March in UTC. If the zone had not taken
  // effect, the cases below could pass without crossing a boundary.
  ASSERT_EQ(QDateTime(QDate(2026, 4, 1), QTime(0, 30)).toUTC().date(), QDate(2026, 3, 31)) << "zone not applied";
  // Summer time: 23:30 on 31 March is 21:30 UTC, 00:30 on 1 April is 22:30 UTC on 31 March.
  add(QDateTime(QDate(2026, 3, 31), QTime(23, 30)), u"lastOfMarch"_s);
  add(QDateTime(QDate(2026, 4, 1), QTime(0, 30)), u"firstOfApril"_s);
  // Winter time: the first half hour of the year is the old year in UTC.
  add(QDateTime(QDate(2027, 1, 1), QTime(0, 30)), u"newYear"_s);
  add(QDateTime(QDate(2026, 12, 31), QTime(23, 30)), u"newYearsEve"_s);
  // An ordinary March expense that only its deletion keeps out of the March result.
  const QString gone = add(QDateTime(QDate(2026, 3, 15), QTime(12, 0)), u"deleted"_s);
  expenses().softDeleteExpense(gone);
  // The read goes by the stored columns, not by paid_at.
  expenses().insert(ExpensesCompanion::insert(u"1"_s, u"tools"_s, u"storedMarch"_s, 1,
                                              QDateTime(QDate(2026, 5, 1), QTime(12, 0)), 3, 2026));

  // By UTC dates firstOfApril would be listed here too. storedMarch was paid on 1 May but carries
  // month 3, so it belongs here and the May read below finds nothing.
  EXPECT_EQ(descriptions(expenses().getExpensesByMonth(3, 2026)), (QStringList{u"lastOfMarch"_s, u"storedMarch"_s}));
  EXPECT_EQ(descriptions(expenses().getExpensesByMonth(4, 2026)), QStringList{u"firstOfApril"_s});
  EXPECT_EQ(descriptions(expenses().getExpensesByMonth(12, 2026)), QStringList{u"newYearsEve"_s});
  EXPECT_EQ(descriptions(expenses().getExpensesByMonth(1, 2027)), QStringList{u"newYear"_s});
  EXPECT_TRUE(expenses().getExpensesByMonth(5, 2026).empty());
  // Same month, other year: the year has to match as well.
  EXPECT_TRUE(expenses().getExpensesByMonth(3, 2027).empty());
}

TEST_F(ExpensesDaoTest, DeleteAndRestoreStampTheRow) {
  const QString id = add(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
  // An update time of 5 lies far in the past, so any fresh stamp is greater and the test needn't
  // wait. The synced flag is set to show that deletion leaves it alone.
  c().execute("UPDATE expenses SET is_synced = 1, updated_at = 5");
  EXPECT_EQ(expenses().softDeleteExpense(id), 1);
  Expense e = *row(id);
  EXPECT_TRUE(e.isDeleted);
  ASSERT_TRUE(e.deletedAt);
  // One instant is used for both columns, so they can be compared for equality.
  EXPECT_EQ(*e.deletedAt, e.updatedAt);
  EXPECT_GT(e.updatedAt.toSecsSinceEpoch(), 5);
  EXPECT_TRUE(e.isSynced);
  EXPECT_TRUE(expenses().getExpensesByMonth(6, 2026).empty());

  // Deleting again moves the stamp.
  c().execute("UPDATE expenses SET deleted_at = 7, updated_at = 7");
  EXPECT_EQ(expenses().softDeleteExpense(id), 1);
  e = *row(id);
  EXPECT_GT(e.deletedAt->toSecsSinceEpoch(), 7);
  EXPECT_EQ(*e.deletedAt, e.updatedAt);

  // Set back again to show that restoring stamps updated_at too, while it clears deleted_at.
  c().execute("UPDATE expenses SET updated_at = 5");
  EXPECT_EQ(expenses().restoreExpense(id), 1);
  e = *row(id);
  EXPECT_FALSE(e.isDeleted);
  EXPECT_FALSE(e.deletedAt);
  EXPECT_GT(e.updatedAt.toSecsSinceEpoch(), 5);
  EXPECT_EQ(descriptions(expenses().getExpensesByMonth(6, 2026)), QStringList{u"Rent"_s});
  EXPECT_EQ(expenses().restoreExpense(id), 1);  // already live: only updated_at moves
}

TEST_F(ExpensesDaoTest, AnIdThatMatchesNoRowIsNotFound) {
  const QString id = add(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
  // Snapshot of the whole table, to prove that the failed calls changed no other row.
  const QStringList before = testing::rowsOf(c(), u"SELECT * FROM expenses"_s);
  // The unary plus turns each lambda into a plain function pointer. Without it the two would have
  // different types and could not share one list.
  for (const auto& call : {+[](ExpensesDao& d) { return d.softDeleteExpense(u"missing"_s); },
                           +[](ExpensesDao& d) { return d.restoreExpense(u"missing"_s); }}) {
    // Written out instead of using EXPECT_THROW because the message, which includes the id, is
    // checked as well.
    try {
      call(expenses());
      ADD_FAILURE() << "a missing expense must not pass for done";
    } catch (const LedgerStateError& e) {
      EXPECT_STREQ(e.what(), "Expense not found: missing");
    }
  }
  EXPECT_EQ(testing::rowsOf(c(), u"SELECT * FROM expenses"_s), before);
  EXPECT_FALSE(row(id)->isDeleted);
}

}  // namespace
}  // namespace quorvi
