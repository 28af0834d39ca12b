/*
 * Exercises the audit in two halves: inspect() reads duplicates out of a small in-memory ledger,
 * and requireSafe() turns an audit's key lists into an exception. The fixture supplies the tables
 * and row helpers for the first half; the exception test fills the audit by hand and needs no
 * database.
 */
#include "core/database/database_connection.h"
#include "core/database/migration/session_cycle_migration_audit.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;

class SessionCycleMigrationAuditorTest : public ::testing::Test {
protected:
  void SetUp() override {
    db->executeScript(
        "CREATE TABLE obligation_consumptions (obligation_id TEXT, session_id TEXT, is_deleted INTEGER);"
        "CREATE TABLE billing_obligations (student_id TEXT, source_id TEXT, billing_cycle_index INTEGER, "
        "billing_mode TEXT)");
  }
  void consumption(const char* obligation, const char* session, int deleted = 0) {
    // Values bind by position, so the arguments must keep the column order of the CREATE TABLE in
    // SetUp.
    db->execute("INSERT INTO obligation_consumptions VALUES (?, ?, ?)", {obligation, session, deleted});
  }
  void obligation(const char* student, const char* source, int cycle, const char* mode) {
    db->execute("INSERT INTO billing_obligations VALUES (?, ?, ?, ?)", {student, source, cycle, mode});
  }

  // GoogleTest builds a new fixture object per test, so each test starts with empty tables.
  std::unique_ptr<DatabaseConnection> db = DatabaseConnection::inMemory();
};

TEST_F(SessionCycleMigrationAuditorTest, FindsOnlyLiveConsumptionsAndCycleModesAsDuplicates) {
  consumption("o1", "s1");
  consumption("o1", "s1");
  consumption("o2", "s2");
  consumption("o2", "s2", 1);  // a deleted one does not count
  obligation("st", "src", 1, "postpaid_session_cycle");
  obligation("st", "src", 1, "postpaid_session_cycle");
  obligation("st", "src", 2, "monthly");
  obligation("st", "src", 2, "monthly");  // outside the three cycle modes
  // A single row, so its key st|src2|3 must not be reported.
  obligation("st", "src2", 3, "specific_sessions");

  const auto audit = SessionCycleMigrationAuditor::inspect(*db);
  // The whole list is compared: o2|s2 has one live row left and would fail the test if it
  // appeared.
  EXPECT_EQ(audit.duplicateConsumptionKeys, QStringList{u"o1|s1"_s});
  EXPECT_EQ(audit.duplicateCycleKeys, QStringList{u"st|src|1"_s});
  EXPECT_FALSE(audit.isSafe());
}

TEST_F(SessionCycleMigrationAuditorTest, EmptyLedgerIsSafe) {
  const auto audit = SessionCycleMigrationAuditor::inspect(*db);
  EXPECT_TRUE(audit.isSafe());
  EXPECT_NO_THROW(audit.requireSafe());
}

TEST(SessionCycleMigrationAuditTest, RequireSafeThrowsConsumptionsFirst) {
  // Both lists are filled, so the type caught shows which is checked first; the message joins that
  // list's keys with a comma and leaves out st|src|1.
  SessionCycleMigrationAudit both{{u"o1|s1"_s, u"o2|s7"_s}, {u"st|src|1"_s}};
  try {
    both.requireSafe();
    FAIL() << "no conflict";
  } catch (const SessionCycleMigrationConflict& e) {
    EXPECT_EQ(e.type(), SessionCycleMigrationConflictType::duplicateConsumption);
    EXPECT_STREQ(e.what(), "SessionCycleMigrationConflict(duplicateConsumption): o1|s1, o2|s7");
  }

  // With no consumption keys, the cycle keys decide the conflict type.
  SessionCycleMigrationAudit cycles{{}, {u"st|src|1"_s}};
  try {
    cycles.requireSafe();
    FAIL() << "no conflict";
  } catch (const SessionCycleMigrationConflict& e) {
    EXPECT_EQ(e.type(), SessionCycleMigrationConflictType::duplicateCycleIdentity);
    EXPECT_EQ(e.keys(), QStringList{u"st|src|1"_s});
    EXPECT_STREQ(e.what(), "SessionCycleMigrationConflict(duplicateCycleIdentity): st|src|1");
  }
}

}  // namespace
}  // namespace quorvi
