#pragma once

#include "core/database/migration/schedule_repair_services.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <functional>
#include <vector>

namespace quorvi {

class DatabaseConnection;
class Migrator;
class TableInfo;

/// What the upgrade takes from its surroundings.
struct UpgradeLadderOptions {
  /// "Now" for the steps that compare with the current time (v29) and the
  /// soft-deletes of the re-keying; the device clock when empty.
  std::function<QDateTime()> now;
  /// The repair services of v42 and v47; an empty factory skips its
  /// repair. The account database's strategy passes the installed ones
  /// (ScheduleRepairServices::installed()).
  ScheduleRepairServiceFactories repairs;
};

/// The schema versions that have a step, ascending (2 … 67 without 4, 8,
/// 9, 13 and 27).
[[nodiscard]] const std::vector<int>& upgradeStepVersions();

/// Upgrades the file from `from` towards `to`: records
/// MigrationTrace::upgrade(from, to), then runs every step above `from` up
/// to `to` in ascending order (none when `from` is above `to`). Each step
/// records its label and runs in its own transaction, which also stores the
/// step's number as user_version, so a failure leaves the file at the last
/// completed step and the next opening resumes there. Before a step that
/// drops or rebuilds tables with their rows (v5, v6, v39, and v64 when it
/// rebuilds exams) the file is copied to "<file>.pre-v<N>.bak" next to it.
void runUpgradeLadder(Migrator& migrator, int from, int to, const UpgradeLadderOptions& options = {});

/// Runs the one step of `version` (backup, label, transaction and
/// user_version as above). Throws InvalidArgumentException for a version
/// without a step.
void runUpgradeStep(Migrator& migrator, int version, const UpgradeLadderOptions& options = {});

/// The path of the copy taken before step `version` of `databaseFile`.
[[nodiscard]] QString upgradeBackupPath(const QString& databaseFile, int version);

/// "ALTER TABLE <table> ADD COLUMN <column> <definition>" unless
/// "PRAGMA table_info" already lists the column. Returns whether it added.
bool addColumnIfNotExists(DatabaseConnection& db, QStringView table, QStringView column, QStringView definition);

/// Creates the table from its declaration unless sqlite_master has a table
/// of that name. Returns whether it created it.
bool createTableIfNotExists(DatabaseConnection& db, Migrator& migrator, const TableInfo& table);

/// Gives the exam `from` the id `to`, and its scores with it.
void renameExam(DatabaseConnection& db, const QString& from, const QString& to);

/// A deterministic id of a session's per-student row.
using SessionChildIdFunction = QString (*)(const QString& sessionId, const QString& studentId);

/// Re-keys every row of `table` (id, session_id, student_id) to
/// identity(session_id, student_id). A row whose target is already held by
/// another row keeps its id (the tables hold one row per session and
/// student, so this happens only in a damaged file). Returns rows re-keyed.
int remapToDeterministicIds(DatabaseConnection& db, QStringView table, SessionChildIdFunction identity);

}  // namespace quorvi
