// Older account files opened through the real AppDatabase: every stored
// version upgrades to the schema of a new file, keeps its rows as the steps
// say, runs each step above its version once, copies itself aside before
// dropping or rebuilding tables, and resumes after a refused audit.
#include "core/database/identity/exam_child_identity.h"
#include "core/database/identity/session_child_identity.h"
#include "core/database/migration/schedule_repair_services.h"
#include "core/database/migration/upgrade_ladder.h"

#include "../schema_fixture.h"
#include "../../utils/tz_guard.h"
#include "legacy_schema_fixture.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace quorvi {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::createDatabaseAtVersion;
using testing::openRawFile;
using testing::rowsOf;
namespace seed = testing::legacy_seed;

/// Stored versions to upgrade from: the first file; both rebuilds; the
/// first file with groups, lesson attendance and exams without a lesson
/// (12, before the local-month rewrite and the group start dates); the
/// versions on either side of the steps whose effect the tests tell apart
/// (v14, v41, v42 and v47 repairs, v60-v67); files with the per-lesson
/// tables before their re-keying (55, 60).
const std::vector<int> kOlderVersions{1, 4, 5, 6, 12, 13, 38, 40, 41, 42, 46, 47, 55, 60, 61, 62, 63, 64, 65};

/// The step labels an upgrade from `from` records, in order.
QStringList expectedStepLabels(int from) {
  static const QSet<int> noStep{4, 8, 9, 13, 27};
  QStringList labels;
  for (int n = std::max(from + 1, 2); n <= AppDatabase::schemaVersion; ++n) {
    if (noStep.contains(n)) continue;
    labels << u"v"_s + QString::number(n);
    if (n == 61) labels << u"v61: attendance ids"_s << u"v61: roster ids"_s << u"v61: follow-up ids"_s;
    if (n == 62) labels << u"v62: exam ids"_s << u"v62: score ids"_s;
    if (n == 64) labels << u"v64: lesson recitation"_s;
  }
  return labels;
}

QString columnLine(const QString& table, const SqlRow& c) {
  return u"column %1.%2 %3 notnull=%4 default=%5 pk=%6"_s.arg(
      table, c.value(u"name").toText(), c.value(u"type").toText(), c.value(u"notnull").toText(),
      c.value(u"dflt_value").isNull() ? u"none"_s : c.value(u"dflt_value").toText(), c.value(u"pk").toText());
}

/// Tables, columns (name, type, NOT NULL, default, key) and indexes (name,
/// kind, columns, stored SQL), one line each, sorted. Column ORDER is left
/// out on purpose: ALTER TABLE can only append, so a column an upgrade step
/// added sits at the end of an old file's table, while a new file has it
/// where the declaration puts it; the app names every column it reads, so
/// the order means nothing to it.
QStringList describeSchema(DatabaseConnection& db) {
  QStringList lines;
  const QStringList tables =
      rowsOf(db, u"SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"_s);
  for (const QString& t : tables) {
    lines << u"table "_s + t;
    for (const SqlRow& c : db.query(u"PRAGMA table_info(\""_s + t + u"\")"_s)) {
      lines << columnLine(t, c);
    }
    for (const SqlRow& i : db.query(u"PRAGMA index_list(\""_s + t + u"\")"_s)) {
      const QString name = i.value(u"name").toText();
      QStringList columns;
      for (const SqlRow& ic : db.query(u"PRAGMA index_info(\""_s + name + u"\")"_s)) {
        columns << (ic.value(u"name").isNull() ? u"<expr>"_s : ic.value(u"name").toText());
      }
      const auto sql = db.scalar("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?", {name});
      lines << u"index %1.%2 unique=%3 origin=%4 partial=%5 (%6) %7"_s.arg(
          t, name, i.value(u"unique").toText(), i.value(u"origin").toText(), i.value(u"partial").toText(),
          columns.join(u", "_s), sql && !sql->isNull() ? sql->toText() : u"-"_s);
    }
  }
  lines.sort();
  return lines;
}

/// The schema a file of `from` has after the upgrade: a new file's, except
/// for the columns that reached it through an ALTER TABLE with the step's
/// own definition text, which SQLite cannot retype afterwards (of those,
/// only finance_reset_markers.is_legacy, added at v41 as BOOLEAN, differs
/// from its declaration).
QStringList expectedSchemaAfterUpgrade(const QStringList& fresh, int from) {
  QStringList out = fresh;
  for (const auto& f : testing::legacyAlteredColumns()) {
    const int born = testing::legacyTableBornAt(f.table, from);
    // A table made after `from`, or remade by a later rebuild, comes from
    // its declaration with the column in it.
    if (born < 0 || f.version <= born || testing::legacyTableBornAt(f.table, AppDatabase::schemaVersion) != born) {
      continue;
    }
    auto scratch = DatabaseConnection::inMemory();
    scratch->execute("CREATE TABLE scratch (first)");
    scratch->execute(u"ALTER TABLE scratch ADD COLUMN "_s + f.column + u' ' + f.definition);
    for (const SqlRow& c : scratch->query("PRAGMA table_info(scratch)")) {
      if (c.value(u"name").toText() != f.column) continue;
      const QString prefix = u"column "_s + f.table + u'.' + f.column + u' ';
      for (QString& line : out) {
        if (line.startsWith(prefix)) line = columnLine(f.table, c);
      }
    }
  }
  out.sort();
  return out;
}

/// "missing: …" and "extra: …" lines of `actual` against `expected`.
QStringList schemaDifferences(const QStringList& actual, const QStringList& expected) {
  const QSet<QString> a(actual.begin(), actual.end());
  const QSet<QString> e(expected.begin(), expected.end());
  QStringList out;
  for (const QString& line : expected) {
    if (!a.contains(line)) out << u"missing: "_s + line;
  }
  for (const QString& line : actual) {
    if (!e.contains(line)) out << u"extra:   "_s + line;
  }
  return out;
}

/// Stand-ins of the schedule repairs that note each call.
class NotingBoundaryRepair final : public GroupSessionBoundaryRepairService {
public:
  explicit NotingBoundaryRepair(QStringList& calls) : calls_(calls) {}
  GroupSessionBoundaryRepairResult repairGroup(const QString& groupId, const QDate&) override {
    calls_ << u"group boundary "_s + groupId;
    return {};
  }
  GroupSessionBoundaryRepairResult repairAllGroups() override {
    calls_ << u"group boundaries"_s;
    return {};
  }

private:
  QStringList& calls_;
};

class NotingScheduleRepair final : public DuplicateRecurringScheduleRepairService {
public:
  explicit NotingScheduleRepair(QStringList& calls) : calls_(calls) {}
  DuplicateScheduleRepairResult repairAll() override {
    calls_ << u"duplicate schedules"_s;
    return {};
  }

private:
  QStringList& calls_;
};

class NotingSessionRepair final : public DuplicateSessionRepairService {
public:
  explicit NotingSessionRepair(QStringList& calls) : calls_(calls) {}
  DuplicateSessionRepairResult repairAll() override {
    calls_ << u"duplicate sessions"_s;
    return {};
  }

private:
  QStringList& calls_;
};

class UpgradeLadderTest : public testing::SchemaFixture {
protected:
  void SetUp() override {
    SchemaFixture::SetUp();
    MigrationTrace::setOnStep([this](const QString& s) { steps << s; });
  }

  /// The schema of a file created new (made once, in the first test's folder).
  [[nodiscard]] const QStringList& freshSchema() const {
    static const QStringList schema = [this] {
      auto fresh = std::make_unique<AppDatabase>(u"freshUid"_s, AppDatabaseOptions{});
      fresh->connection().ensureOpen();
      QStringList s = describeSchema(fresh->connection());
      fresh->close();
      return s;
    }();
    return schema;
  }

  /// The user_version stored in the account file, read past the app.
  [[nodiscard]] int storedVersion() const {
    auto raw = openRawFile(accountFile());
    return raw->userVersion();
  }

  [[nodiscard]] QStringList upgradeSteps() const {
    QStringList out;
    for (const QString& s : steps) {
      if (s.startsWith(u'v')) out << s;
    }
    return out;
  }

  /// The backups taken next to the account file, by step version.
  [[nodiscard]] QList<int> backupVersions() const {
    QList<int> found;
    for (int n = 1; n <= AppDatabase::schemaVersion; ++n) {
      if (QFileInfo::exists(upgradeBackupPath(accountFile(), n))) found << n;
    }
    return found;
  }

  // East of UTC, without daylight saving: a late-evening UTC time is the
  // next local day, so UTC and local month or day differ visibly.
  testing::TzGuard zone{"Asia/Riyadh"};
  QStringList steps;
  QStringList repairCalls;
  ScopedScheduleRepairServices repairs{ScheduleRepairServiceFactories{
      .groupSessionBoundary = [this](DatabaseConnection&) { return std::make_unique<NotingBoundaryRepair>(repairCalls); },
      .duplicateRecurringSchedules =
          [this](DatabaseConnection&) { return std::make_unique<NotingScheduleRepair>(repairCalls); },
      .duplicateSessions = [this](DatabaseConnection&) { return std::make_unique<NotingSessionRepair>(repairCalls); },
  }};
};

class UpgradeLadderFromVersionTest : public UpgradeLadderTest, public ::testing::WithParamInterface<int> {};

TEST_P(UpgradeLadderFromVersionTest, EndsWithTheSchemaOfANewFile) {
  const int from = GetParam();
  const QStringList expected = expectedSchemaAfterUpgrade(freshSchema(), from);
  createDatabaseAtVersion(accountFile(), from);

  auto db = open();
  testing::expectHealthy(db->connection());
  const QStringList differences = schemaDifferences(describeSchema(db->connection()), expected);
  EXPECT_TRUE(differences.isEmpty()) << differences.join(u'\n').toStdString();
}

TEST_P(UpgradeLadderFromVersionTest, RunsEveryStepAboveTheStoredVersionOnce) {
  const int from = GetParam();
  createDatabaseAtVersion(accountFile(), from);

  auto db = open();
  EXPECT_EQ(upgradeSteps(), expectedStepLabels(from));
  QStringList expectedRepairs;
  if (from < 42) expectedRepairs << u"group boundaries"_s;
  if (from < 47) expectedRepairs << u"duplicate schedules"_s << u"duplicate sessions"_s;
  EXPECT_EQ(repairCalls, expectedRepairs);
  EXPECT_EQ(MigrationTrace::fromVersion(), from);
  EXPECT_TRUE(MigrationTrace::openCompleted());
}

TEST_P(UpgradeLadderFromVersionTest, CopiesTheFileAsideBeforeDroppingOrRebuildingTables) {
  const int from = GetParam();
  createDatabaseAtVersion(accountFile(), from);

  auto db = open();
  QList<int> expected;
  if (from < 5) expected << 5;
  if (from < 6) expected << 6;
  if (from < 39) expected << 39;
  // exams lacks student_id only from 10 on: below 6 the rebuilds make it from
  // today's declaration, and from 6 to 9 step v10 does.
  if (from >= 10 && from < 64) expected << 64;
  EXPECT_EQ(backupVersions(), expected);
  // The copy before the first destructive step holds the old rows.
  if (!expected.isEmpty()) {
    auto copy = openRawFile(upgradeBackupPath(accountFile(), expected.front()));
    EXPECT_EQ(rowsOf(*copy, u"SELECT id FROM students"_s), QStringList{seed::studentId});
    EXPECT_EQ(rowsOf(*copy, u"SELECT currency FROM teachers"_s), QStringList{seed::teacherCurrency});
  }
}

TEST_P(UpgradeLadderFromVersionTest, CarriesItsRowsOverAsTheStepsSay) {
  const int from = GetParam();
  createDatabaseAtVersion(accountFile(), from);
  auto db = open();
  DatabaseConnection& c = db->connection();

  if (from < 6) {
    // The rebuilds of 5 and 6 leave empty tables and the currencies; the
    // opening gives the default teacher row back.
    EXPECT_EQ(rowsOf(c, u"SELECT id, currency FROM teachers"_s), QStringList{u"1|EGP"_s});
    EXPECT_EQ(c.scalar("SELECT count(*) FROM students")->toInt64(), 0);
    EXPECT_EQ(c.scalar("SELECT count(*) FROM payments")->toInt64(), 0);
    EXPECT_EQ(c.scalar("SELECT count(*) FROM sessions")->toInt64(), 0);
    return;
  }
  EXPECT_EQ(rowsOf(c, u"SELECT id, currency FROM teachers"_s), QStringList{u"1|"_s + seed::teacherCurrency});
  EXPECT_EQ(rowsOf(c, u"SELECT id, auto_renew_session_cycle, billing_adjustment FROM students"_s),
            QStringList{seed::studentId + u"|1|standard"_s});
  // v14 takes the payment's month in local time: 22:30 UTC on 31 January is
  // already February in Riyadh. From 14 on the file keeps what it had.
  EXPECT_EQ(rowsOf(c, u"SELECT target_month, target_year, category FROM payments"_s),
            QStringList{from < 14 ? u"2|2025|monthly_fee"_s : u"∅|∅|monthly_fee"_s});
  const auto lessonRow =
      c.query("SELECT session_type, paused_by_cycle_round FROM sessions WHERE id = ?", {seed::privateSessionId});
  ASSERT_EQ(lessonRow.size(), 1u);
  EXPECT_EQ(lessonRow[0].value(u"session_type").toText(), u"regular"_s);
  EXPECT_EQ(lessonRow[0].value(u"paused_by_cycle_round").toInt64(), 0);
  if (from < 7) return;

  // v35 starts the group at the local midnight of its creation day; a file
  // that had the column already gets the opening's repair (the creation).
  const qint64 localMidnight =
      QDateTime::fromSecsSinceEpoch(seed::groupCreatedAt).date().startOfDay().toSecsSinceEpoch();
  EXPECT_EQ(localMidnight, seed::groupCreatedAt - 3600);
  EXPECT_EQ(c.scalar("SELECT group_start_date FROM student_groups WHERE id = ?", {seed::groupId})->toInt64(),
            from < 35 ? localMidnight : seed::groupCreatedAt);

  // v39 keeps the membership, open; v60 gives it a random version 4 id.
  const auto members = c.query("SELECT student_id, joined_at, left_at, is_synced, id FROM group_members");
  ASSERT_EQ(members.size(), 1u);
  EXPECT_EQ(members[0].value(u"student_id").toText(), seed::studentId);
  EXPECT_EQ(members[0].value(u"joined_at").toInt64(), seed::joinedAt);
  EXPECT_TRUE(members[0].value(u"left_at").isNull());
  EXPECT_EQ(members[0].value(u"is_synced").toInt64(), 1);
  const QString membershipId = members[0].value(u"id").toText();
  if (from < 60) {
    static const QRegularExpression v4(u"^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"_s);
    EXPECT_TRUE(v4.match(membershipId).hasMatch()) << membershipId.toStdString();
  } else {
    EXPECT_EQ(membershipId, seed::membershipId);
  }

  // v61: the per-lesson rows take their deterministic ids.
  const QString lesson = seed::groupSessionId;
  EXPECT_EQ(rowsOf(c, u"SELECT id FROM group_session_attendance"_s),
            QStringList{from < 61 ? SessionChildIdentity::attendanceId(lesson, seed::studentId) : seed::attendanceId});
  if (from >= 30) {
    EXPECT_EQ(rowsOf(c, u"SELECT id FROM group_session_roster"_s),
              QStringList{from < 61 ? SessionChildIdentity::rosterId(lesson, seed::studentId) : seed::rosterId});
  }
  if (from >= 55) {
    EXPECT_EQ(rowsOf(c, u"SELECT id FROM daily_follow_ups"_s),
              QStringList{from < 61 ? SessionChildIdentity::followUpId(lesson, seed::studentId) : seed::followUpId});
  }

  // v62: an exam tied to its lesson (the column came at 56) takes the
  // lesson's exam id, every score the id of its exam and student; the
  // rebuild of v64 keeps the exam, with no student.
  if (from >= 10) {
    const QString exam = from >= 56 && from < 62 ? ExamChildIdentity::examId(lesson) : seed::examId;
    EXPECT_EQ(rowsOf(c, u"SELECT id, session_id, student_id, name, max_score FROM exams"_s),
              QStringList{exam + u'|' + (from >= 56 ? lesson : u"∅"_s) + u"|∅|اختبار الشهر|20"_s});
    const QString score = from < 62 ? ExamChildIdentity::examScoreId(exam, seed::studentId) : seed::examScoreId;
    EXPECT_EQ(rowsOf(c, u"SELECT id, exam_id, score, is_deleted FROM exam_scores"_s),
              QStringList{score + u'|' + exam + u"|17.5|0"_s});
  }

  // v41 marks the reset markers it finds as legacy, payments-only resets.
  if (from >= 40) {
    EXPECT_EQ(rowsOf(c, u"SELECT id, reset_mode, is_legacy FROM finance_reset_markers"_s),
              QStringList{seed::resetMarkerId + (from < 41 ? u"|paymentsOnly|1"_s : u"|paymentsOnly|0"_s)});
  }
}

INSTANTIATE_TEST_SUITE_P(FromVersion, UpgradeLadderFromVersionTest, ::testing::ValuesIn(kOlderVersions),
                         [](const ::testing::TestParamInfo<int>& info) { return "v" + std::to_string(info.param); });

TEST_F(UpgradeLadderTest, AFileOfANewerVersionRunsNoStepAndIsStoredAs67) {
  const QStringList& expected = freshSchema();
  createDatabaseAtVersion(accountFile(), 70);
  QStringList before;
  {
    auto raw = openRawFile(accountFile());
    // Nothing for the opening's repairs to fill in.
    raw->execute("UPDATE student_groups SET group_start_date = created_at");
    before = testing::dumpDatabase(*raw);
  }

  auto db = open();
  EXPECT_TRUE(upgradeSteps().isEmpty()) << upgradeSteps().join(u", "_s).toStdString();
  EXPECT_TRUE(repairCalls.isEmpty());
  EXPECT_TRUE(backupVersions().isEmpty());
  EXPECT_EQ(MigrationTrace::fromVersion(), 70);
  testing::expectHealthy(db->connection());
  const QStringList differences = schemaDifferences(describeSchema(db->connection()), expected);
  EXPECT_TRUE(differences.isEmpty()) << differences.join(u'\n').toStdString();
  // Every row the file had is still there, unchanged.
  const QStringList after = testing::dumpDatabase(db->connection());
  const QSet<QString> kept(after.begin(), after.end());
  for (const QString& line : before) {
    if (line.startsWith(u"user_version") || line.startsWith(u"table ")) continue;
    EXPECT_TRUE(kept.contains(line)) << line.toStdString();
  }
}

TEST_F(UpgradeLadderTest, RetiresTheSchedulesAndFutureLessonsOfGroupsThatAreGone) {
  constexpr int from = 27;
  createDatabaseAtVersion(accountFile(), from);
  const qint64 now = QDateTime::currentSecsSinceEpoch();
  {
    auto raw = openRawFile(accountFile());
    for (const auto& [id, group] : {std::pair{u"rs-gone"_s, u"gone-group"_s}, std::pair{u"rs-live"_s, seed::groupId}}) {
      testing::insertLegacyRow(*raw, from, u"recurring_schedules"_s,
                               {{u"id"_s, id}, {u"teacher_id"_s, u"1"_s}, {u"group_id"_s, group},
                                {u"day_of_week"_s, 2}, {u"start_time"_s, u"16:00"_s}, {u"starts_on"_s, seed::lessonAt},
                                {u"is_active"_s, 1}});
    }
    struct Lesson {
      QString id;
      QString group;
      qint64 at;
      QString status;
    };
    for (const Lesson& l : {Lesson{u"gone-future"_s, u"gone-group"_s, now + 30 * 86400, u"scheduled"_s},
                            Lesson{u"gone-past"_s, u"gone-group"_s, now - 30 * 86400, u"scheduled"_s},
                            Lesson{u"gone-cancelled"_s, u"gone-group"_s, now + 30 * 86400, u"cancelled"_s},
                            Lesson{u"live-future"_s, seed::groupId, now + 30 * 86400, u"scheduled"_s}}) {
      testing::insertLegacyRow(*raw, from, u"sessions"_s,
                               {{u"id"_s, l.id}, {u"teacher_id"_s, u"1"_s}, {u"group_id"_s, l.group},
                                {u"scheduled_at"_s, l.at}, {u"status"_s, l.status}});
    }
  }

  auto db = open();
  EXPECT_EQ(rowsOf(db->connection(), u"SELECT id, is_active FROM recurring_schedules ORDER BY id"_s),
            (QStringList{u"rs-gone|0"_s, u"rs-live|1"_s}));
  // Only the future, still scheduled lesson of the missing group goes.
  EXPECT_EQ(rowsOf(db->connection(), u"SELECT id FROM sessions WHERE group_id IS NOT NULL ORDER BY id"_s),
            (QStringList{seed::groupSessionId, u"gone-cancelled"_s, u"gone-past"_s, u"live-future"_s}));
}

/// Two live consumptions of one due and lesson: what the audit refuses.
void addDuplicateConsumptions(DatabaseConnection& db, int version) {
  testing::insertLegacyRow(db, version, u"billing_obligations"_s,
                           {{u"id"_s, u"due-1"_s},
                            {u"student_id"_s, seed::studentId},
                            {u"category"_s, u"session_cycle"_s},
                            {u"source_type"_s, u"session_cycle"_s},
                            {u"description"_s, u"دورة حصص"_s},
                            {u"original_amount"_s, 400},
                            {u"adjusted_amount"_s, 400}});
  for (const QString& id : {u"use-1"_s, u"use-2"_s}) {
    testing::insertLegacyRow(db, version, u"obligation_consumptions"_s,
                             {{u"id"_s, id},
                              {u"obligation_id"_s, u"due-1"_s},
                              {u"session_id"_s, seed::groupSessionId},
                              {u"consumed_at"_s, seed::lessonAt}});
  }
}

TEST_F(UpgradeLadderTest, ARefusedAuditStopsAt42AndTheNextOpeningFinishes) {
  const QStringList expected = expectedSchemaAfterUpgrade(freshSchema(), 38);
  createDatabaseAtVersion(accountFile(), 38);
  {
    auto raw = openRawFile(accountFile());
    addDuplicateConsumptions(*raw, 38);
  }

  const QString error = openingError();
  EXPECT_TRUE(error.contains(u"SessionCycleMigrationConflict(duplicateConsumption): due-1|"_s + seed::groupSessionId))
      << error.toStdString();
  EXPECT_TRUE(MigrationTrace::describe().contains(u"failedAt=v43"_s)) << MigrationTrace::describe().toStdString();
  ASSERT_FALSE(upgradeSteps().isEmpty());
  EXPECT_EQ(upgradeSteps().last(), u"v43"_s);
  // The steps up to 42 stay done; nothing of 43 ran.
  EXPECT_EQ(storedVersion(), 42);
  {
    auto raw = openRawFile(accountFile());
    EXPECT_TRUE(
        rowsOf(*raw, u"SELECT name FROM pragma_table_info('billing_obligations') WHERE name = 'lifecycle'"_s).isEmpty());
    EXPECT_TRUE(rowsOf(*raw, u"SELECT name FROM sqlite_master WHERE name = 'session_cycle_anomalies'"_s).isEmpty());
    EXPECT_EQ(raw->scalar("SELECT count(*) FROM obligation_consumptions")->toInt64(), 2);
    // The teacher removes the duplicate.
    raw->execute("DELETE FROM obligation_consumptions WHERE id = 'use-2'");
  }

  // The next opening resumes at 43 and runs no earlier step again.
  steps.clear();
  repairCalls.clear();
  auto db = open();
  EXPECT_EQ(upgradeSteps(), expectedStepLabels(42));
  EXPECT_EQ(repairCalls, (QStringList{u"duplicate schedules"_s, u"duplicate sessions"_s}));
  testing::expectHealthy(db->connection());
  const QStringList differences = schemaDifferences(describeSchema(db->connection()), expected);
  EXPECT_TRUE(differences.isEmpty()) << differences.join(u'\n').toStdString();
  EXPECT_EQ(rowsOf(db->connection(), u"SELECT id, lifecycle FROM billing_obligations"_s), QStringList{u"due-1|due"_s});
}

TEST_F(UpgradeLadderTest, ARefusedAuditFailsEveryOpeningUntilTheDuplicateIsDeleted) {
  createDatabaseAtVersion(accountFile(), 42);
  {
    auto raw = openRawFile(accountFile());
    addDuplicateConsumptions(*raw, 42);
  }
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_TRUE(openingError().contains(u"SessionCycleMigrationConflict(duplicateConsumption)"_s));
    EXPECT_EQ(storedVersion(), 42);
  }
  // A soft-deleted consumption is no duplicate.
  {
    auto raw = openRawFile(accountFile());
    raw->execute("UPDATE obligation_consumptions SET is_deleted = 1 WHERE id = 'use-2'");
  }
  EXPECT_EQ(openingError(), QString());
  EXPECT_EQ(storedVersion(), 67);
}

}  // namespace
}  // namespace quorvi
