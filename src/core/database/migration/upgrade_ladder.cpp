/*
 * Carries an account database from one schema version to another by running the registered steps
 * one after another. For each step, runStep asks whether rows will be rebuilt, copies the file and
 * switches foreign keys off if so, then runs the step and stores its version in a single
 * transaction. A failure thus leaves the file at the last finished version, from which a later run
 * can go on. The helpers in the upgrade namespace are what steps use to create tables, add columns
 * and tolerate failing statements.
 */
#include "core/database/migration/upgrade_ladder.h"

#include "core/database/column_builder.h"
#include "core/database/database_connection.h"
#include "core/database/database_exceptions.h"
#include "core/database/migration/migration_trace.h"
#include "core/database/migration/migrator.h"
#include "core/database/migration/upgrade_steps.h"
#include "core/database/tables/table_registry.h"
#include "core/utils/log.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace quorvi {

namespace upgrade {

// A clock supplied through the options replaces the system clock, which lets a caller fix the time
// that steps see.
QDateTime StepContext::now() const { return options.now ? options.now() : QDateTime::currentDateTime(); }

qint64 StepContext::nowSeconds() const { return toUnixSeconds(now()); }

const ScheduleRepairServiceFactories& StepContext::repairs() const { return options.repairs; }

// The comparison is exact, including case. An unknown name throws, which ends the step and rolls
// it back unless the call runs under runIgnoringError.
const TableInfo& declaredTable(QStringView sqlName) {
  for (const TableInfo* table : allTables()) {
    if (table->sqlName() == sqlName) return *table;
  }
  throw DatabaseException(QStringLiteral("no declared table ") + sqlName.toString());
}

void create(StepContext& ctx, std::initializer_list<QStringView> tables) {
  for (QStringView name : tables) ctx.migrator.createTable(declaredTable(name));
}

void createIfMissing(StepContext& ctx, std::initializer_list<QStringView> tables) {
  for (QStringView name : tables) createTableIfNotExists(ctx.db, ctx.migrator, declaredTable(name));
}

// The column definition is given as text here, while addDeclared takes it from the table's present
// declaration. With the text form, a later change to the declaration does not alter what this step
// adds.
void add(StepContext& ctx, QStringView table, QStringView column, QStringView definition) {
  addColumnIfNotExists(ctx.db, table, column, definition);
}

void addDeclared(StepContext& ctx, QStringView table, QStringView column) {
  if (!ctx.migrator.columnExists(table, column)) ctx.migrator.addColumn(declaredTable(table), column);
}

// The work gets a transaction of its own within the step's, so that its changes are kept or
// dropped as a unit. The exception ends here, so the step carries on and its version is still
// recorded.
void runIgnoringError(StepContext& ctx, QStringView what, FunctionRef<void()> work) {
  try {
    ctx.db.transaction([&] { work(); });
  } catch (const std::exception& e) {
    logEvent(u"DB", {{u"event", QStringLiteral("upgrade_statement_skipped")},
                     {u"step", what.toString()},
                     {u"error", QString::fromUtf8(e.what())}});
  }
}

}  // namespace upgrade

namespace {

using UpgradeStep = upgrade::Step;

// The ladder runs steps in list order without sorting, so versions must rise within each list and
// the late ones must follow the early ones.
const std::vector<UpgradeStep>& allSteps() {
  static const std::vector<UpgradeStep> steps = [] {
    std::vector<UpgradeStep> all = upgrade::earlySteps();
    const auto& late = upgrade::lateSteps();
    all.insert(all.end(), late.begin(), late.end());
    return all;
  }();
  return steps;
}

const UpgradeStep* stepOf(int version) {
  const auto& steps = allSteps();
  const auto found = std::find_if(steps.begin(), steps.end(), [&](const UpgradeStep& s) { return s.version == version; });
  return found == steps.end() ? nullptr : &*found;
}

// In-memory databases have an empty path or a name such as ":memory:", and there is no file to
// copy for them.
bool isFileDatabase(const QString& path) {
  return !path.isEmpty() && !path.startsWith(u':') && QFileInfo(path).isFile();
}

/// A consistent copy of the whole file, write-ahead log included. The copy
/// is made under a temporary name first, so a copy kept from an earlier
/// attempt is only replaced by a complete one.
void backUpBeforeStep(DatabaseConnection& db, int version) {
  const QString file = db.filePath();
  if (!isFileDatabase(file)) return;
  const QString target = upgradeBackupPath(file, version);
  const QString partial = target + QStringLiteral(".partial");
  // VACUUM INTO refuses a target that already has content, so a leftover from an interrupted
  // attempt must go first.
  QFile::remove(partial);
  db.execute("VACUUM INTO ?", {partial});
  // QFile::rename does not overwrite, so the old copy has to be removed before the new one can
  // take its name. By this point the new copy is complete.
  if (QFile::exists(target) && !QFile::remove(target)) {
    QFile::remove(partial);
    throw DatabaseException(QStringLiteral("could not replace the copy ") + target);
  }
  if (!QFile::rename(partial, target)) {
    QFile::remove(partial);
    throw DatabaseException(QStringLiteral("could not keep the copy ") + target);
  }
  logEvent(u"DB", {{u"event", QStringLiteral("upgrade_backup")},
                   {u"step", QString::number(version)},
                   {u"file", QFileInfo(target).fileName()}});
}

/// Keeps foreign keys off while a rebuild runs (the switch only takes
/// effect outside a transaction) and restores them after.
class ForeignKeysOff {
public:
  ForeignKeysOff(DatabaseConnection& db, bool wanted) : db_(db) {
    if (!wanted) return;
    const auto on = db_.scalar("PRAGMA foreign_keys");
    // Remembers whether enforcement was on, so a connection that had it off is not switched on at
    // the end.
    restore_ = on && on->toInt64() != 0;
    if (restore_) db_.execute("PRAGMA foreign_keys = OFF");
  }
  ~ForeignKeysOff() {
    if (!restore_) return;
    // An exception leaving a destructor would end the program, above all while another one is
    // already unwinding, so a failure is logged instead.
    try {
      db_.execute("PRAGMA foreign_keys = ON");
    } catch (const std::exception& e) {
      logEvent(u"DB", {{u"event", QStringLiteral("foreign_keys_restore_failed")}, {u"error", QString::fromUtf8(e.what())}});
    }
  }
  ForeignKeysOff(const ForeignKeysOff&) = delete;
  ForeignKeysOff& operator=(const ForeignKeysOff&) = delete;

private:
  DatabaseConnection& db_;
  bool restore_ = false;
};

void runStep(Migrator& migrator, const UpgradeStep& step, const UpgradeLadderOptions& options) {
  DatabaseConnection& db = migrator.database();
  MigrationTrace::step(QStringLiteral("v") + QString::number(step.version));
  // A step without a rebuildsRows check counts as not rebuilding and gets neither a copy nor the
  // foreign key switch.
  const bool rebuilds = step.rebuildsRows && step.rebuildsRows(db);
  // Must stay ahead of the transaction: VACUUM cannot run inside one, and the copy has to show the
  // rows as they were before the step.
  if (rebuilds) backUpBeforeStep(db, step.version);
  // Declared before the transaction so that its destructor runs after the commit or rollback, when
  // SQLite accepts the switch again. This holds when the step throws, too.
  ForeignKeysOff foreignKeys(db, rebuilds);
  upgrade::StepContext ctx{migrator, db, options};
  db.transaction([&] {
    step.run(ctx);
    // SQLite stores user_version in the file and rolls it back with the transaction, so the number
    // cannot run ahead of the step's changes.
    db.setUserVersion(step.version);
  });
}

}  // namespace

const std::vector<int>& upgradeStepVersions() {
  static const std::vector<int> versions = [] {
    std::vector<int> v;
    for (const UpgradeStep& s : allSteps()) v.push_back(s.version);
    return v;
  }();
  return versions;
}

void runUpgradeLadder(Migrator& migrator, int from, int to, const UpgradeLadderOptions& options) {
  MigrationTrace::upgrade(from, to);
  for (const UpgradeStep& step : allSteps()) {
    // The lower bound is excluded and the upper one included: from 4 to 7 runs the steps for 5, 6
    // and 7. Equal bounds run nothing.
    if (step.version > from && step.version <= to) runStep(migrator, step, options);
  }
}

// Ignores the version the file currently holds and leaves it at the given one, even if it was
// higher before.
void runUpgradeStep(Migrator& migrator, int version, const UpgradeLadderOptions& options) {
  const UpgradeStep* step = stepOf(version);
  if (!step) {
    throw InvalidArgumentException(QStringLiteral("version"), QStringLiteral("Has no upgrade step"),
                                   QString::number(version));
  }
  runStep(migrator, *step, options);
}

// For "a.db" and version 12 the result is "a.db.pre-v12.bak", beside the database. Each version
// has its own name, so copies from different steps do not replace one another.
QString upgradeBackupPath(const QString& databaseFile, int version) {
  return databaseFile + QStringLiteral(".pre-v") + QString::number(version) + QStringLiteral(".bak");
}

// SQLite column names ignore case, so "Currency" counts as present when "currency" exists; the
// existing definition is not compared. The definition is inserted as raw SQL, so it must be text
// fixed in the code.
bool addColumnIfNotExists(DatabaseConnection& db, QStringView table, QStringView column, QStringView definition) {
  for (const auto& row : db.query(QStringLiteral("PRAGMA table_info(") + quoteIdentifier(table) + u')')) {
    if (row.value(u"name").toText().compare(column, Qt::CaseInsensitive) == 0) return false;
  }
  db.execute(QStringLiteral("ALTER TABLE ") + quoteIdentifier(table) + QStringLiteral(" ADD COLUMN ") +
             quoteIdentifier(column) + u' ' + definition.toString());
  return true;
}

bool createTableIfNotExists(DatabaseConnection& db, Migrator& migrator, const TableInfo& table) {
  if (db.scalar("SELECT name FROM sqlite_master WHERE type='table' AND name=?", {table.sqlName()})) return false;
  migrator.createTable(table);
  return true;
}

// Opens no transaction of its own. Call it within a step's, or a failure between the two updates
// would leave scores under the old exam id.
void renameExam(DatabaseConnection& db, const QString& from, const QString& to) {
  db.execute("UPDATE exams SET id = ? WHERE id = ?", {to, from});
  db.execute("UPDATE exam_scores SET exam_id = ? WHERE exam_id = ?", {to, from});
}

// Running it again is harmless as long as identity gives the same id for the same session and
// student, since rows already converted are passed over. Just this table's id column changes;
// references held elsewhere are the caller's concern.
int remapToDeterministicIds(DatabaseConnection& db, QStringView table, SessionChildIdFunction identity) {
  const QString name = quoteIdentifier(table);
  const QString holds = QStringLiteral("SELECT 1 FROM ") + name + QStringLiteral(" WHERE id = ?");
  const QString rekey = QStringLiteral("UPDATE ") + name + QStringLiteral(" SET id = ? WHERE id = ?");
  int changed = 0;
  for (const auto& row : db.query(QStringLiteral("SELECT id, session_id, student_id FROM ") + name)) {
    const QString id = row.at(0).toText();
    const QString target = identity(row.at(1).toText(), row.at(2).toText());
    if (target == id) continue;
    // Of two rows for the same session and student, neither yet converted, the first takes the
    // target id; the second then finds it held, keeps its own and is not counted, so the result is
    // 1.
    if (db.scalar(holds, {target})) {
      // Only a damaged file has two rows for one session and student;
      // keeping the id loses nothing, a failed opening would block the file.
      logEvent(u"DB", {{u"event", QStringLiteral("upgrade_rekey_skipped")}, {u"table", table.toString()}, {u"id", id}});
      continue;
    }
    db.execute(rekey, {target, id});
    ++changed;
  }
  return changed;
}

}  // namespace quorvi
