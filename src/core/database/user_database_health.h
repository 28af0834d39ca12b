#pragma once

#include <QFuture>
#include <QString>

#include <functional>
#include <optional>

namespace quorvi {

class AppDatabase;
class DatabaseConnection;

/// What the health probe, the reopen and getAppDbFile need of the app spine.
/// The spine installs them at start; until then no database is registered
/// and nobody is signed in.
struct UserDatabaseHooks {
  /// The AppDatabase registered in the account scope, or null.
  std::function<AppDatabase*()> registeredDatabase;
  /// The uid signed in with the identity service, or none.
  std::function<std::optional<QString>()> signedInUid;
  std::function<void()> disposeUserScope;
  std::function<void(const QString& uid)> initializeUserScope;
  /// Version + "+" + build number; may throw (the report then says "unknown").
  std::function<QString()> appVersion;
  /// Sends a non-fatal error report where crash reporting exists.
  std::function<void(const QString& error, const QString& stackTrace, const QString& reason)> recordNonFatalError;
};

void installUserDatabaseHooks(UserDatabaseHooks hooks);
[[nodiscard]] const UserDatabaseHooks& userDatabaseHooks();

/// The health probe: none when no database is registered or "SELECT 1"
/// succeeds on it (which forces its opening); otherwise reports the failure
/// ("user database failed to open") and returns the details text. Never throws.
[[nodiscard]] std::optional<QString> checkUserDatabaseOpens();

/// What "PRAGMA quick_check" finds wrong in the file behind `db` (its lines,
/// joined), or none when it answers "ok". Reads only; throws what the
/// statement throws (a page too damaged to read).
[[nodiscard]] std::optional<QString> quickCheckProblems(DatabaseConnection& db);

/// The second half of the health probe, for after the first frame: "PRAGMA
/// quick_check" of the registered database on a worker connection in a
/// worker thread, as it reads the whole file (a quarter of a second for
/// 200 MB even from the page cache, see the database benchmark). Resolves to none when no database is
/// registered or the check passes; otherwise reports the failure ("user
/// database failed its integrity check") and resolves, on the calling
/// thread, to the details text, whose error reads as a damaged database.
/// Never fails; never changes the file. Call it on the UI thread.
[[nodiscard]] QFuture<std::optional<QString>> checkUserDatabaseIntegrity();

/// What reopenUserDatabase() found.
struct UserDatabaseReopenOutcome {
  enum class Status { healthy, failed, notSignedIn };
  Status status = Status::healthy;
  /// The failure details when failed.
  QString details;
  friend bool operator==(const UserDatabaseReopenOutcome&, const UserDatabaseReopenOutcome&) = default;
};

/// Closes the account scope, opens it again for the signed-in uid and
/// probes, the quick check included (here, on the calling thread: the user
/// asked for it and waits). With nobody signed in it does nothing and says
/// so (not healthy). Never throws.
[[nodiscard]] UserDatabaseReopenOutcome reopenUserDatabase();

/// The text the recovery screen shows: the error; an empty line;
/// "app=<version> schema=67"; the trace; an empty line; then the first 30
/// non-blank lines of the stack trace.
[[nodiscard]] QString databaseFailureDetails(const QString& appVersion, const QString& error,
                                             const QString& stackTrace, const QString& trace);

}  // namespace quorvi
