#pragma once

// The account database behind the recovery page: a real file in a temporary
// documents folder, opened through the reopen's hooks, which a test can
// spoil (bytes that are no database) and mend.
#include "core/database/app_database.h"
#include "core/database/app_database_file.h"
#include "core/database/user_database_health.h"
#include "core/platform/app_directories.h"

#include "test_support.h"

#include <QFile>

#include <memory>
#include <optional>

namespace quorvi::testing {

class RecoveryTestDatabase {
public:
  RecoveryTestDatabase() {
    UserDatabaseHooks h;
    h.registeredDatabase = [this] { return registered.get(); };
    h.signedInUid = [this] { return signedIn; };
    h.disposeUserScope = [this] { registered.reset(); };
    h.initializeUserScope = [this](const QString& uid) { registered = AppDatabase::forUser(uid); };
    h.appVersion = [] { return QStringLiteral("1.0.0+1"); };
    h.recordNonFatalError = [](const QString&, const QString&, const QString&) {};
    installUserDatabaseHooks(std::move(h));
  }
  ~RecoveryTestDatabase() {
    registered.reset();
    installUserDatabaseHooks({});
  }
  RecoveryTestDatabase(const RecoveryTestDatabase&) = delete;
  RecoveryTestDatabase& operator=(const RecoveryTestDatabase&) = delete;

  [[nodiscard]] QString file() const { return resolveUserDbFile(QStringLiteral("u1")); }

  /// The account's file holds bytes that are no database.
  void spoil() {
    registered.reset();
    QFile f(file());
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(QByteArray(8192, 'z'));
  }
  /// The spoiled file is gone: the next opening starts a fresh database.
  void mend() {
    registered.reset();
    QFile::remove(file());
  }

  TempDir dir;
  ScopedDocumentsPath documents{dir.path()};
  std::unique_ptr<AppDatabase> registered;
  std::optional<QString> signedIn = QStringLiteral("u1");
};

}  // namespace quorvi::testing
