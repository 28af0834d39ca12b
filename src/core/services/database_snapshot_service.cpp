/*
 * Copies a live SQLite file with VACUUM INTO and judges database files by a fixed sequence of
 * checks. The snapshot path and the file-check path both end in verifyInPlace: the first runs it
 * on the finished snapshot, the second on a temporary copy, so SQLite does not open the file
 * handed in. Problems travel as a DatabaseVerification whose problem is set; createSnapshotSync
 * alone turns such a value into an exception. The asynchronous versions run the synchronous ones
 * on a worker thread.
 */
#include "core/services/database_snapshot_service.h"

#include "core/di/async_support.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

namespace quorvi {

namespace {

// Builds a failed result. Its rows stay empty, and the schema is passed only by callers that have
// already read user_version.
DatabaseVerification snapshotProblem(DatabaseFileProblem problem, std::optional<QString> message = std::nullopt,
                                     std::optional<int> schema = std::nullopt) {
  DatabaseVerification v;
  v.problem = problem;
  v.message = std::move(message);
  v.schema = schema;
  return v;
}

// The list follows the checked file's own schema, not the application's: a v37 file needs three
// tables, a v38 file five. The order here becomes the order of DatabaseVerification::rows.
QStringList snapshotRequiredTables(int schema) {
  QStringList tables{QStringLiteral("students"), QStringLiteral("sessions"), QStringLiteral("payments")};
  if (schema >= 38) tables << QStringLiteral("billing_obligations") << QStringLiteral("payment_allocations");
  return tables;
}

// Drops the result, because remove also returns false for a file that was never there.
void snapshotRemoveQuietly(const QString& path) { QFile::remove(path); }

}  // namespace

QString databaseFileProblemText(DatabaseFileProblem problem) {
  switch (problem) {
    case DatabaseFileProblem::missing: return QStringLiteral("DatabaseFileProblem.missing");
    case DatabaseFileProblem::empty: return QStringLiteral("DatabaseFileProblem.empty");
    case DatabaseFileProblem::notADatabase: return QStringLiteral("DatabaseFileProblem.notADatabase");
    case DatabaseFileProblem::integrityCheckFailed: return QStringLiteral("DatabaseFileProblem.integrityCheckFailed");
    case DatabaseFileProblem::missingTables: return QStringLiteral("DatabaseFileProblem.missingTables");
    case DatabaseFileProblem::schemaVersionMissing: return QStringLiteral("DatabaseFileProblem.schemaVersionMissing");
    case DatabaseFileProblem::schemaTooNew: return QStringLiteral("DatabaseFileProblem.schemaTooNew");
    case DatabaseFileProblem::snapshotFailed: return QStringLiteral("DatabaseFileProblem.snapshotFailed");
  }
  // Reached only by a value outside the enumerators.
  return {};
}

// A failure prints as "DatabaseVerification(DatabaseFileProblem.missingTables: payments)"; the
// colon part is left out without a message.
QString DatabaseVerification::toString() const {
  if (!problem) {
    QStringList parts;
    for (const auto& [table, count] : rows) parts << table + QStringLiteral(": ") + QString::number(count);
    return QStringLiteral("DatabaseVerification(ok, schema=") + (schema ? QString::number(*schema) : QStringLiteral("null")) +
           QStringLiteral(", rows={") + parts.join(QStringLiteral(", ")) + QStringLiteral("})");
  }
  QString text = QStringLiteral("DatabaseVerification(") + databaseFileProblemText(*problem);
  if (message) text += QStringLiteral(": ") + *message;
  return text + QLatin1Char(')');
}

// The base class is initialised first, so the text is built from message before message_ takes its
// contents by move.
DatabaseSnapshotException::DatabaseSnapshotException(DatabaseFileProblem problem, std::optional<QString> message)
    : std::runtime_error(
          (QStringLiteral("DatabaseSnapshotException(") + databaseFileProblemText(problem) +
           (message ? QStringLiteral(": ") + *message : QString()) + QLatin1Char(')'))
              .toStdString()),
      problem_(problem),
      message_(std::move(message)) {}

DatabaseVerification DatabaseSnapshotService::verifyInPlace(const QString& path, int newestSchema) {
  const QFileInfo info(path);
  if (!info.exists()) return snapshotProblem(DatabaseFileProblem::missing);
  // SQLite opens a zero-length file as an empty database, so without this test the file would be
  // reported as schemaVersionMissing.
  if (info.size() == 0) return snapshotProblem(DatabaseFileProblem::empty);

  // The optional lets the connection be opened inside the first try and still serve the second.
  std::optional<SQLite::Database> db;
  int version = 0;
  try {
    // Without OPEN_CREATE, a file that has vanished since the test above gives an error, not a new
    // empty database. SQLite reads the content lazily, so a foreign file may fail only at the
    // user_version query, which therefore shares this try.
    db.emplace(path.toStdString(), SQLite::OPEN_READWRITE);
    // The file may come from anywhere: no schema-defined code runs and the
    // schema cannot be written through odd statements.
    sqlite3_db_config(db->getHandle(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    db->exec("PRAGMA trusted_schema = OFF");
    SQLite::Statement query(*db, "PRAGMA user_version");
    if (!query.executeStep()) return snapshotProblem(DatabaseFileProblem::notADatabase, QStringLiteral("no user_version row"));
    version = query.getColumn(0).getInt();
  } catch (const std::exception& e) {
    return snapshotProblem(DatabaseFileProblem::notADatabase, QString::fromUtf8(e.what()));
  }

  try {
    // Tested before the integrity check, which has to read through the file. An equal version
    // passes: with newestSchema 67, a v67 file goes on and a v68 file is refused.
    if (version > newestSchema) {
      return snapshotProblem(DatabaseFileProblem::schemaTooNew,
                             QStringLiteral("backup schema v%1 > app schema v%2").arg(version).arg(newestSchema), version);
    }
    QStringList integrity;
    {
      SQLite::Statement check(*db, "PRAGMA integrity_check");
      while (check.executeStep()) integrity << QString::fromUtf8(check.getColumn(0).getText());
    }
    // SQLite answers with the single row "ok" when it finds nothing, otherwise with rows
    // describing the problems. Up to five of them go into the message.
    if (integrity.size() != 1 || integrity.first() != QStringLiteral("ok")) {
      return snapshotProblem(DatabaseFileProblem::integrityCheckFailed, integrity.mid(0, 5).join(QStringLiteral("; ")),
                             version);
    }
    // A database in which user_version was never set reports 0. The value is signed, so negative
    // ones end here too.
    if (version <= 0) {
      return snapshotProblem(DatabaseFileProblem::schemaVersionMissing,
                             QStringLiteral("PRAGMA user_version is %1").arg(version), version);
    }
    QStringList present;
    {
      SQLite::Statement names(*db, "SELECT name FROM sqlite_master WHERE type = 'table'");
      while (names.executeStep()) present << QString::fromUtf8(names.getColumn(0).getText());
    }
    const QStringList required = snapshotRequiredTables(version);
    QStringList absent;
    // Collects all absent names before failing, so that one message lists them together.
    for (const QString& table : required) {
      if (!present.contains(table)) absent << table;
    }
    if (!absent.isEmpty()) {
      return snapshotProblem(DatabaseFileProblem::missingTables, absent.join(QStringLiteral(", ")), version);
    }
    DatabaseVerification valid;
    valid.schema = version;
    for (const QString& table : required) {
      // The names come from the fixed list above, never from the file.
      SQLite::Statement count(*db, "SELECT COUNT(*) AS c FROM \"" + table.toStdString() + "\"");
      // COUNT(*) without grouping gives exactly one row even for an empty table, so the result of
      // the step needs no test.
      count.executeStep();
      valid.rows.emplace_back(table, count.getColumn("c").getInt64());
    }
    return valid;
  } catch (const SQLite::Exception& e) {
    // An SQLite error after the version was read is still notADatabase, but the result carries
    // that version.
    return snapshotProblem(DatabaseFileProblem::notADatabase, QString::fromUtf8(e.what()), version);
  }
}

DatabaseVerification DatabaseSnapshotService::createSnapshotSync(int newestSchema, const QString& source,
                                                                 const QString& target) {
  // A default result counts as valid, so each path below has to assign it before the final test.
  DatabaseVerification result;
  if (!QFileInfo::exists(source)) {
    result = snapshotProblem(DatabaseFileProblem::missing);
  } else {
    // VACUUM INTO refuses a target that already has content. An older file at this path is gone
    // from here on, even if the new copy fails; with a missing source it is left alone.
    snapshotRemoveQuietly(target);
    bool copied = false;
    try {
      SQLite::Database db(source.toStdString(), SQLite::OPEN_READWRITE);
      // Another connection may hold a lock on the live file; SQLite then retries for up to 5000 ms
      // before it reports busy.
      db.exec("PRAGMA busy_timeout = 5000");
      // The target path is bound, never spliced into the statement.
      SQLite::Statement vacuum(db, "VACUUM INTO ?");
      vacuum.bind(1, target.toStdString());
      vacuum.exec();
      copied = true;
    } catch (const std::exception& e) {
      // A VACUUM INTO that stops midway can leave a partial file behind.
      snapshotRemoveQuietly(target);
      result = snapshotProblem(DatabaseFileProblem::snapshotFailed, QString::fromUtf8(e.what()));
    }
    if (copied) {
      result = verifyInPlace(target, newestSchema);
      if (!result.isValid()) snapshotRemoveQuietly(target);
    }
    // Runs for both outcomes. The connection of verifyInPlace is closed by now, so this call no
    // longer uses either side file.
    snapshotRemoveQuietly(target + QStringLiteral("-wal"));
    snapshotRemoveQuietly(target + QStringLiteral("-shm"));
  }
  if (!result.isValid()) throw DatabaseSnapshotException(*result.problem, result.message);
  return result;
}

DatabaseVerification DatabaseSnapshotService::verifyFileSync(const QString& file, const QString& parentFolder,
                                                             int newestSchema) {
  if (!QFileInfo::exists(file)) return snapshotProblem(DatabaseFileProblem::missing);
  // QTemporaryDir creates just the last folder level, so the parent has to exist first.
  QDir().mkpath(parentFolder);
  // The folder and the copy in it are deleted when work leaves scope, after verifyInPlace has
  // closed its connection.
  QTemporaryDir work(QDir(parentFolder).filePath(QStringLiteral("quorvi_db_verify_XXXXXX")));
  if (!work.isValid()) {
    return snapshotProblem(DatabaseFileProblem::notADatabase, QStringLiteral("could not create work folder: ") + work.errorString());
  }
  const QString candidate = work.filePath(QStringLiteral("candidate.sqlite"));
  if (!QFile::copy(file, candidate)) {
    return snapshotProblem(DatabaseFileProblem::notADatabase, QStringLiteral("could not copy ") + file);
  }
  // QFile::copy takes the permissions along, and a read-only original would make the read-write
  // open of the copy fail.
  QFile::setPermissions(candidate, QFile::ReadOwner | QFile::WriteOwner);
  return verifyInPlace(candidate, newestSchema);
}

QFuture<DatabaseVerification> DatabaseSnapshotService::createSnapshot(int newestSchema, const QString& source,
                                                                      const QString& target) {
  // Captures by value, so the caller's strings may be gone before the worker starts.
  return runOnWorkerThread([=] { return createSnapshotSync(newestSchema, source, target); });
}

QFuture<DatabaseVerification> DatabaseSnapshotService::verifyFile(const QString& file, const QString& parentFolder) {
  // Leaves newestSchema at its default, so a file newer than kAppSchemaVersion is refused.
  return runOnWorkerThread([=] { return verifyFileSync(file, parentFolder); });
}

}  // namespace quorvi
