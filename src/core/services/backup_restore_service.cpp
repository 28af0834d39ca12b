/*
 * Writes the application's database into backup files and restores it from them. Paths, account
 * and time are gathered into plain structs first, and worker functions do the file work from
 * those. A restore has three stages: a worker verifies the incoming database and keeps a copy of
 * the current one, the application's thread closes the database, and a worker swaps the new file
 * in, checks it and rolls back on failure. A backup is a snapshot, bundled under a temporary name
 * and then renamed. The outcome reaches the settings on the application's thread.
 */
#include "core/services/backup_restore_service.h"

#include "core/database/daos/teacher_dao.h"
#include "core/di/async_support.h"
#include "core/services/backup_asset_archive.h"
#include "core/services/database_snapshot_service.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <stdexcept>

namespace quorvi {

namespace {

constexpr const char* kBackupKeyLastAuto = "last_auto_backup_date";
constexpr const char* kBackupKeyFailure = "last_backup_failure";
constexpr const char* kBackupKeyAutoInterval = "auto_backup_interval";
constexpr const char* kBackupKeyReminderInterval = "backup_reminder_interval";
constexpr const char* kBackupKeyLastReminder = "last_backup_reminder_date";
constexpr const char* kBackupKeyInstallDate = "app_install_date";
// Counts automatic backups alone; manual ones are not pruned.
constexpr int kBackupAutoKeep = 5;

// Year first and zero-padded, so names sort as text in time order. latestPreRestoreCopy relies on
// this.
QString backupStamp(const QDateTime& at) { return at.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")); }
// Saved as local time, which is how parseStoredLocalTime reads it back.
QString backupStoredTime(const QDateTime& at) { return at.toLocalTime().toString(Qt::ISODateWithMs); }
// Counts full 24-hour spans and drops the rest: 47 hours are 1 day, 48 hours are 2.
qint64 backupWholeDays(const QDateTime& from, const QDateTime& to) { return from.msecsTo(to) / (24LL * 3600 * 1000); }

[[noreturn]] void backupFileSystemError(const QString& text) { throw std::runtime_error(text.toStdString()); }

// The side files belong to the content they were written with. Left beside a different database of
// the same name, SQLite could apply them to it, so a failure to delete one throws and stops the
// caller.
void backupRemoveSideCars(const QString& databaseFile) {
  for (const char* suffix : {"-wal", "-shm"}) {
    const QString side = databaseFile + QLatin1String(suffix);
    if (QFileInfo::exists(side) && !QFile::remove(side)) backupFileSystemError(QStringLiteral("Cannot delete ") + side);
  }
}

// Moves `from` onto `to` in one step, replacing it (QFile::rename refuses an
// existing target).
bool backupReplaceFile(const QString& from, const QString& to) {
  std::error_code error;
  // The overload with an error code reports failure without throwing. A rename does not work
  // across file systems, which is why callers place their temporary file beside the target.
  std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), error);
  return !error;
}

// Copies the database `from` into the database `to` through SQLite, which
// journals the write: a copy cut short is rolled back when `to` is next
// opened, so `to` holds its old or its new content, never a part of either.
// False when `to` cannot take it that way (it is no database, say).
bool backupCopyDatabaseJournaled(const QString& from, const QString& to) {
  try {
    SQLite::Database source(QFile::encodeName(from).toStdString(), SQLite::OPEN_READONLY);
    SQLite::Database target(QFile::encodeName(to).toStdString(), SQLite::OPEN_READWRITE);
    // Set before the copy, so SQLite syncs the journal and the pages at the points its rollback
    // depends on.
    target.exec("PRAGMA synchronous = FULL");
    sqlite3_backup* backup = sqlite3_backup_init(target.getHandle(), "main", source.getHandle(), "main");
    if (backup == nullptr) return false;
    // A count of -1 copies all pages in one step. A locked database gives another code than
    // SQLITE_DONE, and the copy then counts as failed.
    const int stepped = sqlite3_backup_step(backup, -1);
    // Called whatever the step returned, because it releases the backup object. It must also run
    // before the connections above are closed.
    const int finished = sqlite3_backup_finish(backup);
    return stepped == SQLITE_DONE && finished == SQLITE_OK;
  } catch (const std::exception& e) {
    qWarning().noquote() << "Journaled database copy failed: " + QString::fromUtf8(e.what());
    return false;
  }
}

// Copies a database file in place when it cannot be moved over `to`: through
// SQLite where `to` takes it, so a kill midway leaves the old content;
// byte for byte otherwise (`to` is then no database to keep).
void backupCopyDatabaseInPlace(const QString& from, const QString& to) {
  if (backupCopyDatabaseJournaled(from, to)) return;
  copyBackupFileFlushed(from, to);
}

// Copies `from` over `to` through a flushed temporary beside it, so `to` is
// either its old or its new content at any moment; in place when the move
// fails (through SQLite for a `database`).
void backupCopyReplacing(const QString& from, const QString& to, bool database = false) {
  // Beside the target, so the rename stays within one file system.
  const QString temp = to + QStringLiteral(".copy-tmp");
  copyBackupFileFlushed(from, temp);
  if (!backupReplaceFile(temp, to)) {
    QFile::remove(temp);
    // A database that is overwritten directly could be left half written by a kill; the SQLite
    // route avoids that where it works.
    if (database) backupCopyDatabaseInPlace(from, to);
    else copyBackupFileFlushed(from, to);
  }
}

// The copy kept before a restore: a snapshot file, a raw folder, or nothing.
struct PreRestoreCopy {
  // At most one of the two is set. Both stay empty when there was no database to keep, and a
  // rollback then does nothing.
  QString file;
  QString directory;
  [[nodiscard]] std::optional<QString> path() const {
    if (!file.isEmpty()) return file;
    if (!directory.isEmpty()) return directory;
    return std::nullopt;
  }
};

// Puts the kept copy back after a failed swap. It logs its own errors and does not pass them on,
// so the caller can still report the failure that led here.
void backupRollback(const QString& databaseFile, const PreRestoreCopy& copy) {
  try {
    if (!copy.file.isEmpty()) {
      // Side files found now may belong to the database that was swapped in, so they go before the
      // old content returns.
      backupRemoveSideCars(databaseFile);
      backupCopyReplacing(copy.file, databaseFile, true);
    } else if (!copy.directory.isEmpty()) {
      backupRemoveSideCars(databaseFile);
      const QString base = QFileInfo(databaseFile).fileName();
      // The raw copy keeps the side files with the main file, since committed changes may still
      // sit in the -wal. Files that were not there when the copy was made are skipped.
      for (const char* suffix : {"", "-wal", "-shm"}) {
        const QString saved = QDir(copy.directory).filePath(base + QLatin1String(suffix));
        if (QFileInfo::exists(saved)) backupCopyReplacing(saved, databaseFile + QLatin1String(suffix));
      }
    }
  } catch (const std::exception& e) {
    qWarning().noquote() << "Restore rollback failed: " + QString::fromUtf8(e.what());
  }
}

// Other accounts' bundles are never taken for this one.
bool backupBelongsToOtherAccount(const BackupBundleContents& contents, const QString& uid) {
  // An unmarked bundle is accepted for any account. A marked one needs the same uid, so it is also
  // refused when nobody is signed in and uid is empty.
  return contents.accountUid.has_value() && *contents.accountUid != uid;
}

using BackupStepHook = std::function<void(const QString&)>;

// The hook is optional. It is called inside the try blocks of the swap and of the bundle writing,
// so an exception from it is handled like a failure of the step it precedes.
void backupStep(const BackupStepHook& hook, const char* name) {
  if (hook) hook(QString::fromLatin1(name));
}

// What a restore needs from the UI thread, read there before its work starts.
struct RestoreInputs {
  QString file;
  QString databaseFile;
  QString documents;
  QString temporary;
  QString preRestoreFolder;
  QString uid;
  QString stamp;
  // A fallback; restoreFromBackup sets it from the service's dependencies.
  int schemaVersion = 66;
  // Returns false when the file could not be moved, which sends the swap to its copying fallback.
  std::function<bool(const QString&, const QString&)> renameFile;
  BackupStepHook hook;
};

// What the checks before the swap hand on to it.
struct RestorePrepared {
  /// The result when the restore ended before anything changed.
  std::optional<RestoreResult> early;
  PreRestoreCopy copy;
  BackupBundleContents contents;
  // The extracted database inside the work folder; it disappears when that folder is removed.
  QString candidate;
  // Shared because this struct is copied through futures and lambdas while QTemporaryDir cannot be
  // copied. The folder lasts until remove() is called or the last copy is gone.
  std::shared_ptr<QTemporaryDir> work;
};

// Ends a restore before the swap. The work folder goes at once, since restoreSwap, which would
// remove it, will not run.
RestorePrepared restoreEarly(RestorePrepared prepared, RestoreResult result) {
  prepared.work->remove();
  prepared.early = std::move(result);
  return prepared;
}

// On a worker: extracts and verifies the incoming database, then keeps a
// copy of the current one. Nothing outside the work folder changes but the
// pre-restore copy.
RestorePrepared restorePrepare(const RestoreInputs& in) {
  RestorePrepared p;
  // Created before the first check because restoreEarly uses it on each early return.
  p.work = std::make_shared<QTemporaryDir>(QDir(in.temporary).filePath(QStringLiteral("quorvi_restore_XXXXXX")));
  if (!QFileInfo(in.file).isFile()) return restoreEarly(p, {RestoreFailure::invalidBackup, std::nullopt, std::nullopt});
  if (!p.work->isValid()) return restoreEarly(p, {RestoreFailure::invalidBackup, p.work->errorString(), std::nullopt});
  p.candidate = p.work->filePath(QStringLiteral("candidate.sqlite"));

  try {
    p.contents = BackupAssetArchive::inspect(in.file);
    // A file that is no archive is copied as a raw database instead. Either way the checks that
    // follow work on the candidate, so the chosen file is not opened as a database.
    if (p.contents.isArchive) {
      // One bad name refuses the whole archive, even if the database entry itself is fine.
      if (p.contents.unsafeEntry) {
        return restoreEarly(p, {RestoreFailure::invalidBackup,
                                QStringLiteral("Backup archive contains an unsafe entry: ") + *p.contents.unsafeEntry,
                                std::nullopt});
      }
      if (backupBelongsToOtherAccount(p.contents, in.uid)) {
        return restoreEarly(p, {RestoreFailure::invalidBackup, QStringLiteral("Backup belongs to another account."), std::nullopt});
      }
      // Thrown to the catch below, which reports it as an invalid backup along with read errors.
      if (!p.contents.databaseIndex) backupFileSystemError(QStringLiteral("Backup archive contains no database entry."));
      BackupAssetArchive::extractEntry(in.file, *p.contents.databaseIndex, p.candidate);
    } else if (!QFile::copy(in.file, p.candidate)) {
      backupFileSystemError(QStringLiteral("Cannot copy ") + in.file);
    }
  } catch (const std::exception& e) {
    return restoreEarly(p, {RestoreFailure::invalidBackup, QString::fromUtf8(e.what()), std::nullopt});
  }

  // Comes before the current database is copied or closed, so a bad backup leaves the running
  // application as it was.
  const DatabaseVerification incoming = DatabaseSnapshotService::verifyFileSync(p.candidate, in.temporary, in.schemaVersion);
  if (!incoming.isValid()) {
    // A newer schema gets its own failure, since the file may be intact and just come from a newer
    // application. Other problems count as an invalid backup.
    const RestoreFailure failure =
        incoming.problem == DatabaseFileProblem::schemaTooNew ? RestoreFailure::newerSchema : RestoreFailure::invalidBackup;
    return restoreEarly(p, {failure, incoming.toString(), std::nullopt});
  }

  // Turns true when a copy exists or none is needed. If it is still false at the end, the restore
  // is refused, because a failed swap could not be undone.
  bool preserved = false;
  try {
    if (!QFileInfo::exists(in.databaseFile)) {
      preserved = true;  // nothing to keep, nothing to put back
    } else {
      QDir().mkpath(in.preRestoreFolder);
      const QString snapshot = QDir(in.preRestoreFolder).filePath(QStringLiteral("PreRestore_") + in.stamp + QStringLiteral(".sqlite"));
      // A snapshot is tried first, as it is a single file that undo can restore. If the current
      // database cannot be snapshotted, perhaps because it is damaged, its raw files are copied
      // instead.
      try {
        (void)DatabaseSnapshotService::createSnapshotSync(DatabaseSnapshotService::kAnySchemaVersion, in.databaseFile, snapshot);
        // Set after the snapshot succeeded, so a rollback does not meet an incomplete file.
        p.copy.file = snapshot;
        preserved = true;
      } catch (const std::exception& e) {
        qWarning().noquote() << "Pre-restore snapshot failed, copying raw files: " + QString::fromUtf8(e.what());
        // A folder, while latestPreRestoreCopy looks for files ending in .sqlite. A raw copy
        // therefore serves the rollback but is not offered for undo.
        const QString raw = QDir(in.preRestoreFolder).filePath(QStringLiteral("PreRestore_") + in.stamp + QStringLiteral("_raw"));
        try {
          if (!QDir().mkpath(raw)) backupFileSystemError(QStringLiteral("Cannot create ") + raw);
          // The empty suffix stands for the main file. The -wal may hold commits that the main
          // file lacks, so the three belong together.
          for (const char* suffix : {"", "-wal", "-shm"}) {
            const QString source = in.databaseFile + QLatin1String(suffix);
            if (!QFileInfo::exists(source)) continue;
            if (!QFile::copy(source, QDir(raw).filePath(QFileInfo(source).fileName()))) {
              backupFileSystemError(QStringLiteral("Cannot copy ") + source);
            }
          }
          // Recorded once all files are copied; a partial folder is removed below and does not
          // count as a copy.
          p.copy.directory = raw;
          preserved = true;
        } catch (const std::exception& rawError) {
          qWarning().noquote() << "Pre-restore raw copy failed: " + QString::fromUtf8(rawError.what());
          QDir(raw).removeRecursively();
        }
      }
    }
  } catch (const std::exception& e) {
    qWarning().noquote() << "Pre-restore preservation failed: " + QString::fromUtf8(e.what());
  }
  if (!preserved) return restoreEarly(p, {RestoreFailure::preRestoreSnapshotFailed, std::nullopt, std::nullopt});
  return p;
}

// On a worker, once the application's database is closed: swaps the
// candidate in, verifies it and merges the assets. From here on every
// failure puts the kept copy back before it is reported.
RestoreResult restoreSwap(const RestoreInputs& in, const RestorePrepared& p) {
  // Removes the work folder on every way out of this function, including the failure returns.
  const auto cleanUp = qScopeGuard([&p] { p.work->remove(); });
  const QString& databaseFile = in.databaseFile;
  // Lies beside the database so that the rename can replace it in one step. The slow copying is
  // finished before the live file is touched.
  const QString staged = databaseFile + QStringLiteral(".restore-tmp");
  try {
    backupStep(in.hook, "stage");
    copyBackupFileFlushed(p.candidate, staged);
    backupStep(in.hook, "checkStaged");
    // Compared while the old database is still in place, so a short copy is caught before anything
    // is replaced.
    if (QFileInfo(staged).size() != QFileInfo(p.candidate).size()) backupFileSystemError(QStringLiteral("Staged restore file is short."));
    backupStep(in.hook, "deleteSideCars");
    // Has to come before the rename: otherwise the new database would sit beside the old one's
    // -wal for a moment, and an interruption there would leave the two together.
    backupRemoveSideCars(databaseFile);
    backupStep(in.hook, "rename");
    if (!in.renameFile(staged, databaseFile)) {
      backupStep(in.hook, "copyFallback");
      // Used when the move is refused. The staged file remains after a copy, so it is deleted
      // here, while a successful move has used it up.
      backupCopyDatabaseInPlace(staged, databaseFile);
      QFile::remove(staged);
    }
  } catch (const std::exception& e) {
    QFile::remove(staged);
    // Runs for a failure at any step above. If the database had not been touched yet, it is
    // replaced by its own kept content.
    backupRollback(databaseFile, p.copy);
    return {RestoreFailure::replaceFailed, QString::fromUtf8(e.what()), p.copy.path()};
  }

  try {
    backupStep(in.hook, "verifySwapped");
    // Checks the file again under its final name, since the move or the fallback copy happened
    // after the first check. The old database comes back if this one does not pass.
    const DatabaseVerification swapped = DatabaseSnapshotService::verifyFileSync(databaseFile, in.temporary, in.schemaVersion);
    if (!swapped.isValid()) {
      backupRollback(databaseFile, p.copy);
      return {RestoreFailure::verificationFailed, swapped.toString(), p.copy.path()};
    }
  } catch (const std::exception& e) {
    backupRollback(databaseFile, p.copy);
    return {RestoreFailure::verificationFailed, QString::fromUtf8(e.what()), p.copy.path()};
  }

  // Left until the database is accepted, so a rolled back restore adds no images. The merge writes
  // missing files and overwrites none, and a failure costs images but not the restore.
  if (p.contents.isArchive && p.contents.hasAssets) {
    try {
      (void)BackupAssetArchive::restoreAssetsFromSync(in.file, in.documents);
    } catch (const std::exception& e) {
      qWarning().noquote() << "Restore: assets could not be merged: " + QString::fromUtf8(e.what());
    }
  }
  // No failure means success. The path of the kept copy goes along so the caller can name it.
  return {std::nullopt, std::nullopt, p.copy.path()};
}

// What writing a backup needs from the UI thread.
struct BackupWriteInputs {
  // Both places that build this struct fill it by position, so the order of the fields must match
  // theirs.
  QString databaseFile;
  QString documents;
  QString temporary;
  QString uid;
  int schemaVersion = 66;
  BackupStepHook hook;
};

// On a worker: snapshot, bundle under a temporary name, then the final name.
void backupWriteBundle(const BackupWriteInputs& in, const QString& target) {
  QTemporaryDir work(QDir(in.temporary).filePath(QStringLiteral("quorvi_backup_XXXXXX")));
  if (!work.isValid()) backupFileSystemError(QStringLiteral("Cannot create work folder: ") + work.errorString());
  const QString snapshot = work.filePath(QStringLiteral("snapshot.sqlite"));
  // Beside the target for a one-step rename. The .tmp ending is not one isBackupFile accepts, so
  // an unfinished bundle does not show up as a backup.
  const QString partial = target + QStringLiteral(".tmp");
  try {
    // The bundle is made from a snapshot and not from the live file, so later changes to the
    // database cannot reach it halfway through.
    backupStep(in.hook, "snapshot");
    (void)DatabaseSnapshotService::createSnapshotSync(in.schemaVersion, in.databaseFile, snapshot);
    backupStep(in.hook, "bundle");
    BackupAssetArchive::writeBundleFileSync(snapshot, in.documents, partial, in.uid);
    if (QFileInfo(partial).size() <= 0) backupFileSystemError(QStringLiteral("Backup archive was not written."));
    backupStep(in.hook, "publish");
    // Until this rename the final name either does not exist or still holds an earlier complete
    // file.
    if (!backupReplaceFile(partial, target)) backupFileSystemError(QStringLiteral("Backup archive was not written."));
  } catch (...) {
    // writeBundleFileSync leaves a partial output to its caller. The exception goes on, so the
    // outcome is recorded as a failure.
    QFile::remove(partial);
    throw;
  }
}

// Keeps the newest automatic backups, never the one just written.
void backupPruneAutoBackups(const QString& folder, const std::function<bool(const QString&)>& removeFile,
                            const QString& justWritten) {
  QFileInfoList managed;
  for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files)) {
    if (info.fileName().startsWith(QStringLiteral("AutoBackup_")) && BackupRestoreService::isBackupFile(info.fileName())) {
      managed << info;
    }
  }
  if (managed.size() <= kBackupAutoKeep) return;
  // Oldest first, so the loop below deletes from the front.
  std::sort(managed.begin(), managed.end(),
            [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() < b.lastModified(); });
  // With 7 automatic backups and 5 to keep, 2 are to go. A file that cannot be deleted does not
  // lower the count, so the next older one is tried in its place.
  qsizetype toDelete = managed.size() - kBackupAutoKeep;
  const QString keep = QFileInfo(justWritten).absoluteFilePath();
  for (const QFileInfo& info : managed) {
    if (toDelete <= 0) break;
    // File times can mislead, for example after the clock was set back, and the new backup could
    // then sort as the oldest.
    if (info.absoluteFilePath() == keep) continue;
    if (removeFile(info.absoluteFilePath())) {
      --toDelete;
    } else {
      qWarning().noquote() << "Auto-backup rotation could not delete " + info.absoluteFilePath() + ": file is locked or gone";
    }
  }
}

// Records how a backup ended, on the UI thread, before its result is handed on.
void backupRecordOutcome(QSettings* settings, const QDateTime& now, const std::exception_ptr& error) {
  // A null error means success. On failure the last backup date stays as it was, so an automatic
  // backup remains due.
  if (error) {
    const QString text = errorText(error);
    qWarning().noquote() << "Backup failed: " + text;
    if (settings) settings->setValue(QLatin1String(kBackupKeyFailure), text);
    return;
  }
  if (!settings) return;
  // Exports end here too, so a manual backup also restarts the automatic interval. The earlier
  // failure text is cleared.
  settings->setValue(QLatin1String(kBackupKeyLastAuto), backupStoredTime(now));
  settings->remove(QLatin1String(kBackupKeyFailure));
}

}  // namespace

// Returns once the bytes have been handed to the disk, so a rename that follows does not publish
// data still waiting in memory. It writes straight into the target, which is incomplete until
// then.
void copyBackupFileFlushed(const QString& from, const QString& to) {
  QFile in(from);
  QFile out(to);
  if (!in.open(QIODevice::ReadOnly)) backupFileSystemError(QStringLiteral("Cannot read ") + from);
  // Truncates at once: from here on the old content is gone, even if a later read or write fails.
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) backupFileSystemError(QStringLiteral("Cannot write ") + to);
  QByteArray buffer(1 << 20, Qt::Uninitialized);
  for (;;) {
    const qint64 n = in.read(buffer.data(), buffer.size());
    if (n < 0) backupFileSystemError(QStringLiteral("Cannot read ") + from);
    if (n == 0) break;
    if (out.write(buffer.constData(), n) != n) backupFileSystemError(QStringLiteral("Cannot write ") + to);
  }
  // flush moves Qt's own buffer to the system and fsync asks the system to put it on disk. The
  // order matters, as fsync does not see what Qt still holds.
  if (!out.flush() || ::fsync(out.handle()) != 0) backupFileSystemError(QStringLiteral("Cannot write ") + to);
}

// Tries the format with milliseconds, then the plain one. A missing or unreadable value gives
// none, which the interval checks treat as if it had not happened yet.
std::optional<QDateTime> parseStoredLocalTime(const QVariant& value) {
  if (!value.isValid()) return std::nullopt;
  QDateTime at = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
  if (!at.isValid()) at = QDateTime::fromString(value.toString(), Qt::ISODate);
  if (!at.isValid()) return std::nullopt;
  return at;
}

QString BackupInfo::formattedSize() const {
  if (size < 1024) return QString::number(size) + QStringLiteral(" B");
  if (size >= 1048576) return QString::number(static_cast<double>(size) / 1048576.0, 'f', 1) + QStringLiteral(" MB");
  return QString::number(static_cast<double>(size) / 1024.0, 'f', 1) + QStringLiteral(" KB");
}

QString BackupInfo::formattedDate() const { return modified.toString(QStringLiteral("yyyy/MM/dd - HH:mm")); }

// Adds a teacher row if there is none, so a backup carries one; an existing row is left alone. The
// name comes from the settings, then the user's display name, then the part of the email before
// the @ sign. Errors are logged and do not stop the backup.
void ensureTeacherDataSavedInDb(TeacherDao* dao, QSettings& settings, const std::optional<IdentityUser>& user) {
  if (!dao) return;
  try {
    if (dao->getTeacher()) return;
    const QString email = user ? user->email : QString();
    QString name = settings.value(QStringLiteral("teacher_name")).toString();
    if (name.isEmpty() && user) name = user->displayName;
    if (name.isEmpty() && !email.isEmpty()) name = email.section(QLatin1Char('@'), 0, 0);
    // The last resort is the Arabic word for the teacher, so the row does not get an empty name.
    if (name.isEmpty()) name = QStringLiteral("المعلم");
    TeachersCompanion row = TeachersCompanion::insert(name);
    row.id = QStringLiteral("1");
    row.email = email.isEmpty() ? std::optional<QString>() : std::optional<QString>(email);
    dao->saveOrUpdateTeacher(row);
  } catch (const std::exception& e) {
    qWarning().noquote() << "Error ensuring teacher data saved in DB: " + QString::fromUtf8(e.what());
  }
}

// Copies the teacher's name from the restored file into the settings and marks the setup as done.
// Without a teacher row the settings stay untouched. Errors are logged, as the restore itself has
// already succeeded.
void syncPreferencesFromRestoredDbFile(const QString& databaseFile, QSettings& settings) {
  try {
    if (!QFileInfo::exists(databaseFile)) return;
    std::optional<QString> name;
    {
      // Opened read-only in a scope of its own, so the connection is closed before the settings
      // are written.
      SQLite::Database db(databaseFile.toStdString(), SQLite::OPEN_READONLY);
      SQLite::Statement query(db, "SELECT name FROM teachers LIMIT 1");
      if (query.executeStep()) name = QString::fromUtf8(query.getColumn(0).getText());
    }
    if (!name) return;
    settings.setValue(QStringLiteral("teacher_name"), *name);
    settings.setValue(QStringLiteral("has_setup_profile"), true);
    settings.setValue(QStringLiteral("is_setup_complete"), true);
    settings.sync();
  } catch (const std::exception& e) {
    qWarning().noquote() << "Error syncing preferences from restored DB: " + QString::fromUtf8(e.what());
  }
}

// Fills in the dependencies that have a sensible default. databaseFile and documentsFolder have
// none and are called without a test, so they must be set. The current user, exports folder,
// settings, teacher access and closing function may be left out and are tested where they are
// used.
BackupRestoreService::BackupRestoreService(Dependencies deps) : deps_(std::move(deps)) {
  if (!deps_.clock) deps_.clock = [] { return QDateTime::currentDateTime(); };
  if (!deps_.renameFile) deps_.renameFile = backupReplaceFile;
  if (!deps_.removeFile) deps_.removeFile = [](const QString& path) { return QFile::remove(path); };
  if (!deps_.temporaryFolder) deps_.temporaryFolder = [] { return QDir::tempPath(); };
}

// Empty when nobody is signed in or no user lookup was given. Backups are then written without a
// mark.
QString BackupRestoreService::accountUid() const {
  if (!deps_.currentUser) return {};
  const auto user = deps_.currentUser();
  return user ? user->uid : QString();
}

// The exports folder takes precedence over the documents folder. The folder is created on each
// call, so even listing backups makes it exist.
QString BackupRestoreService::getBackupsDirectoryPath() const {
  const QString base = deps_.exportsFolder ? deps_.exportsFolder() : deps_.documentsFolder();
  const QString path = QDir(base).filePath(QStringLiteral("backups"));
  QDir().mkpath(path);
  return path;
}

QString BackupRestoreService::preRestoreDirectoryPath() const {
  // One folder per account, so two accounts on one computer never undo into each other.
  QString path = QDir(getBackupsDirectoryPath()).filePath(QStringLiteral("pre_restore"));
  const QString uid = accountUid();
  if (!uid.isEmpty()) path = QDir(path).filePath(uid);
  return path;
}

// Decides by the ending alone, with case respected; the content is not looked at.
bool BackupRestoreService::isBackupFile(const QString& path) {
  return path.endsWith(QStringLiteral(".kvbackup")) || path.endsWith(QStringLiteral(".sqlite"));
}

// ---- restore ---------------------------------------------------------------

QFuture<RestoreResult> BackupRestoreService::restoreFromBackup(const QString& file) {
  // The dependencies are read here, before any work starts, and the workers receive copies. A
  // change of account during the restore therefore does not affect it.
  RestoreInputs in;
  try {
    in.file = file;
    in.databaseFile = deps_.databaseFile();
    in.documents = deps_.documentsFolder();
    in.temporary = deps_.temporaryFolder();
    in.uid = accountUid();
    // The pre-restore folder is made only once a copy is kept.
    in.preRestoreFolder = QDir(deps_.exportsFolder ? deps_.exportsFolder() : in.documents)
                              .filePath(QStringLiteral("backups/pre_restore"));
    // Has to give the same folder as preRestoreDirectoryPath, where undo looks for the copy;
    // change both together.
    if (!in.uid.isEmpty()) in.preRestoreFolder = QDir(in.preRestoreFolder).filePath(in.uid);
    in.stamp = backupStamp(deps_.clock());
    in.schemaVersion = deps_.schemaVersion;
    in.renameFile = deps_.renameFile;
    in.hook = deps_.beforeSwapStep;
  } catch (const std::exception& e) {
    qWarning().noquote() << "Restore error: " + QString::fromUtf8(e.what());
    // A failure to gather the inputs is returned as a finished result, so callers handle it like
    // any other failed restore.
    return readyFuture(RestoreResult{RestoreFailure::replaceFailed, QString::fromUtf8(e.what()), std::nullopt});
  }
  // The database is closed on the UI thread between the checks and the swap.
  QFuture<RestoreResult> swapped = thenOnAppThread(
      runOnWorkerThread([in] { return restorePrepare(in); }),
      [in, close = deps_.closeDatabase](const QFuture<RestorePrepared>& prepared) -> QFuture<RestoreResult> {
        const RestorePrepared p = prepared.result();
        // A refused backup ends here, before the database is closed, so the application goes on
        // with it.
        if (p.early) return readyFuture(*p.early);
        try {
          // An open connection would keep working on the replaced file and its side files, so
          // closing must come before the swap. If it throws, nothing has been replaced.
          if (close) close();
        } catch (const std::exception& e) {
          qWarning().noquote() << "Restore error: " + QString::fromUtf8(e.what());
          // The guard that removes the work folder lives in restoreSwap, which does not run on
          // this path.
          p.work->remove();
          return readyFuture(RestoreResult{RestoreFailure::replaceFailed, QString::fromUtf8(e.what()), p.copy.path()});
        }
        // Capturing the prepared state by value keeps the work folder, and the candidate in it,
        // alive for the worker.
        return runOnWorkerThread([in, p] { return restoreSwap(in, p); });
      });
  // The settings object is held as a plain pointer until the restore ends, so it has to outlive
  // it.
  return thenOnAppThread(swapped, [settings = deps_.settings, databaseFile = in.databaseFile](const QFuture<RestoreResult>& done) {
    RestoreResult result;
    try {
      // result() rethrows what escaped an earlier stage; it becomes an ordinary failed result
      // here.
      result = done.result();
    } catch (const std::exception& e) {
      qWarning().noquote() << "Restore error: " + QString::fromUtf8(e.what());
      return RestoreResult{RestoreFailure::replaceFailed, QString::fromUtf8(e.what()), std::nullopt};
    }
    // Skipped after a failure, when the settings should go on describing the old database.
    if (result.succeeded() && settings) syncPreferencesFromRestoredDbFile(databaseFile, *settings);
    return result;
  });
}

// The stamp in the name decides which copy is newest, since file times can change when files are
// copied around. Raw folders are not considered.
std::optional<QString> BackupRestoreService::latestPreRestoreCopy() const {
  const QDir folder(preRestoreDirectoryPath());
  if (!folder.exists()) return std::nullopt;
  QFileInfoList files = folder.entryInfoList({QStringLiteral("PreRestore_*.sqlite")}, QDir::Files);
  if (files.isEmpty()) return std::nullopt;
  std::sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
    if (a.fileName() != b.fileName()) return a.fileName() > b.fileName();
    return a.lastModified() > b.lastModified();
  });
  return files.first().absoluteFilePath();
}

// An undo is itself a restore and so keeps a copy of the current database first. Undoing again
// therefore brings back the state before the first undo.
QFuture<RestoreResult> BackupRestoreService::undoLastRestore() {
  const auto latest = latestPreRestoreCopy();
  if (!latest) return readyFuture(RestoreResult{RestoreFailure::noBackupFound, std::nullopt, std::nullopt});
  return restoreFromBackup(*latest);
}

// Goes through the files newest first and returns the first one not marked for another account.
// Subfolders are not searched, so pre-restore copies are not picked up.
std::optional<QString> BackupRestoreService::newestBackupFile() const {
  const QString uid = accountUid();
  QFileInfoList files = QDir(getBackupsDirectoryPath()).entryInfoList(QDir::Files, QDir::Time);
  for (const QFileInfo& info : files) {
    if (!isBackupFile(info.fileName())) continue;
    try {
      if (backupBelongsToOtherAccount(BackupAssetArchive::inspect(info.absoluteFilePath()), uid)) continue;
    } catch (const std::exception&) {
      // Unreadable here; the restore reports it.
    }
    return info.absoluteFilePath();
  }
  return std::nullopt;
}

// Takes the newest file that may be this account's. If that one turns out to be damaged, the
// restore fails and does not move on to an older one.
QFuture<RestoreResult> BackupRestoreService::restoreLatestBackup() {
  const auto newest = newestBackupFile();
  if (!newest) return readyFuture(RestoreResult{RestoreFailure::noBackupFound, std::nullopt, std::nullopt});
  return restoreFromBackup(*newest);
}

QFuture<bool> BackupRestoreService::restoreDatabase() {
  return restoreLatestBackup().then([](const RestoreResult& result) { return result.succeeded(); });
}

// Does its work before returning; the future is already finished.
QFuture<void> BackupRestoreService::syncPreferencesFromRestoredDb() {
  if (deps_.settings) syncPreferencesFromRestoredDbFile(deps_.databaseFile(), *deps_.settings);
  return readyFuture();
}

// ---- backups ---------------------------------------------------------------

void BackupRestoreService::ensureTeacherDataSavedInDb() {
  if (!deps_.settings || !deps_.teacherDao) return;
  // The qualified name picks the free function. Unqualified, the call would find this method,
  // which has the same name and takes no arguments.
  quorvi::ensureTeacherDataSavedInDb(deps_.teacherDao(), *deps_.settings,
                                     deps_.currentUser ? deps_.currentUser() : std::nullopt);
}

// Runs the writing on a worker and answers the path. A failure comes back as an empty value, with
// its text stored in the settings and not thrown to the caller.
QFuture<std::optional<QString>> BackupRestoreService::exportTo(const QString& target) {
  const BackupWriteInputs in{deps_.databaseFile(), deps_.documentsFolder(), deps_.temporaryFolder(), accountUid(),
                             deps_.schemaVersion, deps_.beforeSwapStep};
  return thenOnAppThread(runOnWorkerThread([in, target] { backupWriteBundle(in, target); }),
                         [settings = deps_.settings, clock = deps_.clock, target](const QFuture<void>& written) {
                           // Takes the error out without throwing, so both outcomes pass through
                           // the same recording step.
                           const std::exception_ptr error = futureError(written);
                           backupRecordOutcome(settings, clock(), error);
                           return error ? std::optional<QString>() : std::optional<QString>(target);
                         });
}

QFuture<std::optional<QString>> BackupRestoreService::exportDatabase() {
  // Comes before the snapshot so that the teacher row is part of the backup.
  ensureTeacherDataSavedInDb();
  // Without a database there is nothing to export; the empty answer is not recorded as a failure.
  if (!QFileInfo::exists(deps_.databaseFile())) return readyFuture(std::optional<QString>());
  return exportTo(QDir(getBackupsDirectoryPath())
                      .filePath(QStringLiteral("ManualBackup_") + backupStamp(deps_.clock()) + QStringLiteral(".kvbackup")));
}

// Works like exportDatabase but writes to a folder the caller names. The backup list and
// restoreLatestBackup look in the service's own folder, so they do not find files written
// elsewhere.
QFuture<std::optional<QString>> BackupRestoreService::exportDatabaseToPath(const QString& folder) {
  ensureTeacherDataSavedInDb();
  if (!QFileInfo::exists(deps_.databaseFile())) return readyFuture(std::optional<QString>());
  return exportTo(
      QDir(folder).filePath(QStringLiteral("Tavrin_Backup_") + backupStamp(deps_.clock()) + QStringLiteral(".kvbackup")));
}

// Writes an automatic backup when one is due. It can be called often: it returns at once while the
// interval is off or has not passed.
QFuture<void> BackupRestoreService::checkAndRunAutoBackup() {
  if (!deps_.settings) return readyFuture();
  const int interval = deps_.settings->value(QLatin1String(kBackupKeyAutoInterval), 0).toInt();
  // A missing setting reads as 0, so automatic backups stay off until an interval is chosen.
  if (interval <= 0) return readyFuture();
  const auto last = parseStoredLocalTime(deps_.settings->value(QLatin1String(kBackupKeyLastAuto)));
  const QDateTime now = deps_.clock();
  // With an interval of 7, a backup made 6 days and 23 hours ago counts as 6 days and is not due.
  // Without a readable date it is due at once.
  if (last && backupWholeDays(*last, now) < interval) return readyFuture();
  ensureTeacherDataSavedInDb();
  if (!QFileInfo::exists(deps_.databaseFile())) return readyFuture();  // nothing written: the date stays
  const QString folder = getBackupsDirectoryPath();
  // The name goes down to the minute, so a second run within the same minute replaces the first
  // file.
  const QString target =
      QDir(folder).filePath(QStringLiteral("AutoBackup_") + now.toString(QStringLiteral("yyyy-MM-dd_HH-mm")) + QStringLiteral(".kvbackup"));
  const BackupWriteInputs in{deps_.databaseFile(), deps_.documentsFolder(), deps_.temporaryFolder(), accountUid(),
                             deps_.schemaVersion, deps_.beforeSwapStep};
  return thenOnAppThread(runOnWorkerThread([in, target, folder, removeFile = deps_.removeFile] {
                           backupWriteBundle(in, target);
                           // Comes after the new bundle is in place. If writing it throws, this
                           // line is not reached and no older backup is lost.
                           backupPruneAutoBackups(folder, removeFile, target);
                         }),
                         [settings = deps_.settings, clock = deps_.clock](const QFuture<void>& written) {
                           backupRecordOutcome(settings, clock(), futureError(written));
                         });
}

void BackupRestoreService::pruneAutoBackups(const QString& justWritten) {
  backupPruneAutoBackups(getBackupsDirectoryPath(), deps_.removeFile, justWritten);
}

// Sorted newest first by file time. Files are chosen by name and not opened, so the list may hold
// damaged ones.
std::vector<BackupInfo> BackupRestoreService::getBackupsList() const {
  std::vector<BackupInfo> list;
  for (const QFileInfo& info : QDir(getBackupsDirectoryPath()).entryInfoList(QDir::Files, QDir::Time)) {
    if (!isBackupFile(info.fileName())) continue;
    list.push_back({info.fileName(), info.absoluteFilePath(), info.lastModified(), info.size()});
  }
  return list;
}

bool BackupRestoreService::deleteBackup(const QString& path) {
  QFile file(path);
  if (!file.exists()) return false;
  if (!file.remove()) {
    qWarning().noquote() << "Delete backup error: " + file.errorString();
    return false;
  }
  return true;
}

// Gives the stored text as it is, even if it is no valid date; lastBackupFormattedDate gives
// nothing in that case.
std::optional<QString> BackupRestoreService::lastBackupDate() const {
  if (!deps_.settings) return std::nullopt;
  const QVariant value = deps_.settings->value(QLatin1String(kBackupKeyLastAuto));
  if (!value.isValid()) return std::nullopt;
  return value.toString();
}

std::optional<QString> BackupRestoreService::lastBackupFormattedDate() const {
  if (!deps_.settings) return std::nullopt;
  const auto at = parseStoredLocalTime(deps_.settings->value(QLatin1String(kBackupKeyLastAuto)));
  if (!at) return std::nullopt;
  return at->toString(QStringLiteral("yyyy/MM/dd - HH:mm"));
}

// Defaults to 1 day when unset or without settings. A value of 0 turns the reminder off.
int BackupRestoreService::reminderInterval() const {
  return deps_.settings ? deps_.settings->value(QLatin1String(kBackupKeyReminderInterval), 1).toInt() : 1;
}

void BackupRestoreService::setReminderInterval(int days) {
  if (deps_.settings) deps_.settings->setValue(QLatin1String(kBackupKeyReminderInterval), days);
}

// Asking can write: the first call with the reminder on stores the install date. After that the
// reminder waits 2 whole days from that date, then follows the interval since it was last shown.
bool BackupRestoreService::shouldShowReminder() {
  if (!deps_.settings) return false;
  const int interval = reminderInterval();
  if (interval == 0) return false;
  const QDateTime now = deps_.clock();
  const QVariant install = deps_.settings->value(QLatin1String(kBackupKeyInstallDate));
  // No install date yet, so the waiting time starts now.
  if (!install.isValid()) {
    deps_.settings->setValue(QLatin1String(kBackupKeyInstallDate), backupStoredTime(now));
    return false;
  }
  // An install date that cannot be read does not hold the reminder back.
  if (const auto installed = parseStoredLocalTime(install); installed && backupWholeDays(*installed, now) < 2) return false;
  const auto last = parseStoredLocalTime(deps_.settings->value(QLatin1String(kBackupKeyLastReminder)));
  if (!last) return true;
  // With an interval of 3, a reminder shown 71 hours ago counts as 2 days and is not repeated yet.
  return backupWholeDays(*last, now) >= interval;
}

// shouldShowReminder does not record that it answered yes, so this must be called once the
// reminder was shown; otherwise the answer stays yes.
void BackupRestoreService::markReminderShown() {
  if (deps_.settings) deps_.settings->setValue(QLatin1String(kBackupKeyLastReminder), backupStoredTime(deps_.clock()));
}

}  // namespace quorvi
