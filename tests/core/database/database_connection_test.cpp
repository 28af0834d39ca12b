// Statements, errors, the lazy opening and nested transactions of one connection.
#include "core/database/database_connection.h"

#include "test_support.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <thread>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

// Gives each test a fresh in-memory database with one single-column table. The rows left in it
// show which transaction levels were kept.
class TransactionGuardTest : public ::testing::Test {
protected:
  void SetUp() override { db->execute("CREATE TABLE t (v INTEGER)"); }
  // Sorted by value, so expectations do not depend on the order in which SQLite returns rows.
  [[nodiscard]] std::vector<qint64> values() {
    std::vector<qint64> out;
    for (const auto& r : db->query("SELECT v FROM t ORDER BY v")) out.push_back(r.at(0).toInt64());
    return out;
  }
  void add(int v) { db->execute("INSERT INTO t VALUES (?)", {v}); }

  std::unique_ptr<DatabaseConnection> db = DatabaseConnection::inMemory();
};

TEST_F(TransactionGuardTest, NestedLevelsCommitTogether) {
  // The callable's return value is handed through once the level has ended.
  const int result = db->transaction([&] {
    add(1);
    db->transaction([&] { add(2); });
    // The inner level has ended by now, so just the outer one still counts.
    EXPECT_EQ(db->transactionDepth(), 1);
    return 7;
  });
  EXPECT_EQ(result, 7);
  EXPECT_EQ(values(), (std::vector<qint64>{1, 2}));
  EXPECT_FALSE(db->inTransaction());
}

TEST_F(TransactionGuardTest, AFailedInnerLevelRollsBackOnlyItself) {
  db->transaction([&] {
    add(1);
    // The exception passes out of the inner transaction and is caught inside the outer callable.
    // The outer level therefore ends normally and keeps 1 and 3; had the exception escaped
    // further, those rows would be rolled back too.
    EXPECT_THROW(db->transaction([&] {
      add(2);
      throw std::runtime_error("inner");
    }),
                 std::runtime_error);
    add(3);
  });
  EXPECT_EQ(values(), (std::vector<qint64>{1, 3}));
}

TEST_F(TransactionGuardTest, AFailedOuterLevelRollsBackEverything) {
  EXPECT_THROW(db->transaction([&] {
    add(1);
    // This level succeeds, but its row stays part of the outer transaction and goes when that one
    // fails.
    db->transaction([&] { add(2); });
    throw std::runtime_error("outer");
  }),
               std::runtime_error);
  EXPECT_TRUE(values().empty());
  EXPECT_FALSE(db->inTransaction());
}

TEST_F(TransactionGuardTest, GuardRollsBackUnlessCommitted) {
  {
    // The braces matter: the guard's destructor does the rollback, so it has to run before the
    // values are read.
    TransactionGuard g(*db);
    add(1);
  }
  EXPECT_TRUE(values().empty());
  {
    TransactionGuard g(*db);
    add(2);
    g.commit();
  }
  EXPECT_EQ(values(), (std::vector<qint64>{2}));
  // Ending an outer level while an inner one is open is refused.
  TransactionGuard outer(*db);
  // Levels must end in reverse order of opening. The refused commit leaves both guards to their
  // destructors, which run inner first and so keep that order.
  TransactionGuard inner(*db);
  EXPECT_THROW(outer.commit(), DatabaseException);
}

TEST_F(TransactionGuardTest, AStatementErrorInsideKeepsTheLevelUsable) {
  db->execute("CREATE TABLE u (id TEXT PRIMARY KEY)");
  db->transaction([&] {
    db->execute("INSERT INTO u VALUES ('a')");
    // SQLite undoes just the failing statement on a duplicate key and leaves the transaction open.
    // As the exception is caught within the callable, the first 'a' and the 5 that follows are
    // both committed.
    EXPECT_THROW(db->execute("INSERT INTO u VALUES ('a')"), SqliteException);
    add(5);
  });
  EXPECT_EQ(values(), (std::vector<qint64>{5}));
  EXPECT_EQ(db->scalar("SELECT count(*) FROM u")->toInt64(), 1);
}

TEST(DatabaseConnectionTest, AfterCommitActionsRunOnceTheOutermostLevelCommits) {
  auto db = DatabaseConnection::inMemory();
  db->execute("CREATE TABLE t (v INTEGER)");
  std::vector<int> ran;
  db->transaction([&] {
    db->runAfterCommit([&] {
      // The write is visible and no transaction is open any more.
      EXPECT_FALSE(db->inTransaction());
      // The action was queued before the insert, yet it counts one row, because it runs after the
      // commit and not where it is queued.
      EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM t")->toInt64(), 1);
      ran.push_back(1);
    });
    db->execute("INSERT INTO t VALUES (1)");
    // An action queued in a nested level keeps its place among those of the outer level, which
    // gives 1, 2, 3.
    db->transaction([&] { db->runAfterCommit([&] { ran.push_back(2); }); });
    EXPECT_TRUE(ran.empty());  // a released savepoint is not the outermost commit
    db->runAfterCommit([&] { ran.push_back(3); });
  });
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  // Outside a transaction an action runs at once.
  db->runAfterCommit([&] { ran.push_back(4); });
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
}

TEST(DatabaseConnectionTest, RollbacksDropTheActionsTheirLevelQueued) {
  auto db = DatabaseConnection::inMemory();
  std::vector<int> ran;
  // A failed savepoint drops only its own actions.
  db->transaction([&] {
    db->runAfterCommit([&] { ran.push_back(1); });
    EXPECT_THROW(db->transaction([&] {
      // Queued between 1 and 3 in a level that fails, so the result has a gap where 2 would be.
      db->runAfterCommit([&] { ran.push_back(2); });
      throw std::runtime_error("inner");
    }),
                 std::runtime_error);
    db->runAfterCommit([&] { ran.push_back(3); });
  });
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
  // The outermost rollback drops everything, a committed savepoint's too.
  ran.clear();
  EXPECT_THROW(db->transaction([&] {
    db->runAfterCommit([&] { ran.push_back(1); });
    db->transaction([&] { db->runAfterCommit([&] { ran.push_back(2); }); });
    throw std::runtime_error("outer");
  }),
               std::runtime_error);
  {
    // Covers the rollback by destructor: the guard is never committed, so leaving the block
    // discards the queued action without an exception.
    TransactionGuard guard(*db);
    db->runAfterCommit([&] { ran.push_back(3); });
  }
  EXPECT_TRUE(ran.empty());
  // Nothing dropped lingers into the next transaction.
  db->transaction([&] { db->runAfterCommit([&] { ran.push_back(4); }); });
  // The list was empty before this transaction, so a leftover 1, 2 or 3 would show up beside the
  // 4.
  EXPECT_EQ(ran, (std::vector<int>{4}));
}

TEST(DatabaseConnectionTest, AFailingAfterCommitActionIsLoggedAndTheRestRun) {
  auto db = DatabaseConnection::inMemory();
  db->execute("CREATE TABLE t (v INTEGER)");
  testing::LogCapture log;
  std::vector<int> ran;
  db->transaction([&] {
    // The data is already committed when this throws, so the exception is logged and does not
    // reach the caller of the transaction.
    db->runAfterCommit([] { throw std::runtime_error("backup mark failed"); });
    db->runAfterCommit([&] {
      // An action may write in a transaction of its own and queue more.
      db->transaction([&] {
        db->execute("INSERT INTO t VALUES (2)");
        // The outer transaction has already committed, so the one opened here is itself outermost.
        // Its commit runs this action before control returns to the push of 2, hence the order 3,
        // 2.
        db->runAfterCommit([&] { ran.push_back(3); });
      });
      ran.push_back(2);
    });
  });
  EXPECT_EQ(ran, (std::vector<int>{3, 2}));
  EXPECT_TRUE(log.contains(u"after_commit_failed"_s));
  EXPECT_TRUE(log.contains(u"backup mark failed"_s));
  EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM t")->toInt64(), 1);
}

TEST(DatabaseConnectionTest, ErrorsCarryCodesAndMisuseIsRefused) {
  auto db = DatabaseConnection::inMemory();
  try {
    (void)db->query("SELECT * FROM missing");
    FAIL();
  } catch (const SqliteException& e) {
    // 1 is SQLite's general error code; an unknown table has no more specific one.
    EXPECT_EQ(e.extendedCode(), 1);
    EXPECT_STREQ(e.what(), "SqliteException(1): no such table: missing (code 1)");
    EXPECT_EQ(e.sql(), u"SELECT * FROM missing"_s);
  }
  db->execute("CREATE TABLE t (a, b)");
  // SQLite treats an unbound placeholder as NULL, so without this refusal a row with an empty
  // second column would be stored.
  EXPECT_THROW(db->execute("INSERT INTO t VALUES (?, ?)", {1}), DatabaseException);
  // The refusal has to come before the first statement runs: the count below is still 0, and the
  // table still exists.
  EXPECT_THROW(db->execute("INSERT INTO t VALUES (1, 2); DROP TABLE t"), DatabaseException);
  EXPECT_EQ(db->scalar("SELECT count(*) FROM t")->toInt64(), 0);
}

TEST(DatabaseConnectionTest, ValuesRoundTripThroughArguments) {
  auto db = DatabaseConnection::inMemory();
  db->execute("CREATE TABLE t (a, b, c, d, e)");
  // Times are stored as whole seconds, with the fraction cut off and not rounded:
  // 1'700'000'000'999 ms reads back as 1'700'000'000.
  const QDateTime when = QDateTime::fromMSecsSinceEpoch(1'700'000'000'999);
  // 2^40 does not fit in 32 bits, so a narrowing on either path would show. The empty optional is
  // stored as NULL.
  db->execute("INSERT INTO t VALUES (?, ?, ?, ?, ?)",
              {u"نص"_s, std::int64_t{1} << 40, 2.5, when, std::optional<QString>()});
  const auto rows = db->query("SELECT * FROM t");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].value(u"a"), SqlValue(u"نص"_s));
  // Column names are matched without regard to case, so B finds b.
  EXPECT_EQ(rows[0].value(u"B").toInt64(), qint64{1} << 40);
  EXPECT_EQ(rows[0].value(u"c").toDouble(), 2.5);
  EXPECT_EQ(rows[0].value(u"d").toInt64(), 1'700'000'000);
  EXPECT_TRUE(rows[0].value(u"e").isNull());
}

TEST(DatabaseConnectionTest, TheSameStatementCanRunInsideItsOwnRows) {
  auto db = DatabaseConnection::inMemory();
  db->executeScript("CREATE TABLE t (v); INSERT INTO t VALUES (1); INSERT INTO t VALUES (2);");
  int inner = 0;
  // Both loops use the same SQL text. If they shared one running statement, the inner loop would
  // disturb the outer one's position; run independently, they give 2 * 2 = 4 inner rows.
  db->forEachRow("SELECT v FROM t", {}, [&](const RowReader&) {
    db->forEachRow("SELECT v FROM t", {}, [&](const RowReader&) { ++inner; });
  });
  EXPECT_EQ(inner, 4);
}

TEST(DatabaseConnectionTest, OpensAtTheFirstStatementAndAFailedOpeningSticks) {
  testing::TempDir dir;
  const QString file = dir.filePath(u"x.sqlite"_s);
  int opened = 0;
  // The last entry runs as part of the opening, so its exception reaches whoever issued the first
  // statement.
  DatabaseConnection db({[&] { return file; }, {},
                         [&](DatabaseConnection&) {
                           ++opened;
                           throw std::runtime_error("step failed");
                         }});
  // Constructing the connection does not touch the disk.
  EXPECT_FALSE(QFileInfo::exists(file));
  // The second round gets the same error again without repeating the step, so the counter stays at
  // 1.
  for (int i = 0; i < 2; ++i) {
    try {
      (void)db.query("SELECT 1");
      FAIL();
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "step failed");
    }
  }
  EXPECT_EQ(opened, 1);
  db.close();
  // Closing replaces the remembered opening error with a refusal of its own type.
  EXPECT_THROW((void)db.query("SELECT 1"), DatabaseException);
}

TEST(DatabaseConnectionTest, TheContentStampMovesWithEveryCommitToTheFile) {
  testing::TempDir dir;
  const QString file = dir.filePath(u"x.sqlite"_s);
  DatabaseConnection db({[&] { return file; }, {}, {}});
  // A second connection to the same file, to show that the stamp reacts to commits made elsewhere
  // as well.
  DatabaseConnection other({[&] { return file; }, {}, {}});
  db.execute("CREATE TABLE t (v INTEGER)");
  const auto first = db.contentStamp();
  ASSERT_TRUE(first);

  (void)db.query("SELECT v FROM t");
  EXPECT_EQ(db.contentStamp(), first) << "a read changes nothing";

  db.execute("INSERT INTO t VALUES (1)");
  const auto afterOwn = db.contentStamp();
  EXPECT_NE(afterOwn, first);

  other.execute("INSERT INTO t VALUES (2)");
  const auto afterOther = db.contentStamp();
  EXPECT_NE(afterOther, afterOwn) << "another connection's commit";

  EXPECT_THROW(db.transaction([&] {
    // There is no stamp while a transaction is open, even before its first write.
    EXPECT_FALSE(db.contentStamp()) << "uncommitted writes may still go";
    db.execute("INSERT INTO t VALUES (3)");
    throw std::runtime_error("rolled back");
  }),
               std::runtime_error);
  // Compared with the stamp taken before the transaction, so a rollback must not look like a
  // change.
  EXPECT_EQ(db.contentStamp(), afterOther) << "a rolled-back write left the content as it was";
}

TEST(DatabaseConnectionTest, IsBoundToTheThreadOfItsFirstStatement) {
  auto db = DatabaseConnection::inMemory();
  (void)db->query("SELECT 1");
  bool refused = false;
  // The refusal is caught inside the thread, since an exception leaving a thread function would
  // terminate the program.
  std::thread other([&] {
    try {
      (void)db->query("SELECT 1");
    } catch (const DatabaseException&) {
      refused = true;
    }
  });
  // Joining first makes the plain bool readable here without an atomic.
  other.join();
  EXPECT_TRUE(refused);
}

}  // namespace
}  // namespace quorvi
