#include "core/database/app_database_file.h"

#include "core/bloc/cubit.h"
#include "core/database/database_exceptions.h"
#include "core/database/user_database_health.h"
#include "core/platform/app_directories.h"
#include "core/utils/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <SQLiteCpp/Backup.h>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>

namespace quorvi {

namespace {

constexpr qsizetype kLongestUid = 128;
const QString kUidCharactersMessage =
    QStringLiteral("Firebase UID may contain only ASCII letters, digits, '-' and '_'");

bool isUidCharacter(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-' || u == u'_';
}

void removeIfPresent(const QString& path) {
  if (QFileInfo::exists(path)) QFile::remove(path);
}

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
    SQLite::Database to(target.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    SQLite::Backup backup(to, from);
    backup.executeStep(-1);
  } catch (const SQLite::Exception& e) {
    throw SqliteException(e.getExtendedErrorCode(), QString::fromUtf8(e.what()));
  }
}

}  // namespace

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

QString resolveUserDbFile(const QString& uid) {
  const QString folder = QDir::cleanPath(AppDirectories::documentsPath());
  const QString file = QDir::cleanPath(folder + u'/' + userDatabaseFileName(uid));
  if (QFileInfo(file).absolutePath() != QFileInfo(folder).absoluteFilePath()) {
    throw InvalidArgumentException(QStringLiteral("uid"), kUidCharactersMessage, uid);
  }
  return file;
}

bool userDatabaseExists(const QString& uid) { return QFileInfo::exists(resolveUserDbFile(uid)); }

QString getAppDbFile() {
  const auto& signedIn = userDatabaseHooks().signedInUid;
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
    step(AdoptionStep::placeAccountFile);
    renameOrThrow(temporary, accountFile);
  } catch (...) {
    dropTemporary();
    throw;
  }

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
