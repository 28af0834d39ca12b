/*
 * Decides which file on disk holds an account's database and brings databases from older places to
 * it. moveLegacyAccountFile() fetches the account's file from the legacy documents folder and
 * reports failure in its result, while adoptLegacyDatabase() turns a database of the older fixed
 * name in the same folder into the account's file and throws on failure. Both copy to a temporary
 * name beside the target and rename only a finished copy. Until a move succeeds,
 * resolveUserDbFile() keeps pointing at the legacy file. The last failed move waits in a
 * mutex-guarded slot until it is taken.
 */
#include "core/database/app_database_file.h"

#include "core/bloc/cubit.h"
#include "core/database/database_exceptions.h"
#include "core/database/user_database_health.h"
#include "core/platform/app_directories.h"
#include "core/utils/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStringList>

#include <SQLiteCpp/Backup.h>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>

#include <utility>

namespace quorvi {

namespace {

constexpr qsizetype kLongestUid = 128;
const QString kUidCharactersMessage =
    QStringLiteral("Firebase UID may contain only ASCII letters, digits, '-' and '_'");

// Spelled out as ASCII ranges because Qt's own letter test also accepts letters such as 'é'.
// Leaving out '/', '\' and '.' keeps a uid from naming another folder.
bool isUidCharacter(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-' || u == u'_';
}

void removeIfPresent(const QString& path) {
  if (QFileInfo::exists(path)) QFile::remove(path);
}

// QFile::rename() never overwrites, so a file already present under the new name makes this throw
// instead of being lost.
void renameOrThrow(const QString& from, const QString& to) {
  if (!QFile::rename(from, to)) {
    throw DatabaseException(QStringLiteral("could not rename %1 to %2").arg(QFileInfo(from).fileName(),
                                                                            QFileInfo(to).fileName()));
  }
}

void backupInto(const QString& source, const QString& target) {
  try {
    // Read-write, so SQLite recovers what the legacy write-ahead log holds.
    SQLite::Database from(source.toStdString(), SQLite::OPEN_READWRITE);
    // Only the target may be created. The source is opened without OPEN_CREATE, so a missing
    // source is an error and not a new empty database.
    SQLite::Database to(target.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    // The destination comes first in this constructor. Declared after both databases, the backup
    // is also destroyed before they close, as SQLite requires.
    SQLite::Backup backup(to, from);
    backup.executeStep(-1);
    // The copy takes the source's write-ahead mode from its header, so any
    // later opening would give it log files of its own name. In rollback
    // mode it is one file that can be checked and renamed alone; the app
    // turns the log on again when it opens the account.
    to.exec("PRAGMA journal_mode = DELETE");
  } catch (const SQLite::Exception& e) {
    // Turns the library's exception into the app's own type and keeps the extended result code for
    // callers.
    throw SqliteException(e.getExtendedErrorCode(), QString::fromUtf8(e.what()));
  }
}

QString accountFileIn(const QString& folderPath, const QString& uid) {
  const QString folder = QDir::cleanPath(folderPath);
  const QString file = QDir::cleanPath(folder + u'/' + userDatabaseFileName(uid));
  // A second guard behind validateUid(): the cleaned path must lie directly in the folder. For
  // /data/docs and uid abc the file is /data/docs/tavrin_abc.sqlite, whose parent is the folder
  // itself; a name that climbed out or went deeper would have another parent.
  if (QFileInfo(file).absolutePath() != QFileInfo(folder).absoluteFilePath()) {
    throw InvalidArgumentException(QStringLiteral("uid"), kUidCharactersMessage, uid);
  }
  return file;
}

// Gives exactly "ok" for a sound file and otherwise the reported problems joined by "; ". An
// SQLite error while opening or checking comes back as text too, so the caller needs only one
// comparison.
QString integrityCheckOf(const QString& path) {
  try {
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement check(db, "PRAGMA integrity_check");
    QStringList lines;
    while (check.executeStep()) lines << QString::fromUtf8(check.getColumn(0).getText());
    return lines.join(u"; ");
  } catch (const SQLite::Exception& e) {
    return QString::fromUtf8(e.what());
  }
}

// Certificate images are named after their content, so a file already in
// the new folder holds the same bytes and is kept.
void copyMissingAssets(const QString& fromFolder, const QString& toFolder) {
  const QString name = QStringLiteral("certificate_assets");
  const QDir from(QDir(fromFolder).filePath(name));
  if (!from.exists()) return;
  const QDir to(QDir(toFolder).filePath(name));
  QDir().mkpath(to.absolutePath());
  for (const QFileInfo& file : from.entryInfoList(QDir::Files)) {
    const QString copy = to.filePath(file.fileName());
    // A copy that fails is logged and the loop goes on, since one missing image shouldn't undo a
    // database that has already moved.
    if (!QFileInfo::exists(copy) && !QFile::copy(file.absoluteFilePath(), copy)) {
      logEvent(u"DB", {{u"event", QStringLiteral("asset_copy_failed")}, {u"file", file.absoluteFilePath()}});
    }
  }
}

QMutex& accountFileMoveMutex() {
  static QMutex m;
  return m;
}

std::optional<AccountFileMove>& lastAccountFileMoveFailure() {
  static std::optional<AccountFileMove> failure;
  return failure;
}

// Holds one failure only; a newer one replaces it.
void rememberAccountFileMoveFailure(const AccountFileMove& failure) {
  const QMutexLocker lock(&accountFileMoveMutex());
  lastAccountFileMoveFailure() = failure;
}

}  // namespace

// The first rule broken decides the message: a uid of spaces counts as empty, not as having wrong
// characters. A length of 128 passes and 129 is refused.
void validateUid(const QString& uid) {
  auto refuse = [&uid](const QString& message) { throw InvalidArgumentException(QStringLiteral("uid"), message, uid); };
  if (uid.trimmed().isEmpty()) refuse(QStringLiteral("Firebase UID must not be empty"));
  if (uid.size() > kLongestUid) refuse(QStringLiteral("Firebase UID must be at most 128 characters long"));
  if (!std::all_of(uid.begin(), uid.end(), isUidCharacter)) refuse(kUidCharactersMessage);
}

QString userDatabaseFileName(const QString& uid) {
  validateUid(uid);
  return QStringLiteral("tavrin_") + uid + QStringLiteral(".sqlite");
}

// The documents folder wins when both files exist. When neither does, the result is the new path,
// so a first opening creates the file there.
QString resolveUserDbFile(const QString& uid) {
  const QString file = accountFileIn(AppDirectories::documentsPath(), uid);
  if (QFileInfo::exists(file)) return file;
  const QString legacy = legacyUserDbFile(uid);
  if (!legacy.isEmpty() && QFileInfo::exists(legacy)) return legacy;
  return file;
}

QString legacyUserDbFile(const QString& uid) {
  const QString folder = AppDirectories::legacyDocumentsPath();
  if (folder.isEmpty()) return {};
  return accountFileIn(folder, uid);
}

// Reading also clears the slot, so a failure is handed out once and a second call gets nothing.
std::optional<AccountFileMove> takeAccountFileMoveFailure() {
  const QMutexLocker lock(&accountFileMoveMutex());
  return std::exchange(lastAccountFileMoveFailure(), std::nullopt);
}

// The legacy file is copied and then deleted, so nothing may have it open meanwhile; run this
// before the account's database is opened.
AccountFileMove moveLegacyAccountFile(const QString& uid) {
  AccountFileMove result;
  try {
    validateUid(uid);  // the opening refuses it with its own message
  } catch (const std::exception&) {
    return result;
  }
  QString target;
  QString legacy;
  try {
    target = accountFileIn(AppDirectories::documentsPath(), uid);
    legacy = legacyUserDbFile(uid);
  } catch (const std::exception& e) {
    result.status = AccountFileMove::Status::failed;
    result.error = QString::fromUtf8(e.what());
    rememberAccountFileMoveFailure(result);
    return result;
  }
  // A file already at the target is never overwritten, which also makes repeated calls harmless to
  // it.
  if (legacy.isEmpty() || QFileInfo::exists(target) || !QFileInfo::exists(legacy)) return result;
  if (QFileInfo(legacy).absoluteFilePath() == QFileInfo(target).absoluteFilePath()) return result;

  result.legacyFile = legacy;
  // Lies in the target's folder, so the final rename stays within one file system and needs no
  // second copy.
  const QString temporary = target + QStringLiteral(".moving");
  const auto dropTemporary = [&] {
    for (const QString& suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
      removeIfPresent(temporary + suffix);
  };
  dropTemporary();  // left by a move that was cut off
  try {
    backupInto(legacy, temporary);
    // Checked before the rename, so a damaged copy never gets the account's name.
    const QString check = integrityCheckOf(temporary);
    if (check != QStringLiteral("ok")) throw DatabaseException(QStringLiteral("the copy failed its integrity check: ") + check);
    renameOrThrow(temporary, target);
  } catch (const std::exception& e) {
    // Nothing in the legacy folder has been removed at this point, so the account still resolves
    // to its old file and a later call can try again.
    dropTemporary();
    result.status = AccountFileMove::Status::failed;
    result.error = QString::fromUtf8(e.what());
    logEvent(u"DB", {{u"event", QStringLiteral("account_file_move_failed")},
                     {u"file", legacy},
                     {u"error", result.error}});
    rememberAccountFileMoveFailure(result);
    return result;
  }

  // The copy is in place and whole: what is left behind only takes room,
  // the temporary name's companions too (the copy was checked as one file).
  dropTemporary();
  const QString preRestore = legacy + QStringLiteral(".pre-restore.bak");
  if (QFileInfo::exists(preRestore) && !QFileInfo::exists(target + QStringLiteral(".pre-restore.bak")))
    QFile::copy(preRestore, target + QStringLiteral(".pre-restore.bak"));
  for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral(".pre-restore.bak")}) {
    const QString path = legacy + suffix;
    if (QFileInfo::exists(path) && !QFile::remove(path)) {
      // A leftover is only logged: the target now exists and resolveUserDbFile() prefers it.
      logEvent(u"DB", {{u"event", QStringLiteral("account_file_move_leftover")}, {u"file", path}});
    }
  }
  // The images are copied, not moved, so the legacy folder keeps its own.
  copyMissingAssets(QFileInfo(legacy).absolutePath(), QFileInfo(target).absolutePath());
  result.status = AccountFileMove::Status::moved;
  logEvent(u"DB", {{u"event", QStringLiteral("account_file_moved")},
                   {u"from", legacy},
                   {u"to", target}});
  return result;
}

// Also true when the account's file is still only in the legacy folder.
bool userDatabaseExists(const QString& uid) { return QFileInfo::exists(resolveUserDbFile(uid)); }

QString getAppDbFile() {
  const auto& signedIn = userDatabaseHooks().signedInUid;
  // A hook that isn't set counts as nobody signed in and ends in the StateError below.
  const std::optional<QString> uid = signedIn ? signedIn() : std::nullopt;
  if (!uid) {
    throw StateError(
        "getAppDbFile() was called with no authenticated Firebase user. The local database must never be opened "
        "without a real UID.");
  }
  return resolveUserDbFile(*uid);
}

bool adoptLegacyDatabase(const QString& accountFile, const std::function<void(AdoptionStep)>& beforeStep) {
  const auto step = [&](AdoptionStep s) {
    if (beforeStep) beforeStep(s);
  };
  const QDir folder = QFileInfo(accountFile).absoluteDir();
  const QString legacy = folder.filePath(QString::fromLatin1(kLegacyDatabaseFileName));
  // An existing account file ends the matter. The legacy file goes to one account only: once it is
  // renamed to .bak below, the next account finds nothing to adopt.
  if (QFileInfo::exists(accountFile) || !QFileInfo::exists(legacy)) return false;

  const QString temporary = accountFile + QStringLiteral(".adopting");
  const auto dropTemporary = [&] {
    removeIfPresent(temporary);
    removeIfPresent(temporary + QStringLiteral("-journal"));
  };
  dropTemporary();  // left by an adoption that was cut off
  try {
    step(AdoptionStep::copy);
    backupInto(legacy, temporary);
    // The callback runs inside the try block, so an exception from it removes the temporary copy
    // as a real failure would.
    step(AdoptionStep::placeAccountFile);
    renameOrThrow(temporary, accountFile);
  } catch (...) {
    dropTemporary();
    throw;
  }

  // Retired only after the account file is in place, so a stop between the two steps still leaves
  // the data under a usable name.
  step(AdoptionStep::retireLegacyFile);
  renameOrThrow(legacy, legacy + QStringLiteral(".bak"));
  // Closing the copy's source folds its log into it; what is left is retired.
  const QString wal = legacy + QStringLiteral("-wal");
  if (QFileInfo::exists(wal)) {
    step(AdoptionStep::retireWriteAheadLog);
    renameOrThrow(wal, wal + QStringLiteral(".bak"));
  }
  const QString shm = legacy + QStringLiteral("-shm");
  if (QFileInfo::exists(shm)) {
    step(AdoptionStep::retireSharedMemory);
    renameOrThrow(shm, shm + QStringLiteral(".bak"));
  }
  logEvent(u"DB", {{u"event", QStringLiteral("legacy_adopted")}, {u"file", QFileInfo(accountFile).fileName()}});
  return true;
}

}  // namespace quorvi
