// The ladder inside a real opening of an account file: a step per
// transaction, resuming after a failure, the copies taken before rebuilds.
#include "core/database/migration/migration_trace.h"
#include "core/database/migration/upgrade_ladder.h"

#include "../schema_fixture.h"
#include "test_support.h"

#include <QFile>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using ::testing::HasSubstr;
using testing::rowsOf;

// Writes to the database before it throws, so a test can tell a step that was rolled back from one
// that merely stopped.
class ThrowingSessionRepair : public DuplicateSessionRepairService {
public:
  explicit ThrowingSessionRepair(DatabaseConnection& db) : db_(db) {}
  DuplicateSessionRepairResult repairAll() override {
    db_.execute("UPDATE teachers SET name = 'changed by the failing repair'");
    throw DatabaseException(u"repair failed"_s);
  }

private:
  DatabaseConnection& db_;
};

class CountingScheduleRepair : public DuplicateRecurringScheduleRepairService {
public:
  explicit CountingScheduleRepair(int& calls) : calls_(calls) {}
  DuplicateScheduleRepairResult repairAll() override {
    ++calls_;
    return {};
  }

private:
  int& calls_;
};

class CountingSessionRepair : public DuplicateSessionRepairService {
public:
  explicit CountingSessionRepair(int& calls) : calls_(calls) {}
  DuplicateSessionRepairResult repairAll() override {
    ++calls_;
    return {};
  }

private:
  int& calls_;
};

class RunUpgradeLadderTest : public testing::SchemaFixture {
protected:
  /// A new healthy file, then `change` on a bare connection to it (foreign
  /// keys off), which also stores `version`.
  void prepareFile(int version, const std::function<void(DatabaseConnection&)>& change = {}) {
    { auto fresh = open(); }
    // The first opening is closed by its own block and leaves the current tables in the file. The
    // version goes in last, after the change, so the result has new tables and an old number, and
    // the steps that run on it must cope with columns that exist already.
    auto raw = bare();
    if (change) change(*raw);
    raw->setUserVersion(version);
  }
  // Sets just the path and leaves the other two parts of the setup empty, so looking at a file
  // this way does not run the ladder on it. An empty argument means the account file; a backup is
  // read by passing its path.
  [[nodiscard]] std::unique_ptr<DatabaseConnection> bare(const QString& file = {}) const {
    const QString path = file.isEmpty() ? accountFile() : file;
    return std::make_unique<DatabaseConnection>(DatabaseConnection::Setup{[path] { return path; }, {}, {}});
  }
  [[nodiscard]] int storedVersion() const { return bare()->userVersion(); }

  void SetUp() override {
    SchemaFixture::SetUp();
    // The listener also hears the opening inside prepareFile, so a test that looks at the first
    // labels clears the list just before the opening it is about.
    MigrationTrace::setOnStep([this](const QString& label) { labels << label; });
  }

  QStringList labels;
};

TEST_F(RunUpgradeLadderTest, AuditConflictLeavesTheFileAt42AndTheNextOpeningFinishes) {
  prepareFile(42, [](DatabaseConnection& db) {
    // The index goes first so that it cannot refuse two consumptions of the same obligation and
    // session. That pair, o1 and s1, comes back in the error as o1|s1.
    db.execute("DROP INDEX idx_consumptions_obligation_session");
    db.execute("INSERT INTO obligation_consumptions (id, obligation_id, session_id, consumed_at) "
               "VALUES ('c1', 'o1', 's1', 0), ('c2', 'o1', 's1', 0)");
  });

  EXPECT_THAT(openingError().toStdString(), HasSubstr("SessionCycleMigrationConflict(duplicateConsumption): o1|s1"));
  // No step finished, so the last completed entry is the label of the upgrade itself and the
  // stored version stays 42.
  EXPECT_EQ(MigrationTrace::describe(), u"upgrade=42->67 failedAt=v43 lastCompleted=upgrade 42->67"_s);
  EXPECT_EQ(storedVersion(), 42);

  bare()->execute("DELETE FROM obligation_consumptions");
  labels.clear();
  auto db = open();
  testing::expectHealthy(db->connection());
  EXPECT_EQ(labels.first(), u"upgrade 42->67"_s);
  EXPECT_EQ(labels.at(1), u"v43"_s);
}

TEST_F(RunUpgradeLadderTest, AFailingStepUndoesOnlyItselfAndTheNextOpeningResumesThere) {
  prepareFile(44);
  {
    ScheduleRepairServiceFactories failing;
    failing.duplicateSessions = [](DatabaseConnection& db) { return std::make_unique<ThrowingSessionRepair>(db); };
    ScopedScheduleRepairServices installed{failing};
    EXPECT_THAT(openingError().toStdString(), HasSubstr("repair failed"));
  }
  EXPECT_EQ(MigrationTrace::describe(), u"upgrade=44->67 failedAt=v47 lastCompleted=v46"_s);
  EXPECT_EQ(storedVersion(), 46);  // v45 and v46 stay done, v47 left nothing
  // The repair had renamed the teacher before it threw; the old name shows that its write was
  // undone together with v47.
  EXPECT_EQ(rowsOf(*bare(), u"SELECT name FROM teachers"_s), QStringList{u"المعلم"_s});

  int scheduleRepairs = 0;
  int sessionRepairs = 0;
  ScheduleRepairServiceFactories working;
  working.duplicateRecurringSchedules = [&](DatabaseConnection&) {
    return std::make_unique<CountingScheduleRepair>(scheduleRepairs);
  };
  working.duplicateSessions = [&](DatabaseConnection&) { return std::make_unique<CountingSessionRepair>(sessionRepairs); };
  ScopedScheduleRepairServices installed{working};
  labels.clear();
  auto db = open();
  testing::expectHealthy(db->connection());
  EXPECT_EQ(labels.mid(0, 2), (QStringList{u"upgrade 46->67"_s, u"v47"_s}));
  EXPECT_EQ(scheduleRepairs, 1);
  EXPECT_EQ(sessionRepairs, 1);
}

TEST_F(RunUpgradeLadderTest, RebuildOfMembershipsIsPrecededByACopyOfTheFile) {
  prepareFile(38, [](DatabaseConnection& db) {
    db.execute("INSERT INTO student_groups (id, teacher_id, name) VALUES ('g', '1', 'G')");
    db.execute("INSERT INTO students (id, teacher_id, name) VALUES ('s', '1', 'S')");
    // left_at is 200 here and null after the upgrade, which tells the rebuild from a plain copy.
    // The null id gives v60 something to fill.
    db.execute("INSERT INTO group_members (id, group_id, student_id, joined_at, left_at, is_synced) "
               "VALUES (NULL, 'g', 's', 100, 200, 1)");
  });
  auto db = open();
  testing::expectHealthy(db->connection());
  // Copied open, then given a random id at v60.
  const QStringList members = rowsOf(db->connection(), u"SELECT group_id, student_id, joined_at, left_at FROM group_members"_s);
  EXPECT_EQ(members, QStringList{u"g|s|100|∅"_s});
  // A UUID as text without braces: 32 hex digits and 4 hyphens make 36.
  EXPECT_EQ(db->connection().scalar("SELECT length(id) FROM group_members")->toInt64(), 36);

  // The number in the name is the step about to run, while the copy still stores the version
  // before it: 39 in the name, 38 inside.
  const QString copy = upgradeBackupPath(accountFile(), 39);
  EXPECT_EQ(copy, accountFile() + u".pre-v39.bak"_s);
  ASSERT_TRUE(QFile::exists(copy));
  auto before = bare(copy);
  EXPECT_EQ(before->userVersion(), 38);
  EXPECT_EQ(rowsOf(*before, u"SELECT group_id, left_at FROM group_members"_s), QStringList{u"g|200"_s});
  // exams already has its student column: no rebuild, no copy.
  EXPECT_FALSE(QFile::exists(upgradeBackupPath(accountFile(), 64)));
}

TEST_F(RunUpgradeLadderTest, RebuildingEverythingKeepsACopyBeforeEachRebuild) {
  prepareFile(4, [](DatabaseConnection& db) {
    db.execute("INSERT INTO students (id, teacher_id, name) VALUES ('s', '1', 'Before')");
  });
  auto db = open();
  testing::expectHealthy(db->connection());
  EXPECT_EQ(db->connection().scalar("SELECT count(*) FROM students")->toInt64(), 0);

  auto beforeV5 = bare(upgradeBackupPath(accountFile(), 5));
  EXPECT_EQ(beforeV5->userVersion(), 4);
  EXPECT_EQ(rowsOf(*beforeV5, u"SELECT name FROM students"_s), QStringList{u"Before"_s});
  // This copy was taken after v5 was stored and before v6 ran. It has no students while the copy
  // before v5 still has one, so it was v5 that emptied the table.
  auto beforeV6 = bare(upgradeBackupPath(accountFile(), 6));
  EXPECT_EQ(beforeV6->userVersion(), 5);
  EXPECT_EQ(beforeV6->scalar("SELECT count(*) FROM students")->toInt64(), 0);
}

TEST_F(RunUpgradeLadderTest, AVersionAbove67RunsNoStepAndIsStoredAs67) {
  prepareFile(70);
  labels.clear();
  auto db = open();
  testing::expectHealthy(db->connection());
  // The label names both numbers even though the target is lower. The next label already belongs
  // to the stage after the ladder, so no step label came between.
  EXPECT_EQ(labels.first(), u"upgrade 70->67"_s);
  EXPECT_EQ(labels.at(1), u"beforeOpen: foreign keys"_s);
}

}  // namespace
}  // namespace quorvi
